/*
 * Fills a combo with the stored payment cash types by naming the setting keys, columns and order
 * for proc_SetDbSettingCombo, which does the reading and filling. The column list decides what
 * each item shows.
 */
#include "ui/common/fills/OrderFills.h"

#include "localdb/LocalSetting.h"
#include "ui/common/fills/CodeComboUtils.h"

namespace OrderService {

void proc_SetDbPaymentCashTypeCombo(ColumnComboBox* combo, int firstColumn, int blankRows) {
  proc_SetDbSettingCombo(combo, {"OrderService", "proc_SetDbPaymentCashTypeCombo"},
                         QString::fromLatin1(LocalSettingKey::kOrder),
                         QString::fromLatin1(LocalSettingKey::kPaymentCashTypeCode),
                         {QStringLiteral("key_03"), QStringLiteral("value_03")}, QStringLiteral("value_01, value_02"),
                         firstColumn, blankRows);
}

}  // namespace OrderService
