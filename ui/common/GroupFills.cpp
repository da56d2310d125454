#include "ui/common/GroupFills.h"

#include <functional>
#include <stdexcept>

#include "localdb/DataUtils.h"
#include "localdb/LocalSetting.h"
#include "services/CacheWriter.h"
#include "services/CacheWriterSettings.h"
#include "services/OrderGroupService.h"
#include "services/ServiceFrameRoutine.h"
#include "services/StaffGroupService.h"
#include "ui/common/CodeComboUtils.h"
#include "widgets/ColumnComboBox.h"

using namespace CacheWriter;
using namespace ServiceFrame;

namespace {

// The combo of a server answer: one item of two blanks, then one item of
// (number, name) per group; item 0 selected.
void fillFromServer(ColumnComboBox* combo, const TRoutine& routine, const std::function<QList<QStringList>()>& ask) {
  combo->beginUpdate();
  combo->clearItems();
  combo->addColumnItem({QString(), QString()});
  func_Guard(routine, [&] {
    for (const QStringList& item : ask()) combo->addColumnItem(item);
  });
  combo->setItemIndex(0);
  combo->endUpdate();
}

}  // namespace

namespace OrderService {

void proc_SetRestOrderGroupCombo(ColumnComboBox* combo, qint32 companyNo) {
  if (!combo) return;
  fillFromServer(combo, {"OrderService", "proc_SetRestOrderGroupCombo"}, [companyNo] {
    QList<QStringList> items;
    if (companyNo < 1) return items;
    TOrderGroupsInfoRequest request;
    request.body.companyNo = companyNo;
    TOrderGroupsInfoResponse response;
    OrderGroupService::proc_GetRestOrderGroupsInfo(request, response);
    for (const TOrderGroupDto& g : response.body.groups) items.append({QString::number(g.no), g.name});
    return items;
  });
}

}  // namespace OrderService

namespace StaffService {

void proc_SetDbStaffGroupCombo(ColumnComboBox* combo, qint32 companyNo, int firstColumn, int blankRows) {
  if (!combo) return;
  proc_FillColumnComboAtIndex(combo, firstColumn, blankRows, {});
  func_Guard({"StaffService", "proc_SetDbStaffGroupCombo"}, [&] {
    const auto table = DataUtils::func_DbSelect(func_Select(
        QString::fromLatin1(settingTable),
        {QStringLiteral("key_03"), QStringLiteral("value_01"), QStringLiteral("value_02")},
        TWhere()
            .equals(QStringLiteral("key_01"), QString::number(companyNo))
            .equals(QStringLiteral("key_02"), QString::fromLatin1(LocalSettingKey::kStaffGroup)),
        QStringLiteral("key_01, key_02, value_02")));
    if (!table) throw std::runtime_error("the stored staff groups could not be read");
    proc_FillColumnComboAtIndex(combo, firstColumn, blankRows, func_MemTableRows(table.get()));
  });
}

void proc_SetRestGroupCombo(ColumnComboBox* combo, qint32 companyNo) {
  if (!combo) return;
  fillFromServer(combo, {"StaffService", "proc_SetRestGroupCombo"}, [companyNo] {
    QList<QStringList> items;
    if (companyNo <= 0) return items;
    TStaffGroupsInfoRequest request;
    request.body.companyNo = companyNo;
    TStaffGroupsInfoResponse response;
    StaffGroupService::proc_GetRestStaffGroupsInfo(request, response);
    for (const TStaffGroupDto& g : response.body.groups) items.append({QString::number(g.no), g.name});
    return items;
  });
}

}  // namespace StaffService
