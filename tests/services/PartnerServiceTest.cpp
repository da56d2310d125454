// Partners against the stand-in and a fresh cache: the list request and its
// reader, the stored partner rows and the local list and lookup, the partner
// shop search and a shop's partner links.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "services/CacheWriter.h"
#include "services/PartnerService.h"

using namespace PartnerService;
using ServiceTest::StandInCacheFixture;
using standin::Answer;
using standin::Body;

namespace {

// Sets just the four fields that the filter and storage tests look at. The names are Korean
// literals, so they are converted explicitly from UTF-8.
TPartnerDto partner(const char* code, const char* name, bool orderApp, bool enabled) {
  TPartnerDto p;
  p.code = QString::fromUtf8(code);
  p.name = QString::fromUtf8(name);
  p.orderAppYn = orderApp;
  p.enabledYn = enabled;
  return p;
}

// Codes of a list, in order.
QStringList codes(const TPartners& list) {
  // The order of the list is kept, so comparing codes also checks the sorting.
  QStringList out;
  for (const auto& p : list) out << p.code;
  return out;
}

// The adjacent raw strings join into one JSON text. The first partner carries the detailed fields
// with a nested vbank. The second has just a code and a name, which shows what the reader leaves
// in fields that are absent from the answer.
const char* const partnerAnswer = R"({"partners":[{"code":"YOGI","allowIp":"10.0.0.9","allowHeader":"X-Key",)"
    R"("apiUrl":"https://partner.invalid/api","apiHeader":"Bearer s3cr3t","name":"요기앱","shopKind":"F",)"
    R"("saleNoUniqueYn":true,"regionKind":"R","kindCode":"A","vanTypeCode":"K","feeTypeCode":"P",)"
    R"("fixedPaymentCodes":["A","B"],"deliveryFeeTotalKind":"T","deliveryFeePayKind":"S","deliveryFeeNetYn":true,)"
    R"("useFee":120.5,"shareFeePercent":3.3,"orderShareYn":true,"bankInFeeFreePrice":50000,"orderAppYn":true,)"
    R"("enabledYn":true,"vbank":{"vbankCode":"020","vbankAccountNo":"90012345","vbankAccountOwner":"요기",)"
    R"("minAmount":10000.5,"partnerCode":"YOGI"}},{"code":"TARSEL","name":"타르셀"}]})";

class PartnerServiceTest : public StandInCacheFixture {
 protected:
  // An empty string for a parameter means no filter on it. Each call starts from a new list, so
  // results of one query cannot leak into the next.
  TPartners storedList(const QString& code, const QString& enabled, const QString& orderApp) {
    TPartners list;
    proc_GetDbPartnerList(code, enabled, orderApp, list);
    return list;
  }
  // Reads the table directly and not through the service, so a test sees what was really written.
  // The third key holds the partner code and sets the order, which puts TARSEL before YOGI
  // whatever order they were saved in.
  static QStringList partnerRows() {
    return rows(TDbStatement(QStringLiteral("select * from t_local_setting where key_01 = 'partner' order by key_03")));
  }
};

TEST_F(PartnerServiceTest, ListRequestSendsAnEmptyBodyAndReadsEveryFieldWithTheVbank) {
  server_.answerAlways("PARTNER_LIST_REQUEST", Answer::ok(Body::object(partnerAnswer)));
  TPartnerListRequest request;
  request.body.code = QStringLiteral("YOGI");  // the list request sends none of its fields
  request.body.enabledYn = QStringLiteral("Y");
  TPartnerListResponse response;
  proc_GetRestPartnerList(request, response);

  // The request was filled on purpose, so the empty object shows that filtering by code or enabled
  // state has to happen on the stored list, not at the server.
  EXPECT_EQ(sentBody("PARTNER_LIST_REQUEST"), "{}");
  ASSERT_EQ(response.header.resultCode, "0000");
  ASSERT_EQ(response.body.partners.size(), 2);
  const TPartnerDto& p = response.body.partners[0];
  EXPECT_EQ(p.code, "YOGI");
  EXPECT_EQ(p.apiUrl, "https://partner.invalid/api");
  EXPECT_EQ(p.apiHeader, "Bearer s3cr3t");
  EXPECT_EQ(p.name, "요기앱");
  EXPECT_TRUE(p.saleNoUniqueYn);
  EXPECT_EQ(p.fixedPaymentCodes, (TArgOfString{"A", "B"}));
  EXPECT_TRUE(p.deliveryFeeNetYn);
  EXPECT_DOUBLE_EQ(p.useFee, 120.5);
  EXPECT_DOUBLE_EQ(p.shareFeePercent, 3.3);
  EXPECT_DOUBLE_EQ(p.bankInFeeFreePrice, 50000);
  EXPECT_TRUE(p.orderAppYn);
  EXPECT_TRUE(p.enabledYn);
  EXPECT_EQ(p.vbank.vbankCode, "020");
  EXPECT_EQ(p.vbank.vbankAccountNo, "90012345");
  EXPECT_DOUBLE_EQ(p.vbank.minAmount, 10000.5);
  EXPECT_EQ(response.body.partners[1].code, "TARSEL");
  // The second partner came without this member, and an absent flag reads as false.
  EXPECT_FALSE(response.body.partners[1].enabledYn);

  // The stored row: credentials and useFee left out, amounts with two decimals.
  ASSERT_TRUE(proc_ReplaceDbPartnerList(response.body.partners));
  const QStringList stored = partnerRows();
  ASSERT_EQ(stored.size(), 2);
  // Index 1 is YOGI because the rows are sorted by code. Flags are stored as Y, the payment codes
  // A and B are joined by a comma into one column, and amounts are fixed text: 3.3 becomes 3.30
  // and 10000.5 becomes 10000.50. The bars at the end are columns a partner leaves empty. A change
  // in column order breaks rows that are already stored as well as this text.
  EXPECT_EQ(stored[1],
            "partner|partnerCodes|YOGI|요기앱|F|Y|R|A|K|P|A,B|T|S|Y|3.30|Y|0.00|50000.00|Y|020|90012345|요기|10000.50|Y"
            "|||||||||");
  // The rows are joined before the search, so a value that slipped into any column of either row
  // would be found.
  for (const char* secret : {"10.0.0.9", "X-Key", "partner.invalid", "s3cr3t", "120.5"})
    EXPECT_FALSE(stored.join(u'\n').contains(QString::fromUtf8(secret))) << secret;

  // Reading the row back shows what a partner loses by going through the cache: the fee and the
  // API address were never written, so they return as 0 and empty, while the percentage, payment
  // codes and vbank survive.
  TPartnerDto back;
  proc_GetDbPartnerDetail(QStringLiteral("YOGI"), back);
  EXPECT_EQ(back.code, "YOGI");
  EXPECT_DOUBLE_EQ(back.shareFeePercent, 3.3);
  EXPECT_DOUBLE_EQ(back.useFee, 0);
  EXPECT_EQ(back.apiUrl, "");
  EXPECT_EQ(back.fixedPaymentCodes, (TArgOfString{"A", "B"}));
  EXPECT_DOUBLE_EQ(back.vbank.minAmount, 10000.5);
  EXPECT_EQ(back.vbank.vbankAccountOwner, "요기");
  EXPECT_FALSE(back.orderAppYn);  // the lookup does not read the order-app flag
  // The list query does read the flag for the same row, so the false above comes from the lookup
  // and not from a lost value. Code that needs the flag has to take it from the list.
  EXPECT_EQ(storedList("YOGI", "", "").value(0).orderAppYn, true);
}

TEST_F(PartnerServiceTest, LocalListFiltersByCodeEnabledAndOrderAppWithTarselAlwaysAnOrderChannel) {
  // The seed covers the combinations the filters must tell apart: TARSEL and POS lack the
  // order-app flag, OFF is the one disabled partner, and BAEM is saved last although its name
  // sorts second, so insertion order cannot pass for name order.
  ASSERT_TRUE(proc_ReplaceDbPartnerList({partner("TARSEL", "타르셀", false, true), partner("YOGI", "요기앱", true, true),
                                         partner("OFF", "가게앱", true, false), partner("POS", "포스", false, true),
                                         partner("BAEM", "배민", true, true)}));
  struct Case {
    const char* code;
    const char* enabled;
    const char* orderApp;
    QStringList expected;
  };
  // TARSEL appears under both order-app filters. Its stored flag is false, so "N" finds it like
  // POS, and "Y" takes it in by its code as well. Filters combine with and: OFF with "Y" for
  // enabled gives nothing, since OFF is disabled.
  const Case cases[] = {
      {"", "", "", {"OFF", "BAEM", "YOGI", "TARSEL", "POS"}},  // by name
      {"", "", "Y", {"OFF", "BAEM", "YOGI", "TARSEL"}},
      {"", "Y", "Y", {"BAEM", "YOGI", "TARSEL"}},
      {"", "", "N", {"TARSEL", "POS"}},
      {"YOGI", "Y", "", {"YOGI"}},
      {"OFF", "Y", "", {}},
      {"OFF", "N", "", {"OFF"}},
      {"NONE", "", "", {}},
  };
  for (const Case& c : cases) {
    // Names the failing row of the table in the output, for example "OFF/Y/" for code OFF, enabled
    // Y and no order-app filter.
    SCOPED_TRACE(std::string(c.code) + "/" + c.enabled + "/" + c.orderApp);
    EXPECT_EQ(codes(storedList(QString::fromUtf8(c.code), QString::fromUtf8(c.enabled), QString::fromUtf8(c.orderApp))),
              c.expected);
  }
  const TPartners app = storedList("", "", "Y");
  ASSERT_FALSE(app.isEmpty());
  EXPECT_EQ(app[0].name, "가게앱");
  EXPECT_FALSE(app[0].enabledYn);
  EXPECT_TRUE(app[0].orderAppYn);
}

TEST_F(PartnerServiceTest, LookupWithoutARowOrCodeLeavesTheRecord) {
  ASSERT_TRUE(proc_ReplaceDbPartnerList({partner("YOGI", "요기앱", true, true)}));
  // The record is filled beforehand so that a lookup which cleared it would show. A caller gets no
  // sign of a miss: it must pass an empty record or compare the code afterwards.
  TPartnerDto kept = partner("KEEP", "그대로", true, true);
  proc_GetDbPartnerDetail(QStringLiteral("NONE"), kept);
  // A null code behaves like an unknown one and does not pick some first row.
  proc_GetDbPartnerDetail(QString(), kept);
  EXPECT_EQ(kept.code, "KEEP");
  EXPECT_EQ(kept.name, "그대로");
}

TEST_F(PartnerServiceTest, SaveDeleteAndReplaceOfTheStoredList) {
  proc_SaveDbPartnerList({partner("YOGI", "요기앱", true, true), partner("POS", "포스", false, true)});
  EXPECT_EQ(partnerRows().size(), 2);
  // Saving and replacing differ on an empty list: a save leaves the stored rows alone, while a
  // replace, at the end of this test, removes them.
  proc_SaveDbPartnerList({});  // an empty list writes nothing
  EXPECT_EQ(partnerRows().size(), 2);
  proc_DeleteDbPartnerList();
  EXPECT_TRUE(partnerRows().isEmpty());

  // A replace whose insert fails keeps the old rows.
  ASSERT_TRUE(proc_ReplaceDbPartnerList({partner("YOGI", "요기앱", true, true)}));
  // The SQLite trigger aborts the insert of code BAD and no other. The old row has to go before
  // new ones count, so the test covers both halves of the change: YOGI must be back, and POS,
  // which the trigger accepts, must not remain.
  exec(TDbStatement(QStringLiteral("create trigger refuse_bad before insert on t_local_setting "
                                   "when new.key_03 = 'BAD' begin select raise(abort, 'refused'); end")));
  // The failure is reported by the return value, so a caller that ignores it goes on with the old
  // list unaware.
  EXPECT_FALSE(proc_ReplaceDbPartnerList({partner("POS", "포스", false, true), partner("BAD", "불량", true, true)}));
  EXPECT_EQ(codes(storedList("", "", "")), QStringList{"YOGI"});
  // An empty answer empties the list.
  ASSERT_TRUE(proc_ReplaceDbPartnerList({}));
  EXPECT_TRUE(partnerRows().isEmpty());
}

TEST_F(PartnerServiceTest, PartnerShopSearchNeedsTheCallersCodeAndReadsShopsOnlyWhenPresent) {
  // The service code in the header is left empty here, which makes the routine return before it
  // sends anything.
  TPartnerShopSearchRequest request;
  request.body.partnerCode = QStringLiteral("YOGI");
  request.body.name = QStringLiteral("역삼");
  TPartnerShopSearchResponse response;
  // The marker text shows that the response is not touched at all. The result code stays empty, so
  // a caller that checks just for "9999" would miss this case.
  response.header.resultMessage = QStringLiteral("untouched");
  proc_GetRestPartnerShopSearch(request, response);
  EXPECT_EQ(response.header.resultMessage, "untouched");
  EXPECT_EQ(response.header.resultCode, "");
  EXPECT_TRUE(server_.receivedAll().empty());

  // The two scripted answers are used up in order: the first search gets a shop, the second an
  // answer without the list.
  server_.script("PARTNER_SHOP_SEARCH_REQUEST",
                 Answer::ok(Body::object(R"({"shops":[{"partnerShopCode":"Y-77","name":"역삼분식","bossName":"최사장",)"
                                         R"("registrationNo":"1201001001","registrationSubNo":"0001",)"
                                         R"("telNo":"0255551001","address":"서울특별시 강남구 역삼동",)"
                                         R"("addressBunji":"824-1","addressDetail":"1층",)"
                                         R"("addressStreet":"역삼로","addressBuilding":"120"}]})")));
  server_.script("PARTNER_SHOP_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":0})")));
  request.header.serviceCode = QStringLiteral("PARTNER_SHOP_SEARCH_REQUEST");
  proc_GetRestPartnerShopSearch(request, response);
  // An empty kind code is left out of the body. The second search below shows the contrast:
  // partner code and name are sent even when empty, and the kind appears between them once it is
  // set.
  EXPECT_EQ(sentBody("PARTNER_SHOP_SEARCH_REQUEST"), R"({"partnerCode":"YOGI","name":"역삼"})");
  ASSERT_EQ(response.body.shops.size(), 1);
  const TPartnerShopSearchDto& s = response.body.shops[0];
  EXPECT_EQ(s.partnerShopCode, "Y-77");
  EXPECT_EQ(s.telNo, "0255551001");  // as it comes
  EXPECT_EQ(s.registrationSubNo, "0001");
  EXPECT_EQ(s.addressBuilding, "120");

