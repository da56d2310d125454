/*
 * Fetches and edits a company's order groups on the server and keeps their names as local setting
 * rows. The info request has two users: one hands the answer to its caller, the other writes it to
 * the local rows. A single group can also be saved or removed locally from a JSON object, without
 * a request. The readers turn JSON or a table row into the group types, and the local writers
 * build their rows through one helper so that the keys agree.
 */
#include "services/OrderGroupService.h"

#include "localdb/LocalSetting.h"
#include "net/Session.h"
#include "services/CacheWriter.h"
#include "services/CacheWriterSettings.h"
#include "services/CompanyService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceFrameSaved.h"

using ApiUtils::JsonObject;
using namespace ServiceFrame;

namespace OrderGroupService {

namespace {

constexpr const char* orderGroupUnit = "OrderGroupService";

// Second key part of the order group rows. Saving, replacing and removing must all use it, or they
// would miss each other's rows.
const QString groupKey = QString::fromLatin1(LocalSettingKey::kOrderGroup);

// The key is company, groupKey and group number; the values are the name followed by the flags.
// Company 12, group 3, "East" with flags "Y", "Y" gives the key parts "12" and "3" around groupKey
// and the values "East", "Y", "Y". Without flags the name is the only value.
CacheWriter::TSettingRow groupRow(qint32 companyNo, qint32 groupNo, const QString& name, QStringList flags = {}) {
  return {QString::number(companyNo), groupKey, QString::number(groupNo), QStringList{name} + flags};
}

void readGroups(const JsonObject& body, TOrderGroups& groups) {
  proc_ReadKeyedArray(body, "groups", "no", groups, proc_GetOrderGroup);
}

void readInfo(const JsonObject& body, TOrderGroupsInfoResponse& response) {
  readGroups(body, response.body.groups);
  proc_ReadArray(body, "shareGroups", response.body.shareGroups, proc_GetShareOrderGroup);
}

// The routine is passed in so that each of the two callers posts under its own name.
void postInfo(const TRoutine& routine, const TOrderGroupsInfoRequest& request, TOrderGroupsInfoResponse& response) {
  proc_Post(routine, QStringLiteral("ORDER_GROUPS_INFO_REQUEST"),
            [&](TBody& body) {
              body.integer("companyNo", request.body.companyNo, TSend::Always)
                  .integers("shareCompanyNos", request.body.shareCompanyNos);
            },
            response.header, [&](const JsonObject& body) { readInfo(body, response); });
}

}  // namespace

void proc_GetRestOrderGroupsInfo(TOrderGroupsInfoRequest request, TOrderGroupsInfoResponse& response) {
  if (request.body.companyNo == 0)
    return proc_Refuse(response.header, QStringLiteral("ORDER_GROUPS_INFO_RESPONSE"),
                       QString::fromUtf8("필수정보가 없습니다.(업체번호)"));
  postInfo({orderGroupUnit, "proc_GetRestOrderGroupsInfo"}, request, response);
}

void proc_SaveRestOrderGroupsEdit(TOrderGroupsEditRequest request, TOrderGroupsEditResponse& response) {
  proc_Post({orderGroupUnit, "proc_SaveRestOrderGroupsEdit"}, QStringLiteral("ORDER_GROUPS_EDIT_REQUEST"),
            [&](TBody& body) {
              // Numbers of 0 and empty names are sent as well, and no group is filtered out. The
              // answer only fills the response; the local rows are not written here.
              body.setDefaultSend(TSend::Always);
              body.integer("companyNo", request.body.companyNo)
                  .objects("groups", request.body.groups, [](TBody& group, const TOrderGroupDto& g) {
                    group.integer("no", g.no).text("name", g.name);
                  });
            },
            response.header, [&](const JsonObject& body) { readGroups(body, response.body.groups); });
}

void proc_GetRestOrderGroup(qint32 companyNo) {
  if (companyNo == 0) return;
  const TRoutine routine{orderGroupUnit, "proc_GetRestOrderGroup"};
  TOrderGroupsInfoRequest request;
  request.body.companyNo = companyNo;
  // The sharing companies must be looked up before the post, because their numbers are part of the
  // request.
  CompanyService::proc_GetDbCompanyShareNos(companyNo, request.body.shareCompanyNos);
  TOrderGroupsInfoResponse response;
  postInfo(routine, request, response);
  // After a failed answer the group lists say nothing about the server's state, so the local rows
  // are left alone.
  if (response.header.resultCode != QLatin1String(successCode)) return;
  func_Guard(routine, [&] {
    QList<CacheWriter::TSettingRow> rows;
    // An own group carries its company number. A shared group has only number and name, so its row
    // takes the company from the enclosing share entry.
    for (const TOrderGroupDto& g : response.body.groups) rows.append(groupRow(g.companyNo, g.no, g.name));
    for (const TShareOrderGroupDto& share : response.body.shareGroups)
      for (const TOrderGroupSummaryDto& g : share.groups) rows.append(groupRow(share.companyNo, g.no, g.name));
    const QString kind = loginStaff->company.kindCode;
    // For kinds other than "H" and "Q" the rows of this company are replaced, so a group the
    // server no longer lists goes away. For "H" and "Q" rows are only inserted or updated, which
    // removes nothing.
    if (kind != u"H" && kind != u"Q") {
      CacheWriter::func_ReplaceSettings(QString::number(companyNo), groupKey, rows);
      return;
    }
    // The main window has cleared every company's groups before the refresh.
    CacheWriter::TBatch batch;
    // The statements are collected first and run together after the loop.
    for (const CacheWriter::TSettingRow& row : rows) batch.add(CacheWriter::func_UpsertSetting(row));
    batch.run();
  });
}

void proc_SaveDbOrderGroup(const JsonObject& object, const QString& mode) {
  if (!object) return;
  const TRoutine routine{orderGroupUnit, "proc_SaveDbOrderGroup"};
  TOrderGroupDto group;
  proc_GetOrderGroup(object, group);
  func_Guard(routine, [&] {
    const qint32 company = loginStaff->company.no;
    // Only the exact text "REMOVE" deletes; any other mode saves the group. The company in the key
    // is that of the logged-in staff member, not the one in the object.
    if (mode == u"REMOVE")
      CacheWriter::func_RemoveSetting(QString::number(company), groupKey, QString::number(group.no));
    else
      CacheWriter::func_SaveSetting(
          groupRow(company, group.no, group.name, {QStringLiteral("Y"), QStringLiteral("Y")}));
  });
}

void proc_GetOrderGroup(const JsonObject& object, TOrderGroupDto& target) {
  // "staffs" and "shops" are each read twice: once into lists of number, id and name, and once as
  // text into strStaffs and strShops. Both forms come from the same array and so describe the same
  // members.
  proc_Read(object, {orderGroupUnit, "proc_GetOrderGroup"}, [&](TReader& r) {
    r.integer("no", target.no)
        .integer("companyNo", target.companyNo)
        .text("name", target.name)
        .list("staffs", target.staffs,
              [](const JsonObject& o, TStaffAbbrDto& s) {
                TReader(o).integer("no", s.no).text("id", s.id).text("name", s.name);
              })
        .list("shops", target.shops,
              [](const JsonObject& o, TShopAbbrDto& s) {
                TReader(o).integer("no", s.no).text("id", s.id).text("name", s.name);
              })
        .arrayText("staffs", target.strStaffs)
        .arrayText("shops", target.strShops);
  });
}

void proc_GetShareOrderGroup(const JsonObject& object, TShareOrderGroupDto& target) {
  proc_Read(object, {orderGroupUnit, "proc_GetShareOrderGroup"}, [&](TReader& r) {
    r.integer("companyNo", target.companyNo)
        .text("companyName", target.companyName)
        .list("groups", target.groups, [](const JsonObject& o, TOrderGroupSummaryDto& g) {
          TReader(o).integer("no", g.no).text("name", g.name);
        });
  });
}

// Takes the routine as a parameter so that another reader can use it under its own name.
void proc_ReadOrderGroupSummary(const JsonObject& object, TOrderGroupSummaryDto& target, const TRoutine& routine) {
  proc_Read(object, routine, [&](TReader& r) { r.integer("no", target.no).text("name", target.name); });
}

void proc_GetOrderGroupSummary(const JsonObject& object, TOrderGroupSummaryDto& target) {
  proc_ReadOrderGroupSummary(object, target, {orderGroupUnit, "proc_GetOrderGroupSummary"});
}

void proc_GetDsOrderGroupSummary(const MemTable& table, TOrderGroupSummaryDto& target) {
  func_Guard({orderGroupUnit, "proc_GetDsOrderGroupSummary"}, [&] {
    // The value is narrowed to qint32, so the column has to stay within that range.
    target.no = static_cast<qint32>(table.asInteger(QStringLiteral("order_group_no")));
    target.name = table.asString(QStringLiteral("order_group_name"));
  });
}

}  // namespace OrderGroupService
