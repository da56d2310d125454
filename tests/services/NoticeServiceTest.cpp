// The notice search against the stand-in's web listener: the body's five
// members, the notice path, no session token, the list read.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "core/DeploySettings.h"
#include "services/NoticeService.h"

using namespace NoticeService;
using ServiceTest::StandInFixture;
using standin::Answer;
using standin::Body;

namespace {

class NoticeServiceTest : public StandInFixture {
 protected:
  void SetUp() override {
    // The base set-up goes first, so the address, port and token written below are what the test
    // body sees.
    StandInFixture::SetUp();
    // The web listener shares the agency server's host, as it may in a deployment.
    DeploySettings::instance().set(QString::fromLatin1(SettingKey::webHttpUrl),
                                   QStringLiteral("http://") + QString::fromStdString(server_.host()));
    DeploySettings::instance().set(QString::fromLatin1(SettingKey::webHttpPort), QString::number(server_.webPort()));
    // A session token has to exist here. Without it the empty token header checked later would
    // prove nothing about the token being held back.
    localSetting.edit([](TLocalSettingDto& s) { s.token = QStringLiteral("session-1"); });
  }

  // Leaves page and companyNo at their defaults, which go out as 0. A size of 0 stands for "not
  // given" and is sent as 10.
  static TNoticeSearchRequest request(int size, const char* confirmYn) {
    TNoticeSearchRequest r;
    r.body.size = size;
    r.body.kindCode = QStringLiteral("HQ");
    r.body.confirmYn = QString::fromLatin1(confirmYn);
    return r;
  }
};

// The second notice carries just no and title, so one answer covers both a full element and one
// with absent members.
const char* const noticeAnswer = R"({"total":2,"pages":1,"list":[)"
    R"({"no":31,"companyNo":0,"kindCode":"M","title":"점검 안내","memo":"새벽 점검","blink":"http://web.test/n/31",)"
    R"("confirmYn":true,"createdDt":"2024-03-01 09:00:00","modifiedDt":"2024-03-02 10:00:00"},)"
    R"({"no":30,"title":"<b>공지</b>"}]})";

TEST_F(NoticeServiceTest, PostedToTheNoticePathOfTheWebListenerWithoutTheSessionToken) {
  server_.script("NOTICE_SEARCH_REQUEST", Answer::ok(Body::object(noticeAnswer)));
  TNoticeSearchResponse response;
  proc_GetRestNoticeSearch(request(0, "Y"), response);

  const auto got = server_.received("NOTICE_SEARCH_REQUEST");
  ASSERT_EQ(got.size(), 1u);
  // Both listeners share one host, so the listener that took the packet is what tells the web
  // route from the agency route.
  EXPECT_EQ(got[0].listener, standin::Listener::Web);
  EXPECT_EQ(got[0].path, Constants::noticePath);
  EXPECT_EQ(got[0].header()["token"].asString(), "") << "the token stays with the agency server";
  // The text comparison fixes the order of the members as well as their values. Size 0 from the
  // request appears as 10.
  EXPECT_EQ(got[0].body().toJson(), R"({"page":0,"size":10,"companyNo":0,"kindCode":"HQ","confirmYn":"Y"})");
  EXPECT_EQ(got[0].body().shape(), "{page:number,size:number,companyNo:number,kindCode:string,confirmYn:string}");

  ASSERT_EQ(response.header.resultCode, "0000");
  EXPECT_EQ(response.total, 2);
  EXPECT_EQ(response.pages, 1);
  // Fatal on a mismatch, because the two elements are indexed below.
  ASSERT_EQ(response.list.size(), 2);
  const TNoticeDto& n = response.list[0];
  EXPECT_EQ(n.no, 31);
  EXPECT_EQ(n.kindCode, "M");
  EXPECT_EQ(n.title, "점검 안내");
  EXPECT_EQ(n.memo, "새벽 점검");
  EXPECT_EQ(n.blink, "http://web.test/n/31");
  EXPECT_TRUE(n.confirmYn);
  EXPECT_EQ(n.createdDt, "2024-03-01 09:00:00");
  EXPECT_EQ(n.modifiedDt, "2024-03-02 10:00:00");
  EXPECT_EQ(response.list[1].no, 30);
  // Markup in a title reaches the caller unescaped and unstripped.
  EXPECT_EQ(response.list[1].title, "<b>공지</b>");
  EXPECT_EQ(response.list[1].blink, "");
  EXPECT_TRUE(server_.receivedOn(standin::Listener::RestHttp).empty());
}

TEST_F(NoticeServiceTest, GivenSizeAndEmptyTextsAreSentAsTheyAre) {
  server_.script("NOTICE_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":0,"pages":0,"list":[]})")));
  TNoticeSearchRequest r = request(3, "");
  r.body.page = 2;
  r.body.companyNo = 100;
  r.body.kindCode.clear();
  TNoticeSearchResponse response;
  proc_GetRestNoticeSearch(r, response);
  // A given size of 3 stays 3, where 0 would have become 10. Empty texts still go out as members
  // instead of being left out.
  EXPECT_EQ(sentBody("NOTICE_SEARCH_REQUEST"), R"({"page":2,"size":3,"companyNo":100,"kindCode":"","confirmYn":""})");
  EXPECT_EQ(response.header.resultCode, "0000");
  EXPECT_TRUE(response.list.isEmpty());
}

