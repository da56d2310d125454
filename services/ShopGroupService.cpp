/*
 * Moves a company's shop groups between the server, the response records and the local settings
 * rows. The server functions post a company number and read the answer's "groups" array through
 * readGroups; proc_GetRestShopGroup goes on to replace the stored rows, which proc_GetDbShopGroup
 * later reads back. Rows to be written come from groupRow, so its value order and the columns read
 * in proc_GetDbShopGroup have to change together. Storing or removing a single group takes the
 * company from loginStaff at the moment of the call.
 */
#include "services/ShopGroupService.h"

#include "core/CommonUtils.h"
#include "localdb/DataUtils.h"
#include "localdb/LocalSetting.h"
#include "net/Session.h"
#include "services/CacheWriter.h"
#include "services/CacheWriterSettings.h"
#include "services/ServiceFrame.h"
#include "services/ServiceFrameSaved.h"
#include "services/ShopService.h"

using ApiUtils::JsonObject;
using namespace ServiceFrame;

namespace ShopGroupService {

namespace {

constexpr const char* shopGroupUnit = "ShopGroupService";

const QString groupKey = QString::fromLatin1(LocalSettingKey::kShopGroup);

qint32 loginCompanyNo() { return loginStaff->company.no; }

// Numbers become text here and are turned back in proc_GetDbShopGroup. For company 12, group 5
// with a delay of 300 has the keys "12", groupKey and "5", and the values name, "300" and color.
CacheWriter::TSettingRow groupRow(qint32 companyNo, const TShopGroupDto& g) {
  return {QString::number(companyNo), groupKey, QString::number(g.no),
          {g.name, QString::number(g.orderDelaySeconds), g.color}};
}

// The numbers of all elements are checked before the first group is read, so one group without its
// "no" fails the whole answer instead of leaving a partial list.
void readGroups(const JsonObject& body, TShopGroups& groups) {
  proc_ReadKeyedArray(body, "groups", "no", groups, proc_GetShopGroup);
}

}  // namespace

void proc_GetRestShopGroupsInfo(TShopGroupsInfoRequest request, TShopGroupsInfoResponse& response) {
  // Without a company number the refusal is written into the header here and nothing is posted.
  if (request.body.companyNo == 0)
    return proc_Refuse(response.header, QStringLiteral("SHOP_GROUPS_INFO_RESPONSE"), QString::fromUtf8(missingInfo));
  proc_Post({shopGroupUnit, "proc_GetRestShopGroupsInfo"}, QStringLiteral("SHOP_GROUPS_INFO_REQUEST"),
            [&](TBody& body) { body.integer("companyNo", request.body.companyNo, TSend::Always); }, response.header,
            [&](const JsonObject& body) { readGroups(body, response.body.groups); });
}

void proc_SaveRestShopGroupsEdit(TShopGroupsEditRequest request, TShopGroupsEditResponse& response) {
  if (request.body.companyNo == 0)
    return proc_Refuse(response.header, QStringLiteral("SHOP_GROUPS_EDIT_RESPONSE"), QString::fromUtf8(missingInfo));
  proc_Post({"ShopGroupservice", "proc_SaveRestShopGroupsEdit"}, QStringLiteral("SHOP_GROUPS_EDIT_REQUEST"),
            [&](TBody& body) {
              // Zero and empty values have to go out too, or a delay set back to 0 or a cleared
              // color would not reach the server.
              body.setDefaultSend(TSend::Always);
              body.integer("companyNo", request.body.companyNo)
                  .objects("groups", request.body.groups, [](TBody& group, const TShopGroupDto& g) {
                    group.integer("no", g.no)
                        .text("name", g.name)
                        .integer("orderDelaySeconds", g.orderDelaySeconds)
                        .text("color", g.color);
                  });
            },
            response.header, [&](const JsonObject& body) { readGroups(body, response.body.groups); });
}

void proc_GetRestShopGroup(qint32 companyNo) {
  // Settled once, so that the request and the rows stored from its answer name the same company.
  const qint32 company = companyNo == 0 ? loginCompanyNo() : companyNo;
  TShopGroupsInfoResponse response;
  const TRoutine routine{shopGroupUnit, "proc_GetRestShopGroupsInfo"};
  proc_Post(routine, QStringLiteral("SHOP_GROUPS_INFO_REQUEST"),
            [&](TBody& body) { body.integer("companyNo", company, TSend::Always); }, response.header,
            [&](const JsonObject& body) { readGroups(body, response.body.groups); });
  // Leaving here keeps the stored groups when the request failed; going on would replace them with
  // an empty list.
  if (response.header.resultCode != QLatin1String(successCode)) return;
  func_Guard(routine, [&] {
    QList<CacheWriter::TSettingRow> rows;
    for (const TShopGroupDto& g : response.body.groups) rows.append(groupRow(company, g));
    // Also called when the answer holds no groups, so that a company without groups on the server
    // keeps no old rows here.
    CacheWriter::func_ReplaceSettings(QString::number(company), groupKey, rows);
  });
}

void proc_GetDbShopGroup(TShopGroupsInfoRequest request, TShopGroupsInfoResponse& response) {
  if (request.body.companyNo == 0) return;
  func_Guard({shopGroupUnit, "proc_GetDbShopGroup"}, [&] {
    CacheWriter::TWhere where;
    where.equals(QStringLiteral("key_01"), QString::number(request.body.companyNo))
        .equals(QStringLiteral("key_02"), groupKey);
    // The conditions fix key_01 and key_02, so the order comes down to value_01, the group's name.
    const auto t = DataUtils::func_DbSelect(CacheWriter::func_Select(
        QString::fromLatin1(CacheWriter::settingTable),
        {QStringLiteral("key_03"), QStringLiteral("value_01"), QStringLiteral("value_02"), QStringLiteral("value_03")},
        where, QStringLiteral("key_01, key_02, value_01")));
    if (!t) return;
    // Filled aside and moved over at the end: an exception halfway through the rows leaves the
    // response's groups as they were.
    TShopGroups groups;
    groups.reserve(t->recordCount());
    for (t->first(); !t->eof(); t->next()) {
      TShopGroupDto g;
      g.no = func_TextToInt64(t->asString(QStringLiteral("key_03")));
      g.name = t->asString(QStringLiteral("value_01"));
      g.orderDelaySeconds = static_cast<qint32>(func_TextToInt64(t->asString(QStringLiteral("value_02"))));
      g.color = t->asString(QStringLiteral("value_03"));
      groups.append(std::move(g));
    }
    response.body.groups = std::move(groups);
  });
}

void proc_SaveDbShopGroup(const TShopGroupDto& group) {
  func_Guard({shopGroupUnit, "proc_SaveDbShopGroup"}, [&] { CacheWriter::func_SaveSetting(groupRow(loginCompanyNo(), group)); });
}

void proc_DeleteDbShopGroup(const TShopGroupDto& group) {
  func_Guard({shopGroupUnit, "proc_DeleteDbShopGroup"}, [&] {
    // The three keys find the row, so only the group's number matters; its name, delay and color
    // may be out of date.
    CacheWriter::func_RemoveSetting(QString::number(loginCompanyNo()), groupKey, QString::number(group.no));
  });
}

void proc_GetShopGroup(const JsonObject& object, TShopGroupDto& target) {
  // The summary keys and the shops go through one reader, so an error in either belongs to this
  // routine.
  proc_Read(object, {shopGroupUnit, "proc_GetShopGroup"}, [&](TReader& r) {
    proc_ReadShopGroupSummary(r, target);
    r.list("shops", target.shops, ShopService::proc_GetShopAbbr);
  });
}

void proc_ReadShopGroupSummary(TReader& r, TShopGroupSummaryDto& target) {
  r.integer("no", target.no)
      .text("name", target.name)
      .integer("orderDelaySeconds", target.orderDelaySeconds)
      .text("color", target.color);
}

void proc_GetShopGroupSummary(const JsonObject& object, TShopGroupSummaryDto& target) {
  proc_Read(object, {shopGroupUnit, "proc_GetShopGroupSummary"}, [&](TReader& r) { proc_ReadShopGroupSummary(r, target); });
}

}  // namespace ShopGroupService
