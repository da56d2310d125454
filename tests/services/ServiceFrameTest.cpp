// The request frame against the stand-in server: the members that arrive
// under each rule, the owner key, paging, local refusals, the reading of
// answers and lists, and the reports after failures.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DummyService.h"
#include "ServiceTestSupport.h"
#include "core/CipherUtils.h"

using namespace ServiceFrame;
using namespace DummyService;
using ServiceTest::StandInFixture;
using standin::Answer;
using standin::Body;

namespace {

// The tests script answers on server_, send through the service's own routines, then compare what
// the server received and what the caller's records hold. bodyOf needs a standing answer for
// DUMMY_BODY_REQUEST set beforehand, because it expects the result code 0000.
class ServiceFrameTest : public StandInFixture {
 protected:
  // The body that reaches the server for the builder.
  std::string bodyOf(const std::function<void(TBody&)>& build) {
    // Requests of earlier calls are dropped, so a test that runs bodyOf for many rows compares the
    // body of the current build.
    server_.clearReceived();
    THeader header;
    proc_SaveRestDummyBody(build, header);
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
    // in a function returning std::string.
    EXPECT_EQ(header.resultCode, "0000");
    return sentBody("DUMMY_BODY_REQUEST");
  }

  // DUMMY_INFO_REQUEST for number 7 into `response` (what the caller had in it stays unless read).
  static void askInfo(TDummyInfoResponse& response) {
    TDummyInfoRequest request;
    // The number has to be set. With a default request the same routine refuses locally and the
    // server sees nothing.
    request.body.no = 7;
    proc_GetRestDummyInfo(request, response);
  }