TEST_F(NoticeServiceTest, ARefusedSearchFillsOnlyTheHeader) {
  // The refusal carries the full two-notice body, so the zero total and empty list below show that
  // the body is ignored under a failing code.
  server_.script("NOTICE_SEARCH_REQUEST", Answer::fail("0012", "자료가 없습니다.").withBody(Body::object(noticeAnswer)));
  TNoticeSearchResponse response;
  proc_GetRestNoticeSearch(request(0, "Y"), response);
  EXPECT_EQ(response.header.resultCode, "0012");
  EXPECT_EQ(response.total, 0);
  EXPECT_TRUE(response.list.isEmpty());
}

TEST_F(NoticeServiceTest, WithoutTheWebAddressNothingIsSentAndTheSettingIsNamed) {
  // The port from SetUp stays set, so a missing address alone is enough to stop the call.
  DeploySettings::instance().set(QString::fromLatin1(SettingKey::webHttpUrl), QString());
  TNoticeSearchResponse response;
  proc_GetRestNoticeSearch(request(0, "Y"), response);
  // This code is made on the client side, since the server received nothing.
  EXPECT_EQ(response.header.resultCode, "9999");
  EXPECT_TRUE(response.header.resultMessage.contains(QLatin1String(SettingKey::webHttpUrl)))
      << response.header.resultMessage.toStdString();
  EXPECT_EQ(server_.receivedAll().size(), 0u);
}

TEST_F(NoticeServiceTest, ADeadWebServerLeavesTheResultCodeEmptyAndReportsOnce) {
  // The address stays valid and just the port is dead, so the call gets past the settings check
  // and fails at the connection.
  DeploySettings::instance().set(QString::fromLatin1(SettingKey::webHttpPort), QString::number(ServiceTest::deadPort()));
  TNoticeSearchResponse response;
  proc_GetRestNoticeSearch(request(0, "Y"), response);
  // An empty code tells "no answer" apart from a refusal ("0012") and from a missing setting
  // ("9999").
  EXPECT_EQ(response.header.resultCode, "");
  EXPECT_EQ(ServiceTest::errorLog().count(QStringLiteral("proc_GetRestNoticeSearch")), 1);
}

TEST_F(NoticeServiceTest, DemoNoticesAnswerAConsoleWithoutALogin) {
  standin::DemoAgency::load(standin::DemoAgency::defaultFolder()).install(server_);
  // Undoes the token from SetUp, so the search runs as it would before a login.
  localSetting.edit([](TLocalSettingDto& s) { s.token.clear(); });
  TNoticeSearchResponse response;
  proc_GetRestNoticeSearch(request(0, "Y"), response);
  ASSERT_EQ(response.header.resultCode, "0000");
  // A lower bound, because the number of notices depends on the demo folder's data. It also guards
  // the index below.
  ASSERT_GE(response.list.size(), 1);
  EXPECT_FALSE(response.list[0].title.isEmpty());
}

}  // namespace
