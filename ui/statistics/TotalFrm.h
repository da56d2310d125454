#pragma once
// The statistics window "통계관리": eight tabs of reports (the company,
// rider and shop figures, completed orders, deposit statistics, the deposit
// ledger, tax bills and the employment-insurance reports), each with its
// criteria, company choice and close button. Made hidden at program start,
// shown by the ribbon, freed when closed. Each tab's logic lives in a unit
// of its own beside this one (Total*.cpp).

#include <QWidget>

#include "dto/TotalDto.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/requests/RequestTurn.h"
#include "ui/statistics/TotalCols.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class CheckDropDown;
class ColumnComboBox;
class ColumnGrid;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDate;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
struct TCellColor;
struct TDepositLogSearchResponse;
struct TOrderSearchResponse;
struct TTotalDepositLogListResponse;
struct TTaxBillSearchResponse;
struct TInsuranceListRequest;

// The pager of a paged list tab: total count, number of pages and the
// current page (from 1; a request sends it minus 1).
struct TTotalPager {
  qint32 total = 0;
  qint32 pages = 0;
  qint32 page = 0;

  bool operator==(const TTotalPager&) const = default;
};

class TTotalF : public QWidget, public TTaggedForm<TTotalF> {
  Q_OBJECT

 public:
  static constexpr const char* formName = "TotalF";
  explicit TTotalF(QWidget* owner = nullptr);
  ~TTotalF() override;

  QTabWidget* pgr_total = nullptr;
  QWidget* pg_company = nullptr;
  QWidget* pg_staff = nullptr;
  QWidget* pg_shop = nullptr;
  QWidget* pg_order = nullptr;
  QWidget* AdvOfficePage1 = nullptr;
  QWidget* pg_deposit = nullptr;
  QWidget* pg_taxBill = nullptr;
  QWidget* pg_employmentInsurance = nullptr;

  // "업체 통계"
  QWidget* pnl_companyCompanies = nullptr;
  ColumnComboBox* ccbb_companyCompanies = nullptr;
  QDateEdit* dtp_totalCompanyFromDate = nullptr;
  QDateEdit* dtp_totalCompanyToDate = nullptr;
  QPushButton* btn_totalCompanySearch = nullptr;
  QPushButton* btn_totalCompanyExcel = nullptr;
  QPushButton* btn_closeCompany = nullptr;
  ColumnGrid* cg_totalCompany = nullptr;
  ColumnGrid* cg_totalCompanyDays = nullptr;

  // "직원별 통계"
  QWidget* pnl_staffCompanies = nullptr;
  ColumnComboBox* ccbb_staffCompanies = nullptr;
  QDateEdit* dtp_totalStaffFromDate = nullptr;
  QDateEdit* dtp_totalStaffToDate = nullptr;
  QCheckBox* cb_totalStaffExcel = nullptr;
  QPushButton* btn_totaStaffSearch = nullptr;
  QPushButton* btn_totalStaffExcel = nullptr;
  QPushButton* btn_closeStaff = nullptr;
  ColumnGrid* cg_totalStaff = nullptr;
  ColumnGrid* cg_totalStaffDays = nullptr;

  // "매장별 통계"
  QWidget* pnl_shopCompanies = nullptr;
  ColumnComboBox* ccbb_shopCompanies = nullptr;
  QDateEdit* dtp_totalShopFromDate = nullptr;
  QDateEdit* dtp_totalShopToDate = nullptr;
  QPushButton* btn_totaShopSearch = nullptr;
  QPushButton* btn_totalShopExcel = nullptr;
  QPushButton* btn_closeShop = nullptr;
  ColumnGrid* cg_totalShop = nullptr;
  ColumnGrid* cg_totalShopDays = nullptr;

  // "배달완료 현황"
  QWidget* pnl_orderCompanies = nullptr;
  ColumnComboBox* ccbb_orderCompanies = nullptr;
  QGroupBox* rdg_orderDate = nullptr;  // "최근 7일" (0), "7일 이전" (1)
  QDateEdit* dtp_orderFromDate = nullptr;
  QDateEdit* dtp_orderToDate = nullptr;
  QLineEdit* edt_orderShopValue = nullptr;
  QLineEdit* edt_orderStaffValue = nullptr;
  ColumnComboBox* ccbb_orderCompleteStatusCode = nullptr;
  QCheckBox* cb_orderShareYn = nullptr;
  QCheckBox* cb_orderDirection = nullptr;
  QComboBox* cbb_orderSize = nullptr;
  QComboBox* cbb_orderPage = nullptr;
  QPushButton* btn_orderSearch = nullptr;
  QPushButton* btn_orderSearchValueReset = nullptr;
  QPushButton* btn_orderPrev = nullptr;
  QPushButton* btn_orderNext = nullptr;
  QPushButton* btn_order_tran_log = nullptr;
  QPushButton* btn_order_detail = nullptr;
  QPushButton* btn_orderExcel = nullptr;
  QPushButton* btn_closeOrder = nullptr;
  QLabel* lb_orderPaymentChange = nullptr;  // legend "결제변경"
  QLabel* lb_orderCancel = nullptr;         // legend "주문취소"
  QLabel* lb_orderShareStaff = nullptr;     // legend "공유기사"
  ColumnGrid* cg_orderList = nullptr;

