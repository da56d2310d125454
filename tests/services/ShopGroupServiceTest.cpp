// Shop delay groups against the stand-in and a fresh cache: the info and edit
// requests, the refresh of a company's stored groups, the stored read and the
// single-group writes of the pushes.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "services/CacheWriterSettings.h"
#include "services/ShopGroupService.h"

using namespace ShopGroupService;
using ServiceTest::StandInCacheFixture;
using standin::Answer;
using standin::Body;

namespace {

// Builds a group with its shops list left empty. The texts are taken as UTF-8 because the names
// are Korean literals.
TShopGroupDto group(qint64 no, const char* name, int delay, const char* color) {
  TShopGroupDto g;
  g.no = no;
  g.name = QString::fromUtf8(name);
  g.orderDelaySeconds = delay;
  g.color = QString::fromUtf8(color);
  return g;
}

class ShopGroupServiceTest : public StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    // Company 300 is what the service falls back on when a refresh is asked for company 0, and
    // where pushed groups are stored, since a group record has no company of its own here.
    loginStaff.edit([](TStaffDetailDto& s) { s.company.no = 300; });
  }
  // Reads the cache table directly, so the writes are checked without relying on the service's own
  // read. A row comes out as company|group|name|delay|color, for example 300|7|역삼권|90|#FF8800,
  // ordered by company and group key so that whole lists can be compared.
  static QStringList groupRows() {
    return rows(TDbStatement(QStringLiteral("select key_01, key_03, value_01, value_02, value_03 from t_local_setting "
                                            "where key_02 = 'shopGroup' order by key_01, key_03")));
  }
  // Reads the stored groups through the service instead, which also covers its ordering and its
  // conversion of texts to numbers.
  static TShopGroups stored(qint32 companyNo) {
    TShopGroupsInfoRequest request;
    request.body.companyNo = companyNo;
    TShopGroupsInfoResponse response;
    proc_GetDbShopGroup(request, response);
    return response.body.groups;
  }
};

TEST_F(ShopGroupServiceTest, CompanyZeroIsRefusedWithoutARequest) {
  TShopGroupsInfoResponse info;
  // A default request has company 0. Both calls refuse it locally, although a company is logged
  // in; the refresh further down treats 0 differently and replaces it.
  proc_GetRestShopGroupsInfo({}, info);
  TShopGroupsEditResponse edit;
  proc_SaveRestShopGroupsEdit({}, edit);
  for (const THeader& h : {info.header, edit.header}) {
    EXPECT_EQ(h.resultCode, "9999");
    EXPECT_EQ(h.resultMessage, "필수 정보가 없습니다.");
  }
  // A local refusal still fills in the response's service code, so a caller can handle it like an
  // answer from the server.
  EXPECT_EQ(info.header.serviceCode, "SHOP_GROUPS_INFO_RESPONSE");
  EXPECT_EQ(edit.header.serviceCode, "SHOP_GROUPS_EDIT_RESPONSE");
  EXPECT_TRUE(server_.receivedAll().empty());
}

