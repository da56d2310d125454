/*
 * Sends the region requests and reads their answers into the region records. Each request function
 * first checks the numbers or fields it cannot do without, then gives proc_Post one lambda that
 * writes the body and one that reads the reply. The list, edit and remove readers share the field
 * readers at the top, so a changed field name there affects several answers. The two edits also
 * compare the answer with what was sent, which has to wait until proc_Post has filled the
 * response.
 */
#include "services/RegionService.h"

#include "services/ServiceFrame.h"
#include "services/ServiceFrameSaved.h"

using ApiUtils::JsonObject;
using namespace ServiceFrame;

namespace RegionService {

namespace {

// Paired with a function's name wherever a routine is named, so that a report tells where it came
// from.
constexpr const char* regionUnit = "RegionService";

// Errors go to the reader that reads the point.
void readPoint(const JsonObject& object, TPointDto& point) {
  // A missing object leaves the point with the values it had; proc_GetPoints therefore tests each
  // corner itself before calling this.
  if (object) TReader(object).amount("lng", point.lng).amount("lat", point.lat);
}

// The company region as nested in a shop's region: it has neither points nor the rain and snow
// flags, so it cannot share readCompanyRegion.
void readShopCompanyRegion(const JsonObject& object, TShopRegionDto::TCompanyRegionDto& target) {
  TReader(object)
      .integer("no", target.no)
      .text("name", target.name)
      .amount("fee", target.fee)
      .boolean("reject", target.reject)
      .boolean("fixFeeYn", target.fixFeeYn)
      .text("orderDeliverCompanyFeeUnit", target.orderDeliverCompanyFeeUnit)
      .amount("orderDeliverCompanyFee", target.orderDeliverCompanyFee);
}

// A company region; `points` only with `withPoints`, `strPoints` always.
// `companyNo` is not read.
void readCompanyRegion(TReader& r, TCompanyRegionDto& target, bool withPoints) {
  r.integer("no", target.no).text("name", target.name);
  // The same "points" key is read in two forms: here as corner records, and at the end of the
  // chain below as text for strPoints, which proc_GetPoints can turn into corners later.
  if (withPoints) r.list("points", target.points, readPoint);
  r.amount("fee", target.fee)
      .boolean("reject", target.reject)
      .text("orderDeliverCompanyFeeUnit", target.orderDeliverCompanyFeeUnit)
      .amount("orderDeliverCompanyFee", target.orderDeliverCompanyFee)
      .boolean("rejectRain", target.rejectRain)
      .boolean("rejectSnow", target.rejectSnow)
      .boolean("fixFeeYn", target.fixFeeYn)
      .arrayText("points", target.strPoints);
}

}  // namespace

void proc_GetRestCompanyRegionsInfo(TCompanyRegionsInfoRequest request, TCompanyRegionsInfoResponse& response) {
  // Nothing is posted for company 0. The header is filled as if an answer had refused, and
  // response.body.regions stays as the caller passed it.
  if (request.body.companyNo == 0)
    return proc_Refuse(response.header, QStringLiteral("COMPANY_REGIONS_INFO_RESPONSE"),
                       QStringLiteral("필수정보[업체번호]가 없습니다."));
  // Both lambdas borrow the by-value request and the caller's response by reference, so they must
  // not be kept beyond this call.
  proc_Post({regionUnit, "proc_GetRestCompanyRegionsInfo"}, QStringLiteral("COMPANY_REGIONS_INFO_REQUEST"),
            [&](TBody& body) { body.integer("companyNo", request.body.companyNo, TSend::Always); }, response.header,
            [&](const JsonObject& body) { proc_ReadArray(body, "regions", response.body.regions, proc_GetCompanyRegion); });
}

void proc_GetRestCompanyRegionEdit(TCompanyRegionEditRequest request, TCompanyRegionEditResponse& response) {
  const TCompanyRegionDto& r = request.body;
  // Three corners are refused and four go through. Only an empty name is caught: one made of
  // blanks passes.
  if (r.name.isEmpty() || r.points.size() < 4)
    return proc_Refuse(response.header, QStringLiteral("구역명이 없거나 구역선택이 4개소 미만입니다."));
  proc_Post({regionUnit, "proc_GetRestCompanyRegionEdit"}, QStringLiteral("COMPANY_REGION_EDIT_REQUEST"),
            [&](TBody& body) {
              // Sets the mode for the fields that name none of their own. `no` names WhenSet
              // instead, because a new region has no number to give yet.
              body.setDefaultSend(TSend::Always);
              body.integer("companyNo", r.companyNo)
                  .integer("no", r.no, TSend::WhenSet)
                  .text("name", r.name)
                  .amount("fee", r.fee)
                  .boolean("fixFeeYn", r.fixFeeYn)
                  .boolean("reject", r.reject)
                  .text("orderDeliverCompanyFeeUnit", r.orderDeliverCompanyFeeUnit)
                  .amount("orderDeliverCompanyFee", r.orderDeliverCompanyFee)
                  .boolean("rejectRain", r.rejectRain)
                  .boolean("rejectSnow", r.rejectSnow)
                  .objects("points", r.points, [](TBody& corner, const TPointDto& p) {
                    corner.amount("lng", p.lng).amount("lat", p.lat);
                  });
            },
            response.header, [&](const JsonObject& body) { proc_GetCompanyRegionInfo(body, response.body); });
  // A new region (no 0) is answered with its new number.
  func_CheckSavedRecord({regionUnit, "proc_GetRestCompanyRegionEdit"}, response.header, r.no, response.body.no);
}

void proc_GetRestCompanyRegionRemove(TCompanyRegionRemoveRequest request, TCompanyRegionRemoveResponse& response) {
  // Returns without touching the response, so its header still holds whatever the caller put there
  // and gives no sign that nothing was sent.
  if (request.body.no == 0) return;
  proc_Post({regionUnit, "proc_GetRestCompanyRegionRemove"}, QStringLiteral("COMPANY_REGION_REMOVE_REQUEST"),
            [&](TBody& body) { body.integer("no", request.body.no, TSend::Always); }, response.header,
            [&](const JsonObject& body) { proc_GetCompanyRegionInfo(body, response.body); });
}

void proc_GetRestShopRegionsInfo(TShopRegionsInfoRequest request, TShopRegionsInfoResponse& response) {
  // As with company 0 above, the refusal is written locally and the list of regions is left alone.
  if (request.body.shopNo == 0)
    return proc_Refuse(response.header, QStringLiteral("SHOP_REGIONS_INFO_RESPONSE"),
                       QStringLiteral("필수정보가 없습니다.[매장번호]"));
  proc_Post({regionUnit, "proc_GetRestShopRegionsInfo"}, QStringLiteral("SHOP_REGIONS_INFO_REQUEST"),
            [&](TBody& body) { body.integer("shopNo", request.body.shopNo, TSend::Always); }, response.header,
            [&](const JsonObject& body) { proc_ReadArray(body, "regions", response.body.regions, proc_GetShopRegion); });
}

void proc_SaveRestShopRegionsEdit(TShopRegionsEditRequest request, TShopRegionsEditResponse& response) {
  if (request.body.shopNo == 0)
    return proc_Refuse(response.header, QStringLiteral("SHOP_REGIONS_EDIT_RESPONSE"), QString::fromUtf8(missingInfo));
  // Stays 0 if the reply's body is never read. func_CheckSavedList takes 0 as an owner that was
  // not named, and objects only to another number than the shop's.
  qint64 answeredShop = 0;
  proc_Post({regionUnit, "proc_SaveRestShopRegionsEdit"}, QStringLiteral("SHOP_REGIONS_EDIT_REQUEST"),
            [&](TBody& body) {
              body.setDefaultSend(TSend::Always);
              body.integer("shopNo", request.body.shopNo)
                  .objects("regions", request.body.regions, [](TBody& region, const TShopRegionDto& s) {
                    // Of the nested company region only its number is sent, as companyRegionNo;
                    // its name and fees are not. The region's own `no` is again left to WhenSet,
                    // for regions that are new.
                    region.integer("no", s.no, TSend::WhenSet)
                        .amount("fee", s.fee)
                        .boolean("fixFeeYn", s.fixFeeYn)
                        .boolean("reject", s.reject)
                        .text("orderDeliverCompanyFeeUnit", s.orderDeliverCompanyFeeUnit)
                        .amount("orderDeliverCompanyFee", s.orderDeliverCompanyFee)
                        .integer("companyRegionNo", s.companyRegion.no);
                  });
            },
            response.header, [&](const JsonObject& body) {
              answeredShop = jValueToInteger(body, "shopNo");
              proc_ReadKeyedArray(body, "regions", "no", response.body.regions, proc_GetShopRegion);
            });
  // Can turn a successful header into a refused one. It does not undo the reading:
  // response.body.regions keeps the answered regions, so callers must look at the result code
  // before using them.
  func_CheckSavedList({regionUnit, "proc_SaveRestShopRegionsEdit"}, response.header, request.body.shopNo, answeredShop,
                      func_RecordNumbers(request.body.regions), func_RecordNumbers(response.body.regions));
}

void proc_GetCompanyRegion(const JsonObject& object, TCompanyRegionDto& target) {
  proc_Read(object, {regionUnit, "proc_GetCompanyRegion"}, [&](TReader& r) { readCompanyRegion(r, target, true); });
}

void proc_GetCompanyRegionInfo(const JsonObject& object, TCompanyRegionDto& target) {
  proc_Read(object, {regionUnit, "proc_GetCompanyRegionInfo"}, [&](TReader& r) { readCompanyRegion(r, target, false); });
}

// Reads the shop's own fee and flags beside those of the nested company region. The two sets share
// field names, but go to separate records and do not overwrite each other.
void proc_GetShopRegion(const JsonObject& object, TShopRegionDto& target) {
  proc_Read(object, {regionUnit, "proc_GetShopRegion"}, [&](TReader& r) {
    r.integer("no", target.no)
        .amount("fee", target.fee)
        .boolean("reject", target.reject)
        .text("orderDeliverCompanyFeeUnit", target.orderDeliverCompanyFeeUnit)
        .amount("orderDeliverCompanyFee", target.orderDeliverCompanyFee)
        .boolean("fixFeeYn", target.fixFeeYn)
        .object("companyRegion", target.companyRegion, readShopCompanyRegion);
  });
}

void proc_GetPoints(const QString& text, TPoints& points) {
  // An empty text is no error: the points stay as they were and nothing is reported.
  if (text.isEmpty()) return;
  func_Guard({regionUnit, "proc_GetPoints"}, [&] {
    QString error;
    const ApiUtils::JsonArray array = ApiUtils::jParse(text, &error).toArray();
    // Covers both a text that does not parse and valid JSON of another kind, such as an object.
    if (!array) throw ApiUtils::TJsonError(("the points are not a JSON array " + error).toStdString());
    // Corners are gathered in a list of their own, already at full length so that each can be
    // filled by index. If the third element is a number, the loop throws "point 2 is not an
    // object" and the caller's points are still whole.
    TPoints read(array.count());
    for (int i = 0; i < array.count(); ++i) {
      const JsonObject corner = array.objectAt(i);
      if (!corner) throw ApiUtils::TJsonError("point " + std::to_string(i) + " is not an object");
      readPoint(corner, read[i]);
    }
    // Reached only when every corner was read, so the old polygon is replaced in one step or not
    // at all.
    points = std::move(read);
  });
}

}  // namespace RegionService
