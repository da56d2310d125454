// The road-address and statistics services against the demo agency, logged
// in as the manager of company 300 with the field cipher on both sides: every
// request gets a real answer, edits are kept for the run, and the totals add
// up the demo orders.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "core/Clock.h"
#include "services/JusoService.h"
#include "services/TotalService.h"

using namespace JusoService;
using namespace TotalService;

namespace {

// Base for the tests against the demo agency. `demo_` comes from the parent fixture, and the login
// made here is shared by the calls of a test.
class JusoTotalsDemoTest : public ServiceTest::CipherDemoFixture {
 protected:
  // The parent's set-up has to come before the login, which works on `demo_`. A failed assertion
  // in `SetUp` makes the test framework skip the test body, so a refused login shows up as one
  // failure and not as a row of misleading ones.
  void SetUp() override {
    CipherDemoFixture::SetUp();
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A", true));
  }
  // A period around the business day that holds every demo order, also
  // those requested hours before now.
  static QString dayBefore() { return Clock::today().addDays(-2).toString(QStringLiteral("yyyy-MM-dd")); }
  // Together with the start two days back this spans four calendar days: for a business day on the
  // 10th, the 8th to the 11th. Both ends follow `Clock::today()`, so the searches move with the
  // demo orders.
  static QString dayAfter() { return Clock::today().addDays(1).toString(QStringLiteral("yyyy-MM-dd")); }
};

// One chain of edits in which later steps use numbers handed out by earlier ones: a new area, a
// point in it, a search for the point, then the removal of both, and the same round for a free
// address. The steps cannot be reordered, and the assertions stop the chain before a missing entry
// is indexed.
TEST_F(JusoTotalsDemoTest, AddressTablesAnswerAndKeepTheirEdits) {
  TJusoRegionsInfoRequest lookup;
  lookup.body.sggNm = QStringLiteral("강남구");
  // Part of a name is enough for the demo lookup: this finds the full name checked below.
  lookup.body.emdNm = QStringLiteral("역삼");
  TJusoRegionsInfoResponse regions;
  proc_GetRestJusoRegionsInfoSearch(lookup, regions);
  ASSERT_EQ(regions.header.resultCode, "0000");
  ASSERT_EQ(regions.body.list.size(), 1);
  EXPECT_EQ(regions.body.list[0].emdNm, "역삼동");

  TJusoGroupsInfoResponse groups;
  proc_GetRestJusoGroupsInfo({}, groups);
  ASSERT_EQ(groups.body.groups.size(), 2);

  TJusoCompanyRegionsInfoRequest served;
  served.body.companyNo = 300;
  TJusoCompanyRegionsInfoResponse areas;
  proc_GetRestJusoCompanyRegionsInfo(served, areas);
  ASSERT_EQ(areas.body.regions.size(), 2);
  EXPECT_EQ(areas.body.regions[0].viewAddress, "서울특별시 강남구 역삼동");

  TJusoCompanyRegionsEditRequest edit;
  edit.body.companyNo = 300;
  // The areas just read go back with their numbers and the new one is added without a number. The
  // answer must keep the first area's number and give the third a fresh one.
  edit.body.regions = areas.body.regions;
  TJusoCompanyRegionDto added;
  added.siNm = QStringLiteral("서울특별시");
  added.sggNm = QStringLiteral("강남구");
  added.emdNm = QStringLiteral("대치동");
  edit.body.regions.append(added);
  TJusoCompanyRegionsEditResponse edited;
  proc_SaveRestJusoCompanyRegionsEdit(edit, edited);
  ASSERT_EQ(edited.body.regions.size(), 3);
  EXPECT_EQ(edited.body.regions[0].no, areas.body.regions[0].no);
  const qint32 newArea = edited.body.regions[2].no;
  EXPECT_GT(newArea, 2);

  TJusoCompaniesEditRequest points;
  // The point is tied to the new area by its number alone. The saved point comes back with the
  // area's `emdNm` and the name of group 2, neither of which was sent.
  points.body.regionNo = newArea;
  TJusoCompanyDto point;
  point.bunji = QStringLiteral("1000");
  point.street = QStringLiteral("삼성로");
  point.building = QStringLiteral("212");
  point.lng = 127.06;
  point.lat = 37.50;
  point.groupNo = 2;
  points.body.list = {point};
  TJusoCompaniesEditResponse saved;
  proc_SaveRestJusoCompaniesEdit(points, saved);
  ASSERT_EQ(saved.body.list.size(), 1);
  EXPECT_EQ(saved.body.list[0].emdNm, "대치동");
  EXPECT_EQ(saved.body.list[0].groupName, "대형마트");

  TJusoCompanySearchRequest search;
  // Two points are in group 2 by now, one of them the point just saved. Sorting by number
  // downwards puts the newest first, so the first entry must be the saved one.
  search.body.groupNo = 2;
  search.body.order = QStringLiteral("no");
  search.body.direction = QStringLiteral("DESC");
  TJusoCompanySearchResponse found;
  proc_GetRestJusoCompanySearch(search, found);
  ASSERT_EQ(found.body.list.size(), 2);
  EXPECT_EQ(found.body.list[0].no, saved.body.list[0].no);

  TJusoCompaniesRemoveRequest removePoints;
  // Takes the new point out again; the area it belongs to follows below.
  removePoints.body.nos = {saved.body.list[0].no};
  TJusoCompaniesRemoveResponse removedPoints;
  proc_SaveRestJusoCompaniesRemove(removePoints, removedPoints);
  ASSERT_EQ(removedPoints.body.list.size(), 1);

  TJusoCompanyRegionRemoveRequest removeArea;
  // Area number first, then the company. Without the company the routine would skip the request
  // and leave the response as it was.
  removeArea.body = {newArea, 300};
  TJusoCompanyRegionRemoveResponse removedArea;
  proc_SaveRestJusoCompanyRegionRemove(removeArea, removedArea);
  EXPECT_EQ(removedArea.header.resultCode, "0000");
  // The answer to a removal describes the removed area, and its view address is put together here
  // as well.
  EXPECT_EQ(removedArea.body.viewAddress, "서울특별시 강남구 대치동");

  // `no` stays unset, which makes this a new entry; the number it gets is read from the answer and
  // used for the removal at the end.
  TAddressLocationEditRequest freeEdit;
  freeEdit.body.companyNo = 300;
  freeEdit.body.address = QStringLiteral("서울특별시 강남구 삼성동");
  freeEdit.body.addressBunji = QStringLiteral("159");
  freeEdit.body.addressStreet = QStringLiteral("서울특별시 강남구 영동대로");
  freeEdit.body.addressBuilding = QStringLiteral("513");
  freeEdit.body.lng = 127.0590;
  freeEdit.body.lat = 37.5118;
  TAddressLocationEditResponse freeSaved;
  proc_SaveRestAddressLocationEdit(freeEdit, freeSaved);
  ASSERT_EQ(freeSaved.header.resultCode, "0000");
  EXPECT_GT(freeSaved.body.no, 2);

  TAddressLocationSearchRequest freeSearch;
  freeSearch.body.companyNo = 300;
  // Part of the stored address, without province and district, finds the entry.
  freeSearch.body.address = QStringLiteral("삼성동");
  TAddressLocationSearchResponse freeFound;
  proc_GetRestAddressLocation(freeSearch, freeFound);
  ASSERT_EQ(freeFound.body.list.size(), 1);
  EXPECT_EQ(freeFound.body.list[0].addressBuilding, "513");

  TAddressLocationRemoveRequest freeRemove;
  freeRemove.body.no = freeSaved.body.no;
  TAddressLocationRemoveResponse freeRemoved;
  proc_SaveRestAddressLocationRemove(freeRemove, freeRemoved);
  EXPECT_EQ(freeRemoved.header.resultCode, "0000");
  EXPECT_EQ(freeRemoved.body.address, "서울특별시 강남구 삼성동");
}

// Asks each statistics routine for the same period and compares the figures with the demo orders.
// The expected counts are tied to the demo data, so a change to its orders, or to how far back
// they lie, has to be followed here.
TEST_F(JusoTotalsDemoTest, TotalsAddUpTheDemoOrders) {
  TTotalStaffSearchDto riders;
  riders.searchFromDate = dayBefore();
  riders.searchToDate = dayAfter();
  // With `sumYn` set and one rider chosen, the whole period comes back as a single line, which is
  // why exactly one entry is expected.
  riders.sumYn = true;
  riders.staffNo = 22;
  TTotalStaffPacketDto staff;
  proc_GetRestTotalStaff(riders, staff);
  ASSERT_EQ(staff.header.resultCode, "0000");
  ASSERT_EQ(staff.body.list.size(), 1);
  const TTotalStaffDto& rider = staff.body.list[0];
  EXPECT_EQ(rider.staffName, "이라이더");
  EXPECT_EQ(rider.viewSumCompleteCount(), 3);  // the two delivered demo orders and the history's of 34 hours ago
  EXPECT_GT(rider.viewSumCompleteDeliveryFee(), 0);

  TTotalShopSearchDto shopSearch;
  shopSearch.searchFromDate = dayBefore();
  shopSearch.searchToDate = dayAfter();
  TTotalShopPacketDto shops;
  proc_GetRestTotalShop(shopSearch, shops);
  ASSERT_FALSE(shops.body.list.isEmpty());
  int orders = 0;
  // The orders may be spread over several shop lines, so they are added up. The check is a lower
  // bound: further demo orders would not break it.
  for (const TTotalShopDto& s : shops.body.list) orders += s.orderCount;
  EXPECT_GE(orders, 9);

  TTotalCompanyPartnerSearchDto companySearch;
  companySearch.searchFromDate = dayBefore();
  companySearch.searchToDate = dayAfter();
  companySearch.sumYn = true;
  // Narrowing to one partner leaves one line for the period.
  companySearch.partnerCodes = {QStringLiteral("BAEMIN")};
  TTotalCompanyPartnerPacketDto companies;
  proc_GetRestTotalCompanyPartner(companySearch, companies);
  ASSERT_EQ(companies.body.list.size(), 1);
  EXPECT_EQ(companies.body.list[0].viewSumCompleteCount(), 2);  // today's and the history's

  TTotalDepositSearchDto depositSearch;
  depositSearch.searchFromDate = dayBefore();
  depositSearch.searchToDate = dayAfter();
  depositSearch.sumYn = true;
  depositSearch.kindCodes = {QStringLiteral("DF")};
  TTotalDepositPacketDto deposits;
  proc_GetRestTotalDeposit(depositSearch, deposits);
  ASSERT_FALSE(deposits.body.list.isEmpty());
  EXPECT_EQ(deposits.body.list[0].kindCode, "DF");

  // The lines of this response sit in `list` directly, not under `body` as in the answers above.
  TTotalDepositLogListRequest logs;
  logs.body.searchFromDate = dayBefore();
  logs.body.searchToDate = dayAfter();
  logs.body.sumYn = true;
  logs.body.staffNo = 22;
  TTotalDepositLogListResponse lines;
  proc_GetRestTotalDepositLogList(logs, lines);
  ASSERT_EQ(lines.list.size(), 1);
  // The view fields hold readable text for the codes: the line runs from the company to the rider,
  // whose number comes as text.
  EXPECT_EQ(lines.list[0].viewFromKind, "업체");
  EXPECT_EQ(lines.list[0].viewToKind, "직원");
  EXPECT_EQ(lines.list[0].viewToNo, "22");
  EXPECT_EQ(lines.list[0].viewKindCode, "기사 배송비");
  // The same three completed deliveries that the rider's own total shows above.
  EXPECT_EQ(lines.list[0].count, 3);
}

// The report and the sending take the same four values. The third, 100, comes back as the number
// of the quarter's entry.
TEST_F(JusoTotalsDemoTest, InsuranceReportOfTheQuarter) {
  TInsuranceListResponse report;
  proc_GetRestInsuranceList({{}, {2026, 11, 100, false}}, report);
  ASSERT_EQ(report.header.resultCode, "0000");
  EXPECT_EQ(report.body.quarter.no, 100);
  EXPECT_EQ(report.body.quarter.employmentInsuranceNo, "DEMO-EI-100");
  ASSERT_EQ(report.body.directList.size(), 1);
  EXPECT_EQ(report.body.directList[0].name, "김배달");
  // The cell number stays bare digits; the reader adds no separators.
  EXPECT_EQ(report.body.directList[0].cellNo, "01022220021");  // as it comes
  ASSERT_EQ(report.body.branchList.size(), 1);

  // Nothing but the result code is checked for the sending.
  TInsuranceSendResponse sent;
  proc_GetRestInsuranceSend({{}, {2026, 11, 100, false}}, sent);
  EXPECT_EQ(sent.header.resultCode, "0000");
}

}  // namespace