  // The cast gives the comparisons with int literals one type, whatever width QString::count
  // returns.
  static int count(const QString& text, const QString& part) { return static_cast<int>(text.count(part)); }
};

// One row: build runs on an empty body and sent is the exact serialized text, so member order and
// number format are compared along with the values.
struct TBodyCase {
  const char* what;
  // std::function hides the separate type of each lambda, which lets them share one array.
  std::function<void(TBody&)> build;
  const char* sent;
};

TEST_F(ServiceFrameTest, MembersArriveInCallOrderUnderTheirSendRules) {
  // A standing answer, because the loop below sends one request per row.
  server_.answerAlways("DUMMY_BODY_REQUEST", Answer::ok(Body::absent()));
  // Under the default rule, texts, flags and arrays count as set when not empty and numbers when
  // above 0, so 0 and -3 both drop out. A Boolean has no unset state, so false is sent.
  // 9007199254740993 is 2^53 + 1, which a double cannot hold: a detour through one would send a
  // number ending in 992. With sendWhen the caller's condition replaces the default: -1 > -1 is
  // false and drops the member, while 0 > -1 is true and sends a 0 that would otherwise be left
  // out.
  const TBodyCase cases[] = {
      {"empty text left out", [](TBody& b) { b.text("name", ""); }, "{}"},
      {"text sent when set", [](TBody& b) { b.text("name", "kim"); }, R"({"name":"kim"})"},
      {"always-sent text goes out empty", [](TBody& b) { b.text("memo", "", TSend::Always); }, R"({"memo":""})"},
      {"integer 0 and -3 left out", [](TBody& b) { b.integer("no", 0).integer("shopNo", -3); }, "{}"},
      {"integer 1 sent", [](TBody& b) { b.integer("no", 1); }, R"({"no":1})"},
      {"always-sent integer 0", [](TBody& b) { b.integer("no", 0, TSend::Always); }, R"({"no":0})"},
      {"64-bit integer", [](TBody& b) { b.integer("no", 9007199254740993LL); }, R"({"no":9007199254740993})"},
      {"amount 0 and -1 left out", [](TBody& b) { b.amount("fee", 0).amount("lng", -1); }, "{}"},
      {"amount above 0 sent", [](TBody& b) { b.amount("fee", 0.5).amount("price", 3000); },
       R"({"fee":0.5,"price":3000})"},
      {"always-sent amount 0", [](TBody& b) { b.amount("fee", 0, TSend::Always); }, R"({"fee":0})"},
      {"flag of empty text left out", [](TBody& b) { b.flag("shareYn", ""); }, "{}"},
      {"flag true exactly for Y", [](TBody& b) { b.flag("a", "Y").flag("b", "N").flag("c", "y").flag("d", "YES"); },
       R"({"a":true,"b":false,"c":false,"d":false})"},
      {"always-sent flag of empty text is false", [](TBody& b) { b.flag("shareYn", "", TSend::Always); },
       R"({"shareYn":false})"},
      {"Boolean always sent", [](TBody& b) { b.boolean("shareYn", false); }, R"({"shareYn":false})"},
      {"empty arrays left out", [](TBody& b) { b.strings("codes", {}).integers("nos", {}).options("optionValues", {}); },
       "{}"},
      {"arrays sent when not empty",
       [](TBody& b) {
         // Strings and integers become arrays, but options become one object with a member per
         // pair.
         b.strings("codes", {"SO", "DT"}).integers("nos", {3, 7}).options("optionValues", {{"a", "1"}, {"b", "2"}});
       },
       R"({"codes":["SO","DT"],"nos":[3,7],"optionValues":{"a":"1","b":"2"}})"},
      {"always-sent empty arrays",
       [](TBody& b) {
         // The JSON type survives emptiness: empty lists go out as [] and empty options as {}.
         b.strings("codes", {}, TSend::Always).integers("nos", {}, TSend::Always).options("o", {}, TSend::Always);
       },
       R"({"codes":[],"nos":[],"o":{}})"},
      {"text pair needs both", [](TBody& b) { b.pair("order", "name", "direction", ""); }, "{}"},
      {"text pair sends both", [](TBody& b) { b.pair("order", "name", "direction", "DESC"); },
       R"({"order":"name","direction":"DESC"})"},
      {"coordinate pair needs both above 0", [](TBody& b) { b.pair("pickupLng", 127.1, "pickupLat", 0.0); }, "{}"},
      {"coordinate pair sends both", [](TBody& b) { b.pair("pickupLng", 127.1, "pickupLat", 37.5); },
       R"({"pickupLng":127.1,"pickupLat":37.5})"},
      {"own rule keeps a set member out",
       [](TBody& b) { b.amount("orderShareFee", -1, sendWhen(-1 > -1)).amount("orderParentFee", 0, sendWhen(0 > -1)); },
       R"({"orderParentFee":0})"},
      {"body of always-sent members",
       [](TBody& b) {
         // This changes the default for the members below it, so the four empty ones are sent.
         // orderShareYn names WhenSet itself and is left out, which shows that a rule given in the
         // call beats the default.
         b.setDefaultSend(TSend::Always);
         b.integer("companyNo", 0).text("id", "").flag("taxYn", "").strings("roles", {}).flag("orderShareYn", "",
                                                                                                TSend::WhenSet);
       },
       R"({"companyNo":0,"id":"","taxYn":false,"roles":[]})"},
      {"array of objects skips refused elements",
       [](TBody& b) {
         struct Item {
           QString name;
           int ea;
         };
         // Two of the four are refused, one for its empty name and one for ea 0, so the array
         // closes up to the first and the last.
         const QList<Item> items{{"짜장", 2}, {"", 1}, {"짬뽕", 0}, {"탕수육", 1}};
         b.objects("items", items, [](TBody& e, const Item& i) {
           // Returning false drops the element as a whole, leaving no empty object in the array.
           // The check stands before the first write to e.
           if (i.name.isEmpty() || i.ea == 0) return false;
           e.text("name", i.name).integer("ea", i.ea, TSend::Always);
           return true;
         });
       },
       R"({"items":[{"name":"짜장","ea":2},{"name":"탕수육","ea":1}]})"},
      {"array left empty is left out unless always sent",
       [](TBody& b) {
         // The list is empty, so these callbacks are not run. They return nothing, unlike the one
         // above that returns bool: objects accepts both forms.
         const QList<int> none;
         b.objects("forms", none, [](TBody&, int) {}).objects("items", none, [](TBody&, int) {}, TSend::Always);
       },
       R"({"items":[]})"},
      {"nested object",
       [](TBody& b) { b.integer("no", 3).object("data", [](TBody& d) { d.text("orderNo", "77"); }); },
       R"({"no":3,"data":{"orderNo":"77"}})"},
      {"members keep the order of the calls",
       [](TBody& b) { b.text("z", "1").integer("a", 2).flag("m", "Y").text("b", "4"); },
       R"({"z":"1","a":2,"m":true,"b":"4"})"},
  };
  // A mismatch does not stop the loop, and c.what tells which row failed.
  for (const TBodyCase& c : cases) EXPECT_EQ(bodyOf(c.build), c.sent) << c.what;
}

TEST_F(ServiceFrameTest, PersonalFieldsLeaveThroughTheFieldCipher) {
  server_.answerAlways("DUMMY_BODY_REQUEST", Answer::ok(Body::absent()));
  // The expected text comes from the same cipher call, so the comparison relies on equal input
  // giving equal cipher text. It is also spliced into the JSON unescaped and so must hold no quote
  // or backslash.
  const QString sealed = func_EncryptDecrypt(QStringLiteral("01012345678"), QStringLiteral("E"));
  // Fatal on purpose: if the cipher handed back its input, the next comparison would pass with the
  // clear number on the wire.
  ASSERT_NE(sealed, "01012345678");
  // cellNo is empty under the default rule, so it is left out before enciphering and does not
  // appear as a sealed empty text.
  EXPECT_EQ(bodyOf([](TBody& b) { b.personal("telNo", "01012345678").personal("cellNo", ""); }),
            R"({"telNo":")" + sealed.toStdString() + R"("})");
  // Always sent: the empty text enciphered, never the clear one.
  const QString sealedEmpty = func_EncryptDecrypt(QString(), QStringLiteral("E"));
  EXPECT_EQ(bodyOf([](TBody& b) { b.personal("depositPwd", "", TSend::Always); }),
            R"({"depositPwd":")" + sealedEmpty.toStdString() + R"("})");
}

TEST_F(ServiceFrameTest, PersonalFieldWithoutTheCipherKeyIsRefusedLocallyWithoutTraffic) {
  server_.answerAlways("DUMMY_BODY_REQUEST", Answer::ok(Body::absent()));
  // The settings are one shared object, so emptying the key here reaches the routine without
  // passing anything to it.
  DeploySettings::instance().set(QString::fromLatin1(SettingKey::fieldCipherKey), QString());
  // Two ways to need the key: a number that is set, placed after an ordinary member, and an empty
  // text that must be sent. Even the empty one may not go out in clear.
  const std::function<void(TBody&)> builds[] = {
      [](TBody& b) { b.text("memo", "x").personal("telNo", "01012345678"); },
      [](TBody& b) { b.personal("depositPwd", "", TSend::Always); },
  };
  for (const auto& build : builds) {
    THeader header;
    proc_SaveRestDummyBody(build, header);
    // The caller gets an answer in the header like one from the server, with a message that names
    // the missing setting.
    EXPECT_EQ(header.resultCode, "9999");
    EXPECT_TRUE(header.resultMessage.contains(QStringLiteral("field_cipher_key"))) << header.resultMessage.toStdString();
  }
  // The refusal comes before sending, so the memo "x" of the first build does not leave in a
  // partial body either.
  EXPECT_EQ(server_.receivedCount("DUMMY_BODY_REQUEST"), 0u);
  const QString errors = ServiceTest::errorLog();
  // One report for each of the two refused calls.
  EXPECT_EQ(count(errors, QStringLiteral("DummyService.proc_SaveRestDummyBody:")), 2) << errors.toStdString();
  EXPECT_TRUE(errors.contains(QStringLiteral("field_cipher_key")));
  // The report names the setting but must not carry the value that could not be enciphered.
  EXPECT_FALSE(errors.contains(QStringLiteral("01012345678")));
  // A body without personal fields still goes.
  THeader header;
  // The empty cellNo is dropped by its send rule, so the missing key does not matter and the memo
  // goes out.
  proc_SaveRestDummyBody([](TBody& b) { b.text("memo", "x").personal("cellNo", ""); }, header);
  EXPECT_EQ(header.resultCode, "0000");
}

// At most one owner key is sent: the first candidate that is set, meaning a number above 0 or a
// partner code that is not empty.
TEST_F(ServiceFrameTest, OneOwnerKeyGoesOutByPriority) {
  server_.answerAlways("DUMMY_BODY_REQUEST", Answer::ok(Body::absent()));
  struct TOwnerCase {
    const char* what;
    qint64 companyNo, staffNo, shopNo;
    const char* partnerCode;
    TOwnerRule rule;
    const char* sent;
  };
  // Standard tries company, staff, shop, then partner. With company -1 and staff 0 both are passed
  // over and shop 9 is sent, although P1 is set too. PartnerFirst moves the partner to the front,
  // and NoPartner removes it, so P1 alone gives an empty body. Having no owner at all is no error,
  // since bodyOf still expects 0000.
  const TOwnerCase cases[] = {
      {"company before staff", 5, 7, 9, "P1", TOwnerRule::Standard, R"({"companyNo":5})"},
      {"staff before shop", 0, 7, 9, "P1", TOwnerRule::Standard, R"({"staffNo":7})"},
      {"shop before partner", -1, 0, 9, "P1", TOwnerRule::Standard, R"({"shopNo":9})"},
      {"partner last", 0, 0, 0, "P1", TOwnerRule::Standard, R"({"partnerCode":"P1"})"},
      {"nothing set", -4, 0, 0, "", TOwnerRule::Standard, "{}"},
      {"no partner rule stops after shop", 0, 0, 0, "P1", TOwnerRule::NoPartner, "{}"},
      {"no partner rule keeps the numbers", 0, 3, 0, "P1", TOwnerRule::NoPartner, R"({"staffNo":3})"},
      {"partner first", 5, 0, 0, "P1", TOwnerRule::PartnerFirst, R"({"partnerCode":"P1"})"},
      {"partner first, then company", 5, 7, 0, "", TOwnerRule::PartnerFirst, R"({"companyNo":5})"},
  };
  // Capturing c by reference is enough, because bodyOf runs the builder before it returns.
  for (const TOwnerCase& c : cases)
    EXPECT_EQ(bodyOf([&](TBody& b) { b.owner(c.companyNo, c.staffNo, c.shopNo, c.partnerCode, c.rule); }), c.sent)
        << c.what;
  // The owner key stands where it was called.
  EXPECT_EQ(bodyOf([](TBody& b) { b.text("before", "x").owner(0, 0, 9).text("after", "y"); }),
            R"({"before":"x","shopNo":9,"after":"y"})");
  // A party of five candidates (the deposit ledger's).
  EXPECT_EQ(bodyOf([](TBody& b) {
              // The order of the list decides: 3 and 5 are both set, and tranCompanyNo wins by
              // standing first.
              b.firstOf({TChoice::number("tranCompanyNo", 3), TChoice::number("companyNo", 5),
                         TChoice::text("partnerCode", "P1")});
            }),
            R"({"tranCompanyNo":3})");
}

TEST_F(ServiceFrameTest, PagingPoliciesOfTheListRequests) {
  server_.answerAlways("DUMMY_BODY_REQUEST", Answer::ok(Body::absent()));
  struct TPagingCase {
    int page;
    TPage pageRule;
    int size;
    TSize sizeRule;
    const char* sent;
  };
  // The page and size rules work independently. zeroAs replaces just the 0, so 50 passes
  // unchanged. capAt limits from above, so 5000 becomes 999 but 0 stays 0. Page 0 is sent, unlike
  // a plain integer 0, which the default rule would drop.
  const TPagingCase cases[] = {
      {-1, TPage::NegativeAsZero, 0, TSize::zeroAs(999), R"({"page":0,"size":999})"},
      {-1, TPage::AsGiven, 0, TSize::zeroAs(1000), R"({"page":-1,"size":1000})"},
      {2, TPage::NegativeAsZero, 50, TSize::zeroAs(9999), R"({"page":2,"size":50})"},
      {0, TPage::AsGiven, 5000, TSize::capAt(999), R"({"page":0,"size":999})"},
      {0, TPage::AsGiven, 0, TSize::capAt(999), R"({"page":0,"size":0})"},
      {3, TPage::AsGiven, 7, TSize::asGiven(), R"({"page":3,"size":7})"},
  };
  for (const TPagingCase& c : cases)
    EXPECT_EQ(bodyOf([&](TBody& b) { b.page(c.page, c.pageRule).size(c.size, c.sizeRule); }), c.sent)
        << c.page << "/" << c.size;
}

TEST_F(ServiceFrameTest, MissingRequiredFieldIsRefusedLocallyWithoutTraffic) {
  TDummyInfoResponse info;
  // A value from before the call, to show that a refusal leaves the body alone.
  info.body.name = QStringLiteral("earlier");
  // The default request has no number. The guard fills the header itself, including the answer
  // code that a real reply would carry.
  proc_GetRestDummyInfo(TDummyInfoRequest{}, info);
  EXPECT_EQ(info.header.serviceCode, "DUMMY_INFO_RESPONSE");
  EXPECT_EQ(info.header.resultCode, "9999");
  EXPECT_EQ(info.header.resultMessage, "필수정보가 없습니다.(번호)");
  EXPECT_EQ(info.body.name, "earlier");

  // A routine that leaves the answer code unset.
  TDummySearchResponse search;
  // What is missing is the request's service code: with just that set, this routine does go to the
  // server, as the dead-server test shows.
  proc_GetRestDummySearch(TDummySearchRequest{}, search);
  EXPECT_EQ(search.header.serviceCode, "");
  EXPECT_EQ(search.header.resultCode, "9999");
  EXPECT_EQ(search.header.resultMessage, "필수 정보가 없습니다.");

  // A routine that sends nothing and answers nothing on its guard.
  TDummyInfoResponse history;
  // With number 0 the header stays empty, which a caller cannot tell from a failed connection.
  proc_GetRestDummyHistory(0, history);
  EXPECT_EQ(history.header.resultCode, "");
  EXPECT_EQ(history.header.serviceCode, "");

  // Looks at requests under any code, so one sent under an unexpected code would be noticed too.
  EXPECT_TRUE(server_.receivedAll().empty());
}

TEST_F(ServiceFrameTest, SuccessReadsHeaderAndBodyWithNestedRecordsAndDecipheredFields) {
  // The reply carries the phone number sealed, so reading 0212345678 back proves that the reader
  // deciphers telNo.
  const QString sealed = func_EncryptDecrypt(QStringLiteral("0212345678"), QStringLiteral("E"));
  // Several members arrive in a form that differs from their field: 12.9 is cut to 12, the blanks
  // around kim's are trimmed, false becomes "N", the text "5" becomes 5 and the option value 2
  // becomes "2".
  server_.script("DUMMY_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"no":7,"bigNo":12.9,"name":" kim's ","telNo":")" + sealed.toStdString() +
                                         R"(","lng":127.0276,"testYn":true,"shareYn":false,"roles":["M","MC"],)"
                                         R"("groupNos":[3,"5"],"optionValues":{"ownerId":"o1","x":2},)"
                                         R"("best":{"no":1,"name":"짜장","price":6000},)"
                                         R"("items":[{"no":1,"name":"짜장","price":6000},{"no":2,"name":"짬뽕"}]})")));
  TDummyInfoResponse response;
  askInfo(response);

  EXPECT_EQ(sentBody("DUMMY_INFO_REQUEST"), R"({"no":7})");
  EXPECT_EQ(server_.received("DUMMY_INFO_REQUEST").at(0).header()["serviceCode"].asString(), "DUMMY_INFO_REQUEST");
  EXPECT_EQ(response.header.resultCode, "0000");
  EXPECT_EQ(response.header.serviceCode, "DUMMY_INFO_RESPONSE");
  const TDummyDto& d = response.body;
  EXPECT_EQ(d.no, 7);
  EXPECT_EQ(d.bigNo, 12);
  EXPECT_EQ(d.name, "kim's");
  EXPECT_EQ(d.telNo, "0212345678");
  EXPECT_DOUBLE_EQ(d.lng, 127.0276);
  // testYn is held as a Boolean and shareYn as "Y" or "N" text, though both arrive as JSON
  // Booleans.
  EXPECT_TRUE(d.testYn);
  EXPECT_EQ(d.shareYn, "N");
  EXPECT_EQ(d.roles, (TArgOfString{"M", "MC"}));
  EXPECT_EQ(d.groupNos, (TArgOfInteger{3, 5}));
  EXPECT_EQ(d.optionValues, (TOptionValues{{"ownerId", "o1"}, {"x", "2"}}));
  EXPECT_EQ(d.best.name, "짜장");
  // Fatal, because the lines below index items[0] and items[1].
  ASSERT_EQ(d.items.size(), 2);
  EXPECT_EQ(d.items[0].no, 1);
  EXPECT_DOUBLE_EQ(d.items[0].price, 6000);
  EXPECT_EQ(d.items[1].name, "짬뽕");
  // The second item has no price, and a missing number reads as 0.
  EXPECT_EQ(d.items[1].price, 0);
  // Besides the parsed rows, the record keeps the array as compact text with its members in the
  // order received.
  EXPECT_EQ(d.strItems, R"([{"no":1,"name":"짜장","price":6000},{"no":2,"name":"짬뽕"}])");
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

