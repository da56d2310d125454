// The fee tables inside shop settings, as CompanyService reads them: the
// same keys and steps as the fee-table units, no viewDetails, no maxCall for
// the per-order table, errors dropped.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "services/CompanyDistanceService.h"
#include "services/CompanyService.h"

using ApiUtils::jParseObject;

namespace {

// Feeds literal JSON to CompanyService's static fee-table readers and compares the DTOs they fill.
// The tests cover complete tables, a table that fails partway, a missing step list and the short
// number-and-name readers. SetUp makes a new TempProgramFolder for each test, and the fixture
// holds it until the test object is destroyed. The tests also look at ServiceTest::errorLog(),
// which the readers share, so a check for an empty log has to come before any call that is
// expected to write to it.
class CompanyServiceFeeTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = std::make_unique<TempProgramFolder>(); }
  std::unique_ptr<TempProgramFolder> folder_;
};

TEST_F(CompanyServiceFeeTablesTest, ShopSettingTablesReadWithTheirStepsButNoViewDetails) {
  const ApiUtils::JsonObject setting = jParseObject(
      R"({"distance":{"no":3,"name":"기본거리","maxDistance":12,"details":[{"no":31,"toDistance":2,"perDistance":0,"fee":3000},{"no":32,"toDistance":5,"perDistance":1,"fee":500.5}]},)"
      R"("manageAcc":{"no":4,"name":"누적","maxCall":300,"details":[{"no":41,"toCall":100,"fee":200},{"toCall":300,"fee":100}]},)"
      R"("manageCall":{"no":5,"name":"건당","maxCall":99,"details":[{"no":51,"toCall":0,"fee":150}]}})");

  TCompanyDistanceDto distance;
  CompanyService::proc_GetCompanyDistance(ApiUtils::jValueToObject(setting, "distance"), distance);
  EXPECT_EQ(distance.no, 3);
  EXPECT_EQ(distance.name, "기본거리");
  EXPECT_EQ(distance.maxDistance, 12);
  ASSERT_EQ(distance.details.size(), 2);
  EXPECT_EQ(distance.details[0].no, 31);
  EXPECT_EQ(distance.details[0].toDistance, 2);
  EXPECT_DOUBLE_EQ(distance.details[0].fee, 3000);
  EXPECT_EQ(distance.details[1].perDistance, 1);
  // The fraction has to survive: a reader that took fees as whole numbers would give 500 or 501
  // here.
  EXPECT_DOUBLE_EQ(distance.details[1].fee, 500.5);
  EXPECT_EQ(distance.viewDetails, "");

  TCompanyManageAccDto acc;
  CompanyService::proc_GetCompanyManageAcc(ApiUtils::jValueToObject(setting, "manageAcc"), acc);
  EXPECT_EQ(acc.no, 4);
  EXPECT_EQ(acc.maxCall, 300);
  ASSERT_EQ(acc.details.size(), 2);
  // The second step has no "no" key in the JSON. It is still kept as a step, with number 0 and its
  // limit of 300.
  EXPECT_EQ(acc.details[1].no, 0);
  EXPECT_EQ(acc.details[1].toCall, 300);
  EXPECT_EQ(acc.viewDetails, "");

  TCompanyManageCallDto call;
  // The preset 7 differs both from the 99 in the JSON and from zero, so the check below can tell a
  // field left alone from one that was read or reset.
  call.maxCall = 7;
  CompanyService::proc_GetCompanyManageCall(ApiUtils::jValueToObject(setting, "manageCall"), call);
  EXPECT_EQ(call.no, 5);
  EXPECT_EQ(call.name, "건당");
  EXPECT_EQ(call.maxCall, 7);  // not read
  ASSERT_EQ(call.details.size(), 1);
  EXPECT_DOUBLE_EQ(call.details[0].fee, 150);
  EXPECT_EQ(call.viewDetails, "");

  // A step read alone, as the settings grid reads its stored text back.
  TCompanyManageDetailDto step;
  // The fee arrives as the text "70" and must come out as the number 70, so the step reader has to
  // accept numbers in quotes.
  CompanyService::proc_GetCompanyManageCallDetail(jParseObject(R"({"no":9,"toCall":20,"fee":"70"})"), step);
  EXPECT_EQ(step.no, 9);
  EXPECT_EQ(step.toCall, 20);
  EXPECT_DOUBLE_EQ(step.fee, 70);
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

// One broken text goes through two kinds of reader. Both keep what they read before the failure,
// but only the distance unit's own reader leaves a trace in the log.
TEST_F(CompanyServiceFeeTablesTest, CopiesDropTheirErrorsWhileTheUnitsOwnReaderReportsThem) {
  // The "details" key holds an object where the readers expect an array, which makes the read fail
  // at that key.
  const char* broken = R"({"no":3,"name":"x","details":{"not":"an array"},"maxDistance":4})";
  TCompanyDistanceDto copy;
  CompanyService::proc_GetCompanyDistance(jParseObject(broken), copy);
  EXPECT_EQ(copy.no, 3);  // read before the failing key
  EXPECT_EQ(copy.name, "x");
  EXPECT_TRUE(copy.details.isEmpty());
  TCompanyManageCallDto call;
  CompanyService::proc_GetCompanyManageCall(jParseObject(broken), call);
  EXPECT_EQ(call.no, 3);
  // Both failed reads above must have left the log empty. This has to be checked before the next
  // read, which writes to the same log.
  EXPECT_EQ(ServiceTest::errorLog(), "");

  TCompanyDistanceDto own;
  CompanyDistanceService::proc_GetDistance(jParseObject(broken), own);
  EXPECT_EQ(own.no, 3);
  EXPECT_TRUE(ServiceTest::errorLog().contains(QStringLiteral("CompanyDistanceService.proc_GetDistance:")))
      << ServiceTest::errorLog().toStdString();
}

TEST_F(CompanyServiceFeeTablesTest, TableWithoutDetailsHasNoSteps) {
  TCompanyManageAccDto acc;
  // Two blank steps go in first, so an empty list afterwards proves that the reader cleared it.
  acc.details.resize(2);
  CompanyService::proc_GetCompanyManageAcc(jParseObject(R"({"no":4,"name":"누적"})"), acc);
  EXPECT_TRUE(acc.details.isEmpty());
  TCompanyDistanceDto untouched;
  untouched.name = QStringLiteral("kept");
  // An empty object counts as no table at all and leaves the DTO untouched, unlike the object
  // above, which has keys but no "details" and empties the step list.
  CompanyService::proc_GetCompanyDistance(ApiUtils::JsonObject(), untouched);
  EXPECT_EQ(untouched.name, "kept");
}

TEST_F(CompanyServiceFeeTablesTest, ShortReadersTakeNumberAndName) {
  TCompanyDistanceAbbrDto distance;
  // The blanks around the name are trimmed: " 기본 " becomes "기본".
  CompanyService::proc_GetCompanyDistanceAbbr(jParseObject(R"({"no":3,"name":" 기본 ","maxDistance":12})"), distance);
  EXPECT_EQ(distance.no, 3);
  EXPECT_EQ(distance.name, "기본");
  TCompanyManageAccAbbrDto acc;
  CompanyService::proc_GetCompanyManageAccAbbr(jParseObject(R"({"no":"4","name":"누적"})"), acc);
  EXPECT_EQ(acc.no, 4);
  EXPECT_EQ(acc.name, "누적");
  TCompanyManageCallAbbrDto call;
  // With no number in the JSON the reader still takes the name and leaves the number at 0.
  CompanyService::proc_GetCompanyManageCallAbbr(jParseObject(R"({"name":"건당"})"), call);
  EXPECT_EQ(call.no, 0);
  EXPECT_EQ(call.name, "건당");
}

}  // namespace