  // "예치금 통계"
  QWidget* pnl_totalDepositLogCompanies = nullptr;
  ColumnComboBox* ccbb_totalDepositLogCompanies = nullptr;
  QDateEdit* dtp_totalDepositLogFromDate = nullptr;
  QDateEdit* dtp_totalDepositLogToDate = nullptr;
  ColumnComboBox* ccbb_totalDepositLogSearchKey = nullptr;
  QLineEdit* edt_totalDepositLogSearchValue = nullptr;
  CheckDropDown* ddi_totalDepositLogKindCodes = nullptr;
  QCheckBox* cb_totalDepositLogSumYn = nullptr;
  QCheckBox* cb_totalDepositLogSumKindYn = nullptr;
  QPushButton* btn_totalDepositLogSearch = nullptr;
  QPushButton* btn_totalDepositLogExcel = nullptr;
  QPushButton* btn_closeTotalDepositLog = nullptr;
  ColumnGrid* cg_totalDepositLog = nullptr;

  // "예치금 현황"
  QWidget* pnl_depositLogCompanies = nullptr;
  ColumnComboBox* ccbb_depositLogCompanies = nullptr;
  QGroupBox* rdg_depositLogDate = nullptr;  // "최근 7일" (0), "7일 이전" (1)
  QDateEdit* dtp_depositLogFromDate = nullptr;
  QDateEdit* dtp_depositLogToDate = nullptr;
  ColumnComboBox* ccbb_depositLogSearchKey = nullptr;
  QLineEdit* edt_depositLogSearchValue = nullptr;
  CheckDropDown* ddi_depositLogKindCodes = nullptr;
  ColumnComboBox* ccbb_depositLogDeliverWithholing = nullptr;
  QCheckBox* cb_depositLogDirection = nullptr;
  QComboBox* cbb_depositLogSize = nullptr;
  QComboBox* cbb_depositLogPage = nullptr;
  QPushButton* btn_depositLogSearch = nullptr;
  QPushButton* btn_depositLogPrev = nullptr;
  QPushButton* btn_depositLogNext = nullptr;
  QPushButton* btn_depositLogExcel = nullptr;
  QPushButton* btn_closeDepositLog = nullptr;
  ColumnGrid* cg_depositLog = nullptr;

  // "세금계산서 발행내역"
  QWidget* pnl_taxBillCompanies = nullptr;
  ColumnComboBox* ccbb_taxBillCompanies = nullptr;
  QDateEdit* dtp_taxBillFromItemDate = nullptr;
  QDateEdit* dtp_taxBillToItemDate = nullptr;
  QLineEdit* edt_taxBillSearchShopNo = nullptr;
  QPushButton* btn_taxBillSearch = nullptr;
  QPushButton* btn_closeTaxBill = nullptr;
  ColumnGrid* cg_totalTaxBill = nullptr;

  // "고용보험 전자신고용"
  QWidget* pnl_employmentInsuranceCompanies = nullptr;  // stays hidden
  ColumnComboBox* ccbb_insuranceCompanies = nullptr;    // never filled
  QDateEdit* dtp_insuranceDate = nullptr;
  QCheckBox* cb_insuranceIncludeNoTaxYn = nullptr;
  QPushButton* btn_insuranceSearch = nullptr;
  QPushButton* btn_insuranceEmail = nullptr;
  QPushButton* btn_insuranceClose = nullptr;
  ColumnGrid* cg_InsuranceDirect = nullptr;
  ColumnGrid* cg_InsuranceDirectShare = nullptr;
  ColumnGrid* cg_InsuranceBranch = nullptr;
  ColumnGrid* cg_InsuranceBranchShare = nullptr;

  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  // The busy indicator's tick counter; the deposit statistics tab sets it.
  int FTimeOut = 0;
  TTotalPager orderPager;
  TTotalPager depositLogPager;

  // The column index records of the grids, set by proc_SetUIGrid.
  TTotalCompanyCols totalCompanyCols;
  TTotalCompanyDaysCols totalCompanyDaysCols;
  TTotalStaffCols totalStaffCols;
  TTotalStaffDaysColsDto totalStaffDaysCols;
  TTotalShopCols totalShopCols;
  TTotalShopDaysCols totalShopDaysCols;
  TTotalOrderCols orderCols;
  TTotalDepositLogCols totalDepositLogCols;
  TDepositLogCols depositLogCols;
  TTaxBillCols taxBillCols;
  TInsuranceEmploymentDirectCols insuranceDirectCols;
  TInsuranceEmploymentDirectShareCols insuranceDirectShareCols;
  TInsuranceEmploymentBranchCols insuranceBranchCols;
  TInsuranceEmploymentBranchShareCols insuranceBranchShareCols;