TEST_F(ServiceFrameTest, AnotherResultCodeFillsOnlyTheHeader) {
  // The refusal carries a readable body on purpose: number 7 and name "x" stay out because of the
  // code, not for lack of data.
  server_.script("DUMMY_INFO_REQUEST", Answer::fail("1001", "없는 번호입니다.", Body::object(R"({"no":7,"name":"x"})")));
  TDummyInfoResponse response;
  response.body.name = QStringLiteral("earlier");
  askInfo(response);
  EXPECT_EQ(response.header.resultCode, "1001");
  EXPECT_EQ(response.header.resultMessage, "없는 번호입니다.");
  EXPECT_EQ(response.body.no, 0);
  EXPECT_EQ(response.body.name, "earlier");
}

TEST_F(ServiceFrameTest, ListAnswerIsReadInServerOrderAndAnAbsentListReadsEmpty) {
  // Two answers are scripted under one code. The first request takes this one, and the second gets
  // the body without a list.
  server_.script("VIEW_DUMMY_SEARCH_REQUEST",
                 Answer::ok(Body::object(R"({"total":12,"pages":6,"list":[{"no":4,"name":"b"},{"no":2,"name":"a"}]})")));
  server_.script("VIEW_DUMMY_SEARCH_REQUEST", Answer::ok(Body::object(R"({"note":"no list"})")));

  TDummySearchRequest request;
  request.header.serviceCode = QStringLiteral("VIEW_DUMMY_SEARCH_REQUEST");
  // Traced to the sent text: page -2 becomes 0, the unset size becomes 1000, order goes out
  // without effect because its direction is empty and the pair needs both, company 5 is the owner
  // key, and "N" becomes false.
  request.body.page = -2;
  request.body.order = QStringLiteral("name");
  request.body.companyNo = 5;
  request.body.connectedYn = QStringLiteral("N");
  TDummySearchResponse first;
  proc_GetRestDummySearch(request, first);
  EXPECT_EQ(sentBody("VIEW_DUMMY_SEARCH_REQUEST"), R"({"page":0,"size":1000,"companyNo":5,"connectedYn":false})");
  EXPECT_EQ(first.body.total, 12);
  EXPECT_EQ(first.body.pages, 6);
  ASSERT_EQ(first.body.list.size(), 2);
  EXPECT_EQ(first.body.list[0].no, 4);
  EXPECT_EQ(first.body.list[1].name, "a");

  TDummySearchResponse second;
  // Old values that must not survive: a success without total, pages and list resets the counts to
  // 0 and empties the three rows. An absent list is a valid empty result, unlike one that cannot
  // be read.
  second.body.total = 9;
  second.body.list.resize(3);
  proc_GetRestDummySearch(request, second);
  EXPECT_EQ(second.header.resultCode, "0000");
  EXPECT_EQ(second.body.total, 0);
  EXPECT_EQ(second.body.pages, 0);
  EXPECT_TRUE(second.body.list.isEmpty());
}

