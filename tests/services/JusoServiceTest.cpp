// The road-address service against the stand-in: every routine's body or
// local answer, the silent skips that leave the response as passed, and the
// readers (the served area's view address).
#include <gtest/gtest.h>

#include <functional>

#include "ServiceTestSupport.h"
#include "services/JusoService.h"

using namespace JusoService;
using ServiceTest::StandInFixture;
using standin::Answer;
using standin::Body;

namespace {

class JusoServiceTest : public StandInFixture {
 protected:
  // The base set-up runs first, then the eleven request codes get a standing answer with an empty
  // object as body. A test that looks just at requests therefore needs no script of its own, and
  // one that needs real content scripts it on top, since a scripted answer is served ahead of the
  // standing one. A routine with a new code needs its code in this list too.
  void SetUp() override {
    StandInFixture::SetUp();
    for (const char* code : {"JUSO_REGIONS_INFO_REQUEST", "JUSO_GROUPS_INFO_REQUEST",
                             "JUSO_COMPANY_REGIONS_INFO_REQUEST", "JUSO_COMPANY_REGIONS_EDIT_REQUEST",
                             "JUSO_COMPANY_REGION_REMOVE_REQUEST", "JUSO_COMPANY_SEARCH_REQUEST",
                             "JUSO_COMPANIES_EDIT_REQUEST", "JUSO_COMPANIES_REMOVE_REQUEST",
                             "ADDRESS_LOCATION_SEARCH_REQUEST", "ADDRESS_LOCATION_EDIT_REQUEST",
                             "ADDRESS_LOCATION_REMOVE_REQUEST"})
      server_.answerAlways(code, Answer::ok(Body::object("{}")));
  }
};

// Builds an area from its four name parts. The literals are UTF-8, so they go through `fromUtf8`;
// an empty string stands for a missing part, and the remaining fields keep their defaults.
TJusoCompanyRegionDto area(const char* si, const char* sgg, const char* emd, const char* li) {
  TJusoCompanyRegionDto r;
  r.siNm = QString::fromUtf8(si);
  r.sggNm = QString::fromUtf8(sgg);
  r.emdNm = QString::fromUtf8(emd);
  r.liNm = QString::fromUtf8(li);
  return r;
}

// A point with everything the edit routine insists on. `no` and `addressDetail` are left unset on
// purpose: the edit goes out without them, and the skip test blanks the other fields one at a time
// to show that the edit then stays home.
TAddressLocationDto freePoint() {
  TAddressLocationDto p;
  p.companyNo = 300;
  p.address = QStringLiteral("서울특별시 강남구 역삼동");
  p.addressBunji = QStringLiteral("824-1");
  p.addressStreet = QStringLiteral("서울특별시 강남구 역삼로");
  p.addressBuilding = QStringLiteral("120");
  p.lng = 127.0338;
  p.lat = 37.4961;
  return p;
}

// Runs each case's routine and compares the recorded body as exact text, so the order of the
// members and the presence of empty ones count as much as the values. The responses are thrown
// away here; reading them is tested further down.
TEST_F(JusoServiceTest, EveryRoutineSendsItsBodyInOrder) {
  struct Case {
    const char* code;
    // Each lambda builds its own request and response, so no case can leak a value into the next.
    std::function<void()> send;
    const char* body;
  };
  const std::vector<Case> cases{
      {"JUSO_REGIONS_INFO_REQUEST",
       [] {
         // The unset name parts are left out of the body instead of going as empty strings, and
         // `emdNm` alone is enough for the lookup to be sent.
         TJusoRegionsInfoRequest q;
         q.body.emdNm = QStringLiteral("역삼동");
         TJusoRegionsInfoResponse r;
         proc_GetRestJusoRegionsInfoSearch(q, r);
       },
       R"({"emdNm":"역삼동"})"},
      {"JUSO_REGIONS_INFO_REQUEST",
       [] {
         TJusoRegionsInfoRequest q;
         q.body.siNm = QStringLiteral("서울특별시");
         q.body.sggNm = QStringLiteral("강남구");
         TJusoRegionsInfoResponse r;
         proc_GetRestJusoRegionsInfoSearch(q, r);
       },
       R"({"siNm":"서울특별시","sggNm":"강남구"})"},
      {"JUSO_GROUPS_INFO_REQUEST",
       [] {
         // This request has no members to fill in, yet a body still goes out as an empty object.
         TJusoGroupsInfoResponse r;
         proc_GetRestJusoGroupsInfo({}, r);
       },
       "{}"},
      {"JUSO_COMPANY_REGIONS_INFO_REQUEST",
       [] {
         TJusoCompanyRegionsInfoRequest q;
         q.body.companyNo = 300;
         TJusoCompanyRegionsInfoResponse r;
         proc_GetRestJusoCompanyRegionsInfo(q, r);
       },
       R"({"companyNo":300})"},
      {"JUSO_COMPANY_REGIONS_EDIT_REQUEST",
       [] {
         TJusoCompanyRegionsEditRequest q;
         q.body.companyNo = 300;
         // Four areas go in and two come out. The second has no `emdNm` and the third no `siNm`,
         // so both are dropped. The last lacks just `sggNm` and stays, with the gap sent as an
         // empty string, as is the empty `liNm` of the first.
         q.body.regions = {area("서울특별시", "강남구", "역삼동", ""), area("서울특별시", "강남구", "", ""),
                           area("", "강남구", "도곡동", ""), area("경기도", "", "고천동", "고천리")};
         TJusoCompanyRegionsEditResponse r;
         proc_SaveRestJusoCompanyRegionsEdit(q, r);
       },
       R"({"companyNo":300,"regions":[{"siNm":"서울특별시","sggNm":"강남구","emdNm":"역삼동","liNm":""},)"
       R"({"siNm":"경기도","sggNm":"","emdNm":"고천동","liNm":"고천리"}]})"},
      {"JUSO_COMPANY_REGIONS_EDIT_REQUEST",
       [] {
         TJusoCompanyRegionsEditRequest q;
         q.body.companyNo = 300;
         // The one area has no `emdNm` and is dropped, but the request still goes out with an
         // empty list: areas lost to the filter do not stop the sending, whereas a missing company
         // does.
         q.body.regions = {area("서울특별시", "강남구", "", "")};
         TJusoCompanyRegionsEditResponse r;
         proc_SaveRestJusoCompanyRegionsEdit(q, r);
       },
       R"({"companyNo":300,"regions":[]})"},
      {"JUSO_COMPANY_REGION_REMOVE_REQUEST",
       [] {
         TJusoCompanyRegionRemoveRequest q;
         // `no` stays 0 and is sent as 0. The company number is what decides whether this routine
         // sends; the skip test has the reverse, a number without a company.
         q.body.companyNo = 300;
         TJusoCompanyRegionRemoveResponse r;
         proc_SaveRestJusoCompanyRegionRemove(q, r);
       },
       R"({"no":0,"companyNo":300})"},
      {"JUSO_COMPANY_SEARCH_REQUEST",
       [] {
         TJusoCompanySearchRequest q;
         // The page goes out as given, even when negative, and a size left alone arrives as 9999.
         // The company number is set but does not appear in the body, and the unset sort, area and
         // group members are left out.
         q.body.page = -1;
         q.body.companyNo = 300;
         TJusoCompanySearchResponse r;
         proc_GetRestJusoCompanySearch(q, r);
       },
       R"({"page":-1,"size":9999})"},
      {"JUSO_COMPANY_SEARCH_REQUEST",
       [] {
         TJusoCompanySearchRequest q;
         // Filled by position, so the order of the struct's fields matters here. 2 and 50 become
         // page and size, 7 and 3 become `regionNo` and `groupNo`, and the 300 between them is not
         // sent. The body has its own order, with the sort members ahead of the two numbers.
         q.body = {2, 50, 300, 7, 3, QStringLiteral("bunji"), QStringLiteral("ASC")};
         TJusoCompanySearchResponse r;
         proc_GetRestJusoCompanySearch(q, r);
       },
       R"({"page":2,"size":50,"order":"bunji","direction":"ASC","regionNo":7,"groupNo":3})"},
      {"JUSO_COMPANIES_EDIT_REQUEST",
       [] {
         TJusoCompaniesEditRequest q;
         q.body.regionNo = 7;
         // The first point is complete but for its detail, which is sent as an empty string. The
         // second has a number and a detail but no `bunji`, street, building or position, so it is
         // left out and the list holds number 41 alone.
         TJusoCompanyDto kept;
         kept.no = 41;
         kept.bunji = QStringLiteral("824-1");
         kept.street = QStringLiteral("역삼로");
         kept.building = QStringLiteral("120");
         kept.lng = 127.0338;
         kept.lat = 37.4961;
         kept.groupNo = 2;
         TJusoCompanyDto noLot;
         noLot.no = 42;
         noLot.detail = QStringLiteral("2층");
         q.body.list = {kept, noLot};
         TJusoCompaniesEditResponse r;
         proc_SaveRestJusoCompaniesEdit(q, r);
       },
       R"({"regionNo":7,"list":[{"no":41,"bunji":"824-1","detail":"","street":"역삼로","building":"120",)"
       R"("lng":127.0338,"lat":37.4961,"groupNo":2}]})"},
      {"JUSO_COMPANIES_REMOVE_REQUEST",
       [] {
         TJusoCompaniesRemoveRequest q;
         q.body.nos = {41, 42};
         TJusoCompaniesRemoveResponse r;
         proc_SaveRestJusoCompaniesRemove(q, r);
       },
       R"({"nos":[41,42]})"},
      {"ADDRESS_LOCATION_SEARCH_REQUEST",
       [] {
         TAddressLocationSearchRequest q;
         // The company number is left at 0 and still sent, so the address text by itself is enough
         // for this search.
         q.body.address = QStringLiteral("역삼");
         TAddressLocationSearchResponse r;
         proc_GetRestAddressLocation(q, r);
       },
       R"({"companyNo":0,"address":"역삼"})"},
      {"ADDRESS_LOCATION_EDIT_REQUEST",
       [] {
         TAddressLocationEditRequest q;
         // With `no` at 0 the member is missing from the body altogether, while the empty detail
         // is sent. The next case sets `no` to 9, and the member then appears right after
         // `companyNo`.
         q.body = freePoint();
         TAddressLocationEditResponse r;
         proc_SaveRestAddressLocationEdit(q, r);
       },
       R"({"companyNo":300,"address":"서울특별시 강남구 역삼동","addressBunji":"824-1","addressDetail":"",)"
       R"("addressStreet":"서울특별시 강남구 역삼로","addressBuilding":"120","lng":127.0338,"lat":37.4961})"},
      {"ADDRESS_LOCATION_EDIT_REQUEST",
       [] {
         TAddressLocationEditRequest q;
         q.body = freePoint();
         q.body.no = 9;
         q.body.addressDetail = QStringLiteral("1층");
         TAddressLocationEditResponse r;
         proc_SaveRestAddressLocationEdit(q, r);
       },
       R"({"companyNo":300,"no":9,"address":"서울특별시 강남구 역삼동","addressBunji":"824-1","addressDetail":"1층",)"
       R"("addressStreet":"서울특별시 강남구 역삼로","addressBuilding":"120","lng":127.0338,"lat":37.4961})"},
      {"ADDRESS_LOCATION_REMOVE_REQUEST",
       [] {
         TAddressLocationRemoveRequest q;
         q.body.no = 9;
         TAddressLocationRemoveResponse r;
         proc_SaveRestAddressLocationRemove(q, r);
       },
       R"({"no":9})"},
  };
  // Counts the requests seen so far per code, since several codes have more than one case. A code
  // not yet in the map starts at 0, so the two region lookups are compared with bodies 0 and 1 of
  // their code. Cases that share a code must therefore stay in the order they are sent.
  std::map<std::string, std::size_t> sent;
  for (const Case& c : cases) {
    // Names the failing case by its expected body, because cases that share a code could not be
    // told apart by the code.
    SCOPED_TRACE(c.body);
    c.send();
    EXPECT_EQ(sentBody(c.code, sent[c.code]++), c.body);
  }
  // One request per case: catches a routine that sends something extra under another code, which
  // the comparison per code would miss.
  EXPECT_EQ(server_.receivedAll().size(), cases.size());
}

// Four routines refuse a request that lacks a required value. They fill in the response header
// themselves, with their own response code, result 9999 and a message, and send nothing.
TEST_F(JusoServiceTest, MissingInformationIsAnsweredLocally) {
  // The province alone is too little for the lookup; the cases above show it going out once
  // `sggNm` joins it, or with `emdNm` alone.
  TJusoRegionsInfoRequest onlyProvince;
  onlyProvince.body.siNm = QStringLiteral("서울특별시");
  TJusoRegionsInfoResponse regions;
  proc_GetRestJusoRegionsInfoSearch(onlyProvince, regions);

  TJusoCompanyRegionsInfoResponse served;
  proc_GetRestJusoCompanyRegionsInfo({}, served);
  TJusoCompanyRegionsEditRequest edit;
  // The area is one the edit would keep, which leaves the missing company number as the reason for
  // the refusal.
  edit.body.regions = {area("서울특별시", "강남구", "역삼동", "")};
  TJusoCompanyRegionsEditResponse edited;
  proc_SaveRestJusoCompanyRegionsEdit(edit, edited);
  TJusoCompaniesEditRequest points;
  points.body.list = {TJusoCompanyDto{}};
  // The list has an entry with a `bunji`, so it is not empty; `regionNo` and the rest of the point
  // stay unset.
  points.body.list[0].bunji = QStringLiteral("1");
  TJusoCompaniesEditResponse pointsEdited;
  proc_SaveRestJusoCompaniesEdit(points, pointsEdited);

  struct Case {
    // A reference to the header of a response declared above, so those responses must outlive the
    // loop.
    const THeader& header;
    const char* code;
    const char* message;
  };
  for (const Case& c : {Case{regions.header, "JUSO_REGIONS_INFO_RESPONSE", "필수 정보가 없습니다."},
                        Case{served.header, "JUSO_COMPANY_REGIONS_INFO_RESPONSE", "업체 정보가 없습니다."},
                        Case{edited.header, "JUSO_COMPANY_REGIONS_EDIT_RESPONSE", "업체 정보가 없습니다."},
                        Case{pointsEdited.header, "JUSO_COMPANIES_EDIT_RESPONSE", "주소 정보가 없습니다."}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(c.header.serviceCode, c.code);
    EXPECT_EQ(c.header.resultCode, "9999");
    EXPECT_EQ(c.header.resultMessage, QString::fromUtf8(c.message));
  }
  // Checked once at the end, which covers all four calls.
  EXPECT_TRUE(server_.receivedAll().empty());
}

// The other way of not sending: these routines return without touching the response, so a caller
// sees whatever it passed in and gets no 9999 to go by. Each call starts from a header with
// recognisable values, so that a write to the compared fields would show.
TEST_F(JusoServiceTest, SkippedRoutinesLeaveTheResponseAsPassed) {
  THeader passed;
  passed.serviceCode = QStringLiteral("caller's");
  passed.resultCode = QStringLiteral("1234");
  passed.resultMessage = QStringLiteral("as it was");
  // Compares the three fields set above. A change to another header field, such as the token,
  // would go unnoticed here.
  auto same = [&](const THeader& h) {
    return h.serviceCode == passed.serviceCode && h.resultCode == passed.resultCode &&
           h.resultMessage == passed.resultMessage;
  };

  // The area number is given but the company is not, and that is enough to skip the removal.
  TJusoCompanyRegionRemoveRequest removeArea;
  removeArea.body.no = 5;
  TJusoCompanyRegionRemoveResponse areaRemoved{passed, {}};
  areaRemoved.body.emdNm = QStringLiteral("kept");
  proc_SaveRestJusoCompanyRegionRemove(removeArea, areaRemoved);
  EXPECT_TRUE(same(areaRemoved.header));
  EXPECT_EQ(areaRemoved.body.emdNm, "kept");

  TJusoCompaniesRemoveResponse pointsRemoved{passed, {}};
  proc_SaveRestJusoCompaniesRemove({}, pointsRemoved);
  EXPECT_TRUE(same(pointsRemoved.header));

  TAddressLocationSearchRequest noAddress;
  // A company without an address text: the reverse of the search case above, which is sent with
  // company 0.
  noAddress.body.companyNo = 300;
  TAddressLocationSearchResponse found{passed, {}};
  proc_GetRestAddressLocation(noAddress, found);
  EXPECT_TRUE(same(found.header));

  // Seven gaps, each blanking one field of an otherwise complete point. Clearing them singly
  // proves that every one of the seven is required by itself; clearing several at once would hide
  // a check that had gone missing.
  struct Gap {
    const char* what;
    std::function<void(TAddressLocationDto&)> clear;
  };
  for (const Gap& g : {Gap{"lat 0", [](TAddressLocationDto& p) { p.lat = 0; }},
                       Gap{"lng 0", [](TAddressLocationDto& p) { p.lng = 0; }},
                       Gap{"company 0", [](TAddressLocationDto& p) { p.companyNo = 0; }},
                       Gap{"no address", [](TAddressLocationDto& p) { p.address.clear(); }},
                       Gap{"no bunji", [](TAddressLocationDto& p) { p.addressBunji.clear(); }},
                       Gap{"no street", [](TAddressLocationDto& p) { p.addressStreet.clear(); }},
                       Gap{"no building", [](TAddressLocationDto& p) { p.addressBuilding.clear(); }}}) {
    SCOPED_TRACE(g.what);
    // A fresh point each round, so the gaps do not pile up. The marked address in the response
    // shows that the body is left alone as well as the header.
    TAddressLocationEditRequest q;
    q.body = freePoint();
    g.clear(q.body);
    TAddressLocationEditResponse r{passed, {}};
    r.body.address = QStringLiteral("kept");
    proc_SaveRestAddressLocationEdit(q, r);
    EXPECT_TRUE(same(r.header));
    EXPECT_EQ(r.body.address, "kept");
  }

  TAddressLocationRemoveResponse freeRemoved{passed, {}};
  proc_SaveRestAddressLocationRemove({}, freeRemoved);
  EXPECT_TRUE(same(freeRemoved.header));
  EXPECT_TRUE(server_.receivedAll().empty());
}

// Scripts one filled answer for each of the five reading routines, calls them in turn and checks
// the fields. Some answers carry members the readers pass over and others lack members, so both
// cases are covered.
TEST_F(JusoServiceTest, RepliesAreReadByTheirReaders) {
  server_.script("JUSO_REGIONS_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"list":[{"siNm":"서울특별시","sggNm":"강남구","emdNm":"역삼동","liNm":""}]})")));
  // The second group has just a number; its missing name must read as an empty string and not fail
  // the answer.
  server_.script("JUSO_GROUPS_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"groups":[{"no":1,"name":"아파트","kakaoCode":"AP1"},{"no":2}]})")));
  server_.script("JUSO_COMPANY_REGIONS_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"regions":[{"no":7,"siNm":"서울특별시","sggNm":"강남구","emdNm":"역삼동","liNm":""},)"
                                         R"({"no":8,"siNm":"경기도","sggNm":"","emdNm":"고천동","liNm":"고천리"}]})")));
  server_.script("JUSO_COMPANY_SEARCH_REQUEST",
                 Answer::ok(Body::object(R"({"total":1,"pages":1,"list":[{"no":41,"siNm":"서울특별시","sggNm":"강남구",)"
                                         R"("emdNm":"역삼동","liNm":"","bunji":"824-1","detail":"1층","street":"역삼로",)"
                                         R"("building":"120","lng":127.0338,"lat":37.4961,"groupNo":2,"groupName":"상가",)"
                                         R"("viewAddress":"not read"}]})")));
  server_.script("ADDRESS_LOCATION_SEARCH_REQUEST",
                 Answer::ok(Body::object(R"({"total":5,"pages":2,"list":[{"companyNo":300,"no":9,"address":"서울특별시 강남구 역삼동",)"
                                         R"("addressBunji":"824-1","addressDetail":"1층","addressStreet":"역삼로",)"
                                         R"("addressBuilding":"120","lng":127.0338,"lat":37.4961}]})")));

  TJusoRegionsInfoRequest q;
  q.body.emdNm = QStringLiteral("역삼동");
  TJusoRegionsInfoResponse regions;
  proc_GetRestJusoRegionsInfoSearch(q, regions);
  // Asserted, not just expected, because the next line indexes the list and must not run on an
  // empty one. The other size checks in this test do the same.
  ASSERT_EQ(regions.body.list.size(), 1);
  EXPECT_EQ(regions.body.list[0].sggNm, "강남구");

  TJusoGroupsInfoResponse groups;
  proc_GetRestJusoGroupsInfo({}, groups);
  ASSERT_EQ(groups.body.groups.size(), 2);
  EXPECT_EQ(groups.body.groups[0].kakaoCode, "AP1");
  EXPECT_EQ(groups.body.groups[1].no, 2);
  EXPECT_EQ(groups.body.groups[1].name, "");

  TJusoCompanyRegionsInfoRequest servedQ;
  servedQ.body.companyNo = 300;
  TJusoCompanyRegionsInfoResponse served;
  proc_GetRestJusoCompanyRegionsInfo(servedQ, served);
  // The view address is put together by the reader from the name parts, joined by single blanks.
  // The first area has an empty `liNm` and the second an empty `sggNm`, so an empty part must add
  // no blank at the end or in the middle.
  ASSERT_EQ(served.body.regions.size(), 2);
  EXPECT_EQ(served.body.regions[0].viewAddress, "서울특별시 강남구 역삼동");  // no trailing blank
  EXPECT_EQ(served.body.regions[1].viewAddress, "경기도 고천동 고천리");

  TJusoCompanySearchResponse points;
  // An empty request is sent here, with no required value to hold it back.
  proc_GetRestJusoCompanySearch({}, points);
  EXPECT_EQ(points.body.total, 1);
  ASSERT_EQ(points.body.list.size(), 1);
  const TJusoCompanyDto& p = points.body.list[0];
  EXPECT_EQ(p.no, 41);
  EXPECT_EQ(p.bunji, "824-1");
  EXPECT_EQ(p.building, "120");
  EXPECT_DOUBLE_EQ(p.lat, 37.4961);
  EXPECT_EQ(p.groupNo, 2);
  EXPECT_EQ(p.groupName, "상가");
  // The answer does carry a `viewAddress`, but this reader leaves the field empty, unlike the one
  // for served areas above.
  EXPECT_EQ(p.viewAddress, "");

  TAddressLocationSearchRequest freeQ;
  freeQ.body.companyNo = 300;
  freeQ.body.address = QStringLiteral("역삼");
  TAddressLocationSearchResponse free;
  proc_GetRestAddressLocation(freeQ, free);
  EXPECT_EQ(free.body.total, 0);  // total and pages are not read
  EXPECT_EQ(free.body.pages, 0);
  ASSERT_EQ(free.body.list.size(), 1);
  EXPECT_EQ(free.body.list[0].companyNo, 0);  // not read
  EXPECT_EQ(free.body.list[0].no, 9);
  EXPECT_EQ(free.body.list[0].addressDetail, "1층");
  EXPECT_DOUBLE_EQ(free.body.list[0].lng, 127.0338);
  // None of the missing or extra members above may count as an error.
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

