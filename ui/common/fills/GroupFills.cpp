/*
 * Gets group choices as pairs of number and name from the server, or as three stored columns from
 * the local settings, and puts them into column combos. The two server functions touch no widget
 * and only return items, which lets them run on a worker; proc_SetGroupComboItems then shows the
 * result on the main thread. The stored staff groups are read and filled in one call.
 */
#include "ui/common/fills/GroupFills.h"

#include <stdexcept>

#include "localdb/DataUtils.h"
#include "localdb/LocalSetting.h"
#include "services/CacheWriter.h"
#include "services/CacheWriterSettings.h"
#include "services/OrderGroupService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceFrameRoutine.h"
#include "services/StaffGroupService.h"
#include "ui/common/fills/CodeComboUtils.h"
#include "widgets/ColumnComboBox.h"

using namespace CacheWriter;
using namespace ServiceFrame;

void proc_SetGroupComboItems(ColumnComboBox* combo, const QList<QStringList>& items, const QString& blank) {
  if (!combo) return;
  // The update stays open over the whole refill and must be closed by endUpdate, so no early
  // return belongs between the two.
  combo->beginUpdate();
  combo->clearItems();
  combo->addColumnItem({blank, blank});
  for (const QStringList& item : items) combo->addColumnItem(item);
  combo->setItemIndex(0);
  combo->endUpdate();
}

namespace OrderService {

QList<QStringList> func_GetRestOrderGroupItems(qint32 companyNo) {
  QList<QStringList> items;
  if (companyNo < 1) return items;
  func_Guard({"OrderService", "func_GetRestOrderGroupItems"}, [&] {
    TOrderGroupsInfoRequest request;
    request.body.companyNo = companyNo;
    TOrderGroupsInfoResponse response;
    OrderGroupService::proc_GetRestOrderGroupsInfo(request, response);
    // Leaves only the lambda; the function itself goes on and returns the still empty list.
    if (!func_IsOk(response.header)) return;
    for (const TOrderGroupDto& g : response.body.groups) items.append({QString::number(g.no), g.name});
  });
  return items;
}

}  // namespace OrderService

namespace StaffService {

void proc_SetDbStaffGroupCombo(ColumnComboBox* combo, qint32 companyNo, int firstColumn, int blankRows) {
  if (!combo) return;
  // The blank items go in before the query, so a failed read still leaves a usable combo without
  // old groups.
  proc_FillColumnComboAtIndex(combo, firstColumn, blankRows, {});
  func_Guard({"StaffService", "proc_SetDbStaffGroupCombo"}, [&] {
    const auto table = DataUtils::func_DbSelect(func_Select(
        QString::fromLatin1(settingTable),
        {QStringLiteral("key_03"), QStringLiteral("value_01"), QStringLiteral("value_02")},
        TWhere()
            .equals(QStringLiteral("key_01"), QString::number(companyNo))
            .equals(QStringLiteral("key_02"), QString::fromLatin1(LocalSettingKey::kStaffGroup)),
        QStringLiteral("key_01, key_02, value_02")));
    // A failed query gives a null table and no exception; throwing hands it to the guard like
    // other errors.
    if (!table) throw std::runtime_error("the stored staff groups could not be read");
    proc_FillColumnComboAtIndex(combo, firstColumn, blankRows, func_MemTableRows(table.get()));
  });
}

QList<QStringList> func_GetRestGroupItems(qint32 companyNo) {
  QList<QStringList> items;
  if (companyNo <= 0) return items;
  func_Guard({"StaffService", "func_GetRestGroupItems"}, [&] {
    TStaffGroupsInfoRequest request;
    request.body.companyNo = companyNo;
    TStaffGroupsInfoResponse response;
    StaffGroupService::proc_GetRestStaffGroupsInfo(request, response);
    // A refused answer ends the lambda before an item is added, so the caller gets an empty list.
    if (!func_IsOk(response.header)) return;
    for (const TStaffGroupDto& g : response.body.groups) items.append({QString::number(g.no), g.name});
  });
  return items;
}

}  // namespace StaffService
