/*
 * Builds the request bodies of a small data service, posts them through the frame and reads the
 * answers into DTOs. Each request function passes its place name, a serviceCode and a
 * body-building lambda to proc_Post or proc_PostList, and results come back only through the
 * caller's response or header. Guards run first, so a request that fails its guard never reaches
 * the frame. The readers nest: proc_GetDummyDto reads one record and hands its inner items to
 * proc_GetDummyItem.
 */
#include "DummyService.h"

using namespace ServiceFrame;
using ApiUtils::JsonObject;

namespace DummyService {

void proc_GetRestDummyInfo(TDummyInfoRequest request, TDummyInfoResponse& response) {
  // The number defaults to 0 in TDummyInfoRequest, so a request nobody filled in ends here, with
  // the refusal written to the header and the body left as it was.
  if (request.body.no == 0)
    return proc_Refuse(response.header, QStringLiteral("DUMMY_INFO_RESPONSE"), QStringLiteral("필수정보가 없습니다.(번호)"));
  proc_Post({"DummyService", "proc_GetRestDummyInfo"}, QStringLiteral("DUMMY_INFO_REQUEST"),
            [&](TBody& body) { body.integer("no", request.body.no, TSend::Always); }, response.header,
            [&](const JsonObject& body) { proc_GetDummyDto(body, response.body); });
}

void proc_GetRestDummySearch(TDummySearchRequest request, TDummySearchResponse& response) {
  if (request.header.serviceCode.isEmpty()) return proc_Refuse(response.header, QString::fromUtf8(missingInfo));
  const TDummySearchParams& p = request.body;
  // proc_GetDummyDto goes in as the reader of a single list element, the same reader that the
  // single-record requests use for their whole body.
  proc_PostList({"DummyService", "proc_GetRestDummySearch", TErrorPolicy::LogNote}, request.header.serviceCode,
                [&](TBody& body) {
                  body.page(p.page, TPage::NegativeAsZero)
                      .size(p.size, TSize::zeroAs(1000))
                      .pair("order", p.order, "direction", p.direction)
                      .integer("companyNo", p.companyNo)
                      .text("name", p.name)
                      .strings("statusCodes", p.statusCodes)
                      .flag("connectedYn", p.connectedYn);
                },
                response.header, response.body, proc_GetDummyDto);
}

void proc_GetRestDummyHistory(qint32 no, TDummyInfoResponse& response) {
  // Returns without touching the response, so a reused response still holds the header and body of
  // the earlier call.
  if (no == 0) return;
  proc_Post({"DummyService", "proc_GetRestDummyHistory", TErrorPolicy::Silent}, QStringLiteral("DUMMY_HISTORY_REQUEST"),
            [&](TBody& body) { body.integer("no", no, TSend::Always); }, response.header,
            [&](const JsonObject& body) { proc_GetDummyDto(body, response.body); });
}

void proc_SaveRestDummyBody(const std::function<void(TBody&)>& build, THeader& header) {
  // No body reader is passed, so the header is all the caller gets back.
  proc_Post({"DummyService", "proc_SaveRestDummyBody"}, QStringLiteral("DUMMY_BODY_REQUEST"), build, header);
}

void proc_GetDummyDto(const JsonObject& object, TDummyDto& target) {
  proc_Read(object, {"DummyService", "proc_GetDummyDto"}, [&](TReader& r) {
    // The key "items" is read twice on purpose: list fills the typed items and arrayText fills
    // strItems from the same array. Renaming the key means changing both lines.
    r.integer("no", target.no)
        .integer("bigNo", target.bigNo)
        .text("name", target.name)
        .personal("telNo", target.telNo)
        .amount("lng", target.lng)
        .boolean("testYn", target.testYn)
        .yn("shareYn", target.shareYn)
        .strings("roles", target.roles)
        .integers("groupNos", target.groupNos)
        .options("optionValues", target.optionValues)
        .object("best", target.best, proc_GetDummyItem)
        .list("items", target.items, proc_GetDummyItem)
        .arrayText("items", target.strItems);
  });
}

void proc_GetDummyItem(const JsonObject& object, TDummyItemDto& target) {
  proc_Read(object, {"DummyService", "proc_GetDummyItem"}, [&](TReader& r) {
    r.integer("no", target.no).text("name", target.name).amount("price", target.price);
  });
}

}  // namespace DummyService
