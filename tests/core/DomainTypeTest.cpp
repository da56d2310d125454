/*
 * Checks the functions that turn stored codes into Korean labels and flags into one-letter texts
 * and back. The tests feed tables of code and label pairs through a lookup and print the code when
 * a row fails. The rows mix known codes with unknown, empty and wrong-case ones, since the
 * fallback differs between lookups: some return an empty text, while the cook status returns a
 * default label.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/DomainTypeDepositKinds.h"

namespace {

struct LabelCase {
  QString code;
  QString label;
};

}  // namespace

// One lookup serves both the process codes and the completion codes P, Y and N. PB and DC are
// listed process codes but have no label, so they give an empty text just like the unknown "so".
TEST(Labels, ProcessStatusNames) {
  const LabelCase cases[] = {
      {"SO", "주문접수"},   {"CO", "강제배정"}, {"CC", "배차취소(C)"}, {"DO", "배차요청"},   {"DA", "배차완료"},
      {"DT", "시간초과"},   {"DR", "배차취소(R)"}, {"CR", "주문취소(C)"}, {"SR", "주문취소(S)"}, {"DB", "픽업준비"},
      {"DP", "픽업완료"},   {"SE", "취소완료(S)"}, {"CE", "취소완료(C)"}, {"DD", "배송완료"},   {"P", "진행"},
      {"Y", "완료"},        {"N", "취소"},      {"PB", ""},           {"DC", ""},            {"so", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(func_ProcessStatusName(c.code), c.label) << c.code.toStdString();
}

// Codes are split at commas, trimmed, translated and joined again in their given order. Unknown
// codes vanish together with their comma: "X,C,Y" gives only the label of C, with no stray
// separators.
TEST(Labels, PaymentCodesJoinKnownLabels) {
  const LabelCase cases[] = {
      {"C,T", "카드,현금"}, {"X", ""},          {"N", "쿠폰"},           {"A, C", "선결,카드"},
      {"", ""},            {"X,C,Y", "카드"},   {"C,A,T,N", "카드,선결,현금,쿠폰"}, {"c", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(func_PaymentCodesText(c.code), c.label) << c.code.toStdString();
}

TEST(Labels, CookStatusAndManageFeeType) {
  // Anything other than an exact P or Y, including an empty text or a small p, falls back to the
  // "preparing" label rather than to an empty one.
  const LabelCase cook[] = {{"P", "조리중"}, {"Y", "조리완료"}, {"", "조리준비"}, {"N", "조리준비"}, {"p", "조리준비"}};
  for (const auto& c : cook) EXPECT_EQ(func_CookStatusName(c.code), c.label) << c.code.toStdString();
  const LabelCase fee[] = {{"D", "일관리비"}, {"C", "건당관리비"}, {"A", "누적관리비"}, {"M", ""}, {"", ""}};
  for (const auto& c : fee) EXPECT_EQ(func_ManageFeeTypeName(c.code), c.label) << c.code.toStdString();
}

TEST(Labels, CompanyLevels) {
  const LabelCase cases[] = {{"H", "본사"}, {"Q", "사업본사"}, {"B", "지사"}, {"A", "지점"}, {"h", ""}, {"", ""}, {"X", ""}};
  for (const auto& c : cases) EXPECT_EQ(DomainType::func_GetCompanyLogKind(c.code), c.label) << c.code.toStdString();
}

TEST(Labels, DepositKinds) {
  // The last row passes a whole table entry, code and label with the bar between them. It must
  // find nothing, because the lookup compares the code part alone.
  const LabelCase cases[] = {
      {"IP", "예치금 입금"},         {"IFT", "예치금 입금 수수료 부가세"}, {"DNF", "기사 배송비"},
      {"EIQ", "고용보험 사업본사 이동"}, {"PB", "미수 처리"},            {"COX", "비용미수 정산 부가세"},
      {"POT", "상품주문금액 부가세"},   {"DCF", ""},                      {"ip", ""},
      {"", ""},                         {"IP│예치금 입금", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DomainType::func_GetDepositLogKind(c.code), c.label) << c.code.toStdString();
}

// Walks the real table, splitting entries at the bar into code and label, and sends each code back
// through the lookup. An entry whose code repeats an earlier one under another label would fail
// that round trip.
TEST(Labels, DepositKindTableHasFiftyNineDistinctCodes) {
  QSet<QString> codes;
  for (const char* entry : DomainType::depositLogKinds) {
    const QString text = QString::fromUtf8(entry);
    const QString code = func_GetToken(text, 0, tokenBar);
    EXPECT_FALSE(code.isEmpty());
    // An empty label must be caught here, because the lookup also returns an empty text for an
    // unknown code and the next check would pass regardless.
    EXPECT_FALSE(func_GetToken(text, 1, tokenBar).isEmpty()) << entry;
    EXPECT_EQ(DomainType::func_GetDepositLogKind(code), func_GetToken(text, 1, tokenBar));
    codes.insert(code);
  }
  // The set drops repeats, so this counts distinct codes, not table entries.
  EXPECT_EQ(codes.size(), 59);
}

TEST(Labels, FlagTexts) {
  EXPECT_EQ(func_BoolToYN(true), "Y");
  EXPECT_EQ(func_BoolToYN(false), "N");
  EXPECT_EQ(func_BoolToPF(true), "P");
  EXPECT_EQ(func_BoolToPF(false), "F");
  // Reading a flag is an exact comparison without trimming or case folding; whatever is not
  // precisely "Y" or "P" counts as false.
  for (const QString text : {"y", " Y", "", "N", "YES"}) EXPECT_FALSE(func_YNToBool(text)) << text.toStdString();
  EXPECT_TRUE(func_YNToBool("Y"));
  for (const QString text : {"p", "F", "", "P "}) EXPECT_FALSE(func_PFToBool(text)) << text.toStdString();
  EXPECT_TRUE(func_PFToBool("P"));
}