TEST_F(ServiceFrameTest, DeadServerLeavesResultCodeEmptyAndWritesOneReport) {
  ServiceTest::useServer(QStringLiteral("http://127.0.0.1"), ServiceTest::deadPort());
  TDummyInfoResponse info;
  askInfo(info);
  // No reply leaves the code empty. A local refusal gives 9999 in this routine, so the two cases
  // can be told apart.
  EXPECT_EQ(info.header.resultCode, "");
  EXPECT_EQ(info.header.serviceCode, "");
  const QString errors = ServiceTest::errorLog();
  EXPECT_EQ(count(errors, QStringLiteral("DummyService.proc_GetRestDummyInfo:")), 1) << errors.toStdString();
  // Counts the line ends of the whole log: the failure takes exactly one line, with no second
  // entry from another layer.
  EXPECT_EQ(count(errors, QStringLiteral("\n")), 1) << errors.toStdString();

  // The log-note policy writes a note instead.
  TDummySearchRequest search;
  // Needed to get as far as the connection: without a service code the routine refuses locally.
  search.header.serviceCode = QStringLiteral("DUMMY_SEARCH_REQUEST");
  TDummySearchResponse list;
  proc_GetRestDummySearch(search, list);
  EXPECT_EQ(list.header.resultCode, "");
  EXPECT_EQ(count(ServiceTest::noteLog(), QStringLiteral("DummyService.proc_GetRestDummySearch:")), 1);
  // Still the one line of the first call, so the note went to the other log alone.
  EXPECT_EQ(count(ServiceTest::errorLog(), QStringLiteral("\n")), 1);

  // The silent policy writes nothing.
  TDummyInfoResponse history;
  // Number 3 passes the guard that stops 0, so what stays silent here is the failed connection.
  proc_GetRestDummyHistory(3, history);
  EXPECT_EQ(history.header.resultCode, "");
  EXPECT_EQ(count(ServiceTest::errorLog() + ServiceTest::noteLog(), QStringLiteral("proc_GetRestDummyHistory")), 0);
}

