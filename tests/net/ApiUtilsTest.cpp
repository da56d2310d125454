// The JSON getters and adders: absent, null and ill-typed members for every
// getter, member order, duplicates, numbers read through their text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>
#include <limits>

#include "core/AppFlags.h"
#include "net/ApiUtils.h"
#include "support/TempProgramFolder.h"

using namespace ApiUtils;

namespace {

// One reply body holding a member of every kind.
const char* const sampleReply = R"({
  "text": "  hello \t",
  "korean": " 배달대행 지사 ",
  "num": 12.7,
  "neg": -12.7,
  "int": 42,
  "big": 12345678901,
  "huge": 123456789012345678901234,
  "beyond64": 18446744073709551615,
  "tiny": 1e-7,
  "frac": 0.123456789012345,
  "numText": " 12.9 ",
  "moneyText": "1,234원",
  "noDigits": "abc",
  "t": true,
  "f": false,
  "nul": null,
  "obj": {"a": 1, "b": [true, null]},
  "arr": [1, "x", {"k": "v"}],
  "emptyArr": [],
  "nullText": " NuLL ",
  "nullable": "nullable",
  "apostrophe": "kim's shop",
  "sqlWords": "  select kim│join ",
  "flagText": "Y",
  "dup": "first",
  "dup": "second"
})";

// Parses the reply anew on each call, so no test sees another's changes. A function that returns a
// value cannot use ASSERT, so a failed parse is reported here and the caller goes on with an
// object that is none.
JsonObject sample() {
  QString error;
  JsonObject object = jParseObject(QByteArray(sampleReply), &error);
  EXPECT_TRUE(object.isObject()) << error.toStdString();
  return object;
}

// Both texts are UTF-8. An empty expected text matches a null QString as well as an empty one,
// since QString compares them as equal.
struct TextCase {
  const char* key;
  const char* expected;
};

}  // namespace

// Only the ends are trimmed, and the word null counts as empty only when it is the whole trimmed
// text in any case: " NuLL " gives nothing, "nullable" stays. Objects and arrays have no text
// here, and of two members with one name the first is read.
TEST(ApiUtilsGetters, StringReadsTrimmedValueTextsAndEmptyForAbsentNullAndNullText) {
  const JsonObject reply = sample();
  const TextCase cases[] = {
      {"absent", ""},
      {"nul", ""},
      {"text", "hello"},
      {"korean", "배달대행 지사"},
      {"num", "12.7"},
      {"int", "42"},
      {"big", "12345678901"},
      {"beyond64", "18446744073709551615"},
      {"t", "true"},
      {"f", "false"},
      {"obj", ""},
      {"arr", ""},
      {"nullText", ""},
      {"nullable", "nullable"},
      {"apostrophe", "kim's shop"},
      {"sqlWords", "select kim│join"},
      {"dup", "first"},
      {"Text", ""},  // names are case-sensitive
  };
  for (const auto& c : cases)
    EXPECT_EQ(jValueToString(reply, c.key), QString::fromUtf8(c.expected)) << c.key;
}

// The fraction is cut toward zero, so -12.7 gives -12 and not -13. Grouping commas and trailing
// words are passed over, which makes "1,234원" 1234. A whole number that fits 64 bits is narrowed
// to its low 32 bits: 12345678901 becomes -539222987. One too wide for a signed 64-bit integer
// gives 0 instead.
TEST(ApiUtilsGetters, IntegerReadsTheIntegerDigitsOfTheValueText) {
  const JsonObject reply = sample();
  const struct {
    const char* key;
    qint32 expected;
  } cases[] = {
      {"absent", 0},      {"nul", 0},       {"num", 12},        {"neg", -12},
      {"int", 42},        {"numText", 12},  {"moneyText", 1234}, {"noDigits", 0},
      {"t", 0},           {"f", 0},         {"obj", 0},          {"arr", 0},
      {"text", 0},        {"huge", 0},      {"beyond64", 0},     {"tiny", 0},
      // 12345678901 keeps its low 32 bits.
      {"big", qint32(quint32(12345678901ULL & 0xffffffffULL))},
  };
  for (const auto& c : cases) EXPECT_EQ(jValueToInteger(reply, c.key), c.expected) << c.key;
}

