#pragma once
// The notice line: the notice search on the web server.

#include "dto/LoginDto.h"
#include "net/ApiUtils.h"
#include "services/ServiceFrame.h"

namespace NoticeService {

// Where the notice search goes: the plain-HTTP web address (setting
// web_http_url), its port (web_http_port, 80) and the notice path, whatever
// the server profile. Raises TSettingMissing without the address.
ServiceFrame::TEndpoint func_NoticeEndpoint();

// "NOTICE_SEARCH_REQUEST" to the web server: "page", "size" (0 sent as 10),
// "companyNo", "kindCode", "confirmYn" (a text), all five always. The session
// token stays with the agency server. On "0000" total, pages and each "list"
// element through proc_SetNotice. Errors: "NoticeService",
// "proc_GetRestNoticeSearch".
void proc_GetRestNoticeSearch(TNoticeSearchRequest request, TNoticeSearchResponse& response);

// One notice; errors: "NoticeService", "proc_SetNotice", keeping what was read.
void proc_SetNotice(const ApiUtils::JsonObject& object, TNoticeDto& target);

}  // namespace NoticeService