TEST_F(ServiceFrameTest, ReplyThatIsNotAPacketLeavesTheResponseAndIsReported) {
  server_.script("DUMMY_INFO_REQUEST", Answer::rawText("<html>bad gateway</html>", 502, "text/html"));
  TDummyInfoResponse response;
  // A marker in the header shows that it is neither cleared before sending nor filled after a
  // reply that cannot be read.
  response.header.resultCode = QStringLiteral("caller's");
  askInfo(response);
  EXPECT_EQ(response.header.resultCode, "caller's");
  const QString errors = ServiceTest::errorLog();
  EXPECT_EQ(count(errors, QStringLiteral("DummyService.proc_GetRestDummyInfo:")), 1);
  // The HTTP status belongs in the report, since the response record gives no hint of it.
  EXPECT_TRUE(errors.contains(QStringLiteral("502"))) << errors.toStdString();
}

TEST_F(ServiceFrameTest, ReplyWithoutAHeaderObjectOrNestedTooDeepIsReportedOnceAndLeavesTheHeader) {
  const struct {
    const char* what;
    // std::string, because the deep replies are built at run time and have to be kept by the row.
    std::string reply;
  } cases[] = {
      {"no header", R"({"body":{"no":7,"name":"kim"}})"},
      {"header that is a text", R"({"header":"0000","body":{}})"},
      {"null header", R"({"header":null,"body":{}})"},
      {"200,000 levels of arrays", std::string(200000, '[')},
      {"100,000 levels in the body", R"({"header":{"resultCode":"0000"},"body":)" + std::string(100000, '[') +
                                         std::string(100000, ']') + "}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The log grows across the rows, so its earlier length is used below to cut out what this row
    // added.
    const QString before = ServiceTest::errorLog();
    server_.script("DUMMY_INFO_REQUEST", Answer::rawText(c.reply, 200, "application/json"));
    TDummyInfoResponse response;
    response.header.resultCode = QStringLiteral("caller's");
    response.header.resultMessage = QStringLiteral("kept");
    askInfo(response);
    EXPECT_EQ(response.header.resultCode, "caller's");
    EXPECT_EQ(response.header.resultMessage, "kept");
    EXPECT_EQ(response.body.no, 0);
    const QString errors = ServiceTest::errorLog().mid(before.size());
    EXPECT_EQ(count(errors, QStringLiteral("DummyService.proc_GetRestDummyInfo:")), 1) << errors.toStdString();
    EXPECT_EQ(count(errors, QStringLiteral("\n")), 1) << errors.toStdString();
  }
  // The next request is read as usual.
  server_.script("DUMMY_INFO_REQUEST", Answer::ok(Body::object(R"({"no":7,"name":"kim"})")));
  TDummyInfoResponse response;
  askInfo(response);
  // A refused reply leaves nothing behind that would disturb the next one.
  EXPECT_EQ(response.header.resultCode, "0000");
  EXPECT_EQ(response.body.no, 7);
}

TEST_F(ServiceFrameTest, ReaderErrorIsReportedByTheReaderAndKeepsWhatWasRead) {
  // roles has the wrong type, an object where an array is expected, and it fails between members
  // that read well.
  server_.script("DUMMY_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"no":7,"name":"kim","roles":{"not":"an array"},"items":[{"no":1}]})")));
  TDummyInfoResponse response;
  askInfo(response);
  // An error inside the record reader does not change the result code, so a caller can see 0000
  // with a partly filled record.
  EXPECT_EQ(response.header.resultCode, "0000");
  EXPECT_EQ(response.body.no, 7);
  EXPECT_EQ(response.body.name, "kim");
  EXPECT_TRUE(response.body.items.isEmpty());  // after the failing key: not read
  const QString errors = ServiceTest::errorLog();
  EXPECT_EQ(count(errors, QStringLiteral("DummyService.proc_GetDummyDto:")), 1) << errors.toStdString();
  // The reader has already reported its error, and the calling routine must not add a second
  // report.
  EXPECT_EQ(count(errors, QStringLiteral("proc_GetRestDummyInfo")), 0);
}