TEST_F(ShopGroupServiceTest, InfoAndEditSendTheCompanyAndEveryGroupAndReadGroupsWithTheirShops) {
  const char* answer = R"({"groups":[{"no":7,"name":"역삼권","orderDelaySeconds":90,"color":"#FF8800",)"
                       R"("shops":[{"no":1001,"id":"shop1001","name":"역삼분식","connectedCount":3}]}]})";
  // Both requests get the same answer, which shows that the info and the edit response are read in
  // the same way, shops included.
  server_.answerAlways("SHOP_GROUPS_INFO_REQUEST", Answer::ok(Body::object(answer)));
  server_.answerAlways("SHOP_GROUPS_EDIT_REQUEST", Answer::ok(Body::object(answer)));
  TShopGroupsInfoRequest info;
  info.body.companyNo = 300;
  TShopGroupsInfoResponse infoResponse;
  proc_GetRestShopGroupsInfo(info, infoResponse);
  EXPECT_EQ(sentBody("SHOP_GROUPS_INFO_REQUEST"), R"({"companyNo":300})");
  ASSERT_EQ(infoResponse.body.groups.size(), 1);
  const TShopGroupDto& g = infoResponse.body.groups[0];
  EXPECT_EQ(g.no, 7);
  EXPECT_EQ(g.name, "역삼권");
  EXPECT_EQ(g.orderDelaySeconds, 90);
  EXPECT_EQ(g.color, "#FF8800");
  // Fatal, as the checks below index the first shop.
  ASSERT_EQ(g.shops.size(), 1);
  EXPECT_EQ(g.shops[0].no, 1001);
  EXPECT_EQ(g.shops[0].id, "shop1001");
  EXPECT_EQ(g.shops[0].name, "역삼분식");
  EXPECT_EQ(g.shops[0].connectedCount, 0);  // the short reader reads no, id and name only

  TShopGroupsEditRequest edit;
  edit.body.companyNo = 300;
  // The second group is empty throughout. It must still go out with all four of its keys, number 0
  // included, and neither group sends a shops key.
  edit.body.groups = {group(7, "역삼권", 90, "#FF8800"), group(0, "", 0, "")};
  TShopGroupsEditResponse editResponse;
  proc_SaveRestShopGroupsEdit(edit, editResponse);
  EXPECT_EQ(sentBody("SHOP_GROUPS_EDIT_REQUEST"),
            R"({"companyNo":300,"groups":[{"no":7,"name":"역삼권","orderDelaySeconds":90,"color":"#FF8800"},)"
            R"({"no":0,"name":"","orderDelaySeconds":0,"color":""}]})");
  EXPECT_EQ(editResponse.body.groups.size(), 1);
  // An emptied list is sent as an empty array and the key is not dropped. Index 1 picks the second
  // edit request, because the first is still among those received.
  edit.body.groups.clear();
  proc_SaveRestShopGroupsEdit(edit, editResponse);
  EXPECT_EQ(sentBody("SHOP_GROUPS_EDIT_REQUEST", 1), R"({"companyNo":300,"groups":[]})");
}

TEST_F(ShopGroupServiceTest, EditErrorsReportUnderItsOwnUnitText) {
  // A number where an array is expected makes the reading of the answer fail, which is what puts
  // an entry in the error log.
  server_.answerAlways("SHOP_GROUPS_EDIT_REQUEST", Answer::ok(Body::object(R"({"groups":7})")));
  TShopGroupsEditRequest edit;
  edit.body.companyNo = 300;
  TShopGroupsEditResponse response;
  proc_SaveRestShopGroupsEdit(edit, response);
  const QString log = ServiceTest::errorLog();
  // The comparison is case-sensitive, so the logged unit text has to keep its lower-case
  // "service".
  EXPECT_TRUE(log.contains("ShopGroupservice")) << log.toStdString();
  EXPECT_TRUE(log.contains("proc_SaveRestShopGroupsEdit")) << log.toStdString();
}

TEST_F(ShopGroupServiceTest, RefreshForZeroAsksAndStoresUnderTheLoggedInCompany) {
  // Group 99 is absent from the coming answer and has to disappear, while group 5 belongs to
  // company 200 and has to survive. Together they show that a refresh replaces the full set of one
  // company and leaves the others alone.
  exec(CacheWriter::func_UpsertSetting({"300", "shopGroup", "99", {"옛그룹", "10", "#000000"}}));
  exec(CacheWriter::func_UpsertSetting({"200", "shopGroup", "5", {"지사그룹", "30", "#111111"}}));
  server_.script("SHOP_GROUPS_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"groups":[{"no":7,"name":"역삼권","orderDelaySeconds":90,"color":"#FF8800"},)"
                                         R"({"no":8,"name":"선릉권","orderDelaySeconds":0,"color":""}]})")));
  // The 0 is replaced by the logged-in company both in the request and in the stored keys, so the
  // rows land under 300 and not under 0.
  proc_GetRestShopGroup(0);
  EXPECT_EQ(sentBody("SHOP_GROUPS_INFO_REQUEST"), R"({"companyNo":300})");
  EXPECT_EQ(groupRows(), (QStringList{"200|5|지사그룹|30|#111111", "300|7|역삼권|90|#FF8800", "300|8|선릉권|0|"}));

  // A refused or failed refresh changes nothing.
  server_.script("SHOP_GROUPS_INFO_REQUEST", Answer::fail("0012", "자료가 없습니다."));
  proc_GetRestShopGroup(300);
  server_.script("SHOP_GROUPS_INFO_REQUEST", Answer::rawText("not a packet"));
  proc_GetRestShopGroup(300);
  // Still three rows, two of company 300 and one of company 200: old rows may be deleted only once
  // a good answer has been read.
  EXPECT_EQ(groupRows().size(), 3);

  // An answer without groups deletes the company's stored groups.
  server_.script("SHOP_GROUPS_INFO_REQUEST", Answer::ok(Body::object(R"({"groups":[]})")));
  proc_GetRestShopGroup(300);
  // A successful empty answer differs from a failed one: it means that the company has no groups,
  // so just the row of company 200 remains.
  EXPECT_EQ(groupRows(), QStringList{"200|5|지사그룹|30|#111111"});
}

