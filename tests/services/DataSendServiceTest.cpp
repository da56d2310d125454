// The data send against the stand-in: the body, the local refusals and the
// answer's header.
#include <gtest/gtest.h>

#include <functional>

#include "ServiceTestSupport.h"
#include "services/DataSendService.h"

using namespace DataSendService;
using ServiceTest::StandInFixture;
using standin::Answer;
using standin::Body;

namespace {

using DataSendServiceTest = StandInFixture;

TDataSendRequest dispatchConfirm() {
  TDataSendRequest request;
  request.body.staffNos = {21};
  request.body.kind = QStringLiteral("COMPANY_DISPATCH_DELIVER");
  request.body.data = {{QStringLiteral("orderNo"), QStringLiteral("500001")}};
  return request;
}

TEST_F(DataSendServiceTest, BodyCarriesTheReceiverListsThatAreSetTheKindAndTheDataAsOneObject) {
  server_.answerAlways("DATA_SEND_REQUEST", Answer::ok(Body::absent()));
  TDataSendResponse response;
  proc_SaveRestDataSend(dispatchConfirm(), response);
  // Receiver lists that are empty get no key at all, and the list of data pairs becomes a single
  // object with one member per pair.
  EXPECT_EQ(sentBody("DATA_SEND_REQUEST"),
            R"({"staffNos":[21],"kind":"COMPANY_DISPATCH_DELIVER","data":{"orderNo":"500001"}})");
  EXPECT_EQ(response.header.resultCode, "0000");
  EXPECT_EQ(response.header.serviceCode, "DATA_SEND_RESPONSE");

  TDataSendRequest all = dispatchConfirm();
  all.body.companyNos = {300, 200};
  all.body.shopNos = {1001};
  all.body.data.append({QStringLiteral("memo"), QStringLiteral("kim's")});
  proc_SaveRestDataSend(all, response);
  // Index 1 is the second request, as the first is still in the list. The receiver keys go
  // company, staff, shop, and the data members keep the order in which the pairs were appended.
  EXPECT_EQ(sentBody("DATA_SEND_REQUEST", 1),
            R"({"companyNos":[300,200],"staffNos":[21],"shopNos":[1001],"kind":"COMPANY_DISPATCH_DELIVER",)"
            R"("data":{"orderNo":"500001","memo":"kim's"}})");
  EXPECT_EQ(server_.received("DATA_SEND_REQUEST").at(1).body().shape(),
            "{companyNos:[number,number],staffNos:[number],shopNos:[number],kind:string,"
            "data:{orderNo:string,memo:string}}");
}

TEST_F(DataSendServiceTest, SendToNobodyWithoutAKindOrWithoutDataIsRefusedLocally) {
  // Each entry removes one part from a valid request, so a refusal can only come from that part.
  const std::function<void(TDataSendRequest&)> faults[] = {
      [](TDataSendRequest& r) { r.body.staffNos.clear(); },
      [](TDataSendRequest& r) { r.body.kind.clear(); },
      [](TDataSendRequest& r) { r.body.data.clear(); },
  };
  for (const auto& fault : faults) {
    // A new request for each round keeps the faults from adding up.
    TDataSendRequest request = dispatchConfirm();
    fault(request);
    TDataSendResponse response;
    proc_SaveRestDataSend(request, response);
    // A local refusal here still carries the response's service code, so that code does not prove
    // that a server answered; the empty traffic list below shows that none was asked.
    EXPECT_EQ(response.header.serviceCode, "DATA_SEND_RESPONSE");
    EXPECT_EQ(response.header.resultCode, "9999");
    EXPECT_EQ(response.header.resultMessage, "필수 정보가 없습니다.");
  }
  EXPECT_TRUE(server_.receivedAll().empty());
}

TEST_F(DataSendServiceTest, ServerRefusalAndDeadServerAreSeenInTheHeader) {
  server_.script("DATA_SEND_REQUEST", Answer::fail("1001", "접속중인 기사가 아닙니다."));
  TDataSendResponse refused;
  proc_SaveRestDataSend(dispatchConfirm(), refused);
  EXPECT_EQ(refused.header.resultCode, "1001");
  EXPECT_EQ(refused.header.resultMessage, "접속중인 기사가 아닙니다.");

  // From here on requests go to a port where nothing answers, so this step has to follow the
  // scripted refusal.
  ServiceTest::useServer(QStringLiteral("http://127.0.0.1"), ServiceTest::deadPort());
  TDataSendResponse lost;
  proc_SaveRestDataSend(dispatchConfirm(), lost);
  // A lost request leaves the result code empty. A caller that looks only for error codes would
  // miss it, so success has to be tested against "0000".
  EXPECT_EQ(lost.header.resultCode, "");
  // The failure is logged once, under the name of the service function.
  EXPECT_EQ(ServiceTest::errorLog().count(QStringLiteral("DataSendService.proc_SaveRestDataSend:")), 1);
}

}  // namespace
