// Delivery regions against the stand-in: the bodies of the company and shop
// region requests, the local refusals, the two company-region readers, the
// shop-region reader and the point parser.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "services/RegionService.h"

using namespace RegionService;
using ServiceTest::StandInFixture;
using standin::Answer;
using standin::Body;

namespace {

// Corner i lies at 127.03 + 0.001 i, 37.49 + 0.0005 i, so corners(4) ends at 127.033, 37.4915, as
// in the bodies expected below. The points lie on one line: the tests need their number and
// values, not an area.
TPoints corners(int count) {
  TPoints points;
  for (int i = 0; i < count; ++i) points.append({127.03 + i * 0.001, 37.49 + i * 0.0005});
  return points;
}

// A valid region apart from its corner count. Its number stays 0, which makes it a new region, and
// rejectSnow is left at its default to show that an unset flag is still sent as false.
TCompanyRegionDto region(int corners_) {
  TCompanyRegionDto r;
  r.companyNo = 300;
  r.name = QStringLiteral("역삼1동");
  r.points = corners(corners_);
  r.fee = 500;
  r.reject = false;
  r.orderDeliverCompanyFeeUnit = QStringLiteral("P");
  r.orderDeliverCompanyFee = 10.5;
  r.rejectRain = true;
  r.fixFeeYn = true;
  return r;
}

class RegionServiceTest : public StandInFixture {
 protected:
  // Puts a service code into the response before the call, so a test can see whether the routine
  // leaves it alone. Only the header is returned, as that is where a refusal shows.
  THeader edit(const TCompanyRegionDto& r, const QString& serviceCode = QString()) {
    TCompanyRegionEditResponse response;
    response.header.serviceCode = serviceCode;
    proc_GetRestCompanyRegionEdit({{}, r}, response);
    return response.header;
  }
};

// Follows one routine through three states: refused locally, sent as a new region, and sent as a
// known one.
TEST_F(RegionServiceTest, RegionEditNeedsANameAndFourCornersAndANewRegionHasNoNo) {
  // A new region is answered with its new number.
  server_.answerAlways("COMPANY_REGION_EDIT_REQUEST", Answer::ok(Body::object(R"({"no":31})")));
  struct Case {
    const char* what;
    TCompanyRegionDto region;
  };
  // Five corners are enough, so only the missing name can cause this refusal; the other case has a
  // name and one corner too few.
  TCompanyRegionDto unnamed = region(5);
  unnamed.name.clear();
  for (const Case& c : {Case{"three corners", region(3)}, Case{"no name", unnamed}}) {
    SCOPED_TRACE(c.what);
    const THeader header = edit(c.region, QStringLiteral("caller's"));
    // A refused edit fills in the result but keeps the service code it was given, unlike the list
    // readers tested below, which set their own.
    EXPECT_EQ(header.serviceCode, "caller's");
    EXPECT_EQ(header.resultCode, "9999");
    EXPECT_EQ(header.resultMessage, "구역명이 없거나 구역선택이 4개소 미만입니다.");
  }
  // Both refusals came before any request was sent.
  EXPECT_TRUE(server_.receivedAll().empty());

  // Four corners is the smallest count accepted.
  EXPECT_EQ(edit(region(4)).resultCode, "0000");
  // The body has no "no" member, because the region's number is 0. The text is compared whole, so
  // member order and number format count as well.
  EXPECT_EQ(sentBody("COMPANY_REGION_EDIT_REQUEST"),
            R"({"companyNo":300,"name":"역삼1동","fee":500,"fixFeeYn":true,"reject":false,)"
            R"("orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":10.5,"rejectRain":true,"rejectSnow":false,)"
            R"("points":[{"lng":127.03,"lat":37.49},{"lng":127.031,"lat":37.4905},{"lng":127.032,"lat":37.491},)"
            R"({"lng":127.033,"lat":37.4915}]})");

  // Zero and empty values are set on purpose: fee 0 and an empty unit must still be sent, while a
  // region number is left out only when it is 0.
  TCompanyRegionDto known = region(4);
  known.no = 12;
  known.fee = 0;
  known.orderDeliverCompanyFeeUnit.clear();
  edit(known);
  EXPECT_EQ(server_.received("COMPANY_REGION_EDIT_REQUEST").at(1).body().shape(),
            "{companyNo:number,no:number,name:string,fee:number,fixFeeYn:boolean,reject:boolean,"
            "orderDeliverCompanyFeeUnit:string,orderDeliverCompanyFee:number,rejectRain:boolean,rejectSnow:boolean,"
            "points:[{lng:number,lat:number},{lng:number,lat:number},{lng:number,lat:number},{lng:number,lat:number}]}");
  EXPECT_EQ(sentBody("COMPANY_REGION_EDIT_REQUEST", 1),
            R"({"companyNo":300,"no":12,"name":"역삼1동","fee":0,"fixFeeYn":true,"reject":false,)"
            R"("orderDeliverCompanyFeeUnit":"","orderDeliverCompanyFee":10.5,"rejectRain":true,"rejectSnow":false,)"
            R"("points":[{"lng":127.03,"lat":37.49},{"lng":127.031,"lat":37.4905},{"lng":127.032,"lat":37.491},)"
            R"({"lng":127.033,"lat":37.4915}]})");
}

// Default requests carry the number 0, which counts as missing. The two readers and the shop save
// answer that with a message; the remove stays silent.
TEST_F(RegionServiceTest, RequiredNumbersAreRefusedLocallyAndARemoveOfNoZeroDoesNothing) {
  TCompanyRegionsInfoResponse regions;
  proc_GetRestCompanyRegionsInfo({}, regions);
  // The service code is set to that of a response although nothing was sent.
  EXPECT_EQ(regions.header.serviceCode, "COMPANY_REGIONS_INFO_RESPONSE");
  EXPECT_EQ(regions.header.resultCode, "9999");
  EXPECT_EQ(regions.header.resultMessage, "필수정보[업체번호]가 없습니다.");

  TShopRegionsInfoResponse shopRegions;
  proc_GetRestShopRegionsInfo({}, shopRegions);
  EXPECT_EQ(shopRegions.header.serviceCode, "SHOP_REGIONS_INFO_RESPONSE");
  EXPECT_EQ(shopRegions.header.resultMessage, "필수정보가 없습니다.[매장번호]");

  TShopRegionsEditResponse shopEdit;
  proc_SaveRestShopRegionsEdit({}, shopEdit);
  EXPECT_EQ(shopEdit.header.serviceCode, "SHOP_REGIONS_EDIT_RESPONSE");
  EXPECT_EQ(shopEdit.header.resultCode, "9999");
  EXPECT_EQ(shopEdit.header.resultMessage, "필수 정보가 없습니다.");

  TCompanyRegionRemoveResponse removed;
  // A marker, to tell an untouched response from one that was cleared.
  removed.body.name = QStringLiteral("kept");
  proc_GetRestCompanyRegionRemove({}, removed);
  // With number 0 the remove returns before touching the response, so its result code is empty:
  // neither "0000" nor "9999". A caller has to expect that third outcome.
  EXPECT_EQ(removed.header.serviceCode, "");
  EXPECT_EQ(removed.header.resultCode, "");
  EXPECT_EQ(removed.body.name, "kept");
  // Covers all four calls above.
  EXPECT_TRUE(server_.receivedAll().empty());
}

// The save sends a shop's whole list. An entry without a number is a new one, and an empty list is
// a valid request.
TEST_F(RegionServiceTest, ShopRegionEntriesAlwaysCarryTheirCompanyRegionAndAnEmptyListIsSent) {
  // The scripted answer serves the first save and echoes both entries, the new one with number 56;
  // the standing answer serves the save of the empty list.
  server_.script("SHOP_REGIONS_EDIT_REQUEST",
                 Answer::ok(Body::object(R"({"regions":[{"no":56,"fee":300,"companyRegion":{"no":7}},)"
                                         R"({"no":55,"reject":true,"companyRegion":{"no":0}}]})")));
  server_.answerAlways("SHOP_REGIONS_EDIT_REQUEST", Answer::ok(Body::object(R"({"regions":[]})")));
  TShopRegionsEditRequest request;
  request.body.shopNo = 1001;
  // Number 0, so the entry is sent without "no".
  TShopRegionDto fresh;
  fresh.fee = 300;
  fresh.orderDeliverCompanyFeeUnit = QStringLiteral("F");
  fresh.companyRegion.no = 7;
  // Its company region stays 0 and is nevertheless sent, as "companyRegionNo":0; only the entry's
  // own number may be left out.
  TShopRegionDto kept;
  kept.no = 55;
  kept.reject = true;
  request.body.regions = {fresh, kept};
  TShopRegionsEditResponse response;
  proc_SaveRestShopRegionsEdit(request, response);
  EXPECT_EQ(response.header.resultCode, "0000");
  EXPECT_EQ(sentBody("SHOP_REGIONS_EDIT_REQUEST"),
            R"({"shopNo":1001,"regions":[)"
            R"({"fee":300,"fixFeeYn":false,"reject":false,"orderDeliverCompanyFeeUnit":"F","orderDeliverCompanyFee":0,"companyRegionNo":7},)"
            R"({"no":55,"fee":0,"fixFeeYn":false,"reject":true,"orderDeliverCompanyFeeUnit":"","orderDeliverCompanyFee":0,"companyRegionNo":0}]})");

  // An empty list is not refused as missing data: the member is sent as [].
  request.body.regions.clear();
  proc_SaveRestShopRegionsEdit(request, response);
  EXPECT_EQ(sentBody("SHOP_REGIONS_EDIT_REQUEST", 1), R"({"shopNo":1001,"regions":[]})");

  TShopRegionsInfoRequest info;
  info.body.shopNo = 1001;
  server_.answerAlways("SHOP_REGIONS_INFO_REQUEST", Answer::ok(Body::object(R"({"regions":[]})")));
  TShopRegionsInfoResponse listed;
  proc_GetRestShopRegionsInfo(info, listed);
  EXPECT_EQ(sentBody("SHOP_REGIONS_INFO_REQUEST"), R"({"shopNo":1001})");
}

// Both requests are answered with the same region JSON, so each difference between the two results
// comes from the readers.
TEST_F(RegionServiceTest, ListedRegionHasPointsAndTheirTextWhileAnEditReplyHasTheTextOnly) {
  // Kept as a separate text because strPoints is compared with it character by character,
  // including how the numbers are written.
  const char* points = R"([{"lng":127.0338,"lat":37.4961},{"lng":127.0352,"lat":37.4998},{"lng":127.04,"lat":37.5},{"lng":127.041,"lat":37.495}])";
  const std::string regionJson = std::string(R"({"companyNo":300,"no":7,"name":"역삼1동","points":)") + points +
                                 R"(,"fee":500,"reject":true,"orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":10,)"
                                 R"("rejectRain":true,"rejectSnow":false,"fixFeeYn":true})";
  server_.script("COMPANY_REGIONS_INFO_REQUEST", Answer::ok(Body::object(R"({"regions":[)" + regionJson + "]}")));
  server_.script("COMPANY_REGION_EDIT_REQUEST", Answer::ok(Body::object(regionJson)));

  TCompanyRegionsInfoRequest info;
  info.body.companyNo = 300;
  TCompanyRegionsInfoResponse listed;
  proc_GetRestCompanyRegionsInfo(info, listed);
  EXPECT_EQ(sentBody("COMPANY_REGIONS_INFO_REQUEST"), R"({"companyNo":300})");
  ASSERT_EQ(listed.body.regions.size(), 1);
  const TCompanyRegionDto& r = listed.body.regions[0];
  // The answer does say 300.
  EXPECT_EQ(r.companyNo, 0);  // not read
  EXPECT_EQ(r.no, 7);
  EXPECT_EQ(r.name, "역삼1동");
  ASSERT_EQ(r.points.size(), 4);
  EXPECT_DOUBLE_EQ(r.points[1].lng, 127.0352);
  EXPECT_DOUBLE_EQ(r.points[1].lat, 37.4998);
  // The list reader fills both forms: the parsed points and their JSON text.
  EXPECT_EQ(r.strPoints, points);
  EXPECT_DOUBLE_EQ(r.fee, 500);
  EXPECT_TRUE(r.reject);
  EXPECT_EQ(r.orderDeliverCompanyFeeUnit, "P");
  EXPECT_TRUE(r.rejectRain);
  EXPECT_FALSE(r.rejectSnow);
  EXPECT_TRUE(r.fixFeeYn);
  // The same points come back out of the text.
  TPoints parsed;
  proc_GetPoints(r.strPoints, parsed);
  ASSERT_EQ(parsed.size(), 4);
  EXPECT_DOUBLE_EQ(parsed[3].lat, 37.495);

  TCompanyRegionEditResponse saved;
  // Two points, a count that neither an emptied list nor the four in the answer could give, so the
  // check below can tell that the list was left alone.
  saved.body.points = corners(2);
  // The region sent has number 0, so the 7 in the answer is taken as its newly given number.
  proc_GetRestCompanyRegionEdit({{}, region(4)}, saved);
  EXPECT_EQ(saved.header.resultCode, "0000");
  EXPECT_EQ(saved.body.no, 7);
  EXPECT_TRUE(saved.body.reject);
  // After an edit the corners are to be had from this text, by way of proc_GetPoints.
  EXPECT_EQ(saved.body.strPoints, points);
  EXPECT_EQ(saved.body.points.size(), 2);  // as it was
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

// The region and its nested company region share member names with different values (fee 300 and
// 500, reject false and true, unit F and P), so a reader that mixed up the levels would fail.
TEST_F(RegionServiceTest, ShopRegionReadsItsCompanyRegion) {
  server_.script("SHOP_REGIONS_INFO_REQUEST",
                 Answer::ok(Body::object(
                     R"({"regions":[{"no":55,"fee":300,"reject":false,"orderDeliverCompanyFeeUnit":"F","orderDeliverCompanyFee":100,"fixFeeYn":true,)"
                     R"("companyRegion":{"no":7,"name":"역삼1동","fee":500,"reject":true,"fixFeeYn":false,"orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":10}},)"
                     R"({"no":56}]})")));
  TShopRegionsInfoRequest request;
  request.body.shopNo = 1001;
  TShopRegionsInfoResponse response;
  proc_GetRestShopRegionsInfo(request, response);
  ASSERT_EQ(response.body.regions.size(), 2);
  const TShopRegionDto& s = response.body.regions[0];
  EXPECT_EQ(s.no, 55);
  EXPECT_DOUBLE_EQ(s.fee, 300);
  EXPECT_EQ(s.orderDeliverCompanyFeeUnit, "F");
  EXPECT_DOUBLE_EQ(s.orderDeliverCompanyFee, 100);
  EXPECT_TRUE(s.fixFeeYn);
  EXPECT_EQ(s.companyRegion.no, 7);
  EXPECT_EQ(s.companyRegion.name, "역삼1동");
  EXPECT_DOUBLE_EQ(s.companyRegion.fee, 500);
  EXPECT_TRUE(s.companyRegion.reject);
  EXPECT_EQ(s.companyRegion.orderDeliverCompanyFeeUnit, "P");
  EXPECT_EQ(response.body.regions[1].no, 56);
  // The second entry has only its number; without a "companyRegion" object that region's number
  // reads as 0.
  EXPECT_EQ(response.body.regions[1].companyRegion.no, 0);
}

// Parsing is all or nothing: the list is replaced only when the whole text is good.
TEST_F(RegionServiceTest, PointTextFromTheMapPageIsParsedOnlyAsAnArrayOfObjects) {
  TPoints points;
  proc_GetPoints(QStringLiteral(R"([{"lng":127.1,"lat":37.5},{"lat":1}])"), points);
  ASSERT_EQ(points.size(), 2);
  EXPECT_DOUBLE_EQ(points[0].lng, 127.1);
  EXPECT_DOUBLE_EQ(points[0].lat, 37.5);
  // A missing coordinate becomes 0 and its point is kept, without a report.
  EXPECT_EQ(points[1].lng, 0);
  EXPECT_DOUBLE_EQ(points[1].lat, 1);
  EXPECT_EQ(ServiceTest::errorLog(), "");

  // The two points from the parse above remain; an empty text does not clear the list.
  proc_GetPoints(QString(), points);  // nothing for an empty text
  EXPECT_EQ(points.size(), 2);
  // An object, an array without objects, an array with one good object before a number, and no
  // JSON at all. The third shows that a good start is not kept: the first longitude stays 127.1
  // and does not become 1.
  for (const char* bad : {"{}", "[1]", "[{\"lng\":1},2]", "not json"}) {
    SCOPED_TRACE(bad);
    // The log grows over the loop, so each text is measured against the count before it: exactly
    // one more report.
    const int before = static_cast<int>(ServiceTest::errorLog().count(QStringLiteral("RegionService.proc_GetPoints:")));
    proc_GetPoints(QString::fromUtf8(bad), points);
    EXPECT_EQ(points.size(), 2);
    EXPECT_DOUBLE_EQ(points[0].lng, 127.1);
    EXPECT_EQ(ServiceTest::errorLog().count(QStringLiteral("RegionService.proc_GetPoints:")), before + 1);
  }
}

}  // namespace

namespace {

using RegionDemoTest = ServiceTest::DemoFixture;

// Runs one region through its life on the demo: listed, created, used by a shop, removed. Each
// step uses the number returned by the one before, so the order cannot be changed.
TEST_F(RegionDemoTest, DemoAgencyServesPolygonsAndKeepsRegionEditsForTheRun) {
  TCompanyRegionsInfoRequest info;
  info.body.companyNo = 300;
  TCompanyRegionsInfoResponse listed;
  proc_GetRestCompanyRegionsInfo(info, listed);
  ASSERT_EQ(listed.header.resultCode, "0000");
  ASSERT_FALSE(listed.body.regions.isEmpty());
  for (const TCompanyRegionDto& r : listed.body.regions) {
    SCOPED_TRACE(r.name.toStdString());
    EXPECT_GE(r.points.size(), 4);
    TPoints fromText;
    // The parsed points and the text must describe the same polygon here too, where the data is
    // not written by the test.
    proc_GetPoints(r.strPoints, fromText);
    EXPECT_EQ(fromText.size(), r.points.size());
    // Near the demo company at 127.033, 37.4955.
    EXPECT_NEAR(r.points[0].lng, 127.033, 0.05);
    EXPECT_NEAR(r.points[0].lat, 37.4955, 0.05);
  }
  // Taken before the new region is added, to be compared after its removal.
  const int count = static_cast<int>(listed.body.regions.size());

  TCompanyRegionEditResponse saved;
  proc_GetRestCompanyRegionEdit({{}, region(4)}, saved);
  ASSERT_EQ(saved.header.resultCode, "0000");
  EXPECT_GT(saved.body.no, 0);
  EXPECT_EQ(saved.body.name, "역삼1동");
  TPoints savedPoints;
  // Read from the text, since the edit reply does not fill the point list.
  proc_GetPoints(saved.body.strPoints, savedPoints);
  EXPECT_EQ(savedPoints.size(), 4);

  // A shop's list is replaced whole: one new entry for the new region.
  TShopRegionsEditRequest shopEdit;
  shopEdit.body.shopNo = 1001;
  TShopRegionDto entry;
  entry.fee = 400;
  entry.orderDeliverCompanyFeeUnit = QStringLiteral("F");
  // Only the number of the company region is sent; the name checked below comes back from the
  // demo.
  entry.companyRegion.no = saved.body.no;
  shopEdit.body.regions = {entry};
  TShopRegionsEditResponse shopSaved;
  proc_SaveRestShopRegionsEdit(shopEdit, shopSaved);
  ASSERT_EQ(shopSaved.header.resultCode, "0000");
  ASSERT_EQ(shopSaved.body.regions.size(), 1);
  EXPECT_GT(shopSaved.body.regions[0].no, 0);
  EXPECT_EQ(shopSaved.body.regions[0].companyRegion.no, saved.body.no);
  EXPECT_EQ(shopSaved.body.regions[0].companyRegion.name, "역삼1동");

  TCompanyRegionRemoveRequest remove;
  remove.body.no = saved.body.no;
  TCompanyRegionRemoveResponse removed;
  proc_GetRestCompanyRegionRemove(remove, removed);
  EXPECT_EQ(removed.header.resultCode, "0000");
  EXPECT_EQ(removed.body.no, saved.body.no);

  TCompanyRegionsInfoResponse again;
  proc_GetRestCompanyRegionsInfo(info, again);
  // Back to the first count, so the new region was really added to and taken from the list.
  EXPECT_EQ(again.body.regions.size(), count);
  TShopRegionsInfoRequest shopInfo;
  shopInfo.body.shopNo = 1001;
  TShopRegionsInfoResponse shopRegions;
  proc_GetRestShopRegionsInfo(shopInfo, shopRegions);
  EXPECT_EQ(shopRegions.header.resultCode, "0000");
  // The save above left the shop with this one entry, so nothing remains.
  EXPECT_TRUE(shopRegions.body.regions.isEmpty());  // its fee went with the region
  // Each request of the run was one the demo could answer.
  EXPECT_TRUE(server_.unscripted().empty());
}

// Reads the same shop that the test above empties, and expects two entries: edits must not outlive
// the run they were made in.
TEST_F(RegionDemoTest, DemoShopRegionsNameTheirCompanyRegions) {
  TShopRegionsInfoRequest request;
  request.body.shopNo = 1001;
  TShopRegionsInfoResponse response;
  proc_GetRestShopRegionsInfo(request, response);
  ASSERT_EQ(response.header.resultCode, "0000");
  ASSERT_EQ(response.body.regions.size(), 2);
  for (const TShopRegionDto& s : response.body.regions) {
    EXPECT_GT(s.no, 0);
    EXPECT_GT(s.companyRegion.no, 0);
    EXPECT_FALSE(s.companyRegion.name.isEmpty());
  }
}

}  // namespace
