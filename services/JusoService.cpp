/*
 * Queries and edits address regions, a company's address points and its address locations on the
 * server, and reads the answers into DTOs. Where a routine needs certain fields it tests them
 * first, then posts under its own service code and passes the answer to one of the readers at the
 * end. A failed test ends in one of two ways: some routines write a refusal into the response
 * header, others return with the response untouched, so callers must allow for a header that was
 * never filled. Each request and reader also chooses, through reported or swallowed, how its
 * errors are treated.
 */
#include "services/JusoService.h"

#include "net/WebApi.h"
#include "services/ServiceFrame.h"
#include "services/ServiceFrameSaved.h"

using ApiUtils::JsonObject;
using namespace ServiceFrame;

namespace JusoService {

namespace {

constexpr const char* jusoUnit = "JusoService";

// Counterpart of swallowed; the choice is made per routine, so a new request or reader has to pick
// one of the two. The name is passed on as a bare pointer, which is why the callers give string
// literals.
TRoutine reported(const char* routine) { return {jusoUnit, routine, TErrorPolicy::ErrorRoutine}; }
// Routines whose failures go to the debug note, which writes nothing.
TRoutine swallowed(const char* routine) { return {jusoUnit, routine, TErrorPolicy::Silent}; }

// Shared by the reading and the editing of company regions, which both refuse a companyNo of 0.
const QString companyMissing = QStringLiteral("업체 정보가 없습니다.");

}  // namespace

void proc_GetRestJusoRegionsInfoSearch(TJusoRegionsInfoRequest request, TJusoRegionsInfoResponse& response) {
  const auto& q = request.body;
  // Either sggNm or emdNm is enough. siNm does not count: a request with siNm alone is refused,
  // one with emdNm alone goes out.
  if (q.sggNm.isEmpty() && q.emdNm.isEmpty())
    return proc_Refuse(response.header, QStringLiteral("JUSO_REGIONS_INFO_RESPONSE"), QString::fromUtf8(missingInfo));
  proc_Post(swallowed("proc_GetRestJusoRegionsInfoSearch"), QStringLiteral("JUSO_REGIONS_INFO_REQUEST"),
            [&](TBody& body) { body.text("siNm", q.siNm).text("sggNm", q.sggNm).text("emdNm", q.emdNm); },
            response.header,
            [&](const JsonObject& body) { proc_ReadArray(body, "list", response.body.list, proc_GetJusoRegionsInfo); });
}

// The request carries nothing to send, hence the unnamed parameter and the empty body lambda; the
// answer's groups are read one by one through proc_GetJusoGroup.
void proc_GetRestJusoGroupsInfo(TJusoGroupsInfoRequest, TJusoGroupsInfoResponse& response) {
  proc_Post(swallowed("proc_GetRestJusoGroupsInfo"), QStringLiteral("JUSO_GROUPS_INFO_REQUEST"), [](TBody&) {},
            response.header,
            [&](const JsonObject& body) { proc_ReadArray(body, "groups", response.body.groups, proc_GetJusoGroup); });
}

void proc_GetRestJusoCompanyRegionsInfo(TJusoCompanyRegionsInfoRequest request,
                                        TJusoCompanyRegionsInfoResponse& response) {
  // Only 0 counts as no company. The refusal is written under the response's service code, so the
  // caller can handle it like an answer from the server.
  if (request.body.companyNo == 0)
    return proc_Refuse(response.header, QStringLiteral("JUSO_COMPANY_REGIONS_INFO_RESPONSE"), companyMissing);
  proc_Post(reported("proc_GetRestJusoCompanyRegionsInfo"), QStringLiteral("JUSO_COMPANY_REGIONS_INFO_REQUEST"),
            [&](TBody& body) { body.integer("companyNo", request.body.companyNo, TSend::Always); }, response.header,
            [&](const JsonObject& body) {
              proc_ReadArray(body, "regions", response.body.regions, proc_GetJusoCompanyRegion);
            });
}

void proc_SaveRestJusoCompanyRegionsEdit(TJusoCompanyRegionsEditRequest request,
                                         TJusoCompanyRegionsEditResponse& response) {
  if (request.body.companyNo == 0)
    return proc_Refuse(response.header, QStringLiteral("JUSO_COMPANY_REGIONS_EDIT_RESPONSE"), companyMissing);
  proc_Post(reported("proc_SaveRestJusoCompanyRegionsEdit"), QStringLiteral("JUSO_COMPANY_REGIONS_EDIT_REQUEST"),
            [&](TBody& body) {
              // Has to come before the fields it is meant for. With it companyNo needs no flag of
              // its own, unlike in the routines that name TSend::Always on the field.
              body.setDefaultSend(TSend::Always);
              body.integer("companyNo", request.body.companyNo)
                  .objects("regions", request.body.regions, [](TBody& area, const TJusoCompanyRegionDto& r) {
                    // Returning false leaves the region out without failing the request. siNm and
                    // emdNm are required, while sggNm and liNm may be empty. With three regions of
                    // which one lacks emdNm, two are sent.
                    if (r.siNm.isEmpty() || r.emdNm.isEmpty()) return false;
                    area.text("siNm", r.siNm).text("sggNm", r.sggNm).text("emdNm", r.emdNm).text("liNm", r.liNm);
                    return true;
                  });
            },
            response.header,
            [&](const JsonObject& body) {
              // The list in the response is filled from the answer, not copied from the request,
              // so it need not match the regions passed in.
              proc_ReadArray(body, "regions", response.body.regions, proc_GetJusoCompanyRegion);
            });
}

void proc_SaveRestJusoCompanyRegionRemove(TJusoCompanyRegionRemoveRequest request,
                                          TJusoCompanyRegionRemoveResponse& response) {
  // Unlike the edit, this returns without a refusal: the response keeps whatever the caller put
  // there. The region's own number is not tested and is sent as given.
  if (request.body.companyNo == 0) return;
  proc_Post(reported("proc_SaveRestJusoCompanyRegionRemove"), QStringLiteral("JUSO_COMPANY_REGION_REMOVE_REQUEST"),
            [&](TBody& body) {
              body.integer("no", request.body.no, TSend::Always)
                  .integer("companyNo", request.body.companyNo, TSend::Always);
            },
            response.header, [&](const JsonObject& body) { proc_GetJusoCompanyRegion(body, response.body); });
}

// No field is required. A size of 0 is replaced by 9999, while the page number goes out as given.
// The frame reads the list into response.body, one proc_GetJusoCompany per element.
void proc_GetRestJusoCompanySearch(TJusoCompanySearchRequest request, TJusoCompanySearchResponse& response) {
  const auto& q = request.body;
  proc_PostList(reported("proc_GetRestJusoCompanySearch"), QStringLiteral("JUSO_COMPANY_SEARCH_REQUEST"),
                [&](TBody& body) {
                  body.page(q.page, TPage::AsGiven)
                      .size(q.size, TSize::zeroAs(9999))
                      .text("order", q.order)
                      .text("direction", q.direction)
                      .integer("regionNo", q.regionNo)
                      .integer("groupNo", q.groupNo);
                },
                response.header, response.body, proc_GetJusoCompany);
}

void proc_SaveRestJusoCompaniesEdit(TJusoCompaniesEditRequest request, TJusoCompaniesEditResponse& response) {
  // The points are sent under one region, so regionNo must be known. An empty list is not refused
  // here.
  if (request.body.regionNo == 0)
    return proc_Refuse(response.header, QStringLiteral("JUSO_COMPANIES_EDIT_RESPONSE"),
                       QStringLiteral("주소 정보가 없습니다."));
  proc_Post(reported("proc_SaveRestJusoCompaniesEdit"), QStringLiteral("JUSO_COMPANIES_EDIT_REQUEST"),
            [&](TBody& body) {
              body.setDefaultSend(TSend::Always);
              body.integer("regionNo", request.body.regionNo)
                  .objects("list", request.body.list, [](TBody& point, const TJusoCompanyDto& p) {
                    // A point without bunji is dropped and the rest still go out. Sending three
                    // points with the second lacking bunji leaves two, so positions in the
                    // answer's list cannot be matched to positions in the request's.
                    if (p.bunji.isEmpty()) return false;
                    point.integer("no", p.no)
                        .text("bunji", p.bunji)
                        .text("detail", p.detail)
                        .text("street", p.street)
                        .text("building", p.building)
                        .amount("lng", p.lng)
                        .amount("lat", p.lat)
                        .integer("groupNo", p.groupNo);
                    return true;
                  });
            },
            response.header,
            [&](const JsonObject& body) { proc_ReadArray(body, "list", response.body.list, proc_GetJusoCompany); });
}

void proc_SaveRestJusoCompaniesRemove(TJusoCompaniesRemoveRequest request, TJusoCompaniesRemoveResponse& response) {
  // With no numbers there is nothing to remove: no request is made and the response stays
  // untouched, without a refusal.
  if (request.body.nos.isEmpty()) return;
  proc_Post(reported("proc_SaveRestJusoCompaniesRemove"), QStringLiteral("JUSO_COMPANIES_REMOVE_REQUEST"),
            [&](TBody& body) { body.integers("nos", request.body.nos, TSend::Always); }, response.header,
            [&](const JsonObject& body) { proc_ReadArray(body, "list", response.body.list, proc_GetJusoCompany); });
}

void proc_GetRestAddressLocation(TAddressLocationSearchRequest request, TAddressLocationSearchResponse& response) {
  if (request.body.address.isEmpty()) return;
  // One tag serves both the building of the body and the post, so a failure in either is treated
  // alike.
  const TRoutine routine = swallowed("proc_GetRestAddressLocation");
  ApiUtils::JsonObject body;
  // The body is built by ApiUtils before proc_Post takes over, so it needs a guard of its own. If
  // building fails the routine stops here, nothing is sent and the response is left as it was.
  if (!func_Guard(routine, [&] {
        body = ApiUtils::func_AddressLocationSearchBody(request.body.companyNo, request.body.address);
      }))
    return;
  // This form of the call takes a finished body instead of a lambda that fills one; the body is
  // moved in and must not be used afterwards.
  proc_Post(routine, QStringLiteral("ADDRESS_LOCATION_SEARCH_REQUEST"), std::move(body), response.header,
            [&](const JsonObject& reply) {
              proc_ReadArray(reply, "list", response.body.list, proc_GetJusoAddressLocation);
            });
}

void proc_SaveRestAddressLocationEdit(TAddressLocationEditRequest request, TAddressLocationEditResponse& response) {
  const TAddressLocationDto& p = request.body;
  // Everything but addressDetail and no must be filled. A coordinate of exactly 0 counts as not
  // set, so lng 127.0 with lat 0 sends nothing. The return is silent and also skips the check of
  // the saved number at the end, which relies on the answer having been read into response.body.
  if (p.companyNo == 0 || p.address.isEmpty() || p.addressBunji.isEmpty() || p.addressStreet.isEmpty() ||
      p.addressBuilding.isEmpty() || p.lng == 0 || p.lat == 0)
    return;
  proc_Post(swallowed("proc_SaveRestAddressLocationEdit"), QStringLiteral("ADDRESS_LOCATION_EDIT_REQUEST"),
            [&](TBody& body) {
              body.setDefaultSend(TSend::Always);
              // The number overrides the default set above: for a new point it is 0 and is left
              // out, while the other fields go out even when empty, as addressDetail may be.
              body.integer("companyNo", p.companyNo)
                  .integer("no", p.no, TSend::WhenSet)
                  .text("address", p.address)
                  .text("addressBunji", p.addressBunji)
                  .text("addressDetail", p.addressDetail)
                  .text("addressStreet", p.addressStreet)
                  .text("addressBuilding", p.addressBuilding)
                  .amount("lng", p.lng)
                  .amount("lat", p.lat);
            },
            response.header, [&](const JsonObject& body) { proc_GetJusoAddressLocation(body, response.body); });
  // A new point (no 0) is answered with its new number.
  func_CheckSavedRecord(swallowed("proc_SaveRestAddressLocationEdit"), response.header, p.no, response.body.no);
}

void proc_SaveRestAddressLocationRemove(TAddressLocationRemoveRequest request,
                                        TAddressLocationRemoveResponse& response) {
  // A location that was never saved has no number, so there is nothing to remove; the response is
  // not touched.
  if (request.body.no == 0) return;
  proc_Post(swallowed("proc_SaveRestAddressLocationRemove"), QStringLiteral("ADDRESS_LOCATION_REMOVE_REQUEST"),
            [&](TBody& body) { body.integer("no", request.body.no, TSend::Always); }, response.header,
            [&](const JsonObject& body) { proc_GetJusoAddressLocation(body, response.body); });
}

// Reads the four name parts only. Regions that belong to a company also have a number and a
// display text and go through proc_GetJusoCompanyRegion.
void proc_GetJusoRegionsInfo(const JsonObject& object, TJusoRegionDto& target) {
  proc_Read(object, reported("proc_GetJusoRegionsInfo"), [&](TReader& r) {
    r.text("siNm", target.siNm).text("sggNm", target.sggNm).text("emdNm", target.emdNm).text("liNm", target.liNm);
  });
}

void proc_GetJusoGroup(const JsonObject& object, TJusoGroupDto& target) {
  proc_Read(object, swallowed("proc_GetJusoGroup"), [&](TReader& r) {
    r.integer("no", target.no).text("name", target.name).text("kakaoCode", target.kakaoCode);
  });
}

void proc_GetJusoCompanyRegion(const JsonObject& object, TJusoCompanyRegionDto& target) {
  proc_Read(object, reported("proc_GetJusoCompanyRegion"), [&](TReader& r) {
    r.integer("no", target.no)
        .text("siNm", target.siNm)
        .text("sggNm", target.sggNm)
        .text("emdNm", target.emdNm)
        .text("liNm", target.liNm);
    const QChar blank(u' ');
    // Must follow the reads above, as it joins their results. Each pair is trimmed on its own so
    // that an empty part leaves no double blank: "A", "", "C", "" gives "A C". The middle blank
    // lies outside both trims, so it is there even when one pair is empty, and four empty parts
    // give a single blank rather than an empty text.
    target.viewAddress = (target.siNm + blank + target.sggNm).trimmed() + blank +
                         (target.emdNm + blank + target.liNm).trimmed();
  });
}

// Serves the search, the edit and the removal of points. The region names and groupName come only
// from the server; the edit does not send them back.
void proc_GetJusoCompany(const JsonObject& object, TJusoCompanyDto& target) {
  proc_Read(object, reported("proc_GetJusoCompany"), [&](TReader& r) {
    r.integer("no", target.no)
        .text("siNm", target.siNm)
        .text("sggNm", target.sggNm)
        .text("emdNm", target.emdNm)
        .text("liNm", target.liNm)
        .text("bunji", target.bunji)
        .text("detail", target.detail)
        .text("street", target.street)
        .text("building", target.building)
        .amount("lng", target.lng)
        .amount("lat", target.lat)
        .integer("groupNo", target.groupNo)
        .text("groupName", target.groupName);
  });
}

// Serves the search, the edit and the removal of locations. companyNo is not read from the answer,
// so the target keeps the value it had.
void proc_GetJusoAddressLocation(const JsonObject& object, TAddressLocationDto& target) {
  proc_Read(object, reported("proc_GetJusoAddressLocation"), [&](TReader& r) {
    r.integer("no", target.no)
        .text("address", target.address)
        .text("addressBunji", target.addressBunji)
        .text("addressDetail", target.addressDetail)
        .text("addressStreet", target.addressStreet)
        .text("addressBuilding", target.addressBuilding)
        .amount("lng", target.lng)
        .amount("lat", target.lat);
  });
}

}  // namespace JusoService
