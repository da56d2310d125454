#pragma once
// The company settings window: one company's operation rules, fee plans,
// defaults of its new shops and road-address area, one page each. The
// openers write the company's number, kind and name into the three company
// edits and show it modally. At every show the eight page loads go out at
// once, each on its own worker; a failed load of the first three pages shows
// its dialog and closes the window, and answers that come after that change
// nothing.

#include <QDialog>
#include <array>
#include <map>
#include <memory>

#include "dto/CompanyDto.h"
#include "ui/common/controls/JusoGrids.h"
#include "ui/common/ports/JusoRegionListPort.h"
#include "ui/common/requests/RequestTurn.h"
#include "ui/common/requests/TurnShow.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class AmountEdit;
class ColumnComboBox;
class QCheckBox;
class QTimeEdit;
class ColumnGrid;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;
struct THeader;
namespace CompanySettingPlans {
class TPlanTable;
}

// Column maps of the window's grids: the index of the column of each key, -1
// when the grid has none.
struct TAmountCols {
  int checkbox = -1, no = -1, toAmount = -1, fee = -1, countFeeUnit = -1, countFee = -1;
};
struct TCompanyDistanceCols {
  int checkbox = -1, no = -1, name = -1, maxDistance = -1, viewDetails = -1;
};
struct TCompanyDistanceDetailCols {
  int checkbox = -1, no = -1, toDistance = -1, perDistance = -1, fee = -1;
};
struct TCompanyManageCols {  // manage-acc and manage-call plans
  int checkbox = -1, no = -1, name = -1, maxCall = -1, viewDetails = -1;
};
struct TCompanyManageDetailCols {
  int checkbox = -1, no = -1, toCall = -1, fee = -1;
};

class TCompanySettingF : public QDialog, public TTaggedForm<TCompanySettingF>, public IJusoRegionList {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "CompanySettingF";
  explicit TCompanySettingF(QWidget* owner = nullptr);
  ~TCompanySettingF() override;

  // One page load of the show: its page, routine, the title of its failure
  // and the routine that sends it.
  struct TLoad {
    int page;
    const char* routine;
    const char* title;
    void (TCompanySettingF::*start)(const TLoad& load);
  };

  // Frame
  QWidget* pnl_company = nullptr;
  QLineEdit* edt_companyName = nullptr;
  QLineEdit* edt_companyNo = nullptr;        // hidden
  QLineEdit* edt_companyKindCode = nullptr;  // hidden
  QTabWidget* pgr_companySetting = nullptr;
  QWidget* pg_settings = nullptr;
  QWidget* pg_fees = nullptr;
  QWidget* pg_companyShopSetting = nullptr;
  QWidget* pg_addressSetting = nullptr;
  QPushButton* btn_close = nullptr;
  QWidget* pnl_button = nullptr;
  QPushButton* btn_save = nullptr;
  QWidget* pnl_jusoCopy = nullptr;
  QPushButton* btn_jusoCopy = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  // Operation settings page; its numeric edits and check boxes are made
  // from the tables of CompanySettingOperation.cpp and found by name.
  QGroupBox* pnl_quaterSetting = nullptr;
  QGroupBox* pnl_quaterOnlySetting = nullptr;
  AmountEdit* edt_bankInFeeFreePrice = nullptr;
  AmountEdit* edt_minDepositPrice = nullptr;
  QTimeEdit* dtp_companyToBlockTime = nullptr;
  QTimeEdit* dtp_companyFromBlockTime = nullptr;
  QLineEdit* edt_deliverUnusedSeconds = nullptr;  // minutes
  ColumnComboBox* ccbb_orderAssignCode = nullptr;
  AmountEdit* edt_orderShareFee = nullptr;
  AmountEdit* edt_orderCompanyQuarterLoan = nullptr;
  QCheckBox* cb_taxToQuarterYn = nullptr;
  QCheckBox* cb_insuranceToQuaterYn = nullptr;
  QCheckBox* cb_taxFeeToQuarterYn = nullptr;
  ColumnGrid* cg_partnerCodes = nullptr;
  QLineEdit* edt_pgSRegistrationNo = nullptr;
  AmountEdit* edt_orderTaxFee = nullptr;
  QCheckBox* cb_orderTaxFeeUnit = nullptr;
  QCheckBox* cb_taxSendYn = nullptr;