// Two answers have a member of the wrong type: an object where the areas' list belongs, and a
// string where the lookup's list belongs. The first routine puts its name in the error log; the
// second shows its failure in the result code alone.
TEST_F(JusoServiceTest, FailuresOfTheServedAreasAreReportedAndTheLookupsSwallowTheirs) {
  server_.script("JUSO_COMPANY_REGIONS_INFO_REQUEST", Answer::ok(Body::object(R"({"regions":{"no":1}})")));
  server_.script("JUSO_REGIONS_INFO_REQUEST", Answer::ok(Body::object(R"({"list":"not a list"})")));
  TJusoCompanyRegionsInfoRequest servedQ;
  servedQ.body.companyNo = 300;
  TJusoCompanyRegionsInfoResponse served;
  proc_GetRestJusoCompanyRegionsInfo(servedQ, served);
  EXPECT_TRUE(ServiceTest::errorLog().contains("proc_GetRestJusoCompanyRegionsInfo"));

  TJusoRegionsInfoRequest q;
  q.body.sggNm = QStringLiteral("강남구");
  TJusoRegionsInfoResponse regions;
  proc_GetRestJusoRegionsInfoSearch(q, regions);
  EXPECT_EQ(regions.header.resultCode, "9999");  // a list that is no list fails the answer
  EXPECT_TRUE(regions.body.list.isEmpty());
  // Both logs are checked, so that the failure has not simply moved from errors to notes.
  EXPECT_FALSE(ServiceTest::errorLog().contains("proc_GetRestJusoRegionsInfoSearch"));
  EXPECT_FALSE(ServiceTest::noteLog().contains("proc_GetRestJusoRegionsInfoSearch"));
}

}  // namespace
