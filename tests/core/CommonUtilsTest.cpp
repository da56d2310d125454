/*
 * Fixes the exact results of the shared text helpers, mostly as tables of input and expected
 * output: number filters, conversions, money texts, tokens, comma text, JSON arrays, option lists
 * and dates. The filters come first because the conversions show the same rules for signs, points
 * and stray characters. Rows at the edges matter most, as they tell apart helpers that look alike
 * but raise, fall back or cut differently. Tests that depend on the current time freeze the shared
 * clock and must hand it back to the system clock afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "core/Clock.h"
#include "core/CommonUtils.h"

namespace {

struct TextCase {
  QString input;
  QString expected;
};

// tokenBar is also passed as a separator character; this QString form lets the tables join it to
// literals with +.
const QString bar(tokenBar);

}  // namespace

// ---- number filters

TEST(NumberFilters, NumberCharsKeepsLeadingMinusDigitsAndPoints) {
  // A minus counts only when it comes first after the outer blanks and control characters: "12-3"
  // gives "123" and "a-1" gives "1". A second point voids the whole text, and so does a point
  // without digits, yet a lone "-" is kept. Full-width digits are dropped like letters.
  const TextCase cases[] = {
      {"1,234원", "1234"}, {"1.2.3", ""},       {"-.", ""},      {".", ""},     {"a-1", "1"},
      {"-", "-"},          {"  -12.50 ", "-12.50"}, {"", ""},    {"5.", "5."},  {".5", ".5"},
      {"12-3", "123"},     {"\t-3\n", "-3"},    {"１２", ""},    {"-1,000.5원", "-1000.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(func_NumberChars(c.input), c.expected) << c.input.toStdString();
}

TEST(NumberFilters, IntegerFiltersTreatALoneMinusDifferently) {
  struct Case {
    QString input;
    QString integerPart, digitsText, integerDigits, integerText;
  };
  // The "-.5" row shows all four rules: func_IntegerPart cuts at the point and leaves "-",
  // func_DigitsText drops the point and gives "-5", func_IntegerDigits takes the fallback "0"
  // because no digit is left, and func_IntegerText lets the bare "-" through. Callers that convert
  // the last result must expect it.
  const Case cases[] = {
      {"12.9", "12", "129", "12", "12"},
      {".5", "", "5", "0", "0"},
      {"-.5", "-", "-5", "0", "-"},
      {"-", "-", "", "0", "-"},
      {"1,234.56원", "1234", "123456", "1234", "1234"},
      {"a-1", "1", "1", "1", "1"},
      {"", "", "", "0", "0"},
  };
  for (const auto& c : cases) {
    const std::string name = c.input.toStdString();
    EXPECT_EQ(func_IntegerPart(c.input), c.integerPart) << name;
    EXPECT_EQ(func_DigitsText(c.input), c.digitsText) << name;
    EXPECT_EQ(func_IntegerDigits(c.input, "0"), c.integerDigits) << name;
    EXPECT_EQ(func_IntegerText(c.input, "0"), c.integerText) << name;
  }
  EXPECT_EQ(func_NumberText("abc", "7"), "7");
  // The fallback is returned as given, even when it is empty.
  EXPECT_EQ(func_IntegerDigits("없음", ""), "");
}

// ---- conversions

TEST(Conversions, TextToIntReadsSignAndIntegerDigits) {
  // Decimals are cut, not rounded, so "12.9" gives 12 and "-12.9" gives -12. Separators and inner
  // blanks are dropped first, and a text without digits or sign counts as 0.
  const struct {
    QString text;
    qint32 value;
  } cases[] = {
      {"1,234원", 1234}, {"12.9", 12},   {"", 0},          {"-12.9", -12},          {"abc", 0},
      {"007", 7},        {"-0", 0},      {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<qint32>::min()},
      {"1 000", 1000},
  };
  for (const auto& c : cases) EXPECT_EQ(func_TextToInt(c.text), c.value) << c.text.toStdString();
}

TEST(Conversions, TextToIntRaisesForALoneMinusAndOutside32Bits) {
  // "-.5" raises as "-" does, because only the bare sign is left in front of the point. The next
  // two values lie just one outside the 32-bit range.
  for (const QString text : {"-", "-.5", "2147483648", "-2147483649", "99999999999999999999"}) {
    EXPECT_THROW(func_TextToInt(text), TConvertError) << text.toStdString();
  }
}

// Unlike func_TextToInt, the 64-bit form takes a lone minus as 0, the same difference as between
// func_IntegerDigits and func_IntegerText.
TEST(Conversions, TextToInt64GivesZeroForALoneMinusAndRaisesOnlyOutside64Bits) {
  EXPECT_EQ(func_TextToInt64("-"), 0);
  EXPECT_EQ(func_TextToInt64("12a34"), 1234);
  EXPECT_EQ(func_TextToInt64("-12.9"), -12);
  EXPECT_EQ(func_TextToInt64("9223372036854775807"), std::numeric_limits<qint64>::max());
  // One more than 2 to the power of 32: a detour through 32 bits would turn it into 1.
  EXPECT_EQ(func_TextToInt64("4294967297"), 4294967297LL);
  EXPECT_THROW(func_TextToInt64("9223372036854775808"), TConvertError);
}

TEST(Conversions, TextToDoubleCutsAfterTheDecimalsNeverRounds) {
  // The cut is made after the given number of decimals: "0.129" with 2 gives 0.12, where rounding
  // would give 0.13. With 0 decimals "-7.9" becomes -7, so negative values move toward zero. Two
  // points or no digits give 0.
  const struct {
    QString text;
    int decimals;
    double value;
  } cases[] = {
      {"1,234.5678", 2, 1234.56}, {"-7.9", 0, -7.0}, {"1.2.3", 2, 0.0},   {"", 10, 0.0},
      {"abc", 10, 0.0},           {"0.129", 2, 0.12}, {"12.999999", 0, 12.0}, {"5.", 3, 5.0},
      {".5", 1, 0.5},             {"-.5", 1, -0.5},  {"1,234", 10, 1234.0}, {"127.0276543210987", 10, 127.027654321},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(func_TextToDouble(c.text, c.decimals), c.value) << c.text.toStdString() << " " << c.decimals;
  }
  // A lone minus passes the number filter, so it reaches the conversion and raises there instead
  // of counting as 0.
  EXPECT_THROW(func_TextToDouble("-", 2), TConvertError);
}

TEST(Conversions, TextToFloatIsTheExtendedForm) {
  // Compared exactly with long double literals: where long double is wider than double, a result
  // that had passed through a double would differ in its last bits.
  EXPECT_EQ(func_TextToFloat("3.14159", 3), 3.141L);
  EXPECT_EQ(func_TextToFloat("1,234.56", 0), 1234.0L);  // the money decimals constant
  EXPECT_EQ(func_TextToFloat("", 10), 0.0L);
}

TEST(Conversions, FloatToIntTruncatesTowardZero) {
  // The fraction goes before the range is judged: 2147483647.9 still fits as 2147483647, and
  // -2147483648.5 fits as the lowest 32-bit value.
  const struct {
    double value;
    qint32 result;
  } cases[] = {
      {1e-6, 0}, {12.9, 12}, {-12.9, -12}, {-0.5, 0}, {2147483647.9, 2147483647}, {-2147483648.5, -2147483647 - 1},
      {1234.0, 1234},
  };
  for (const auto& c : cases) EXPECT_EQ(func_FloatToInt(c.value), c.result) << c.value;
  // Whole values one outside the range raise, and so do NaN and infinity, which have no integer to
  // give.
  for (double v : {2147483648.0, -2147483649.0, 1e15, std::nan(""), std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(func_FloatToInt(v), TConvertError) << v;
  }
}

TEST(Money, MoneyTextRoundsAnExactHalfAwayFromZeroAndNeverPrintsMinusZero) {
  // An exact half moves away from zero, so "2.5" gives 3 and "-0.5" gives -1. "-0.4" rounds to
  // zero and must lose its sign. Grouping commas in the input are accepted, and an empty text
  // counts as 0.
  const TextCase cases[] = {
      {"1234567.6", "1,234,568"}, {"0.5", "1"},       {"-0.5", "-1"},       {"2.5", "3"},
      {"-0.4", "0"},              {"", "0"},          {"1,000", "1,000"},   {"-1234567.6", "-1,234,568"},
      {"100", "100"},             {"999999", "999,999"}, {"-1000000", "-1,000,000"}, {"1,234.4999", "1,234"},
  };
  for (const auto& c : cases) EXPECT_EQ(func_MoneyText(c.input), c.expected) << c.input.toStdString();
  EXPECT_THROW(func_MoneyText("-"), TConvertError);
  EXPECT_THROW(func_MoneyText("99999999999999999999"), TConvertError);
}

TEST(Money, IntAndFloatMoneyTexts) {
  EXPECT_EQ(func_IntToMoneyText(0), "0");
  EXPECT_EQ(func_IntToMoneyText(999), "999");
  EXPECT_EQ(func_IntToMoneyText(1000), "1,000");
  EXPECT_EQ(func_IntToMoneyText(-1234), "-1,234");
  // The lowest 64-bit value has no positive counterpart in the same type, so code that negates it
  // before grouping the digits would overflow.
  EXPECT_EQ(func_IntToMoneyText(std::numeric_limits<qint64>::min()), "-9,223,372,036,854,775,808");

  // Rounding takes two steps here: 1.49996 becomes 1.5000 at four decimals and then 2, though it
  // lies below one half. Values such as 1e20 exceed 64 bits and must still print all their digits.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1234567.6, "1,234,568"}, {0.5, "1"},  {1.5, "2"},   {2.5, "3"},       {-2.5, "-3"}, {-0.4, "0"},
      {-0.0, "0"},              {1.49996, "2"},  // held as 1.5000 first
      {1e20, "100,000,000,000,000,000,000"},   {-1e20, "-100,000,000,000,000,000,000"},
  };
  for (const auto& c : cases) EXPECT_EQ(func_FloatToMoneyText(c.value), c.text) << c.value;
  // NaN prints as zero here, while func_FloatToInt raises for it.
  EXPECT_EQ(func_FloatToMoneyText(std::nan("")), "0");
}

TEST(Money, FixedTextRoundsItsDecimalFormHalfAwayFromZero) {
  // What is rounded is the value the double really holds: 1.005 is stored slightly below that and
  // gives "1.00", while 0.125 is stored exactly, is a true half and gives "0.13". A carry may
  // lengthen the text, as 9.999 becomes "10.00", and -0.001 loses its sign together with its
  // digits.
  const struct {
    int decimals;
    double value;
    const char* text;
  } cases[] = {
      {2, 0.125, "0.13"},   {2, 1.005, "1.00"},   {0, 2.5, "3"},      {0, -1.5, "-2"},
      {2, -0.001, "0.00"},  {2, 1234.5, "1234.50"}, {1, 0.05, "0.1"}, {2, 9.999, "10.00"},
      {0, 0.4, "0"},        {3, 1e-10, "0.000"},  {2, 1e20, "100000000000000000000.00"},
      {2, 12.345678, "12.35"}, {2, -12.344, "-12.34"}, {2, 0.0, "0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(func_FloatToFixedText(c.decimals, c.value), c.text) << c.value;
  EXPECT_EQ(func_FloatToFixedText(2, std::nan("")), "0.00");
  // The product is minus zero, which must print without a sign.
  EXPECT_EQ(func_FloatToFixedText(2, 0.0 / 1.0 * -1.0), "0.00");
}

TEST(Conversions, FloatTextIsPlainWithFifteenSignificantDigits) {
  // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 prints as 0.3, and
  // 999.9999999999999 with its sixteen digits rounds up to 1000. No exponent appears however large
  // or small the value is, and NaN and infinity print as "0".
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1000000, "1000000"}, {12.7, "12.7"}, {0.127, "0.127"}, {1e-7, "0.0000001"}, {-2.5, "-2.5"},
      {-0.0, "0"},          {0.1 + 0.2, "0.3"}, {0.127 * 100, "12.7"}, {37.5665123456, "37.5665123456"},
      {1e21, "1000000000000000000000"}, {-1e-20, "-0.00000000000000000001"}, {2.0 / 3, "0.666666666666667"},
      {999.9999999999999, "1000"},      {std::nan(""), "0"},  {HUGE_VAL, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(func_FloatToText(c.value), c.text) << c.value;
}

TEST(Conversions, DegToRad) {
  EXPECT_DOUBLE_EQ(func_DegToRad(180.0), std::numbers::pi);
  EXPECT_DOUBLE_EQ(func_DegToRad(-90.0), -std::numbers::pi / 2);
}

// ---- texts

TEST(Texts, GetTokenTakesTheTrimmedField) {
  // Fields count from 0. Two separators in a row enclose an empty field, so in "a b  c" the c is
  // field 3 and field 2 is empty. An index below 0 or past the end gives an empty text, not an
  // error.
  const struct {
    QString text;
    int index;
    QChar separator;
    QString token;
  } cases[] = {
      {"IP" + bar + "예치금 입금", 1, tokenBar, "예치금 입금"},
      {"IP" + bar + "예치금 입금", 2, tokenBar, ""},
      {"IP" + bar + "예치금 입금", 0, tokenBar, "IP"},
      {" a " + bar + " b ", 1, tokenBar, "b"},
      {"a b  c", 2, u' ', ""},
      {"a b  c", 3, u' ', "c"},
      {"a b", -1, u' ', ""},
      {"", 0, u' ', ""},
  };
  for (const auto& c : cases) EXPECT_EQ(func_GetToken(c.text, c.index, c.separator), c.token) << c.text.toStdString();
}

TEST(Texts, SplitTextKeepsInnerAndLeadingEmptyFieldsButNoTrailingOne) {
  // Only the last empty field is dropped: "|" holds two empty fields and keeps the first. An empty
  // text gives an empty list, not a list with one empty item.
  const struct {
    QString text;
    QStringList parts;
  } cases[] = {
      {"a|b|", {"a", "b"}}, {"|a", {"", "a"}}, {"a||b", {"a", "", "b"}}, {"", {}}, {"a", {"a"}}, {"|", {""}},
  };
  for (const auto& c : cases) {
    // The stale entry shows that the list is replaced, not added to.
    QStringList list{"stale"};
    proc_SplitText(c.text, list, u'|');
    EXPECT_EQ(list, c.parts) << c.text.toStdString();
  }
}

TEST(Texts, PadLeftStripMarksAndMask) {
  EXPECT_EQ(func_PadLeft("7", "0", 3), "007");
  EXPECT_EQ(func_PadLeft("1234", "0", 3), "1234");
  // The pad text is added whole once for each missing character: two are missing, so "ab" goes in
  // twice and the result is 5 long, not 3.
  EXPECT_EQ(func_LPad("7", "ab", 3), "abab7");
  EXPECT_EQ(func_PadLeft("", "0", 2), "00");

  EXPECT_EQ(func_StripMarks("a&b" + bar + "c^d", "x"), "abcd");
  // When nothing is left after removing the marks, the second argument is returned.
  EXPECT_EQ(func_StripMarks("&^" + bar, " "), " ");

  const QString account = "1234567890123";
  // The start counts from 1: characters 6 to 10 are replaced and the first five stay.
  EXPECT_EQ(func_MaskText(account, 6, 5), "12345*****123");
  EXPECT_EQ(func_MaskText(account, 6, 5).size(), 13);
  // The number of marks follows the count asked for, not the characters left, so the result can be
  // longer than the text: 2 kept and 20 marks.
  EXPECT_EQ(func_MaskText("홍길동", 3, 20), "홍길" + QString(20, u'*'));
  const QString resident = "9001011234567";
  // Passing the full length as count masks everything from character 6 on, giving 5 kept
  // characters and 13 marks, 18 in all.
  EXPECT_EQ(func_MaskText(resident, 6, resident.size()), "90010" + QString(13, u'*'));
  EXPECT_EQ(func_MaskText("abc", 2, 0), "abc");
  EXPECT_EQ(func_MaskText("abcdef", 2, 2, "#"), "a##def");
}

TEST(Texts, ShortAddressTakesFieldsThreeAndFour) {
  // The address is split at blanks and counted from 0, so fields 3 and 4 are the street and
  // number, and later fields such as a floor are dropped. With four fields the last stands alone,
  // with three field 2 is taken, and with fewer the whole text comes back.
  const TextCase cases[] = {
      {"서울특별시 강남구 역삼동 테헤란로 123", "테헤란로 123"},
      {"서울특별시 강남구 역삼동 테헤란로 123 4층", "테헤란로 123"},
      {"서울특별시 강남구 역삼동 테헤란로", "테헤란로"},
      {"서울특별시 강남구 역삼동", "역삼동"},
      {"서울특별시 강남구", "서울특별시 강남구"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(func_ShortAddress(c.input), c.expected) << c.input.toStdString();
}

TEST(Texts, Base64BreaksLinesAfter76Characters) {
  EXPECT_EQ(func_EncodeBase64Utf8("abc"), "YWJj");
  EXPECT_EQ(func_EncodeBase64Utf8("한글"), "7ZWc6riA");
  EXPECT_EQ(func_EncodeBase64Utf8(""), "");
  // The second argument limits the bytes read: only "ab" is encoded.
  EXPECT_EQ(func_EncodeBase64Bytes("abc", 2), "YWI=");
  const QByteArray line57(57, 'x');  // exactly one line of 76
  // A full line gets no line break after it; a break comes only between lines.
  EXPECT_EQ(func_EncodeBase64Bytes(line57, 57).size(), 76);
  const QByteArray bytes60(60, 'x');
  const QByteArray encoded = func_EncodeBase64Bytes(bytes60, 60);
  // 60 bytes make 80 characters, and the break after the 76th adds two.
  EXPECT_EQ(encoded.size(), 80 + 2);
  EXPECT_EQ(encoded.mid(76, 2), "\r\n");
  EXPECT_EQ(QByteArray::fromBase64(encoded.left(76) + encoded.mid(78)), bytes60);
}

// ---- comma text

TEST(CommaText, WritingQuotesItemsWithBlanksCommasQuotesAndControls) {
  // A single empty item is written as two quotes, to tell it from an empty list, which gives an
  // empty text. In longer lists the commas already show the empty items, so they stay unquoted.
  // Quotes inside an item are doubled.
  const struct {
    TArgOfString items;
    QString text;
  } cases[] = {
      {{"a", "b"}, "a,b"},
      {{"VAN 관리"}, "\"VAN 관리\""},
      {{"a\"b"}, "\"a\"\"b\""},
      {{"a,b"}, "\"a,b\""},
      {{""}, "\"\""},
      {{"a", ""}, "a,"},
      {{"", ""}, ","},
      {{}, ""},
      {{"tab\there"}, "\"tab\there\""},
      {{"관리자", "VAN 관리"}, "관리자,\"VAN 관리\""},
  };
  for (const auto& c : cases) EXPECT_EQ(func_ArgOfStringToText(c.items), c.text) << c.text.toStdString();
}

TEST(CommaText, ReadingSplitsAtCommasAndOuterBlanks) {
  const struct {
    QString text;
    TArgOfString items;
  } cases[] = {
      {"a, b", {"a", "b"}},
      {"a b", {"a", "b"}},
      {"\"a b\",c", {"a b", "c"}},
      {"\"a,b\"", {"a,b"}},
      {"\"a\"\"b\"", {"a\"b"}},
      {"\"\"", {""}},
      {"a,", {"a", ""}},
      {"a,  ", {"a"}},
      {"", {}},
      {"   ", {}},
      {"a,,b", {"a", "", "b"}},
      {",a", {"", "a"}},
      {"\" x \"", {"x"}},
      {"FOOD,QUICK", {"FOOD", "QUICK"}},
      {"\"unclosed", {"unclosed"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(func_TextToArgOfString(c.text), c.items) << c.text.toStdString();
    TArgOfString target{"stale"};
    proc_TextToArgOfString(c.text, target);
    EXPECT_EQ(target, c.items) << c.text.toStdString();
  }
}

TEST(CommaText, ListsSurviveWritingAndReading) {
  // Only items without outer blanks belong here: " x " would come back as "x", since reading trims
  // quoted items as well.
  const TArgOfString lists[] = {{"M", "MV"}, {"VAN 관리", "a\"b", "x,y"}, {""}, {"a", "", "b"}, {}};
  for (const auto& list : lists) EXPECT_EQ(func_TextToArgOfString(func_ArgOfStringToText(list)), list);
}

TEST(CommaText, IntegerLists) {
  EXPECT_EQ(func_ArgOfIntegerToText({1, -2, 30}), "1,-2,30");
  EXPECT_EQ(func_ArgOfIntegerToText({}), "");
  // A bad item becomes 0 and keeps its place, so positions still match. Numbers beyond 32 bits
  // keep their low 32 bits (4294967297 gives 1), and those beyond 64 bits give 0. Nothing raises,
  // unlike func_TextToInt.
  const struct {
    QString text;
    TArgOfInteger items;
  } cases[] = {
      {"1,2,3", {1, 2, 3}},       {"1, x, 3", {1, 0, 3}}, {"4294967297", {1}}, {"", {}},
      {"12.7", {12}},             {"99999999999999999999", {0}}, {"-", {0}}, {"7,", {7, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(func_TextToArgOfInteger(c.text), c.items) << c.text.toStdString();
    TArgOfInteger target{9};
    proc_TextToArgOfInteger(c.text, target);
    EXPECT_EQ(target, c.items);
  }
}

// ---- JSON arrays

TEST(JsonArrays, ElementsBecomeTheirValueTexts) {
  TArgOfString texts{"stale"};
  proc_JsonArrayToArgOfString(QByteArray("[\"a\", \"b c\", \" d \"]"), texts);
  EXPECT_EQ(texts, TArgOfString({"a", "b c", " d "}));

  // Numbers keep their written form, so 12.70 does not become 12.7. null turns into the word
  // "null", while nested objects and arrays leave an empty text in their place.
  proc_JsonArrayToArgOfString(QString("[1, 12.70, true, false, null, {}, [], \"한글\"]"), texts);
  EXPECT_EQ(texts, TArgOfString({"1", "12.70", "true", "false", "null", "", "", "한글"}));

  // An empty array is valid and clears the target, unlike null or broken text, which leave it as
  // it was.
  proc_JsonArrayToArgOfString(QByteArray("[]"), texts);
  EXPECT_TRUE(texts.isEmpty());

  TArgOfInteger numbers{9};
  // A number in quotes is read as well; true counts as 0, 12.7 is cut to 12, and 4294967297 wraps
  // to 1 as in the comma lists.
  proc_JsonArrayToArgOfInteger(QByteArray("[1, \"5\", 12.7, true, -3, 4294967297]"), numbers);
  EXPECT_EQ(numbers, TArgOfInteger({1, 5, 12, 0, -3, 1}));
}

TEST(JsonArrays, NullOrMalformedArraysLeaveTheTargetUntouched) {
  // Valid JSON that is not an array, such as 12 or an object, is treated like broken text, so a
  // caller keeps its earlier values.
  for (const char* json : {"null", "", "{\"a\":1}", "[broken", "12"}) {
    TArgOfString texts{"kept"};
    proc_JsonArrayToArgOfString(QByteArray(json), texts);
    EXPECT_EQ(texts, TArgOfString({"kept"})) << json;
    TArgOfInteger numbers{7};
    proc_JsonArrayToArgOfInteger(QString(json), numbers);
    EXPECT_EQ(numbers, TArgOfInteger({7})) << json;
  }
}

// ---- membership and options

TEST(Lists, MembershipTests) {
  EXPECT_TRUE(func_ArgOfStringHas({"M", "D"}, "M"));
  EXPECT_FALSE(func_ArgOfStringHas({"M", "D"}, "m"));
  EXPECT_FALSE(func_ArgOfStringHas({"MC"}, "M"));
  EXPECT_FALSE(func_ArgOfStringHas({"M"}, ""));
  // An empty search text never matches, not even an empty item.
  EXPECT_FALSE(func_ArgOfStringHas({""}, ""));
  EXPECT_FALSE(func_ArgOfStringHas({}, "M"));
  EXPECT_TRUE(func_ArgOfIntegerHas({3, 5}, 5));
  EXPECT_FALSE(func_ArgOfIntegerHas({}, 0));

  EXPECT_TRUE(func_JsonArrayTextHas("[\"1\",\"22\"]", "22"));
  // Elements are compared by their texts, so the number 22 and the string "22" are the same, but a
  // part such as "2" is no match.
  EXPECT_TRUE(func_JsonArrayTextHas("[1, 22]", "22"));
  EXPECT_FALSE(func_JsonArrayTextHas("[1,22]", "2"));
  EXPECT_FALSE(func_JsonArrayTextHas("", "1"));
  EXPECT_FALSE(func_JsonArrayTextHas("[1]", ""));

  // Asks whether the items of the first list all occur in the second, in any order. An empty first
  // list gives false, although nothing is missing.
  EXPECT_FALSE(func_CommaTextContainsAll("", "a"));
  EXPECT_TRUE(func_CommaTextContainsAll("a,b", "b,a,c"));
  EXPECT_FALSE(func_CommaTextContainsAll("a,d", "a,b"));
  EXPECT_FALSE(func_CommaTextContainsAll("a", ""));
  EXPECT_FALSE(func_ArgOfStringContainsAll({}, {"a"}));
  EXPECT_TRUE(func_ArgOfStringContainsAll({"C", "T"}, {"T", "C"}));
}

TEST(Lists, OptionValues) {
  const TOptionValues options{{"a", "1"}, {"a", "2"}, {"b", "x"}, {"c", "-"}};
  // With a repeated name the first entry wins, and names are compared by case.
  EXPECT_EQ(func_GetOptionValue(options, "a"), "1");
  EXPECT_EQ(func_GetOptionValue(options, "A"), "");
  EXPECT_EQ(func_GetOptionValue(options, "z"), "");
  EXPECT_EQ(func_GetOptionInt(options, "a"), 1);
  EXPECT_EQ(func_GetOptionInt(options, "b"), 0);
  EXPECT_EQ(func_GetOptionInt(options, "c"), 0);  // does not convert
  EXPECT_EQ(func_GetOptionInt(options, "z"), 0);

  TKeyValue pair{"k", "v"};
  // An empty name leaves the pair alone, but an empty value is stored.
  proc_SetKeyValue("", "x", pair);
  EXPECT_EQ(pair, (TKeyValue{"k", "v"}));
  proc_SetKeyValue("n", "", pair);
  EXPECT_EQ(pair, (TKeyValue{"n", ""}));
}

// ---- dates and times

class DateTexts : public ::testing::Test {
 protected:
  // Fallback results depend on the current time, so the clock stands still at a known moment
  // during each test.
  void SetUp() override { Clock::freezeAt(now); }
  // The clock is shared by the whole program; left frozen, it would change the results of later
  // tests.
  void TearDown() override { Clock::useSystemClock(); }
  // The 123 milliseconds show whether a fallback keeps or cuts them.
  const QDateTime now{QDate(2026, 12, 15), QTime(5, 59, 59, 123)};
  const QDateTime moment{QDate(2024, 2, 9), QTime(7, 8, 9, 45)};
};

TEST_F(DateTexts, FixedForms) {
  EXPECT_EQ(func_DateTimeText("-", moment), "2024-02-09 07:08:09");
  EXPECT_EQ(func_DateTimeText("", moment), "20240209070809");
  EXPECT_EQ(func_DateText("-", moment.date()), "2024-02-09");
  EXPECT_EQ(func_DateText("", moment), "20240209");
  EXPECT_EQ(func_DateTimeMsText("-", moment), "2024-02-09 07:08:09.045");
  EXPECT_EQ(func_DateTimeMsText("", moment), "20240209070809045");
  // Here a mark other than "-" still gives the separated form.
  EXPECT_EQ(func_DateTimeToText("Y", moment), "2024-02-09 07:08:09");
  EXPECT_EQ(func_SafeDateTimeText("", moment), "20240209070809");
  EXPECT_EQ(func_DateToText("-", moment.date()), "2024-02-09");
  EXPECT_EQ(func_DateToText("", moment), "20240209");
  EXPECT_EQ(func_SafeDateText("", moment.date()), "20240209");
  EXPECT_EQ(func_TimeToText(moment.time()), "07:08:09");
  EXPECT_EQ(func_SafeTimeText("hm", moment), "07:08");
  // The short form is chosen by "hm" in lower case only; other marks give the seconds as well.
  EXPECT_EQ(func_SafeTimeText("HM", moment), "07:08:09");
  EXPECT_EQ(func_SafeTimeText("", moment.time()), "07:08:09");
  EXPECT_EQ(func_DateText("", QDate(999, 1, 2)), "09990102");
}

TEST_F(DateTexts, InvalidValuesRaiseOrFallBackToTheClock) {
  const QDateTime invalid;
  // The first three functions raise for an invalid value; the ones after them fall back to the
  // frozen clock, so a wrong choice can pass off a missing date as today.
  EXPECT_THROW(func_DateTimeText("-", invalid), TConvertError);
  EXPECT_THROW(func_DateText("-", QDate()), TConvertError);
  EXPECT_THROW(func_DateTimeMsText("", invalid), TConvertError);
  EXPECT_EQ(func_DateTimeToText("-", invalid), "2026-12-15 05:59:59");
  EXPECT_EQ(func_DateTimeToText("", invalid), "20261215055959");
  // On fallback the Safe forms ignore the empty mark and give the separated text, where
  // func_DateTimeToText keeps to the mark.
  EXPECT_EQ(func_SafeDateTimeText("", invalid), "2026-12-15 05:59:59");
  EXPECT_EQ(func_DateToText("-", QDate()), "2026-12-15");
  EXPECT_EQ(func_DateToText("", QDate()), "20261215");
  EXPECT_EQ(func_SafeDateText("", QDate()), "2026-12-15");
  // An invalid time becomes midnight, not the current time, and the short form is ignored too.
  EXPECT_EQ(func_TimeToText(QTime()), "00:00:00");
  EXPECT_EQ(func_SafeTimeText("hm", QTime()), "00:00:00");
}

TEST_F(DateTexts, ReadingTimesAndDates) {
  // A leading date is skipped and outer blanks are ignored. Whatever cannot be read as a time,
  // such as hour 25 or a trailing colon, gives midnight.
  const struct {
    QString text;
    QTime time;
  } times[] = {
      {"12:34:56", QTime(12, 34, 56)},   {"7:05", QTime(7, 5)},      {"25:00", QTime(0, 0)},
      {"abc", QTime(0, 0)},              {"", QTime(0, 0)},          {"2026-01-02 03:04:05", QTime(3, 4, 5)},
      {"12:34:56.7", QTime(12, 34, 56, 700)}, {" 06:00:00 ", QTime(6, 0)}, {"12:34:", QTime(0, 0)},
  };
  for (const auto& c : times) {
    EXPECT_EQ(func_StrToTimeDef(c.text), c.time) << c.text.toStdString();
    EXPECT_EQ(func_SafeStrToTime(c.text), c.time) << c.text.toStdString();
  }
  // Both separators are accepted but not mixed, and a time after the date is ignored. An
  // impossible day such as February 30 gives today's date, not the nearest valid one.
  const struct {
    QString text;
    QDate date;
  } dates[] = {
      {"2026-01-02", QDate(2026, 1, 2)}, {"2026/1/2", QDate(2026, 1, 2)}, {"2026-02-30", QDate(2026, 12, 15)},
      {"", QDate(2026, 12, 15)},         {"2026-01-02 10:00:00", QDate(2026, 1, 2)}, {"2026-01/02", QDate(2026, 12, 15)},
  };
  for (const auto& c : dates) EXPECT_EQ(func_StrToDateDef(c.text), c.date) << c.text.toStdString();
}

TEST_F(DateTexts, ReadingDateTimesFallsBackToNowToTheSecond) {
  const QDateTime expected(QDate(2026, 1, 2), QTime(3, 4, 5));
  // Milliseconds in the text are kept, but the fallback to the clock cuts them: 05:59:59.123
  // becomes 05:59:59. A date alone means midnight.
  const struct {
    QString text;
    QDateTime value;
  } cases[] = {
      {"2026-01-02 03:04:05", expected},
      {"2026-01-02T03:04:05", expected},
      {"20260102030405", expected},
      {"2026-01-02 03:04", QDateTime(QDate(2026, 1, 2), QTime(3, 4))},
      {"2026-01-02", QDateTime(QDate(2026, 1, 2), QTime(0, 0))},
      {"2026-01-02 03:04:05.250", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 250))},
      {"garbage", QDateTime(QDate(2026, 12, 15), QTime(5, 59, 59))},
      {"", QDateTime(QDate(2026, 12, 15), QTime(5, 59, 59))},
      {"2026-13-02 03:04:05", QDateTime(QDate(2026, 12, 15), QTime(5, 59, 59))},
  };
  for (const auto& c : cases) EXPECT_EQ(func_SafeStrToDateTime(c.text), c.value) << c.text.toStdString();

  EXPECT_EQ(func_ReformatDateTimeText("20260102030405", "-"), "2026-01-02 03:04:05");
  EXPECT_EQ(func_ReformatDateTimeText("2026-01-02 03:04:05", ""), "20260102030405");
  // Unreadable text gives the current time in the separated form, even though the compact form was
  // asked for.
  EXPECT_EQ(func_ReformatDateTimeText("x", ""), "2026-12-15 05:59:59");
}

TEST(ServerTime, ExpiryMovesBySignedClockDifference) {
  const QDateTime local(QDate(2026, 3, 1), QTime(12, 0, 0));
  Clock::freezeAt(local);
  // The expiry moves by local time minus server time. With the local clock at 12:00:00 and the
  // server 30 seconds ahead, 12:03:00 becomes 12:02:30; with it 60 seconds behind, 12:02:00
  // becomes 12:03:00. A difference of half a second is dropped.
  const struct {
    QTime serverNow, serverExpiry, localExpiry;
  } cases[] = {
      {QTime(12, 0, 30), QTime(12, 3, 0), QTime(12, 2, 30)},  // server ahead
      {QTime(11, 59, 0), QTime(12, 2, 0), QTime(12, 3, 0)},   // server behind
      {QTime(11, 59, 59, 500), QTime(12, 3, 0), QTime(12, 3, 0)},  // whole seconds only
  };
  for (const auto& c : cases) {
    const QDate day = local.date();
    EXPECT_EQ(func_ServerToLocalTime(QDateTime(day, c.serverExpiry), QDateTime(day, c.serverNow)),
              QDateTime(day, c.localExpiry));
  }
  EXPECT_THROW(func_ServerToLocalTime(QDateTime(), local), TConvertError);
  Clock::useSystemClock();
}

TEST(Countdown, SecondsToMinSecTextDropsHours) {
  // Whole hours vanish: 3725 seconds are 1 hour, 2 minutes and 5 seconds and show as 02 and 05,
  // and 3600 looks the same as 0.
  const struct {
    qint32 seconds;
    QString text;
  } cases[] = {{3725, "02분05초"}, {0, "00분00초"}, {59, "00분59초"}, {600, "10분00초"}, {3600, "00분00초"}, {179, "02분59초"}};
  for (const auto& c : cases) EXPECT_EQ(func_SecondsToMinSecText(c.seconds), c.text) << c.seconds;
}