  // Fee page
  ColumnGrid* cg_manageAccs = nullptr;
  ColumnGrid* cg_manageAccDetails = nullptr;
  ColumnGrid* cg_distances = nullptr;
  ColumnGrid* cg_distanceDetails = nullptr;
  ColumnGrid* cg_manageCalls = nullptr;
  ColumnGrid* cg_manageCallDetails = nullptr;
  ColumnGrid* cg_amounts = nullptr;
  QPushButton* btn_amountsSave = nullptr;

  // Shop defaults page; its surcharge rows, flags and money edits are made
  // from the tables of CompanySettingShop.cpp and found by name. The fee
  // plans fill the three plan combos.
  ColumnComboBox* ccbb_manageAccNo = nullptr;
  ColumnComboBox* ccbb_distanceNo = nullptr;
  ColumnComboBox* ccbb_manageCallNo = nullptr;
  ColumnComboBox* ccbb_distanceKind = nullptr;  // hidden
  ColumnComboBox* ccbb_paymentCashTypeCode = nullptr;
  ColumnComboBox* ccbb_feeTypeCode = nullptr;
  ColumnComboBox* ccbb_manageTypeCode = nullptr;
  QTimeEdit* dtp_toBlockTime = nullptr;
  QTimeEdit* dtp_fromBlockTime = nullptr;
  AmountEdit* edt_maxDistance = nullptr;
  QLineEdit* edt_requestPickupSeconds = nullptr;  // minutes

  // Address page
  ColumnGrid* cg_jusoCompanyRegions = nullptr;
  ColumnGrid* cg_jusoCompanies = nullptr;
  ColumnGrid* cg_jusoGroups = nullptr;
  QLineEdit* edt_addressInfo = nullptr;  // Tag: the chosen region, 0 none
  QPushButton* btn_addressDetailSave = nullptr;
  QPushButton* btn_addressDetailRemove = nullptr;
  QCheckBox* cb_jusoCompaniesAll = nullptr;
  QPushButton* btn_jusoCompanyRegionAdd = nullptr;
  QPushButton* btn_jusoCompanyRegionRemove = nullptr;
  QCheckBox* cb_addressGroupUseYn = nullptr;  // Tag: the chosen group

  const TAmountCols& amountCols() const { return amountCols_; }