TEST_F(ShopGroupServiceTest, StoredGroupsComeBackByNameWithLenientNumbers) {
  // The seeds are deliberately uneven. Names run against key order, one delay has no digits, one
  // key has a letter before its digit, and company 200 has a group named "0" that would sort first
  // if the company filter were missing.
  exec(CacheWriter::func_UpsertSetting({"300", "shopGroup", "1", {"B", "60", "#0000FF"}}));
  exec(CacheWriter::func_UpsertSetting({"300", "shopGroup", "2", {"A", "초", ""}}));
  exec(CacheWriter::func_UpsertSetting({"300", "shopGroup", "x3", {"C", "120", "#00FF00"}}));
  exec(CacheWriter::func_UpsertSetting({"200", "shopGroup", "4", {"0", "1", ""}}));
  const TShopGroups groups = stored(300);
  ASSERT_EQ(groups.size(), 3);
  // Sorted by name, so index 0 is the group stored under key 2 and index 1 the one under key 1.
  EXPECT_EQ(groups[0].name, "A");
  EXPECT_EQ(groups[1].name, "B");
  EXPECT_EQ(groups[2].name, "C");
  EXPECT_EQ(groups[0].no, 2);
  EXPECT_EQ(groups[0].orderDelaySeconds, 0);  // no digits
  // The key "x3" gives 3: the letter is passed over and the digit kept.
  EXPECT_EQ(groups[2].no, 3);
  EXPECT_EQ(groups[1].orderDelaySeconds, 60);
  EXPECT_EQ(groups[1].color, "#0000FF");

  TShopGroupsInfoResponse untouched;
  // The stored read does not replace company 0 with the logged-in one. It returns without touching
  // the response, so groups already there stay, although company 300 has three stored.
  untouched.body.groups = {group(1, "keep", 0, "")};
  proc_GetDbShopGroup({}, untouched);
  ASSERT_EQ(untouched.body.groups.size(), 1);
  EXPECT_EQ(untouched.body.groups[0].name, "keep");
}

TEST_F(ShopGroupServiceTest, PushedGroupsAreStoredAndRemovedUnderTheLoggedInCompany) {
  TShopGroupDto child = group(12, "하위업체그룹", 45, "#123456");
  proc_SaveDbShopGroup(child);  // a child company's group
  EXPECT_EQ(groupRows(), QStringList{"300|12|하위업체그룹|45|#123456"});
  // The stored read for company 300 finds the child company's group too, as the row does not say
  // which company it came from.
  EXPECT_EQ(stored(300).value(0).name, "하위업체그룹");
  child.name = QStringLiteral("바뀐이름");
  // The same number under the same company overwrites the row. A second row would mean that the
  // name had become part of the key.
  proc_SaveDbShopGroup(child);
  EXPECT_EQ(groupRows(), QStringList{"300|12|바뀐이름|45|#123456"});
  // The group is found by its number, so the changed name does not matter for the removal.
  proc_DeleteDbShopGroup(child);
  EXPECT_TRUE(groupRows().isEmpty());
}

}  // namespace
