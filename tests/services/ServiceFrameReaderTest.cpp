// The reader kit on parsed objects: absent and null members, nested records
// left as they were, lists set to the array's length.
#include <gtest/gtest.h>

#include "DummyService.h"
#include "ServiceTestSupport.h"

using namespace ServiceFrame;
using namespace DummyService;
using ApiUtils::jParseObject;

namespace {

// The program folder is made in SetUp, before the test body runs, and goes with the fixture
// object, so it outlasts the reads and log checks of its test.
class ServiceFrameReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = std::make_unique<TempProgramFolder>(); }
  std::unique_ptr<TempProgramFolder> folder_;
};

// A default-constructed JsonObject stands for an absent object: the read ends without touching a
// field, and absence is not reported as an error.
TEST_F(ServiceFrameReaderTest, AbsentObjectLeavesTheRecordAsItWas) {
  TDummyDto d;
  d.name = QStringLiteral("kept");
  proc_GetDummyDto(ApiUtils::JsonObject(), d);
  EXPECT_EQ(d.name, "kept");
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

// Missing and null count alike. Plain values are reset (no 9 to 0, shareYn "Y" to "N") and lists
// are emptied, while best and optionValues keep what they held.
TEST_F(ServiceFrameReaderTest, MissingAndNullMembersGiveEmptyValuesButKeepNestedRecordsAndOptions) {
  TDummyDto d;
  d.no = 9;
  d.name = QStringLiteral("old");
  d.shareYn = QStringLiteral("Y");
  d.roles = {QStringLiteral("M")};
  d.optionValues = {{QStringLiteral("ownerId"), QStringLiteral("o1")}};
  d.best.name = QStringLiteral("best before");
  d.items.resize(2);
  proc_GetDummyDto(jParseObject(R"({"name":null,"telNo":"0101234","roles":null,"best":null,"items":null})"), d);
  EXPECT_EQ(d.no, 0);
  EXPECT_EQ(d.name, "");
  EXPECT_EQ(d.telNo, "0101234");  // too short to be a cipher text: as it came
  EXPECT_EQ(d.shareYn, "N");
  EXPECT_TRUE(d.roles.isEmpty());
  EXPECT_EQ(d.optionValues.size(), 1);
  EXPECT_EQ(d.best.name, "best before");
  EXPECT_TRUE(d.items.isEmpty());
  EXPECT_EQ(d.strItems, "");
}

// A list is taken whole or not at all: the 7 and the null also keep the good elements 1 and 4 out,
// and the old row numbered 9 stays.
TEST_F(ServiceFrameReaderTest, ListElementsThatAreNotObjectsLeaveTheListAsItWasAndAreReported) {
  TDummyDto d;
  d.items.resize(1);
  d.items[0].no = 9;
  proc_GetDummyDto(jParseObject(R"({"items":[{"no":1,"name":"a"},7,null,{"no":4}]})"), d);
  // Never rows of empty fields for the elements that are no records.
  ASSERT_EQ(d.items.size(), 1);
  EXPECT_EQ(d.items[0].no, 9);
  EXPECT_TRUE(ServiceTest::errorLog().contains(QStringLiteral("DummyService.proc_GetDummyDto:")))
      << ServiceTest::errorLog().toStdString();
}

// A bare TReader throws on a wrong type. proc_Read turns the same kind of error into a false
// result, and its Silent policy keeps it out of the error log.
TEST_F(ServiceFrameReaderTest, ReaderWithoutGuardLeavesItsErrorToTheCaller) {
  TArgOfString roles;
  TReader reader(jParseObject(R"({"roles":"M,MC"})"));
  EXPECT_THROW(reader.strings("roles", roles), ApiUtils::TJsonError);
  EXPECT_FALSE(proc_Read(jParseObject(R"({"roles":5})"), {"DummyService", "proc_GetDummyRoles", TErrorPolicy::Silent},
                         [&](TReader& r) { r.strings("roles", roles); }));
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

}  // namespace
