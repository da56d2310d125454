/*
 * Exchanges a company's rider groups with the server and turns group objects or table rows into
 * records. Both requests refuse company 0 before posting and give the reply's groups array to the
 * same reader, so an edit's answer fills its response just as a query's does. A full group is read
 * in two passes over one object: first the summary fields, then the riders, whose elements
 * StaffService reads.
 */
#include "services/StaffGroupService.h"

#include "services/ServiceFrame.h"
#include "services/ServiceFrameSaved.h"
#include "services/StaffService.h"

using ApiUtils::JsonObject;
using namespace ServiceFrame;

namespace StaffGroupService {

namespace {

constexpr const char* staffGroupUnit = "StaffGroupService";

void readGroups(const JsonObject& body, TStaffGroups& groups) {
  proc_ReadKeyedArray(body, "groups", "no", groups, proc_GetStaffGroup);
}

}  // namespace

void proc_GetRestStaffGroupsInfo(TStaffGroupsInfoRequest request, TStaffGroupsInfoResponse& response) {
  // The test stands before the post; the refusal is given only the header, so response.body stays
  // as the caller passed it.
  if (request.body.companyNo == 0)
    return proc_Refuse(response.header, QStringLiteral("STAFF_GROUPS_INFO_RESPONSE"), QString::fromUtf8(missingInfo));
  proc_Post({staffGroupUnit, "proc_GetRestStaffGroupsInfo"}, QStringLiteral("STAFF_GROUPS_INFO_REQUEST"),
            [&](TBody& body) { body.integer("companyNo", request.body.companyNo, TSend::Always); }, response.header,
            [&](const JsonObject& body) { readGroups(body, response.body.groups); });
}

void proc_SaveRestStaffGroupsEdit(TStaffGroupsEditRequest request, TStaffGroupsEditResponse& response) {
  if (request.body.companyNo == 0)
    return proc_Refuse(response.header, QStringLiteral("STAFF_GROUPS_EDIT_RESPONSE"), QString::fromUtf8(missingInfo));
  proc_Post({staffGroupUnit, "proc_SaveRestStaffGroupsEdit"}, QStringLiteral("STAFF_GROUPS_EDIT_REQUEST"),
            [&](TBody& body) {
              // Set before the fields are added: companyNo and the groups array name no send mode
              // of their own and rely on this default.
              body.setDefaultSend(TSend::Always);
              body.integer("companyNo", request.body.companyNo)
                  .objects("groups", request.body.groups, [](TBody& group, const TGroupForm& g) {
                    group.integer("no", g.no)
                        .text("name", g.name)
                        .integer("exposeDelaySeconds", g.exposeDelaySeconds)
                        .text("color", g.color);
                  });
            },
            response.header, [&](const JsonObject& body) { readGroups(body, response.body.groups); });
}

void proc_GetStaffGroup(const JsonObject& object, TStaffGroupDto& target) {
  // One routine serves both passes, so an error in the summary fields is reported under
  // proc_GetStaffGroup too.
  const TRoutine routine{staffGroupUnit, "proc_GetStaffGroup"};
  proc_ReadStaffGroupSummary(object, target, routine);
  proc_Read(object, routine,
            [&](TReader& r) { r.list("staffs", target.staffs, StaffService::proc_GetStaffAbbr); });
}

// The routine comes from the caller, which lets readers with other names or error policies share
// this one field list.
void proc_ReadStaffGroupSummary(const JsonObject& object, TStaffGroupSummaryDto& target, const TRoutine& routine) {
  proc_Read(object, routine, [&](TReader& r) {
    r.integer("no", target.no)
        .text("name", target.name)
        .integer("exposeDelaySeconds", target.exposeDelaySeconds)
        .text("color", target.color);
  });
}

void proc_GetStaffGroupSummary(const JsonObject& object, TStaffGroupSummaryDto& target) {
  proc_ReadStaffGroupSummary(object, target, {staffGroupUnit, "proc_GetStaffGroupSummary"});
}

void proc_GetDsStaffGroupSummary(const MemTable& table, TStaffGroupSummaryDto& target) {
  // Reads the table's current record without moving it; a caller walking a list calls this once
  // per row.
  func_Guard({staffGroupUnit, "proc_GetDsStaffGroupSummary"}, [&] {
    target.no = static_cast<qint32>(table.asInteger(QStringLiteral("group_no")));
    target.name = table.asString(QStringLiteral("group_name"));
    target.exposeDelaySeconds = static_cast<qint32>(table.asInteger(QStringLiteral("group_expose_delay_seconds")));
    target.color = table.asString(QStringLiteral("group_color"));
  });
}

}  // namespace StaffGroupService
