// The shop requests against the demo agency with the console's field cipher
// on both sides: a shop created, read, edited and removed, each stored shop
// pushed to a connected console, and the searches by status and connection.
#include <gtest/gtest.h>

#include <algorithm>

#include "ServiceTestSupport.h"
#include "services/ShopService.h"

using namespace ShopService;
using ServiceTest::PushClient;

namespace {

// Each test starts with the demo logged in and a push client connected to server_, so a save can
// be checked twice: in its own answer, and in the packet that then arrives at console_. The
// helpers turn a search answer into sorted shop numbers and a pushed packet into a shop record.
class ShopDemoTest : public ServiceTest::CipherDemoFixture {
 protected:
  void SetUp() override {
    // demo_ and server_ belong to the base fixture, so its SetUp has to run before the login and
    // the connection use them.
    CipherDemoFixture::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a failed login or
    // connection is reported here and not as a row of wrong values later.
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A", true));
    ASSERT_TRUE(console_.connectTo(server_));
  }
  void TearDown() override {
    // The client is dropped before the base fixture takes down what it is connected to, the
    // reverse of the order in SetUp.
    console_.abort();
    CipherDemoFixture::TearDown();
  }

  static QList<qint32> numbers(const TShopSearchResponse& r) {
    QList<qint32> nos;
    for (const TShopSearchDto& s : r.body.list) nos << s.no;
    // Sorted, so the expected lists do not depend on the order in which the answer names the
    // shops.
    std::sort(nos.begin(), nos.end());
    return nos;
  }
  static TShopSearchResponse search(const TShopSearchParams& params) {
    TShopSearchRequest request;
    request.body = params;
    TShopSearchResponse response;
    proc_GetRestShopSearch(request, response);
    return response;
  }
  // Takes the next packet from the console and reads its body with the same reader as the request
  // answers. Calls must follow the order of the saves, since a packet left unread would be
  // returned to the next call. A wrong code is recorded with EXPECT, so the shop is still read and
  // returned.
  TShopDetailDto pushed(const char* code) {
    const ApiUtils::JsonObject packet = console_.next();
    EXPECT_EQ(PushClient::codeOf(packet), code);
    TShopDetailDto shop;
    proc_GetShopDetailDto(PushClient::bodyOf(packet), shop);
    return shop;
  }