TEST_F(ServiceFrameTest, SuccessWhoseBodyIsNoRecordIsAFailedAnswerThatKeepsTheRecord) {
  const struct {
    const char* what;
    // Body and not text, because an absent body has no JSON form to write down.
    Body body;
  } cases[] = {
      {"null body", Body::null()},
      {"absent body", Body::absent()},
      {"text body", Body::text("{\"no\":7}")},
      {"array body", Body::array(R"([{"no":7}])")},
      {"number body", Body::json("7")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString before = ServiceTest::errorLog();
    server_.script("DUMMY_INFO_REQUEST", Answer::ok(c.body));
    TDummyInfoResponse response;
    // Values as if already on screen, so that a failed answer can be seen to leave them there.
    response.body.no = 3;
    response.body.name = QStringLiteral("shown");
    askInfo(response);
    // The server said 0000, but without an object there is nothing to read. The code is replaced
    // so that the caller does not take the old record for a new one. The text body holds valid
    // JSON and fails all the same: it is not parsed a second time.
    EXPECT_EQ(response.header.resultCode, "9999");
    EXPECT_EQ(response.header.resultMessage, "지정되지 않은 오류입니다.");
    EXPECT_EQ(response.body.no, 3);
    EXPECT_EQ(response.body.name, "shown");
    const QString errors = ServiceTest::errorLog().mid(before.size());
    EXPECT_EQ(count(errors, QStringLiteral("DummyService.proc_GetRestDummyInfo:")), 1) << errors.toStdString();
    EXPECT_EQ(count(errors, QStringLiteral("\n")), 1) << errors.toStdString();
  }
}

TEST_F(ServiceFrameTest, SuccessWhoseListCannotBeReadFailsTheWholeAnswerAndKeepsTheRows) {
  // Total and pages are readable in these rows, and the list alone makes the answer fail. One null
  // between two good elements is enough.
  const struct {
    const char* what;
    const char* body;
  } cases[] = {
      {"list is a text", R"({"total":1,"pages":1,"list":"[{\"no\":4}]"})"},
      {"list is an object", R"({"total":1,"pages":1,"list":{"no":4}})"},
      {"list of numbers", R"({"total":2,"pages":1,"list":[4,2]})"},
      {"one element is no object", R"({"total":3,"pages":1,"list":[{"no":4},null,{"no":2}]})"},
      {"one element is a list", R"({"total":2,"pages":1,"list":[{"no":4},[{"no":2}]]})"},
  };
  TDummySearchRequest request;
  request.header.serviceCode = QStringLiteral("VIEW_DUMMY_SEARCH_REQUEST");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The note log and not the error log, because the search routine reports under the log-note
    // policy.
    const QString before = ServiceTest::noteLog();
    server_.script("VIEW_DUMMY_SEARCH_REQUEST", Answer::ok(Body::object(c.body)));
    TDummySearchResponse response;
    // One old row, numbered 9, which is neither replaced by the good elements nor emptied.
    response.body.list.resize(1);
    response.body.list[0].no = 9;
    proc_GetRestDummySearch(request, response);
    EXPECT_EQ(response.header.resultCode, "9999");
    EXPECT_EQ(response.header.resultMessage, "지정되지 않은 오류입니다.");
    // Fatal, because the next line indexes the row.
    ASSERT_EQ(response.body.list.size(), 1);
    EXPECT_EQ(response.body.list[0].no, 9);
    const QString notes = ServiceTest::noteLog().mid(before.size());
    EXPECT_EQ(count(notes, QStringLiteral("DummyService.proc_GetRestDummySearch:")), 1) << notes.toStdString();
  }
  // A refusal keeps the server's code: its body is not read at all.
  server_.script("VIEW_DUMMY_SEARCH_REQUEST", Answer::fail("1001", "없음", Body::text("x")));
  TDummySearchResponse refused;
  // Under 0000 this text body would turn the code into 9999. With 1001 it is not looked at, so the
  // server's own reason reaches the caller.
  proc_GetRestDummySearch(request, refused);
  EXPECT_EQ(refused.header.resultCode, "1001");
  EXPECT_EQ(refused.header.resultMessage, "없음");
}

// A bad list inside the record costs that list and one report from the record reader. A bad list
// of a search answer fails the whole answer instead.
TEST_F(ServiceFrameTest, ANestedListElementThatIsNoObjectLeavesThatListAsItWas) {
  server_.script("DUMMY_INFO_REQUEST", Answer::ok(Body::object(R"({"no":7,"items":[{"no":1},5],"name":"kim"})")));
  TDummyInfoResponse response;
  askInfo(response);
  // The number was read before the list failed and is kept.
  EXPECT_EQ(response.body.no, 7);
  EXPECT_TRUE(response.body.items.isEmpty());  // no row numbered 0
  EXPECT_EQ(count(ServiceTest::errorLog(), QStringLiteral("DummyService.proc_GetDummyDto:")), 1);
}

TEST_F(ServiceFrameTest, ReplyReadersSeeBodiesOfAnyTypeAndMayReadThemWhateverTheCode) {
  server_.script("DUMMY_SEND_REQUEST", Answer::ok(Body::array(R"([{"no":1},{"no":2}])")));
  server_.script("DUMMY_URL_REQUEST", Answer::fail("2001", "not yet", Body::text("https://tax.example/reg")));

  THeader header;
  // Starts at -1 so that a reader that was not run differs from one that met an empty array.
  int elements = -1;
  // proc_Post takes a finished body here and a builder function in the second call. The array body
  // is no failure, because this reader decides itself what the body has to be.
  EXPECT_TRUE(proc_Post({"DummyService", "proc_SaveRestDummySend"}, QStringLiteral("DUMMY_SEND_REQUEST"),
                        TBody().strings("companyNos", {"1"}), header,
                        [&](const TReply& reply) { elements = reply.body.toArray().count(); }));
  EXPECT_EQ(elements, 2);

  THeader urlHeader;
  QString url;
  // TReadBody::Always runs the reader although the code is 2001, so the caller gets both the
  // refusal and the text.
  proc_Post({"DummyService", "proc_GetRestDummyUrl"}, QStringLiteral("DUMMY_URL_REQUEST"), [](TBody&) {}, urlHeader,
            [&](const TReply& reply) { url = reply.body.valueText(); }, TReadBody::Always);
  // A builder that adds nothing still sends an empty object.
  EXPECT_EQ(sentBody("DUMMY_URL_REQUEST"), "{}");
  EXPECT_EQ(urlHeader.resultCode, "2001");
  EXPECT_EQ(url, "https://tax.example/reg");
}

// A plain TEST, since the function works on text alone and needs no server. The ending _REQUEST is
// exchanged for _RESPONSE, and a code without that ending comes back unchanged.
TEST(ServiceFrameCodes, AnswerCodeOfARequestCode) {
  EXPECT_EQ(func_AnswerCode(QStringLiteral("ORDER_PRICE_REQUEST")), "ORDER_PRICE_RESPONSE");
  EXPECT_EQ(func_AnswerCode(QStringLiteral("ERROR_RESPONSE")), "ERROR_RESPONSE");
}

}  // namespace
