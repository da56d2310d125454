/*
 * Tests the checks applied to typed input: text length, e-mail, ID and password, phone number and
 * registration number. The length check reports a failure through a message dialog, so its tests
 * use a fixture that records what was shown. The other checks are tested by their return value
 * alone, using tables whose rows sit on either side of a rule.
 */
#include <gtest/gtest.h>

#include <QList>

#include "core/InputCheckUtils.h"
#include "support/ScriptedMessageDialog.h"

namespace {

class LengthCheck : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the record of shown dialogs starts empty
  // every time.
  ScopedMessageDialog dialog;
};

}  // namespace

TEST_F(LengthCheck, TooShortNamesTheCaptionAndBothLimits) {
  EXPECT_FALSE(func_CheckLength("상호", "", 2, 50));
  // Must be an ASSERT: with no dialog recorded, reading shown[0] below would go out of range.
  ASSERT_EQ(dialog.shown.size(), 1);
  EXPECT_EQ(dialog.shown[0].title, "상호");
  EXPECT_EQ(dialog.shown[0].kind, 1);
  EXPECT_EQ(dialog.shown[0].instruction, "[상호] 2자 ~ 50자 입력해야 합니다.");
}

TEST_F(LengthCheck, TooLongNamesTheMaximum) {
  // One character over the limit of 50. Length is counted in characters, not UTF-8 bytes, of which
  // this text would have 153.
  EXPECT_FALSE(func_CheckLength("상호", QString(51, u'가'), 2, 50));
  ASSERT_EQ(dialog.shown.size(), 1);
  EXPECT_EQ(dialog.shown[0].kind, 1);
  EXPECT_EQ(dialog.shown[0].instruction, "[상호] 최소입력은 50자 이하 입력해야 합니다.");
}

TEST_F(LengthCheck, TextsWithinTheLimitsPassWithoutADialog) {
  // Both limits are inclusive: 2 and 50 characters pass for a range of 2 to 50, and an empty text
  // passes when the minimum is 0.
  const struct {
    QString text;
    int minimum, maximum;
  } cases[] = {{"", 0, 50}, {"ab", 2, 50}, {QString(50, u'가'), 2, 50}, {"", 0, 0}, {"한글", 2, 2}};
  for (const auto& c : cases) EXPECT_TRUE(func_CheckLength("이름", c.text, c.minimum, c.maximum)) << c.text.toStdString();
  EXPECT_TRUE(dialog.shown.isEmpty());
}

TEST(Email, WholeTextMustMatch) {
  // The row ending in a line break guards the whole-text rule, since a pattern closed with a plain
  // $ would accept it.
  const struct {
    QString text;
    bool valid;
  } cases[] = {
      {"rider.kim+1@tarsel.co.kr", true}, {"a_b@c-d.io", true}, {"", false},          {"a@b", false},
      {"a@b.", false},                    {"@b.com", false},    {"a b@c.com", false}, {"a@b.com\n", false},
      {"a@b.c-", false},                  {"한글@b.com", false}, {"a@@b.com", false},  {"a@b.c.d9", true},
  };
  for (const auto& c : cases) EXPECT_EQ(func_IsEmail(c.text), c.valid) << c.text.toStdString();
}

TEST(IdPassword, PatternsAndLengths) {
  // Length counts the outer blanks, but the pattern ignores them: " abcd " is 6 long, so it passes
  // with a maximum of 6 and fails with 5. Blanks inside are refused. An empty text fails even with
  // a minimum of 0.
  const struct {
    QString text, kind;
    int minimum, maximum;
    bool valid;
  } cases[] = {
      {"rider_01-a", "id", 4, 20, true},   {"Rider01", "id", 4, 20, false}, {"abc", "id", 4, 20, false},
      {"abc!", "id", 4, 20, false},        {"pass!@#$*9", "pw", 4, 20, true}, {"pass-word", "pw", 4, 20, false},
      {"PASS1234", "pw", 4, 20, false},    {"", "id", 0, 20, false},        {" abcd ", "id", 4, 6, true},
      {" abcd ", "id", 4, 5, false},       {"a b c d", "id", 4, 20, false}, {"abcd\n", "id", 4, 20, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(func_CheckIdPassword(c.text, c.kind, c.minimum, c.maximum), c.valid) << c.text.toStdString();
  }
}

TEST(Phone, PrefixRules) {
  // Hyphens and blanks do not matter, but the digit after the prefix does: 010 and 02 followed by
  // 0 are refused. The allowed length depends on the prefix, so 0130 passes with 8 digits while
  // 013 with 11 does not.
  const struct {
    QString text;
    bool valid;
  } cases[] = {
      {"010-1234-5678", true}, {"01012345678", true}, {"0101234", false},  {"010-123", false},
      {"01001234567", false},  {"0212345678", true},  {"02-123-4567", true}, {"0201234567", false},
      {"01301234", true},      {"01300234", false},   {"0505551234", true}, {"09012345678", false},
      {"013-1234-5678", false}, {"", false},          {"070 1234 5678", true},
  };
  // Both functions run on every row because they must give the same answer.
  for (const auto& c : cases) {
    EXPECT_EQ(func_IsPhoneNumber(c.text), c.valid) << c.text.toStdString();
    EXPECT_EQ(func_CheckPhoneNo(c.text), c.valid) << c.text.toStdString();
  }
}

TEST(RegistrationNo, CheckDigits) {
  // Thirteen digits are checked as a resident number and ten as a business number. For 123-45-6789
  // the weights 1, 3, 7, 1, 3, 7, 1, 3, 5 give 165; adding the tens digit of 9 x 5 makes 169, and
  // 1 more reaches a multiple of ten, hence the final 1. When not required, an empty text passes,
  // but a number of the wrong length still fails.
  const struct {
    QString text;
    bool required;
    bool valid;
  } cases[] = {
      {"900101-1234568", true, true},  // resident, check digit 8
      {"9001011234567", true, false},
      {"0000000000001", true, true},
      {"123-45-67891", true, true},  // business, check digit 1
      {"1234567890", true, false},
      {"1058100060", true, true},  // weighted sum 50: last digit 0
      {"2208162517", true, true},
      {"", false, true},
      {"", true, false},
      {"사업자번호 없음", false, true},
      {"123456789012", false, false},  // 12 digits
      {"-123456789", false, false},    // a leading minus spoils the length
      {"12345.67890", false, false},   // only the integer part counts
  };
  for (const auto& c : cases) {
    EXPECT_EQ(func_CheckRegistrationNo(c.text, c.required), c.valid) << c.text.toStdString();
  }
}
