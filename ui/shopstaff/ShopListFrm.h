#pragma once
// Shop management "매장관리", opened by the ribbon: the shops of the user's
// company tree from the shop cache, filtered here, reloaded from the server
// at each showing and on a company or manage-type change, kept current one
// row per push, with a sum row. From it the manager opens the shop window,
// moves deposit, copies a shop's regions, sets the listed shops' blocks,
// edits and stores the column layout and exports the list to a workbook.
// Non-modal; it frees itself on close.

#include <QDialog>
#include <QHash>

#include "services/PushTargets.h"
#include "ui/common/controls/GridLayoutMenu.h"
#include "ui/common/requests/RequestTurn.h"
#include "ui/common/requests/PushedRows.h"
#include "ui/common/controls/ShopSearchCols.h"
#include "ui/common/requests/TurnShow.h"
#include "ui/shopstaff/ShopListQuery.h"
#include "ui/common/controls/ListWindowParts.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnComboBox;
class ColumnGrid;
class QLineEdit;
class QPushButton;
class QWidget;

class TShopListF : public QDialog, public TTaggedForm<TShopListF>, public TListWindowControls,
                   public IShopListPush,
                   public IPushedListReload {
  Q_OBJECT
  TFormRegistration m_registration{this};
  TTargets<IShopListPush, IPushedListReload> m_pushTargets{this};

 public:
  static constexpr const char* formName = "ShopListF";
  static constexpr int listCode = 4000;
  static constexpr int frozenColumns = 7;
  explicit TShopListF(QWidget* owner = nullptr);

  // Below 1: the whole grid again from the cache (at once while the window is
  // seen); a shop number: that shop's row only, added, rewritten or taken out
  // by the filters, at the next display frame. The caller's list code
  // changes nothing.
  void proc_GetDbShopSearch(int ATag, int AShopNo) override;
  void proc_ReloadPushedList() override { proc_GetShopSearch(); }

  QWidget* pnl_search = nullptr;
  QLineEdit* edt_searchValue = nullptr;
  ColumnComboBox* ccbb_searchCompanyNo = nullptr;
  ColumnComboBox* ccbb_searchStatusCode = nullptr;
  ColumnComboBox* ccbb_searchGroup = nullptr;
  ColumnComboBox* ccbb_manageTypeCode = nullptr;
  QPushButton* btn_search = nullptr;
  QPushButton* btn_shopCreate = nullptr;
  QPushButton* btn_shopEdit = nullptr;
  QPushButton* btn_shopStatusEdit = nullptr;
  QPushButton* btn_depositMove = nullptr;
  QPushButton* btn_copyShopRegion = nullptr;
  QPushButton* btn_orderExcel = nullptr;
  QPushButton* btn_close = nullptr;
  ColumnGrid* cg_shopList = nullptr;
  AlertWindow* Alert = nullptr;

  const TShopSearchCols& shopCols() const { return m_cols; }

  // Handlers.
  void btn_searchClick();
  void btn_shopCreateClick();
  void btn_shopEditClick();
  void btn_shopStatusEditClick();
  void btn_depositMoveClick();
  void btn_copyShopRegionClick();
  void btn_orderExcelClick();
  void ccbb_searchCompanyNoChange();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void proc_Init();
  void proc_SetUIGrid();
  void proc_GetShopSearch();
  void proc_GetShopGroupsInfo();
  // The sum row, from the grid's sums.
  void proc_SetUIShopSum();
  void tm_progressTimer();
  // The filters as they stand, for the whole list or one shop.
  TShopListFilter func_Filter(qint32 shopNo) const;
  qint32 func_SelectedCompanyNo() const;
  QString func_StatusCode() const;
  // The current row's cell of a column, "" when there is none.
  QString func_RowText(int TShopSearchCols::*col) const;
  // The data row of a shop; -1 when it is not listed.
  int func_ShopRow(qint32 shopNo) const;
  // The rows of shops `nos` from the cache; none: the whole grid.
  void proc_ShowDbShops(const QList<qint32>& nos);

  TShopSearchCols m_cols;
  TPushedRows m_pushed;  // the shops pushed since the last frame
  int FTimeOut = 0;
  bool m_centred = false;
  // The reload and the groups, each on a worker: the filters are held while
  // one is out, the busy bar runs with the reload.
  TRequestTurn m_reloadTurn;
  TRequestTurn m_groupsTurn;
  TTurnShow m_filtersHeld;
};