  // The same response object is used again on purpose. The shop of the first search is still in it
  // afterwards, so a caller who wants fresh results needs a fresh response.
  request.body.kindCode = QStringLiteral("F");
  request.body.partnerCode.clear();
  request.body.name.clear();
  proc_GetRestPartnerShopSearch(request, response);
  EXPECT_EQ(sentBody("PARTNER_SHOP_SEARCH_REQUEST", 1), R"({"partnerCode":"","kindCode":"F","name":""})");
  EXPECT_EQ(response.body.shops.size(), 1);  // no "shops" member: the list stays
}

TEST_F(PartnerServiceTest, ShopPartnerLinksAreRefusedForShopZeroAndSentWithEveryLink) {
  TShopPartnersInfoResponse info;
  // A default request has shop number 0, which counts as missing. Both routines then fill in the
  // header themselves, with a service code and 9999, and nothing reaches the server.
  proc_GetRestShopPartnersInfo({}, info);
  EXPECT_EQ(info.header.serviceCode, "SHOP_PARTNERS_INFO_RESPONSE");
  EXPECT_EQ(info.header.resultCode, "9999");
  EXPECT_EQ(info.header.resultMessage, "필수 저옵가 없습니다.(매장번호)");
  TShopPartnersEditResponse edit;
  proc_SaveRestShopPartnersEdit({}, edit);
  EXPECT_EQ(edit.header.serviceCode, "SHOP_PARTNERS_EDIT_RESPONSE");
  EXPECT_EQ(edit.header.resultCode, "9999");
  EXPECT_EQ(edit.header.resultMessage, "필수정보가 없습니다.(매장번호)");
  EXPECT_TRUE(server_.receivedAll().empty());

  // One body serves the read and the edit. It has no shop number, which matters for the last check
  // on the edit's answer.
  const char* links = R"({"partners":[{"no":5,"partnerCode":"YOGI","partnerName":"요기앱","partnerShopCode":"Y-77"}],)"
                      R"("oldPartners":[{"no":4,"partnerCode":"TARSEL","partnerName":"타르셀","partnerShopCode":"T-1"}]})";
  server_.answerAlways("SHOP_PARTNERS_INFO_REQUEST", Answer::ok(Body::object(links)));
  server_.answerAlways("SHOP_PARTNERS_EDIT_REQUEST", Answer::ok(Body::object(links)));
  TShopPartnersInfoRequest infoRequest;
  infoRequest.body.shopNo = 1001;
  proc_GetRestShopPartnersInfo(infoRequest, info);
  EXPECT_EQ(sentBody("SHOP_PARTNERS_INFO_REQUEST"), R"({"shopNo":1001})");
  ASSERT_EQ(info.body.partners.size(), 1);
  EXPECT_EQ(info.body.partners[0].no, 5);
  EXPECT_EQ(info.body.partners[0].partnerName, "요기앱");

  TShopPartnersEditRequest request;
  request.body.shopNo = 1001;
  // The second link has a null shop code. It must go out as an empty string and not be dropped, so
  // that the partner still counts as linked.
  request.body.partners = {{QStringLiteral("YOGI"), QStringLiteral("Y-77")}, {QStringLiteral("POS"), QString()}};
  proc_SaveRestShopPartnersEdit(request, edit);
  EXPECT_EQ(sentBody("SHOP_PARTNERS_EDIT_REQUEST"),
            R"({"shopNo":1001,"partners":[{"partnerCode":"YOGI","partnerShopCode":"Y-77"},)"
            R"({"partnerCode":"POS","partnerShopCode":""}]})");
  ASSERT_EQ(edit.body.partners.size(), 1);
  ASSERT_EQ(edit.body.oldPartners.size(), 1);
  EXPECT_EQ(edit.body.oldPartners[0].partnerShopCode, "T-1");
  // The shop number comes from the answer alone. It was not in the JSON, so it stays 0 and is not
  // copied from the request.
  EXPECT_EQ(edit.body.shopNo, 0);

  // No links are sent as an explicit empty array, so the list is still part of the request when
  // the last link is taken away.
  request.body.partners.clear();
  proc_SaveRestShopPartnersEdit(request, edit);
  EXPECT_EQ(sentBody("SHOP_PARTNERS_EDIT_REQUEST", 1), R"({"shopNo":1001,"partners":[]})");
}

TEST_F(PartnerServiceTest, LinkEditErrorsReportUnderTheInfoRoutine) {
  // The answer itself is successful, but "partners" is an object where a list is expected.
  server_.answerAlways("SHOP_PARTNERS_EDIT_REQUEST", Answer::ok(Body::object(R"({"partners":{"no":1}})")));
  TShopPartnersEditRequest request;
  request.body.shopNo = 1001;
  TShopPartnersEditResponse edit;
  proc_SaveRestShopPartnersEdit(request, edit);
  // The failure comes from reading the body, so the result code is set on this side although the
  // server reported success.
  EXPECT_EQ(edit.header.resultCode, "9999");  // a list that is no list fails the answer
  const QString log = ServiceTest::errorLog();
  EXPECT_TRUE(log.contains("PartnerService")) << log.toStdString();
  EXPECT_TRUE(log.contains("proc_GetRestShopPartnersInfo")) << log.toStdString();
}

}  // namespace