  void btn_saveClick();
  void btn_amountsSaveClick();
  // The region list of the address page, for the zone picker and the
  // region copy window.
  void proc_GetJusoCompanyRegionsInfo() override;
  QList<TJusoRegionDto> func_JusoRegionNames() const override;
  void proc_AddJusoCompanyRegion(const TJusoCompanyRegionDto& region) override;
  const TJusoCompanyCols& jusoCompanyCols() const { return jusoCompanyCols_; }
  // The points of a region into the point grid, every row unmarked.
  void proc_SetUIJusoCompanySearch(qint32 regionNo, const TJusoCompanies& points);
  // The region whose points the point grid holds, 0 none.
  qint32 jusoPointsRegionNo() const { return m_pointsRegionNo; }
  void proc_SetUICompanyAmounts(const TAmounts& amounts);
  void proc_SetUICompanySetting(const TCompanySettingDto& settings);
  void proc_SetUICompanyShopSetting(const TCompanyShopSettingDto& settings);
  // The shop defaults page as its save sends it.
  TCompanyShopSettingForm func_ShopSettingForm() const;
  // The company number of edt_companyNo.
  qint32 func_CompanyNo() const;
  // The fee plans of one family loaded again, after a save.
  void proc_ReloadPlans(CompanySettingPlans::TPlanTable& table);
  // The fee plans: manage-acc, distance, manage-call.
  CompanySettingPlans::TPlanTable& plans(int family) const { return *m_plans[family]; }
  // The turn of every change the window sends (one at a time, the window
  // held meanwhile).
  TRequestTurn& saveTurn() { return m_saveTurn; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  static const TLoad loads[8];

  void proc_BuildSettingsPage();
  void proc_BuildFeesPage();
  void proc_BuildShopSettingPage();
  void proc_BuildAddressPage();
  void proc_Init();
  void proc_SetGridUI();
  void FormShow();
  void proc_ApplyVisibility();
  void proc_PageShown(int page);
  void tm_progressTimer();
  // The busy bar of the requests out: on with the first, off with the last.
  void proc_Busy(bool on);
  // Drops every answer still out (the window starts over or closes).
  void proc_ResetTurns();
  void proc_LoadPlans(const TLoad& load, CompanySettingPlans::TPlanTable& table);
  void proc_LoadFailed(const TLoad& load, const THeader& header);
  void proc_CloseLater();

  // Loads of the show, in the table's order.
  void proc_GetCompanySettingInfo(const TLoad& load);
  void proc_GetCompanyShopSettingInfo(const TLoad& load);
  void proc_GetCompanyManageAccsInfo(const TLoad& load);
  void proc_GetCompanyManageCallsInfo(const TLoad& load);
  void proc_GetCompanyDistancesInfo(const TLoad& load);
  void proc_GetCompanyAmountsInfo(const TLoad& load);
  void proc_GetJusoCompanyRegionsInfo(const TLoad& load);
  void proc_GetJusoGroupsInfo(const TLoad& load);
  // The request pattern of a load: `work` on a worker, then on "0000"
  // `fill(response)`, else the load's failure.
  template <class Response, class Work, class Fill>
  void proc_Load(const TLoad& load, Work work, Fill fill);

  void proc_SaveCompanyAmountsEdit();
  // Operation settings page
  void proc_InitSettingsPage();
  void proc_SetUIPartner();
  void proc_SaveCompanySettingEdit();
  void cb_orderTaxFeeUnitClick();
  QCheckBox* func_Box(const char* name) const;
  // Shop defaults page
  void proc_InitShopSettingPage();
  void proc_SaveCompanyShopSettingEdit();
  template <class T>
  T* func_ShopControl(const char* name) const;
  // Address page
  void proc_InitAddressPage();
  void proc_SetUIJusoCompanyRegionsInfo(const TJusoCompanyRegions& regions);
  void proc_SetUIJusoGroupsInfo(const TJusoGroups& groups);
  void proc_GetJusoCompanySearch(qint32 regionNo);
  void proc_SaveJusoCompaniesEdit();
  void proc_SaveJusoCompaniesRemove();
  void proc_SaveJusoCompanyRegionRemove();
  void cg_jusoCompanyRegionsClickCell(int row);
  void cg_jusoGroupsClickCell(int row);
  void cg_jusoCompaniesClickCell(int row, int col);
  void proc_MarkPointEdited(int row);
  void cb_jusoCompaniesAllClick();
  // The zone picker (Tag 4100) or the address copy, given the company, modal.
  void proc_OpenAddressWindow(bool zonePicker);
  AmountEdit* func_Number(const char* name) const;

  struct TPartnerCols {
    int checkbox = -1, code = -1, name = -1;
  } partnerCols_;
  TAmountCols amountCols_;
  TCompanyDistanceCols distanceCols_;
  TCompanyDistanceDetailCols distanceDetailCols_;
  TCompanyManageCols manageAccCols_;
  TCompanyManageDetailCols manageAccDetailCols_;
  TCompanyManageCols manageCallCols_;
  TCompanyManageDetailCols manageCallDetailCols_;
  TJusoCompanyRegionCols jusoCompanyRegionCols_;
  TJusoCompanyCols jusoCompanyCols_;
  TJusoGroupCols jusoGroupCols_;

  std::array<std::unique_ptr<CompanySettingPlans::TPlanTable>, 3> m_plans;
  int FTimeOut = 0;
  std::map<int, TTurnShow> m_pageShows;  // a page is held until its loads have answered
  // One turn per load of the table; a new show drops the answers of the
  // earlier one, and a failed load or a missing company drops them all.
  std::array<TRequestTurn, 8> m_loadTurns;
  TRequestTurn m_pointsTurn;  // the points of the chosen address region
  TRequestTurn m_saveTurn;
  int m_busyCount = 0;
  bool m_settingsIn = false; // page 0 has loaded: its save button may show
  QString m_distanceKind;    // of the loaded shop defaults, sent back
  qint32 m_pointsRegionNo = 0;
};
