#pragma once
// Shop choices in column combos: a company's shop delay groups from the local
// settings or from the server, and the shop fee and management-fee types;
// the shop status edit with its alerts. The fills run on the main thread,
// each clears the combo first and selects item 0; the server's groups are
// asked on a worker.
//
//   ShopService::proc_SetDbShopGroupCombo(ccbb_shopDelayGroup, loginStaff->company.no, 0, 1);

#include <QList>
#include <QStringList>
#include <QtGlobal>

#include "net/ApiUtils.h"

class AlertWindow;
class ColumnComboBox;
class QPushButton;

namespace ShopService {

// Blank items, then key_03, value_01, value_02 (number, name, delay seconds)
// of the company's "shopGroup" rows ordered by key_01, key_02, value_02 (as
// stored text); same-index fill.
void proc_SetDbShopGroupCombo(ColumnComboBox* combo, qint32 companyNo, int firstColumn, int blankRows);
// Blank items, then key_03, value_03 (code, label) of the ("shop",
// "feeTypeCode") or ("shop", "manageTypeCode") rows ordered by value_01,
// value_02; same-index fill.
void proc_SetDbFeeTypeCombo(ColumnComboBox* combo, int firstColumn, int blankRows);
void proc_SetDbManageTypeCombo(ColumnComboBox* combo, int firstColumn, int blankRows);
// On a worker: for a company above 0 the company's groups from
// "SHOP_GROUPS_INFO_REQUEST" as combo items (number as text, name); none for
// a refused or failed request. Shown after a blank item of " " texts
// (proc_SetGroupComboItems of ui/common/fills/GroupFills.h).
QList<QStringList> func_GetRestGroupItems(qint32 companyNo);

// The status edit of ShopService with its outcome shown in the calling
// window's alert (1000 ms, fade step 2, fade time 0, no hover) while that
// alert lives; a window closed before the answer still gets the cache
// updated and shows nothing.
// `button`, when given, is held until the answer (one click, one request).
void proc_SaveShopStatus(ApiUtils::JsonArray data, AlertWindow* alert, QPushButton* button = nullptr);

}  // namespace ShopService
