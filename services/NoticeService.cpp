/*
 * Searches notices on the web server, not on the agency server. The address is built from the
 * settings for each search, then the request is posted there and each notice of the answer is read
 * into the response. A missing address ends the search before anything is sent.
 */
#include "services/NoticeService.h"

#include "core/Constants.h"
#include "core/DeploySettings.h"

using ApiUtils::JsonObject;
using namespace ServiceFrame;

namespace NoticeService {

namespace {
constexpr const char* noticeUnit = "NoticeService";
// Page size sent when the caller leaves the size at 0.
constexpr int defaultSize = 10;
}  // namespace

TEndpoint func_NoticeEndpoint() {
  TEndpoint endpoint;
  endpoint.host = Constants::webHttpUrl();
  endpoint.port = DeploySettings::instance().integer(QString::fromLatin1(SettingKey::webHttpPort), Constants::webHttpPort);
  endpoint.path = QString::fromLatin1(Constants::noticePath);
  return endpoint;
}

void proc_GetRestNoticeSearch(TNoticeSearchRequest request, TNoticeSearchResponse& response) {
  const TRoutine routine{noticeUnit, "proc_GetRestNoticeSearch"};
  TEndpoint endpoint;
  // Only building the address is inside the try block. A missing setting becomes a refusal in the
  // response header, so the caller does not have to catch TSettingMissing.
  try {
    endpoint = func_NoticeEndpoint();
  } catch (const TSettingMissing& missing) {
    return proc_RefuseMissingSetting(routine, response.header, missing);
  }
  proc_PostTo(endpoint, routine, QStringLiteral("NOTICE_SEARCH_REQUEST"),
              [&](TBody& body) {
                // A size of 0 goes out as 10, while 25 stays 25. Page and company are sent even
                // when they are 0.
                body.integer("page", request.body.page, TSend::Always)
                    .integer("size", request.body.size == 0 ? defaultSize : request.body.size, TSend::Always)
                    .integer("companyNo", request.body.companyNo, TSend::Always)
                    .text("kindCode", request.body.kindCode, TSend::Always)
                    .text("confirmYn", request.body.confirmYn, TSend::Always);
              },
              response.header, [&](const JsonObject& body) { proc_ReadList(body, response, proc_SetNotice); });
}

void proc_SetNotice(const JsonObject& object, TNoticeDto& target) {
  // confirmYn is read as a boolean here, although the search sends its own confirmYn as text.
  proc_Read(object, {noticeUnit, "proc_SetNotice"}, [&](TReader& r) {
    r.integer("no", target.no)
        .integer("companyNo", target.companyNo)
        .text("kindCode", target.kindCode)
        .text("title", target.title)
        .text("memo", target.memo)
        .text("blink", target.blink)
        .boolean("confirmYn", target.confirmYn)
        .text("createdDt", target.createdDt)
        .text("modifiedDt", target.modifiedDt);
  });
}

}  // namespace NoticeService
