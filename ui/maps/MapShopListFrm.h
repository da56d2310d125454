#pragma once
// The map's shop list, docked in the map window's "매장관제" panel (Tag 4020):
// the active shops of the console's companies from the local cache,
// optionally the connected ones only. A click centres the map on the shop;
// "지도에 매장 표시" draws every listed shop on the map. Pushes refresh one
// shop's row.

#include <QWidget>

#include "net/ApiUtils.h"
#include "services/PushTargets.h"
#include "ui/common/requests/PushedRows.h"
#include "ui/common/controls/ShopSearchCols.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnGrid;
class QCheckBox;

class TMapShopListF : public QWidget,
                      public TTaggedForm<TMapShopListF>,
                      public IMapShopListPush,
                      public IPushedListReload {
  Q_OBJECT

 public:
  static constexpr const char* formName = "MapShopListF";
  static constexpr int panelCode = 4020;
  explicit TMapShopListF(QWidget* owner = nullptr);

  // AShopNo 0 refills the list (at once while it is seen); a shop number
  // refreshes its row at the next display frame. A status, when given,
  // filters status_code of a refill (a pushed shop's row is read without
  // one); ACompanyNos is not used.
  void proc_GetDbShopSearch(int ATag, int AShopNo, const QString& AStatusCode, const QString& ACompanyNos) override;
  // After a push backlog was dropped: the list again from the cache, as its
  // own search shows it.
  void proc_ReloadPushedList() override { proc_GetDbShopSearch(tag(), 0, QStringLiteral("Y"), QString()); }

  const TShopSearchCols& shopSearchCols() const { return m_cols; }
  // The shop items {"no","name","telNo","lng","lat"} of every data row.
  ApiUtils::JsonArray func_ShopMarkers() const;

  TFormRegistration m_registration{this};
  TTargets<IMapShopListPush, IPushedListReload> m_pushTargets{this};

  ColumnGrid* cg_shopList = nullptr;
  QWidget* pnl_shopListSearch = nullptr;
  QCheckBox* cb_viewConnectedShop = nullptr;
  QCheckBox* cb_addShopAll = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  void cb_viewConnectedShopClick();
  void cb_addShopAllClick();
  void cg_shopListClickCell(int ARow, int ACol);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void proc_Init();
  void proc_SetUIGrid();
  void proc_SetUIShopMarker();
  // The rows of shops `nos` from the cache (none: the whole list), with the
  // status filter `statusCode` when it is not empty.
  void proc_ShowDbShops(const QList<qint32>& nos, const QString& statusCode);

  TShopSearchCols m_cols;
  TPushedRows m_pushed;  // the shops pushed since the last frame
};
