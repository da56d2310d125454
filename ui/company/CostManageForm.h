#pragma once
// The management window of the standing payments between members: the
// entries of its kinds on page 0 and the withdrawals the server made for them
// on page 1, filtered by status, member and period. Costs paid daily or on set
// days (TRentManageF) and allowances (TCostManageF) share this design; what
// differs is the variant below. The register window hands every saved entry
// to proc_SetUICost, so the list stays current without a new search.

#include <QDialog>

#include "dto/CostDto.h"
#include "ui/common/requests/RequestTurn.h"
#include "ui/company/CostReceiver.h"

class AlertWindow;
class ColumnComboBox;
class ColumnGrid;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
struct TCellColor;

// The points where the allowance window differs from the cost window.
struct TCostManageVariant {
  const char* formName;
  QString caption;
  QString costPage, logPage;  // page captions
  int purposeCode;            // the window's Tag, the pickers' code and the entry grid's number
  int logGridNo;
  QStringList kindCodes;
  bool allowance;             // opens TCostCreateF, else TRentCreateF
  QString excelWord;          // the workbook's name and the export's alert title
};

// Grid column of each entry field; -1 when the stored layout lacks it.
struct TCostCols {
  int checkbox = -1;
  int no = -1;
  int name = -1;
  int kindCode = -1;
  int viewKindCode = -1;
  int price = -1;
  int taxYn = -1;
  int readyPrice = -1;
  int readyTax = -1;
  int statusCode = -1;
  int viewStatusCode = -1;
  int createdDt = -1;
  int fromPartnerCode = -1;
  int fromCompanyNo = -1;
  int fromStaffNo = -1;
  int fromShopNo = -1;
  int fromName = -1;
  int toPartnerCode = -1;
  int toCompanyNo = -1;
  int toStaffNo = -1;
  int toShopNo = -1;
  int toName = -1;
  int beginDate = -1;
  int endDate = -1;
  int baseDates = -1;
  int callCompanyNo = -1;
  int callStaffNo = -1;
  int callShopNo = -1;
  int viewCallKindCode = -1;
  int callName = -1;
};

// The withdrawn entry's columns of the log ("cost.no" and so on).
struct TCostSummaryCols {
  int no = -1;
  int name = -1;
  int kindCode = -1;
  int viewKindCode = -1;
  int price = -1;
  int taxYn = -1;
  int readyPrice = -1;
  int readyTax = -1;
  int statusCode = -1;
  int viewStatusCode = -1;
  int createdDt = -1;
};

struct TCostLogCols {
  int checkbox = -1;
  int no = -1;
  int date = -1;
  int price = -1;
  int tax = -1;
  int readyPrice = -1;
  int readyTax = -1;
  int totalReadyPrice = -1;
  int totalReadyTax = -1;
  int memo = -1;
  int depositTranCode = -1;
  int createdDt = -1;
  TCostSummaryCols cost;
};

class TCostManageForm : public QDialog, public ICostReceiver {
  Q_OBJECT

 public:
  TCostManageForm(const TCostManageVariant& variant, QWidget* owner);

  QWidget* pnl_add = nullptr;
  QPushButton* btn_add = nullptr;
  QWidget* pnl_edit = nullptr;
  QPushButton* btn_edit = nullptr;
  QWidget* pnl_search = nullptr;
  QPushButton* btn_search = nullptr;
  ColumnComboBox* ccbb_searchStatusCode = nullptr;
  QWidget* pnl_searchDate = nullptr;
  QDateEdit* dtp_fromDate = nullptr;
  QDateEdit* dtp_toDate = nullptr;
  QWidget* pnl_searchUser = nullptr;
  ColumnComboBox* ccbb_searchUser = nullptr;
  QLineEdit* edt_searchUserNo = nullptr;  // the member's name; its number in the Tag
  QPushButton* btn_excel = nullptr;
  QPushButton* btn_close = nullptr;
  QTabWidget* pgr_cost = nullptr;
  QWidget* pg_cost = nullptr;
  QWidget* pg_costLog = nullptr;
  ColumnGrid* cg_cost = nullptr;
  ColumnGrid* cg_costLog = nullptr;
  QLabel* lb_statusNormal = nullptr;
  QLabel* lb_statusCancel = nullptr;
  QLabel* lb_statusExpired = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;
  int FTimeOut = 0;

  TCostCols costCols;
  TCostLogCols costLogCols;

  // The saved entry's row rewritten, or a row added for it; then sorted.
  void proc_SetUICost(const TCostDto& AInDto) override;

  void btn_addClick();
  void btn_editClick();
  void btn_searchClick();
  void btn_excelClick();
  void ccbb_searchUserChange();
  void edt_searchUserNoEnter();
  void edt_searchUserNoChange();
  void pgr_costChange();
  // Below the header, the status and member cells take the colour of the
  // row's status; other cells keep theirs.
  void cg_costGetCellColor(int col, int row, TCellColor& color) const;
  // Searches sent and not answered yet.
  int pending() const { return m_pending; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void proc_Init();
  void proc_SetUIGrid();
  void proc_GetCostSearch();
  void proc_GetCostLogSearch();
  void proc_SetUICostSearch(const TCosts& list);
  void proc_SetUICostLogSearch(const TCostLogs& list);
  void proc_SortCost();
  void tm_progressTimer();
  void proc_SetBusy(bool on);
  // The member filter into the search body: company, rider or shop.
  template <class Params>
  void proc_PutMember(Params& params) const;
  void proc_OpenRegister(const QString& no);

  TCostManageVariant m_variant;
  int m_pending = 0;  // turns out
  // The latest search of each list fills it; the window is held meanwhile.
  TRequestTurn m_costTurn;
  TRequestTurn m_logTurn;
};
