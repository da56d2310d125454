#pragma once
// The order board "주문현황": the orders of the business-day window in the
// local cache that match the manager's view (status groups, own and share
// partners' orders or the chosen company, keyword), one row per order. It
// reloads the cache from the server when shown, on "다시읽음" and after the
// push link came back; pushes refresh one row at a time.

#include <QPair>
#include <optional>
#include <memory>
#include <mutex>
#include <functional>
#include <QString>
#include <QWidget>

#include "core/CustomDataTypeDto.h"
#include "net/PushPort.h"
#include "services/CacheWriter.h"
#include "services/PushTargets.h"
#include "ui/common/ports/BoardMarks.h"
#include "ui/common/ports/CompanySelectionPort.h"
#include "ui/common/requests/PushedRows.h"
#include "ui/orderdesk/OrderSummaryCols.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnComboBox;
class ColumnGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;
struct TOrderSearchRequest;
struct TSelectedRider;
struct TOrderSearchResponse;

// What the board's local query asks of t_order.
struct TOrderBoardFilter {
  qint32 no = 0;                    // above 0: that order only
  TArgOfInteger nos;                // not empty: these orders only (before `no`)
  QPair<QString, QString> window;   // request_dt bounds
  bool unAssign = false;            // the status groups shown
  bool assign = false;
  bool pickup = false;
  bool upperLevel = false;          // logged-in company of kind H or Q
  TArgOfInteger selection;          // upper level: the stored company selection
  qint32 comboCompanyNo = 0;        // the chosen company (combo Tag)
  qint32 companyNo = 0;             // the logged-in company
  bool viewCompany = false;         // "자사"
  bool viewShareCompany = false;    // "공유"
  TArgOfInteger sharePartners;      // lower level, own company chosen
  QString keyword;                  // trimmed

  bool operator==(const TOrderBoardFilter&) const = default;
};

// The condition of the board's query, every value bound.
CacheWriter::TWhere func_OrderBoardWhere(const TOrderBoardFilter& filter);
// Its conditions after the order numbers': the same for every pushed order
// while the filter stays.
CacheWriter::TWhere func_OrderBoardViewWhere(const TOrderBoardFilter& filter);

// The board's request-time window: before 06:00 three days back to today, from
// 06:00 two days back to tomorrow, each at 06:00:00.
QPair<QString, QString> func_OrderBoardWindow();

// The board's server request: the window of the reload, page 0 of 2000
// orders (10000 for a logistics company) newest first; for kinds other
// than exactly "Q" the shared orders in progress, for "Q" the quarter's.
TOrderSearchRequest func_OrderBoardSearchRequest();

// The board's orders asked of the server and written over the cache: the
// answer's header, and whether the cache took them.
struct TBoardOrdersLoad {
  THeader header;
  bool saved = false;
};

// On a worker: the board's request (func_OrderBoardSearchRequest) sent and
// its orders written over the cache, the orders of `keep` (read at each
// slice) left as the cache holds them. The start-up load runs it ahead of
// the board.
TBoardOrdersLoad func_LoadBoardOrders(const TOrderSearchRequest& request,
                                      const std::function<TArgOfInteger()>& keep = {});