// Ten decimals are enough for 1e-7 to survive. The comparison allows only a few units in the last
// place, so frac read with all its fifteen decimals would fail. The value of huge is kept here
// although the integer getter gives 0 for it.
TEST(ApiUtilsGetters, FloatReadsTheValueCutAfterTenDecimals) {
  const JsonObject reply = sample();
  const struct {
    const char* key;
    double expected;
  } cases[] = {
      {"absent", 0},    {"nul", 0},          {"num", 12.7},     {"neg", -12.7},
      {"int", 42},      {"numText", 12.9},   {"moneyText", 1234}, {"noDigits", 0},
      {"t", 0},         {"obj", 0},          {"arr", 0},        {"tiny", 1e-7},
      {"frac", 0.1234567890},  // cut, not rounded (…8901 would round up)
      {"huge", 123456789012345678901234.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(jValueToFloat(reply, c.key), c.expected) << c.key;
}

// The text "Y" and the number 42 are both false: nothing is converted to a flag. The two getters
// are checked on the same rows so that the letter cannot drift from the boolean.
TEST(ApiUtilsGetters, FlagsComeOnlyFromJsonBooleans) {
  const JsonObject reply = sample();
  const struct {
    const char* key;
    bool expected;
  } cases[] = {{"t", true},    {"f", false},   {"absent", false}, {"nul", false},
               {"flagText", false}, {"int", false}, {"obj", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(jValueToBoolean(reply, c.key), c.expected) << c.key;
    EXPECT_EQ(jValueToYn(reply, c.key), c.expected ? QStringLiteral("Y") : QStringLiteral("N")) << c.key;
  }
}

// The text is written anew without the spaces of the reply. An empty array gives "[]" and an
// absent one gives "", so a caller can tell them apart.
TEST(ApiUtilsGetters, ArrayTextIsCompactJsonOfArraysOnly) {
  const JsonObject reply = sample();
  const TextCase cases[] = {{"arr", R"([1,"x",{"k":"v"}])"},
                            {"emptyArr", "[]"},
                            {"absent", ""},
                            {"nul", ""},
                            {"obj", ""},
                            {"text", ""}};
  for (const auto& c : cases) EXPECT_EQ(jValueToArrayText(reply, c.key), QString::fromUtf8(c.expected)) << c.key;
}

// There are three outcomes. A present array is returned, an absent or null member gives a new
// empty array that can be looped over at once, and a member of another type gives none, which the
// caller has to test for.
TEST(ApiUtilsGetters, ArrayIsTheMemberOrANewEmptyArrayOrNone) {
  const JsonObject reply = sample();
  const JsonArray arr = jValueToArray(reply, "arr");
  ASSERT_TRUE(arr.isArray());
  EXPECT_EQ(arr.count(), 3);
  // An element that is a number is read as its text, just as a string element is.
  EXPECT_EQ(arr.textAt(0), "1");
  EXPECT_EQ(arr.textAt(1), "x");
  EXPECT_EQ(jValueToString(arr.objectAt(2), "k"), "v");
  EXPECT_FALSE(arr.objectAt(0)) << "a number is no object";
  EXPECT_FALSE(arr.at(3)) << "past the end";

  for (const char* key : {"absent", "nul"}) {
    const JsonArray empty = jValueToArray(reply, key);
    EXPECT_TRUE(empty.isArray()) << key;
    EXPECT_EQ(empty.count(), 0) << key;
  }
  // These members exist but are no arrays, so they are not passed off as empty lists.
  for (const char* key : {"obj", "text", "int"}) EXPECT_FALSE(jValueToArray(reply, key)) << key;
}

TEST(ApiUtilsGetters, ObjectIsNoneForAbsentNullAndOtherTypesAndReportsOtherTypes) {
  // Stays alive for the whole test, because the log files are looked for under the program's data
  // path.
  TempProgramFolder folder;
  const JsonObject reply = sample();
  const JsonObject obj = jValueToObject(reply, "obj");
  ASSERT_TRUE(obj.isObject());
  EXPECT_EQ(jValueToInteger(obj, "a"), 1);
  EXPECT_EQ(jValueToArrayText(obj, "b"), "[true,null]");

  EXPECT_FALSE(jValueToObject(reply, "absent"));
  EXPECT_FALSE(jValueToObject(reply, "nul"));
  EXPECT_FALSE(jValueToObject(JsonObject(), "obj")) << "no object given: none";
  const QDir logs(AppFlags::dataPath() + QStringLiteral("LogData"));
  // Reads the files again on each call, so the same helper serves before and after the getter that
  // must log.
  auto logText = [&] {
    QString all;
    for (const QString& name : logs.entryList({QStringLiteral("*.log")}, QDir::Files)) {
      QFile file(logs.filePath(name));
      if (file.open(QIODevice::ReadOnly)) all += QString::fromUtf8(file.readAll());
    }
    return all;
  };
  // This has to be asked before the ill-typed read below. It shows that absent, null and a missing
  // parent were all silent.
  EXPECT_FALSE(logText().contains(QLatin1String("jValueToObject")));

  // The member is there but is an array. That is the one case here which is reported as well as
  // answered with none.
  EXPECT_FALSE(jValueToObject(reply, "arr"));
  EXPECT_TRUE(logText().contains(QLatin1String("ApiUtils.jValueToObject:"))) << logText().toStdString();
}

// With an object given, the result is a value in each of these cases, so absent and null cannot be
// told apart by it. A null value has the text "null", whereas jValueToString gives an empty text
// for the same member.
TEST(ApiUtilsGetters, ValueIsTheMemberOrANewNull) {
  const JsonObject reply = sample();
  EXPECT_TRUE(jValueToValue(reply, "absent").isNull());
  EXPECT_TRUE(jValueToValue(reply, "nul").isNull());
  EXPECT_TRUE(jValueToValue(reply, "obj").isObject());
  EXPECT_EQ(jValueToValue(reply, "num").valueText(), "12.7");
  EXPECT_EQ(jValueToValue(reply, "nul").valueText(), "null");
}

// The result is the name and value without outer braces, so that several can be joined with commas
// into one object.
TEST(ApiUtilsGetters, JsonTextIsAPairThatJoinsIntoAnObject) {
  const JsonObject reply = JsonObject::create();
  JsonObject road = JsonObject::create();
  jAddString(road, "name", QStringLiteral("테헤란로"));
  jAddInteger(road, "no", 7);
  // The handle is moved in, so road is not to be used after this line.
  jAddObject(reply, "road", std::move(road));
  jAddArray(reply, "zone", JsonArray::create());
  jAddValue(reply, "nothing", JsonValue::null());

  const QString roadText = jValueToJsonText(reply, "road");
  EXPECT_EQ(roadText, QStringLiteral(R"("road":{"name":"테헤란로","no":7})"));
  EXPECT_EQ(jValueToJsonText(reply, "nothing"), QStringLiteral(R"("nothing":null)"));
  // An absent member gives an empty text, unlike a null one. Code that joins pairs must then leave
  // out the comma too, or the joined text is no JSON.
  EXPECT_EQ(jValueToJsonText(reply, "absent"), QString());

  // Builds {"road":{...},"zone":[]} from the two pairs, and the parse below proves that it is one
  // object.
  const QString joined = QLatin1Char('{') + roadText + QLatin1Char(',') + jValueToJsonText(reply, "zone") + QLatin1Char('}');
  const JsonObject parsed = jParseObject(joined.toUtf8());
  ASSERT_TRUE(parsed.isObject()) << joined.toStdString();
  EXPECT_EQ(jValueToString(jValueToObject(parsed, "road"), "name"), QStringLiteral("테헤란로"));
}

// The getters fall into two groups when there is no object at all. Those for text, value and JSON
// text throw, while the rest answer as they do for an absent member.
TEST(ApiUtilsGetters, TextGettersNeedTheObjectAndTheOthersGiveTheirEmptyResult) {
  // A default-made JsonObject is none. JsonObject::create() is what gives an empty object.
  const JsonObject none;
  EXPECT_THROW(jValueToString(none, "a"), TJsonError);
  EXPECT_THROW(jValueToValue(none, "a"), TJsonError);
  EXPECT_THROW(jValueToJsonText(none, "a"), TJsonError);
  EXPECT_EQ(jValueToInteger(none, "a"), 0);
  EXPECT_EQ(jValueToFloat(none, "a"), 0);
  EXPECT_EQ(jValueToYn(none, "a"), "N");
  EXPECT_FALSE(jValueToBoolean(none, "a"));
  EXPECT_EQ(jValueToArrayText(none, "a"), "");
  EXPECT_TRUE(jValueToArray(none, "a").isArray());
  EXPECT_TRUE(jValueToKeyValues(none, "a").isEmpty());
}

// A key may be a plain literal, a QString or a QByteArray. The Korean key shows that adding and
// looking up encode the name in the same way, otherwise it would not be found again.
TEST(ApiUtilsGetters, KeysGivenAsTextFindTheSameMembers) {
  const JsonObject reply = sample();
  EXPECT_EQ(jValueToString(reply, QStringLiteral("korean")), QStringLiteral("배달대행 지사"));
  EXPECT_EQ(jValueToInteger(reply, QByteArray("int")), 42);
  JsonObject withKoreanKey = JsonObject::create();
  jAddString(withKoreanKey, QStringLiteral("이름"), QStringLiteral("값"));
  EXPECT_EQ(jValueToString(withKoreanKey, QStringLiteral("이름")), QStringLiteral("값"));
}

// The handle is const although members are added through it: const covers the handle and not the
// object behind it. Adding does not look for an existing name, so the second "no" becomes the
// fourth member, at index 3. Callers that need one value per name must add it once.
TEST(ApiUtilsAdders, MembersKeepTheirOrderAndAddingNeverReplaces) {
  const JsonObject body = JsonObject::create();
  jAddInteger(body, "no", 1);
  jAddString(body, "name", QStringLiteral("kim"));
  jAddBoolean(body, "shareYn", false);
  jAddInteger(body, "no", 2);
  // A null QString goes out as "" and neither as null nor as a missing member.
  jAddString(body, "memo", QString());
  EXPECT_EQ(body.toJson(), QByteArray(R"({"no":1,"name":"kim","shareYn":false,"no":2,"memo":""})"));
  EXPECT_EQ(jValueToInteger(body, "no"), 1) << "the first of two members is found";
  EXPECT_EQ(body.count(), 5);
  EXPECT_EQ(body.nameAt(3), "no");
}

// Most adders drop what they cannot write and leave the object as it was, so a body may lack a
// member without any error. The array adders are stricter and throw.
TEST(ApiUtilsAdders, GuardedAddersAddNothingWithoutObjectKeyOrNumber) {
  const JsonObject body = JsonObject::create();
  jAddString(body, "", QStringLiteral("x"));
  jAddBoolean(body, "", true);
  jAddInteger(body, "", 1);
  jAddFloat(body, "", 1.5);
  // JSON has no spelling for NaN or infinity, so the whole member is left out.
  jAddFloat(body, "nan", std::numeric_limits<double>::quiet_NaN());
  jAddFloat(body, "inf", std::numeric_limits<double>::infinity());
  // A child that is none is skipped, and no null is written in its place.
  jAddObject(body, "none", JsonObject());
  jAddValue(body, "none", JsonValue());
  EXPECT_EQ(body.toJson(), QByteArray("{}"));

  const JsonObject none;
  jAddString(none, "a", QStringLiteral("x"));
  jAddBoolean(none, "a", true);
  jAddInteger(none, "a", 1);
  jAddFloat(none, "a", 1.5);
  jAddKeyValues(none, "a", {{QStringLiteral("k"), QStringLiteral("v")}});
  jAddObject(none, "a", JsonObject::create());
  // Even an empty list throws when the parent is none, in contrast to jAddKeyValues above.
  EXPECT_THROW(jAddArray(none, "a", JsonArray::create()), TJsonError);
  EXPECT_THROW(jAddStringArray(none, "a", {}), TJsonError);
  EXPECT_THROW(jAddIntegerArray(none, "a", {}), TJsonError);
  // Here the parent exists and the array is none, which throws too, while jAddObject lets a
  // missing object pass.
  EXPECT_THROW(jAddArray(body, "a", JsonArray()), TJsonError);
}

// Fifteen significant digits hide the noise of binary arithmetic: 0.1 + 0.2 is 0.30000000000000004
// as a double and goes out as 0.3. Whole numbers such as 3000 carry no decimal point, negative
// zero loses its sign, and 1e20, too wide for 64 bits, is written out with ".0".
TEST(ApiUtilsAdders, FloatsGoOutAsTheNumberWrittenWithFifteenDigits) {
  const struct {
    double value;
    const char* json;
  } cases[] = {
      {3000.0, "3000"},       {12.5, "12.5"},        {0.1 + 0.2, "0.3"},      {-0.0, "0"},
      {127.0276368, "127.0276368"}, {3.3 * 3, "9.9"}, {-2.5, "-2.5"},        {1e20, "100000000000000000000.0"},
  };
  for (const auto& c : cases) {
    const JsonObject body = JsonObject::create();
    jAddFloat(body, "v", c.value);
    EXPECT_EQ(body.toJson(), QByteArray(R"({"v":)") + c.json + "}") << c.value;
  }
}

// Nothing is sorted: 3, 1, 2 and the pair b before a stay as given. Empty lists still produce
// their member, as [] or {}, so the receiver sees the name.
TEST(ApiUtilsAdders, ListsAndPairsKeepListOrder) {
  const JsonObject body = JsonObject::create();
  jAddStringArray(body, "roles", {QStringLiteral("M"), QStringLiteral("MC")});
  jAddStringArray(body, "none", {});
  jAddIntegerArray(body, "companyNos", {3, 1, 2});
  jAddIntegerArray(body, "noNos", {});
  jAddKeyValues(body, "optionValues", {{QStringLiteral("b"), QStringLiteral("2")}, {QStringLiteral("a"), QStringLiteral("1")}});
  jAddKeyValues(body, "noOptions", {});
  EXPECT_EQ(body.toJson(),
            QByteArray(R"({"roles":["M","MC"],"none":[],"companyNos":[3,1,2],"noNos":[],)"
                       R"("optionValues":{"b":"2","a":"1"},"noOptions":{}})"));
}

TEST(ApiUtilsAdders, KeyValuesReadBackInMemberOrder) {
  const JsonObject body = JsonObject::create();
  jAddKeyValues(body, "optionValues", {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}});
  const TOptionValues back = jValueToKeyValues(body, "optionValues");
  // The size is asserted first because the lines below index into the list.
  ASSERT_EQ(back.size(), 2);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(back[0], (TKeyValue{QStringLiteral("a"), QStringLiteral("1")}));
  EXPECT_EQ(back[1], (TKeyValue{QStringLiteral("b"), QStringLiteral("2")}));
  EXPECT_TRUE(jValueToKeyValues(body, "absent").isEmpty());
}

// Covers who owns a part once it is added: a moved-in part lives on in its parent after its own
// handle is gone, and a part of another reply is copied.
TEST(ApiUtilsAdders, AddedObjectsAndArraysBelongToTheirParent) {
  const JsonObject body = JsonObject::create();
  {
    // The inner block ends the life of these handles before body is written out, so a parent that
    // merely pointed at them would be caught. Each group passes through two moves, first into the
    // array and then with the array into body.
    JsonArray groups = JsonArray::create();
    for (int i = 1; i <= 3; ++i) {
      JsonObject group = JsonObject::create();
      jAddInteger(group, "no", i);
      jAddString(group, "name", QStringLiteral("그룹%1").arg(i));
      groups.append(std::move(group));
      EXPECT_FALSE(group) << "a moved-in object leaves its handle empty";
    }
    jAddArray(body, "groups", std::move(groups));
    JsonObject setting = JsonObject::create();
    jAddBoolean(setting, "useYn", true);
    jAddObject(body, "setting", std::move(setting));
  }
  // The parts were made in documents of their own, gone with their handles.
  EXPECT_EQ(body.toJson(), QByteArray(R"({"groups":[{"no":1,"name":"그룹1"},{"no":2,"name":"그룹2"},)"
                                      R"({"no":3,"name":"그룹3"}],"setting":{"useYn":true}})"));

  // A member of another document is copied: that document stays as it was.
  const JsonObject reply = sample();
  jAddObject(body, "copy", jValueToObject(reply, "obj"));
  EXPECT_EQ(jValueToJsonText(body, "copy"), QStringLiteral(R"("copy":{"a":1,"b":[true,null]})"));
  // The argument was a temporary handle to a member, which could be mistaken for something to move
  // out of. The source must still have its array.
  EXPECT_EQ(jValueToArrayText(jValueToObject(reply, "obj"), "b"), "[true,null]");
}

TEST(ApiUtilsAdders, BodyMayBeAnyValue) {
  const JsonObject packet = JsonObject::create();
  // A bare string can be the member's value. It needs no object around it.
  jAddValue(packet, "body", JsonValue::string(QStringLiteral("kim_01")));
  EXPECT_EQ(packet.toJson(), QByteArray(R"({"body":"kim_01"})"));
}

// Text left over after a complete value makes the whole input invalid, as in {"a":1} followed by
// x. Valid JSON of another kind is refused only by jParseObject: [1] is none there and an array
// from jParse.
TEST(ApiUtilsParse, NonJsonGivesNoValueWithAReason) {
  QString error;
  // The length 9 is given because the constructor would otherwise stop at the zero byte and leave
  // the valid {"a":1}. It counts seven characters, the zero byte and the last brace.
  for (const QByteArray& text : {QByteArray(""), QByteArray("<html>"), QByteArray(R"({"a":1} x)"),
                                 QByteArray(R"({"a":)"), QByteArray("{\"a\":1}\0{", 9)}) {
    EXPECT_FALSE(jParse(text, &error)) << text.toStdString();
    EXPECT_FALSE(error.isEmpty()) << text.toStdString();
  }
  EXPECT_FALSE(jParseObject(QByteArray("[1]"), &error));
  EXPECT_TRUE(jParse(QByteArray("[1]")).isArray());
  EXPECT_TRUE(jParse(QByteArray("true")).isBoolean());
}

TEST(ApiUtilsParse, TextsKeepControlCharactersAndNonAsciiRoundTrip) {
  const JsonObject body = JsonObject::create();
  jAddString(body, "memo", QStringLiteral("줄1\n줄2 \"따옴표\" \\ /"));
  const QByteArray json = body.toJson();
  EXPECT_EQ(json, QByteArray(R"({"memo":"줄1\n줄2 \"따옴표\" \\ /"})"));
  EXPECT_EQ(jValueToString(jParseObject(json), "memo"), QStringLiteral("줄1\n줄2 \"따옴표\" \\ /"));
}

// A number is kept as the text it came in. Going through a double would turn 12.50 into 12.5, 1E3
// into 1000, and lose the last digits of the long ones.
TEST(ApiUtilsParse, NumbersKeepTheirDigitsAsWritten) {
  const char* const texts[] = {"12.50", "18446744073709551616", "123456789012345678901234", "1e-7", "1E3",
                               "-0",    "0.10",                 "127.0276",                 "3000", "12.7",
                               "-12.7", "0.30000000000000004",  "1.0",                      "0.000001"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // Places the number as a member, as an array element and inside an object within the array,
    // since each of these is read and written on its own path below.
    const QByteArray json = QByteArray(R"({"n":)") + text + R"(,"list":[)" + text + R"(,{"m":)" + text + "}]}";
    const JsonObject reply = jParseObject(json);
    ASSERT_TRUE(reply);
    EXPECT_EQ(jValueToString(reply, "n"), QString::fromLatin1(text));
    EXPECT_EQ(jValueToValue(reply, "n").valueText(), QString::fromLatin1(text));
    const JsonArray list = jValueToArray(reply, "list");
    EXPECT_EQ(list.textAt(0), QString::fromLatin1(text));
    EXPECT_EQ(jValueToString(list.objectAt(1), "m"), QString::fromLatin1(text));
    EXPECT_EQ(reply.toJson(), json);
    // Cuts the expected array out of the input: mid starts at the first bracket and chopped drops
    // the outer closing brace. For 12.50 this leaves [12.50,{"m":12.50}].
    EXPECT_EQ(jValueToArrayText(reply, "list").toUtf8(), json.mid(json.indexOf('[')).chopped(1));
    EXPECT_EQ(jValueToJsonText(reply, "n"), QStringLiteral("\"n\":") + QString::fromLatin1(text));
    EXPECT_EQ(jParse(QByteArray(text)).valueText(), QString::fromLatin1(text));
    // Moved whole into a packet, and copied as a member, the digits stay.
    JsonObject packet = JsonObject::create();
    // Copies a part out of reply, while the next line hands over a freshly parsed object whole.
    // Both ways must carry the number texts along.
    jAddValue(packet, "copy", jValueToValue(reply, "list"));
    jAddObject(packet, "moved", jParseObject(json));
    EXPECT_EQ(packet.toJson(), "{\"copy\":" + json.mid(json.indexOf('[')).chopped(1) + ",\"moved\":" + json + "}");
  }
  const JsonObject reply = jParseObject(R"({"amount":12.50,"big":18446744073709551616})");
  // The kept text is turned into a number only when a getter asks for one.
  EXPECT_EQ(jValueToFloat(reply, "amount"), 12.5);
  EXPECT_EQ(jValueToInteger(reply, "amount"), 12);
  EXPECT_EQ(jValueToInteger(reply, "big"), 0);  // beyond 64 bits
}

// Every number text reads as the double nearest to its value: zeros with
// large exponents or many decimals, exponents at the ends of the range, and
// the number files of the JSON test suite (y_: valid, n_: not JSON, i_: the
// reader's choice, here a value too small is 0 and one too large refused).
TEST(ApiUtilsParse, EveryNumberTextReadsAsItsValue) {
  // The long zeros and exponents catch readers that scale digits and exponent separately: 1e-46
  // times 1e300 must give 1e254, not overflow or vanish on the way. 9007199254740993 lies halfway
  // between two doubles and reads as the even neighbour ending in 992.
  const struct {
    const char* text;
    double value;
  } values[] = {
      {"0e100", 0},
      {"0e211", 0},
      {"0e308", 0},
      {"0e-23", 0},
      {"0.00000000000000000000000", 0},
      {"-0.0e-400", 0},
      {"0.0000000000000000000000000000000000000000000001e300", 1e254},
      {"1000000000000000000000000000000e-30", 1},
      {"12.50", 12.5},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"2.2250738585072014e-308", 0},  // below the ten decimals kept
      {"123456789.123456789", 123456789.1234567890},
      {"0.1", 0.1},
      {"1e22", 1e22},
      {"9007199254740993", 9007199254740992.0},
      {"18446744073709551616", 18446744073709551616.0},
      {"-9223372036854775809", -9223372036854775808.0},
      // y_number_*.json
      {"123e65", 123e65},
      {"0e+1", 0},
      {"0e1", 0},
      {" 4", 4},
      {"-0.000000000000000000000000000000000000000000000000000000000000000000000000000000000001", 0},
      {"20e1", 200},
      {"-0", 0},
      {"-123", -123},
      {"-1", -1},
      {"1E22", 1e22},
      {"1E-2", 0.01},
      {"1E+2", 100},
      {"123e45", 123e45},
      {"123.456e78", 123.456e78},
      {"1e-2", 0.01},
      {"1e+2", 100},
      {"123", 123},
      {"123.456789", 123.456789},
      // i_number_*.json that read
      {"123.456e-789", 0},
      {"123e-10000000", 0},
      {"-123123123123123123123123123123", -123123123123123123123123123123.0},
      {"100000000000000000000", 1e20},
      {"-237462374673276894279832749832423479823246327846", -237462374673276894279832749832423479823246327846.0},
  };
  for (const auto& v : values) {
    SCOPED_TRACE(v.text);
    QString error;
    const JsonObject reply = jParseObject(QByteArray(R"({"n":)") + v.text + "}", &error);
    ASSERT_TRUE(reply) << error.toStdString();
    // Goes through jValueToFloat, so its cut after ten decimals applies and very small values are
    // expected as 0.
    EXPECT_DOUBLE_EQ(jValueToFloat(reply, "n"), v.value);
    const JsonArray list = jParse(QByteArray("[") + v.text + "]").toArray();
    EXPECT_EQ(list.count(), 1);
  }
  // Integers keep every digit, as wide as they are.
  EXPECT_EQ(jValueToInteger(jParseObject(R"({"n":-2147483649})"), "n"), qint32(2147483647));
  EXPECT_EQ(jValueToInteger(jParseObject(R"({"n":4294967295})"), "n"), -1);
  EXPECT_EQ(jValueToFloat(jParseObject(R"({"n":9007199254740993})"), "n"), 9007199254740992.0);
  // The largest signed 64-bit integer would be rounded up by a double, so its exact text shows
  // that none was involved.
  EXPECT_EQ(jValueToString(jParseObject(R"({"n":9223372036854775807})"), "n"), "9223372036854775807");

  const char* const notJson[] = {
      // n_number_*.json
      "++1234", "+1", "+Inf", "-01", "-1.0.", "-2.", "-NaN", ".-1", ".2e-3", "0.1.2", "0.3e+", "0.3e", "0.e1",
      "0E+", "0E", "0e+", "0e", "1.0e+", "1.0e-", "1.0e", "1 000.0", "1eE2", "2.e+3", "2.e-3", "2.e3", "9.e+",
      "Inf", "NaN", "\xef\xbc\x91", "1+2", "0x1", "0x42", "Infinity", "0e+-1", "-123.123foo", "123\xe5",
      "1e1\xe5", "0\xe5", "-Infinity", "-foo", "- 1", "-012", "-.123", "-1x", "1ea", "1e\xe5", "1.", ".123",
      "1.2a-3", "1.8011670033376514H-308", "012",
      // i_number_*.json beyond the double range
      "1.5e+9999", "-1e+9999", "-123123e100000", "123123e100000",
      "0.4e00669999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
      "9999999999999999999999999999999999999999999999999999999999999999999999999969999999006",
  };
  for (const char* text : notJson) {
    SCOPED_TRACE(text);
    QString error;
    // The brackets make the text an array element, so a number that ends too early or runs on must
    // be refused there as well as at the top level.
    EXPECT_FALSE(jParse(QByteArray("[") + text + "]", &error));
    EXPECT_FALSE(error.isEmpty());
  }
  // The edges of the double range. The largest double is about 1.7976931348623157e308, and the
  // last text is -1.7976931348623159e308, just past it. Such a number is refused with a reason
  // that mentions it, and is not read as infinity.
  for (const char* text : {"[1e400]", "[1.8e308]", "[-17976931348623159e292]"}) {
    QString error;
    EXPECT_FALSE(jParse(QByteArray(text), &error)) << text;
    EXPECT_TRUE(error.contains(QStringLiteral("number"), Qt::CaseInsensitive)) << error.toStdString();
  }
}

// A number read from a reply and put into a new packet, alone or among
// others, goes out with its digits as written.
TEST(ApiUtilsParse, ALoneNumberCopiedIntoAPacketKeepsItsDigits) {
  const JsonObject reply = jParseObject(R"({"fee":12.50,"big":18446744073709551616,"list":[0e308,1.10]})");
  ASSERT_TRUE(reply);
  const JsonObject packet = JsonObject::create();
  // The value is a single number with no array or object around it, so its digits have to travel
  // with the value itself.
  jAddValue(packet, "fee", jValueToValue(reply, "fee"));
  jAddString(packet, "memo", QStringLiteral("x"));
  jAddValue(packet, "big", jValueToValue(reply, "big"));
  // Twenty more members after the copied numbers make the object's storage grow, and their texts
  // must still be right afterwards.
  for (int i = 0; i < 20; ++i) jAddInteger(packet, QStringLiteral("k%1").arg(i), i);  // the members grow
  const JsonArray list = JsonArray::create();
  list.append(jValueToArray(reply, "list").at(0));
  for (int i = 0; i < 20; ++i) list.appendInteger(i);
  list.append(jValueToArray(reply, "list").at(1));
  // The list is const and cannot be moved from, so a temporary made from it is passed.
  jAddArray(packet, "list", JsonArray(list));
  // Here the number is itself a whole parsed document and not a member of one.
  jAddValue(packet, "parsed", jParse(QByteArray("12.50")));
  const QByteArray json = packet.toJson();
  EXPECT_TRUE(json.startsWith(R"({"fee":12.50,"memo":"x","big":18446744073709551616,"k0":0,)")) << json.toStdString();
  EXPECT_TRUE(json.contains(R"("list":[0e308,0,1,)")) << json.toStdString();
  // The 19 is the last of the appended integers, so this checks the number added after the array
  // had grown.
  EXPECT_TRUE(json.endsWith(R"(19,1.10],"parsed":12.50})")) << json.toStdString();
  EXPECT_EQ(jValueToString(packet, "fee"), "12.50");
}

// Depth is limited because a parser that recurses without a bound would run out of stack on such
// input. The last two cases fix the border: 512 levels are read and 513 are not.
TEST(ApiUtilsParse, NestingBeyondTheLimitIsNotJson) {
  const struct {
    const char* what;
    QByteArray text;
    bool json;
  } cases[] = {
      {"200,000 arrays", QByteArray(200000, '['), false},
      {"100,000 objects", QByteArray(R"({"a":)").repeated(100000) + "1" + QByteArray(100000, '}'), false},
      {"closed 100,000 arrays", QByteArray(100000, '[') + QByteArray(100000, ']'), false},
      {"513 levels", QByteArray(513, '[') + QByteArray(513, ']'), false},
      {"512 levels", QByteArray(512, '[') + QByteArray(512, ']'), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QString error;
    const JsonValue value = jParse(c.text, &error);
    // The first case is never closed and would be invalid anyway, so the result alone proves
    // little. The reason checked below shows that the depth stopped it.
    EXPECT_EQ(bool(value), c.json);
    if (c.json) {
      // Writing back the deepest accepted value must work too, not just reading it.
      EXPECT_EQ(value.toJson(), c.text);
    } else {
      EXPECT_TRUE(error.contains(QStringLiteral("nested deeper than 512"))) << error.toStdString();
    }
  }
}