  // The seven company combos of the tabs 1 to 7, in the order company,
  // staff, shop, order, deposit statistics, deposit ledger, tax bill.
  QList<ColumnComboBox*> companyCombos() const;
  // The company combos' kind code of the chosen company (their hint).
  static QString func_ComboHint(const ColumnComboBox* combo);

  void proc_Init();
  void proc_SetUIGrid();
  void tm_progressTimer();

  // The search controls of the list tabs.
  void rdg_orderDateClick();
  void rdg_depositLogDateClick();
  void dtp_orderFromDateChange();
  void dtp_depositLogFromDateChange();
  void dtp_totalDepositLogFromDateChange();
  void edt_depositLogSearchValueEnter();
  void edt_totalDepositLogSearchValueEnter();
  void edt_orderShopValueEnter();
  void edt_orderStaffValueEnter();
  void edt_taxBillSearchShopNoEnter();
  void cbb_orderPageChange();
  void cbb_depositLogPageChange();
  void cbb_orderSizeChange();
  void cbb_depositLogSizeChange();
  // The searches of the completed-order and deposit-ledger tabs.
  virtual void proc_GetOrderSearch();
  virtual void proc_GetDepositLogSearch();
  // The handler of the seven company combos, on the user's choice.
  void ccbb_CompaniesChange(ColumnComboBox* combo);

  // "예치금 현황"
  void btn_depositLogSearchClick();
  void btn_depositLogPrevClick();
  void btn_depositLogNextClick();
  void proc_SetUIDepositLogSearch(const TDepositLogSearchResponse& response);
  void proc_SetUIDepositLogSum();
  void btn_depositLogExcelClick();
  // The cell colours of the ledger, and white cells for the tax-bill and
  // insurance grids bound to it.
  void cg_depositLogGetCellColor(const ColumnGrid* sender, int col, int row, TCellColor& color) const;

  // "배달완료 현황"
  void btn_orderSearchClick();
  void btn_orderPrevClick();
  void btn_orderNextClick();
  void btn_orderSearchValueResetClick();
  void proc_SetUIOrderSearch(const TOrderSearchResponse& response);
  void cg_orderListGetCellColor(int col, int row, TCellColor& color) const;
  void btn_order_detailClick();
  void btn_order_tran_logClick();
  void btn_orderExcelClick();

  // "예치금 통계"
  void btn_totalDepositLogSearchClick();
  void proc_GetTotalDepositLogList();
  void proc_SetUITotalDepositLogList(const TTotalDepositLogListResponse& response);
  void btn_totalDepositLogExcelClick();

  // "세금계산서 발행내역" and "고용보험 전자신고용"
  void btn_taxBillSearchClick();
  void proc_GetTaxBillSearch();
  void proc_SetTaxBillSearch(const TTaxBillSearchResponse& response);
  void proc_GetInsuranceList();
  void proc_GetInsuranceSend();

  // Requests of the list tabs still out (for bounded waits).
  int pending() const { return m_pending; }

  // The party tabs (company, rider, shop): each search or row click asks for
  // the figures, then for the same parties' deposit totals.
  void btn_totalCompanySearchClick();
  void btn_totaStaffSearchClick();
  void btn_totaShopSearchClick();
  void cg_totalCompanyClickCell(int ARow, int ACol);
  void cg_totalStaffClickCell(int ARow, int ACol);
  void cg_totalShopClickCell(int ARow, int ACol);
  void proc_GetTotalCompanyPartner(qint32 ACompanyNo, bool ASumYn, const QString& APartnerCodes);
  void proc_GetTotalStaff(qint32 ACompanyNo, bool ASumYn, qint32 AStaffNo);
  void proc_GetTotalShop(qint32 ACompanyNo, bool ASumYn, qint32 AShopNo);
  void proc_GetTotalDeposit(const QString& ATypeCode, qint32 ATranCompanyNo, qint32 ACompanyNo, qint32 AStaffNo,
                            qint32 AShopNo, bool ASumYn, const QString& AKindCodes);
  // The fills: ASumYn true fills the period grid, false the per-day grid.
  void proc_SetTotalCompanyPartner(const TTotalCompanyPartners& list, bool ASumYn, const QString& APartnerCodes);
  void proc_SetTotalStaff(const TTotalStaffs& list, bool ASumYn, qint32 AStaffNo);
  void proc_SetTotalShop(const TTotalShops& list, bool ASumYn, qint32 AShopNo);
  void proc_SetUITotalDeposit(const QString& ATypeCode, TTotalDeposits list, qint32 ATranCompanyNo,
                              qint32 ACompanyNo, qint32 AStaffNo, qint32 AShopNo, bool ASumYn,
                              const QString& AKindCodes);
  void btn_totalCompanyExcelClick();
  void btn_totalStaffExcelClick();
  void btn_totalShopExcelClick();

