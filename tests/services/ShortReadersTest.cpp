// The short readers of staff members and shops that other records carry.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "services/ShopService.h"
#include "services/StaffService.h"

using ServiceTest::StandInFixture;

namespace {

using ShortReadersTest = StandInFixture;

// Both readers fill a small reference from an object of a larger record.
TEST_F(ShortReadersTest, StaffAndShopReferencesReadTheirFieldsAndNothingForNoObject) {
  // The answer's cellNo has no counterpart among the checked fields and must not disturb the
  // reading or cause a report.
  const auto staff = ApiUtils::jParseObject(
      R"({"no":4711,"id":"rider7","name":"김기사","connectedYn":true,"connectedCount":2,"cellNo":"010"})");
  TStaffAbbrDto rider;
  StaffService::proc_GetStaffAbbr(staff, rider);
  EXPECT_EQ(rider.no, 4711);
  EXPECT_EQ(rider.id, "rider7");
  EXPECT_EQ(rider.name, "김기사");
  EXPECT_TRUE(rider.connectedYn);
  EXPECT_EQ(rider.connectedCount, 2);

  const auto shop = ApiUtils::jParseObject(R"({"no":1001,"id":"shop1001","name":"역삼분식","connectedCount":4})");
  TShopAbbrDto s;
  ShopService::proc_GetShopAbbr(shop, s);
  EXPECT_EQ(s.no, 1001);
  EXPECT_EQ(s.id, "shop1001");
  EXPECT_EQ(s.name, "역삼분식");
  EXPECT_EQ(s.connectedCount, 0);  // set by the connection pushes, not read here

  // An object without content is the case of a record that carries no shop: the reader returns
  // without touching the target, so a name set earlier survives instead of being emptied.
  TShopAbbrDto kept;
  kept.name = QStringLiteral("그대로");
  ShopService::proc_GetShopAbbr(ApiUtils::JsonObject(), kept);
  EXPECT_EQ(kept.name, "그대로");
  // One check at the end covers all three reads.
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

}  // namespace
