/*
 * Reads staff groups from JSON through one shared reader and refreshes a company's cached group
 * settings from the server. The refresh is handed to ServiceWorker as two lambdas: the first posts
 * the request and parses the answer into a reply record, the second turns that record into setting
 * rows. The lambdas share nothing but that record, and their captures are copies. Cached rows are
 * replaced only after a body was read and the header holds the success code.
 */
#include "localdb/LocalSetting.h"
#include "net/Session.h"
#include "services/CacheWriterSettings.h"
#include "services/ServiceFrame.h"
#include "services/ServiceWorker.h"
#include "services/StaffGroupService.h"
#include "services/StaffService.h"

using ApiUtils::JsonObject;
using namespace ServiceFrame;

namespace StaffService {

namespace {

constexpr const char* staffGroupsUnit = "StaffService";

}  // namespace

void proc_GetStaffGroupSummary(const JsonObject& object, TStaffGroupSummaryDto& target) {
  StaffGroupService::proc_ReadStaffGroupSummary(object, target, {staffGroupsUnit, "proc_GetStaffGroupSummary"});
}

void proc_GetStaffGroupItem(const JsonObject& object, TStaffGroupSummaryDto& target) {
  StaffGroupService::proc_ReadStaffGroupSummary(object, target,
                                                {staffGroupsUnit, "proc_GetStaffGroupItem", TErrorPolicy::Silent});
}

void proc_GetRestStaffGroup(qint32 companyNo) {
  // The cache key needs a real company number, while the request sends companyNo as given. With 0
  // and a login company of 7, the body carries 0 and the rows are stored under "7".
  const qint32 company = companyNo == 0 ? loginStaff->company.no : companyNo;
  const TRoutine routine{staffGroupsUnit, "proc_GetRestStaffGroup", TErrorPolicy::Silent};
  struct TReplyGroups {
    THeader header;
    QList<TStaffGroupSummaryDto> groups;
  };
  ServiceWorker::proc_Run(
      nullptr, routine,
      [routine, companyNo] {
        TReplyGroups reply;
        // Tells a success header without a body from a body whose groups list is empty. Only the
        // second may go on and replace the cached rows with an empty list.
        bool read = false;
        proc_Post(routine, QStringLiteral("STAFF_GROUPS_INFO_REQUEST"),
                  [&](TBody& body) { body.integer("companyNo", companyNo, TSend::Always); }, reply.header,
                  [&](const JsonObject& body) {
                    proc_ReadArray(body, "groups", reply.groups, proc_GetStaffGroupItem);
                    read = true;
                  });
        if (!read) reply.header.resultCode.clear();  // no body read: nothing changes
        return reply;
      },
      [company](TReplyGroups reply) {
        if (reply.header.resultCode != QLatin1String(successCode)) return;
        const QString key01 = QString::number(company);
        const QString key02 = QString::fromLatin1(LocalSettingKey::kStaffGroup);
        QList<CacheWriter::TSettingRow> rows;
        // Values are positional: name, delay in seconds as text, then color. Code reading these
        // rows must keep that order.
        for (const TStaffGroupSummaryDto& g : reply.groups)
          rows.append({key01, key02, QString::number(g.no), {g.name, QString::number(g.exposeDelaySeconds), g.color}});
        CacheWriter::func_ReplaceSettings(key01, key02, rows);
      });
}

}  // namespace StaffService