  PushClient console_;
};

TEST_F(ShopDemoTest, AShopIsCreatedReadEditedAndRemovedAndEachChangeIsPushed) {
  TShopCreateRequest create;
  TShopCreateRequestForm& f = create.body;
  f.companyNo = 300;
  f.id = QStringLiteral("shop1100");
  f.statusCode = QStringLiteral("Y");
  f.name = QStringLiteral("강남김밥");
  f.bossName = QStringLiteral("강사장");
  f.telNo = QStringLiteral("0255551100");
  f.contactTelNo = QStringLiteral("01044441100");
  f.groupNo = 2;
  f.address = QStringLiteral("서울특별시 강남구 역삼동");
  f.lng = 127.03;
  f.lat = 37.5;
  TShopCreateResponse created;
  proc_SaveRestShopCreate(create, created);
  ASSERT_EQ(created.header.resultCode, "0000");
  // The creation request carries no shop number. It comes back in the answer, and the rest of the
  // test addresses the shop by it.
  EXPECT_EQ(created.body.no, 1100);
  EXPECT_EQ(created.body.telNo, "0255551100");  // deciphered by the stand-in, enciphered back
  EXPECT_EQ(created.body.contactTelNo, "01044441100");
  // The request named company 300 and group 2 by number alone; the names, the quarter and the
  // delay of 120 seconds are filled in by the answering side.
  EXPECT_EQ(created.body.company.name, "역삼지점");
  EXPECT_EQ(created.body.company.quarter.no, 100);
  EXPECT_EQ(created.body.group.name, "테헤란권");
  EXPECT_EQ(created.body.group.orderDelaySeconds, 120);
  EXPECT_EQ(created.body.setting.shopNo, 1100);
  const TShopDetailDto createdPush = pushed("SHOP_CREATE_CALLBACK");
  EXPECT_EQ(createdPush.no, 1100);
  EXPECT_EQ(createdPush.telNo, "0255551100");

  TShopInfoRequest info;
  info.body.no = 1100;
  TShopInfoResponse read;
  // A separate read shows that the shop was stored and not just echoed in the creation answer.
  proc_GetRestShopInfo(info, read);
  ASSERT_EQ(read.header.resultCode, "0000");
  EXPECT_EQ(read.body.name, "강남김밥");
  EXPECT_DOUBLE_EQ(read.body.lng, 127.03);

  TShopEditRequest edit;
  edit.body.no = 1100;
  edit.body.statusCode = QStringLiteral("N");
  edit.body.name = QStringLiteral("강남김밥 2호");
  edit.body.telNo = QStringLiteral("0255551101");
  edit.body.groupNo = 1;
  TShopEditResponse edited;
  proc_SaveRestShopEdit(edit, edited);
  ASSERT_EQ(edited.header.resultCode, "0000");
  EXPECT_EQ(edited.body.name, "강남김밥 2호");
  EXPECT_EQ(edited.body.telNo, "0255551101");
  EXPECT_EQ(edited.body.statusCode, "N");
  EXPECT_EQ(edited.body.group.name, "역삼권");
  // Edit and removal push the same code, so this packet has to be taken before the removal is
  // sent, or the later check would read the edit's shop.
  EXPECT_EQ(pushed("SHOP_EDIT_CALLBACK").name, "강남김밥 2호");

  TShopEditRequest removal;
  removal.body.no = 1100;
  removal.body.statusCode = QStringLiteral("D");
  TShopEditResponse removed;
  proc_SaveRestShopRemove(removal, removed);
  ASSERT_EQ(removed.header.resultCode, "0000");
  EXPECT_EQ(removed.body.statusCode, "D");
  EXPECT_EQ(removed.body.name, "강남김밥 2호");  // a removal changes the status only
  EXPECT_EQ(pushed("SHOP_EDIT_CALLBACK").statusCode, "D");

  TShopSearchParams deleted;
  deleted.statusCodes = {QStringLiteral("D")};
  // The removed shop is still found under status D: removal marks the record and does not erase
  // it.
  EXPECT_EQ(numbers(search(deleted)), (QList<qint32>{1100}));
}

TEST_F(ShopDemoTest, SearchesByTreeStatusAndConnection) {
  const TShopSearchResponse all = search({});
  ASSERT_EQ(all.header.resultCode, "0000");
  EXPECT_EQ(numbers(all), (QList<qint32>{1001, 1002, 1003, 1004}));  // the tree of company 300

  TShopSearchParams stopped;
  stopped.statusCodes = {QStringLiteral("N")};
  EXPECT_EQ(numbers(search(stopped)), (QList<qint32>{1003}));

  TShopSearchParams connected;
  connected.connectedYn = QStringLiteral("Y");
  EXPECT_EQ(numbers(search(connected)), (QList<qint32>{1001, 1004}));
  connected.connectedYn = QStringLiteral("N");
  // The two connection searches split the four shops without overlap: 1001 and 1004 connected,
  // 1002 and 1003 not.
  EXPECT_EQ(numbers(search(connected)), (QList<qint32>{1002, 1003}));

  // A search item carries the short settings, the group and the store codes.
  const auto item = std::find_if(all.body.list.begin(), all.body.list.end(),
                                 [](const TShopSearchDto& s) { return s.no == 1004; });
  // Fatal, because the lines below dereference the iterator and the end of the list must not be
  // read.
  ASSERT_NE(item, all.body.list.end());
  EXPECT_EQ(item->group.name, "테헤란권");
  EXPECT_EQ(item->orderGroup.name, "역삼권");
  EXPECT_EQ(item->vanNStoreCode, "KN-1004");
  EXPECT_EQ(item->bankAccountNo, "12340001004");
  EXPECT_EQ(item->registrationSubNo, "0012");
  // The whole map is compared, so a surplus option fails the test as well as a missing one.
  EXPECT_EQ(item->setting.optionValues, (TOptionValues{{"cardApprovalSmsYn", "Y"},
                                                      {"shopQuickYn", "N"},
                                                      {"couponUseYn", "Y"},
                                                      {"ownerId", "OWN-1004"}}));
}

}  // namespace
