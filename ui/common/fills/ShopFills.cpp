/*
 * Fills shop combos from the stored settings, fetches shop groups from the server as plain items,
 * and sends a shop status edit on behalf of a window. The stored fills differ only in the keys,
 * columns and order they pass to proc_SetDbSettingCombo. The status edit guards its alert and
 * button with weak pointers, since both may be gone when the answer comes.
 */
#include "ui/common/fills/ShopFills.h"

#include <QPointer>
#include <QPushButton>

#include "localdb/LocalSetting.h"
#include "services/ServiceFrame.h"
#include "services/ShopGroupService.h"
#include "services/ShopService.h"
#include "ui/common/fills/CodeComboUtils.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"

using namespace ServiceFrame;

namespace ShopService {

namespace {

constexpr const char* unit = "ShopService";

QString key(const char* text) { return QString::fromLatin1(text); }

// Shared by the two type combos, whose rows have the same shape under the shop key; kind is the
// second key and routine the name given for error reports.
void shopCodeCombo(const char* routine, const char* kind, ColumnComboBox* combo, int firstColumn, int blankRows) {
  proc_SetDbSettingCombo(combo, TRoutine(unit, routine, TErrorPolicy::Silent), key(LocalSettingKey::kShop), key(kind),
                         {QStringLiteral("key_03"), QStringLiteral("value_03")}, QStringLiteral("value_01, value_02"),
                         firstColumn, blankRows);
}

}  // namespace

void proc_SetDbShopGroupCombo(ColumnComboBox* combo, qint32 companyNo, int firstColumn, int blankRows) {
  // The first key is the company number as text, so each company has its own groups, unlike the
  // type codes.
  proc_SetDbSettingCombo(combo, TRoutine(unit, "proc_SetDbShopGroupCombo", TErrorPolicy::Silent),
                         QString::number(companyNo), key(LocalSettingKey::kShopGroup),
                         {QStringLiteral("key_03"), QStringLiteral("value_01"), QStringLiteral("value_02")},
                         QStringLiteral("key_01, key_02, value_02"), firstColumn, blankRows);
}

void proc_SetDbFeeTypeCombo(ColumnComboBox* combo, int firstColumn, int blankRows) {
  shopCodeCombo("proc_SetDbFeeTypeCombo", LocalSettingKey::kFeeTypeCode, combo, firstColumn, blankRows);
}

void proc_SetDbManageTypeCombo(ColumnComboBox* combo, int firstColumn, int blankRows) {
  shopCodeCombo("proc_SetDbManageTypeCombo", LocalSettingKey::kManageTypeCode, combo, firstColumn, blankRows);
}

QList<QStringList> func_GetRestGroupItems(qint32 companyNo) {
  QList<QStringList> items;
  if (companyNo <= 0) return items;
  func_Guard({unit, "func_GetRestGroupItems"}, [&] {
    TShopGroupsInfoRequest request;
    request.body.companyNo = companyNo;
    TShopGroupsInfoResponse response;
    ShopGroupService::proc_GetRestShopGroupsInfo(request, response);
    // Ends only the lambda; the empty list is then returned.
    if (!func_IsOk(response.header)) return;
    for (const TShopGroupDto& g : response.body.groups) items.append({QString::number(g.no), g.name});
  });
  return items;
}

void proc_SaveShopStatus(ApiUtils::JsonArray data, AlertWindow* alert, QPushButton* button) {
  const QPointer<AlertWindow> target(alert);
  // A button that is already disabled is not held, so the answer to this request cannot enable a
  // button that something else has switched off.
  const QPointer<QPushButton> held(button && button->isEnabled() ? button : nullptr);
  // Disabled before the request goes out, so a second click cannot send it again.
  if (held) held->setEnabled(false);
  proc_SaveShopStatus(
      std::move(data),
      TShopStatusAlert([target](const QString& title, const QString& text) {
        // Only the alert depends on the window; the request itself runs on without it.
        if (target) proc_ShowAlert(target.data(), title, text, 1000, 2, 0, false);
      }),
      [held] {
        // Gives back only a button that was disabled above and still exists.
        if (held) held->setEnabled(true);
      });
}

}  // namespace ShopService