 protected:
  void showEvent(QShowEvent* event) override;
  // The user's entry into a search-value edit opens its picker.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildPartyPages();
  void buildOrderPage();
  void buildDepositPages();
  void buildTaxBillPage();
  void buildInsurancePage();
  void proc_InitCompanyCombos();
  void proc_InitDates();
  void centreOnOwner();
  void proc_ConnectSearchControls();
  void proc_SetRecentLimits(QButtonGroup* group, QDateEdit* from, QDateEdit* to);
  void proc_SetArchiveSpan(QButtonGroup* group, QDateEdit* from, QDateEdit* to);
  void proc_SearchKeyChange(ColumnComboBox* key, QLineEdit* edit);
  void proc_SearchValueEnter(QObject* edit);
  void proc_OpenShopPicker(qint32 code);
  void proc_OpenStaffPicker(qint32 code);
  void proc_ClearChoice(QLineEdit* edit);
  void proc_KindItemTicked(CheckDropDown* list, int index, bool checked);
  // The list tabs' buttons and colour handlers.
  void proc_ConnectListTabs();
  void proc_ConnectOrderTab();
  void proc_ConnectDepositTotalsTab();
  void proc_ConnectTaxAndInsuranceTabs();
  // The insurance request of the month, after the kind and role checks
  // (false with the alert when refused).
  bool func_InsuranceRequest(TInsuranceListRequest& request, const char* serviceCode);
  // The order number of the current row of the order grid; 0 when none.
  qint64 func_CurrentOrderNo() const;
  // The period of "7일 이전": at most 31 whole days (7 from 17 to 21 h), in
  // order; else the alert under the title and false. "최근 7일" passes.
  bool func_ArchivePeriodAllowed(const QButtonGroup* group, const QDate& from, const QDate& to,
                                 const QString& title);
  // One page back or forward within 1..pages, then the search; else nothing.
  void proc_PageStep(TTotalPager& pager, int step, void (TTotalF::*search)());
  void proc_ConnectPartyTabs();
  // The turn of a party tab's grid (0 company, 1 rider, 2 shop; ASumYn the
  // period grid, else the per-day grid): a search goes on the period turn
  // and drops the per-day answers, a row click on the per-day turn. An
  // answer of an older action is dropped.
  TRequestTurn& func_PartyTurn(int party, bool ASumYn);
  void proc_PartyRefused(int party, const THeader& header);
  // A request of a tab on `turn` (none: every answer counts), counted in
  // pending() until it is answered (a superseded one too); `done` only for
  // the current turn.
  template <class Response, class Request, class Service, class Done>
  void proc_SendTab(TRequestTurn* turn, const ServiceFrame::TRoutine& routine, const Request& request, Service service,
                    Done done);

  TFormRegistration m_registration{this};
  QButtonGroup* m_orderDateGroup = nullptr;
  QButtonGroup* m_depositLogDateGroup = nullptr;
  bool m_prepared = false;
  int m_pending = 0;
  int m_depositLogRows = 0;  // rows of the last fill
  // Only the latest search of a tab fills it; its page is held while out.
  TRequestTurn m_depositLogTurn;
  TRequestTurn m_orderTurn;
  TRequestTurn m_taxBillTurn;
  TRequestTurn m_insuranceTurn;
  TRequestTurn m_insuranceSendTurn;
  TRequestTurn m_depositTotalsTurn;  // the bar on and the tabs held
  TRequestTurn m_partyTurns[3][2];
};

template <class Response, class Request, class Service, class Done>
void TTotalF::proc_SendTab(TRequestTurn* turn, const ServiceFrame::TRoutine& routine, const Request& request,
                           Service service, Done done) {
  const int number = turn ? turn->next() : 0;
  ++m_pending;
  RequestRunner::proc_Run<Response>(
      this, routine, [request, service](Response& response) { service(request, response); },
      [this, turn, number, done = std::move(done)](Response response) mutable {
        --m_pending;
        if (!turn || turn->answered(number)) done(std::move(response));
      });
}

// The page combo after an answer: "1" alone below one page, else "1" to
// pages with the pager's page chosen; nothing searches.
void proc_FillPageCombo(QComboBox* combo, const TTotalPager& pager);
// Why a "7일 이전" period is refused at the hour: more than 31 whole days
// (7 from 17 to 21 h) or reversed; empty when it is allowed.
QString func_ArchivePeriodRefusal(int hour, const QDate& from, const QDate& to);
