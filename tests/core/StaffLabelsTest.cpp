/*
 * Checks how staff status, role and kind codes turn into display labels, one at a time and as
 * joined lists. Single lookups change a label in place and leave it alone for an unknown code,
 * while the list functions replace the old text and show unknown codes as they are.
 */
#include <gtest/gtest.h>

#include "core/StaffLabels.h"

namespace {

struct LabelCase {
  QString code;
  QString label;
};

}  // namespace

TEST(StaffLabels, SingleCodesSetTheLabelOrLeaveIt) {
  const LabelCase status[] = {{"Y", "정상"}, {"N", "중지"}, {"D", "삭제"}, {"y", "이전"}, {"", "이전"}};
  for (const auto& c : status) {
    // A fresh earlier label for each case makes an untouched value visible. Lower-case "y" leaves
    // it in place, so codes are case-sensitive.
    QString label = "이전";
    EXPECT_EQ(func_GetStatusCodeName(c.code, label), c.label) << c.code.toStdString();
    EXPECT_EQ(label, c.label);
  }
  const LabelCase roles[] = {
      {"M", "관리자"},       {"D", "배달원"},       {"MC", "업체관리"},   {"MF", "직원관리"},
      {"MFR", "슈퍼관리자"}, {"MS", "매장관리"},    {"MV", "VAN 관리"},   {"MD", "예치금관리"},
      {"MR", "렌트관리"},    {"m", "이전"},         {"MX", "이전"},
  };
  for (const auto& c : roles) {
    QString label = "이전";
    EXPECT_EQ(func_GetRoleName(c.code, label), c.label) << c.code.toStdString();
  }
  const LabelCase kinds[] = {{"F", "음식"}, {"Q", "퀵서비스"}, {"J", "심부름"}, {"f", "이전"}};
  for (const auto& c : kinds) {
    QString label = "이전";
    EXPECT_EQ(func_GetKindCodeName(c.code, label), c.label) << c.code.toStdString();
  }
}

TEST(StaffLabels, JoinedNamesAreCommaText) {
  // Each list goes through both lookups: "D" is a known role but no known kind, so it stays "D"
  // there. A label containing a space is put in quotes.
  const struct {
    TArgOfString codes;
    QString roles;
    QString kinds;
  } cases[] = {
      {{"M", "MV"}, "관리자,\"VAN 관리\"", "M,MV"},
      {{"F", "J"}, "F,J", "음식,심부름"},
      {{}, "", ""},
      {{"D"}, "배달원", "D"},
      {{"XY", "M"}, "XY,관리자", "XY,M"},  // unknown codes show as themselves
      {{"", "Q"}, "Q", "퀵서비스"},        // empty codes add nothing
  };
  for (const auto& c : cases) {
    // The old content must vanish even for an empty list, which has to give an empty text.
    QString text = "stale";
    EXPECT_EQ(func_GetRoleNames(c.codes, text), c.roles);
    EXPECT_EQ(text, c.roles);
    EXPECT_EQ(func_GetKindCodeNames(c.codes, text), c.kinds);
  }
}

TEST(StaffLabels, RoleNamesShownInAGridHaveNoQuotes) {
  const struct {
    TArgOfString codes;
    QString shown;
  } cases[] = {
      {{"M", "MV"}, "관리자,VAN 관리"},
      {{"M", "MC", "MF", "MFR", "MS", "MV", "MD", "MR"},
       "관리자,업체관리,직원관리,슈퍼관리자,매장관리,VAN 관리,예치금관리,렌트관리"},
      {{"D"}, "배달원"},
      {{}, ""},
      {{"XY", "", "D"}, "XY,배달원"},  // unknown codes as themselves, empty ones nothing
  };
  for (const auto& c : cases) EXPECT_EQ(func_RoleNamesShown(c.codes), c.shown) << c.codes.join(u',').toStdString();
}