class TMainOrderListF : public QWidget,
                        public TTaggedForm<TMainOrderListF>,
                        public IOrderBoardReload,
                        public IOrderListPush,
                        public IViewOptionsInit,
                        public IBoardRiderMarks {
  Q_OBJECT

 public:
  static constexpr const char* formName = "MainOrderListF";
  explicit TMainOrderListF(QWidget* owner = nullptr);
  ~TMainOrderListF() override;

  // View options and company choice.
  void proc_Init() override;
  // 0 refills the board from the cache (at once while it is seen); an order
  // number refreshes its row at the next display frame.
  void proc_GetDbOrderSearch(qint32 ANo) override;
  // Reloads the cache from the server on a worker, then refills the board.
  void proc_GetOrderSearch() override;
  // The board's first reload, when it is shown, takes these orders the
  // start-up load has just written instead of asking again (only a load the
  // cache took, and only before the board is first shown).
  void proc_SetLoadedOrders(const TBoardOrdersLoad& load);

  const TOrderSummaryCols& orderCols() const { return m_orderCols; }
  // The rider's orders in the statuses yellow, every other mark off.
  void proc_MarkRiderOrders(qint32 rider, const QStringList& statuses) override;
  // The filter of the local query as the controls stand, for order number no.
  TOrderBoardFilter func_Filter(qint32 no) const;

  TFormRegistration m_registration{this};
  TTargets<IOrderListPush> m_pushTargets{this};

  ColumnGrid* cg_orderList = nullptr;
  QPushButton* btn_order_search = nullptr;
  QPushButton* btn_order_company_assign = nullptr;
  QPushButton* btn_order_company_reject = nullptr;
  QPushButton* btn_order_tran_log = nullptr;
  QPushButton* btn_deliverAssign = nullptr;
  QPushButton* btn_orderComplete = nullptr;
  QPushButton* btn_order_edit = nullptr;
  QWidget* pnl_multiDeliverAssign = nullptr;
  QPushButton* btn_multiDeliverAssign = nullptr;
  QCheckBox* cb_checkAll = nullptr;
  QCheckBox* cb_orderViewUnAssignYn = nullptr;
  QCheckBox* cb_orderViewAssignYn = nullptr;
  QCheckBox* cb_orderViewPickupYn = nullptr;
  QWidget* pnl_shareYn = nullptr;
  QCheckBox* cb_orderViewCompanyYn = nullptr;
  QCheckBox* cb_orderViewShareCompanyYn = nullptr;
  QCheckBox* cb_orderAutoSortYn = nullptr;
  QCheckBox* cb_orderDescSortYn = nullptr;
  QLineEdit* edt_keyword = nullptr;
  ColumnComboBox* ccbb_companies = nullptr;
  QLabel* Label1 = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  QTimer* tm_viewPickupMinutes = nullptr;
  QLabel* lb_Toast = nullptr;
  QMenu* pm_SetGrid = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  int FTimeOut = 0;
  // The main window's day counts, run after each applied reload; the main
  // window sets it when it docks the board.
  std::function<void()> onTodayTotalCount;

  // Builds the grid from the stored layout ("orderList", 7010).
  void proc_SetUIGrid();
  // Marks the orders of the rider or the shop of order ANo by the meaning of
  // column AColName ("" the sort column).
  void proc_GridOrderColor(const QString& AColName, qint32 ANo);
  // A click on the header row: sort by that column and keep it.
  void proc_HeaderClick(int col);

  // Handlers.
  void btn_order_searchClick();
  // "주문수정" and a double click on a data row: the current order in the
  // order entry dialog, when it may still change and the user may act on it.
  void btn_order_editClick();
  // "수정기록": the change history of the current order, non-modal.
  void btn_order_tran_logClick();
  // The commands on orders (the rider list's double click runs the dispatch).
  void btn_deliverAssignClick();
  void btn_multiDeliverAssignClick();
  void cb_checkAllClick();
  void btn_order_company_rejectClick();
  void btn_orderCompleteClick();
  void btn_order_company_assignClick();
  // The pop-up menu's messages to the current order's rider or shop.
  void mi_deliverMessageRequestClick();
  void mi_shopMessageRequestClick();
  void cg_orderListClickCell(int ARow, int ACol);
  void ccbb_companiesChange();
  void tm_viewPickupMinutesTimer();
  void tm_progressTimer();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void proc_SetGridSort(const QString& AFlag);
  void proc_InstallGridLook();
  // What a reload's worker needs to lay the board's rows out as the board
  // would: taken on the main thread when the reload goes out.
  struct TReloadPlan {
    TOrderBoardFilter filter;
    CacheWriter::TWhere where;
    TOrderSummaryCols cols;
    int colCount = 0;
    qint32 companyNo = 0;
    bool upperLevel = false;
    std::optional<QList<TSortKey>> keys;  // with the automatic sort
  };
  // A reload's outcome: the answer's header and whether the cache took it,
  // and the board's rows read back and laid out.
  struct TReload {
    TBoardOrdersLoad load;
    std::optional<TGridRowBlock> rows;
  };
  TReloadPlan func_ReloadPlan();
  // On the worker: the board's rows read back from the cache and laid out.
  static std::optional<TGridRowBlock> func_LayOut(const TReloadPlan& plan);
  // The reload's rows swapped in, or the board read again when its view
  // changed meanwhile; a failed reload leaves the cache and shows its words.
  void proc_ApplyOrderSearch(TReload& reload, const TReloadPlan& plan);
  // The view's conditions of pushed rows for the filter, built once while it stays.
  const CacheWriter::TWhere& func_ViewWhere(const TOrderBoardFilter& filter);
  void proc_ViewOptionClick(int option, QCheckBox* box);
  int func_RowOfOrder(qint32 no) const;
  // The rows of the orders `nos` from the cache, each written, added or
  // taken out and placed; none: the whole board again.
  void proc_ShowDbOrders(const QList<qint32>& nos);
  void buildControls();

  // The current data row as the commands read it (number 0 without one).
  struct TCurrentOrder {
    int row = -1;
    qint32 no = 0;
    qint32 companyNo = 0;
    qint32 quarterNo = 0;
    qint32 shopNo = 0;
    QString shopName;
    QString status;  // trimmed
    qint32 staffNo = 0;
    QString staffName;
    QString partnerCode;  // trimmed
    QString pickupDelayDt;
  };
  void proc_InstallActions();
  TCurrentOrder func_CurrentOrder() const;
  // The rights rule: upper level, the own company, or its share role.
  bool func_MayActOn(qint32 companyNo) const;
  // The first failing dispatch check, empty when the dispatch may go.
  QString func_DispatchRefusal(const TCurrentOrder& order, const TSelectedRider& rider) const;
  // A row the 50-row selection and the multi-dispatch take (its box aside).
  bool func_MultiDispatchRow(int row) const;
  void proc_SaveCompanyDispatch();
  void proc_SaveCompanyDispatchDeliverConfirm();
  void proc_SaveCompanyMultiDispatch();
  // The message dialog on the current row, to its rider or its shop.
  void proc_OpenMessageRequest(bool toRider, const char* routine);

  TOrderSummaryCols m_orderCols;
  bool m_shown = false;
  quint64 m_reloadSerial = 0;  // only the latest reload's answer is applied
  bool m_reloadOut = false;    // a reload's answer is awaited
  std::optional<TBoardOrdersLoad> m_loadedOrders;  // written by the start-up load, not yet shown
  // The orders pushed while it is out: newer than its answer, they keep
  // their cached rows when the answer replaces the cache (on the worker,
  // which reads them as it writes).
  struct TPushedDuringReload {
    std::mutex mutex;
    TArgOfInteger nos;
  };
  std::shared_ptr<TPushedDuringReload> m_pushedDuringReload = std::make_shared<TPushedDuringReload>();
  TArgOfInteger func_PushedDuringReload() const;
  // The keys the rows are in order by, none when a change may have broken it.
  std::optional<QList<TSortKey>> m_sortedBy;
  TPushedRows m_pushed;  // the orders pushed since the last frame
  // The view's conditions of the last pushed rows and their filter (no order
  // numbers in it).
  std::optional<std::pair<TOrderBoardFilter, CacheWriter::TWhere>> m_viewWhere;
};
