#pragma once
// The shop window "매장등록": registers a shop under a company of the login's
// tree, or loads, edits and removes one. The opener writes the shop number
// into edt_no ("0": a new shop) and shows it non-modally; one window serves
// every opener. The basic page is built here; the settings page, the amount
// grid, the regions, the partner links and the account are members filled
// by their own units. Every request runs on a worker, each kind on a turn of
// its own (ui/common/requests/RequestTurn.h): while one is out the inputs are held and
// the busy bar runs; a window that starts over, or closes, drops the answers
// still out. Where an answer leads to the next request (the company's
// defaults after a load or a save, the settings and the account after a
// create) the chain goes on from the answers, in the order of the in-line
// requests it replaces.

#include <QDialog>
#include <QList>
#include <array>
#include <functional>
#include <utility>

#include "core/CustomDataTypeDto.h"
#include "dto/CompanyDto.h"
#include "dto/RegionDto.h"
#include "dto/ShopDto.h"
#include "ui/common/ports/FormOpenedAgain.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/common/controls/RegionCols.h"
#include "ui/common/requests/RequestTurn.h"
#include "ui/common/requests/TurnShow.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnComboBox;
class ColumnGrid;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;
class SearchEdit;
class TVbankPanel;

class TShopCreateF : public QDialog,
                     public TTaggedForm<TShopCreateF>,
                     public IFormOpenedAgain,
                     public IMapCenterReceiver,
                     public IShopRegionsReceiver {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "ShopCreateF";
  explicit TShopCreateF(QWidget* owner = nullptr);

  QTabWidget* pgr_shop = nullptr;
  QWidget* pg_shop = nullptr;
  QWidget* pg_shopSetting = nullptr;

  // The company.
  QLineEdit* edt_companyName = nullptr;
  QLineEdit* edt_companyNo = nullptr;  // hidden
  SearchEdit* se_companies = nullptr;  // Tag: the number last chosen with the button
  QLineEdit* edt_companyShopSettingYn = nullptr;  // hidden: "Y" when the company has shop defaults
  // The shop.
  ColumnComboBox* ccbb_statusCode = nullptr;  // hint: the loaded code
  QLineEdit* edt_no = nullptr;                // hidden
  QLineEdit* edt_id = nullptr;                // Tag 1: fixed or checked
  QPushButton* btn_duplicatedId = nullptr;
  QLineEdit* edt_cellNo = nullptr;
  QLineEdit* edt_name = nullptr;
  QLineEdit* edt_telNo = nullptr;
  ColumnComboBox* ccbb_group = nullptr;
  ColumnComboBox* ccbb_orderGroup = nullptr;
  QCheckBox* cb_telNoConfirm = nullptr;
  QCheckBox* cb_addressConfirm = nullptr;
  QCheckBox* cb_orderBlockYn = nullptr;
  QCheckBox* cb_messageBlockYn = nullptr;
  QPushButton* btn_shopStatusEdit = nullptr;
  // The withdrawal account (hidden in both modes).
  QLabel* lbl_bank = nullptr;
  ColumnComboBox* ccbb_bankCode = nullptr;  // hint: the loaded code
  QLineEdit* edt_bankAccountNo = nullptr;
  QLineEdit* edt_bankAccountOwner = nullptr;
  QPushButton* btn_bankEdit = nullptr;
  // The business panel.
  QGroupBox* pnl_business = nullptr;
  QLineEdit* edt_businessName = nullptr;       // hint: the loaded name
  QLineEdit* edt_registrationNo = nullptr;     // hint: the loaded number
  QLineEdit* edt_registrationSubNo = nullptr;  // hint: the loaded sub-number
  QPushButton* btn_businessStatus = nullptr;   // Tag 1: a check is pending
  QPushButton* btn_businessEdit = nullptr;     // Tag 1: the number is open ("취 소")
  QLineEdit* edt_bossName = nullptr;
  QLineEdit* edt_businessType = nullptr;
  QLineEdit* edt_businessClass = nullptr;
  QLineEdit* edt_contactName = nullptr;
  QLineEdit* edt_contactTelNo = nullptr;
  QLineEdit* edt_email = nullptr;
  QLineEdit* edt_address = nullptr;
  QLineEdit* edt_addressBunji = nullptr;
  QLineEdit* edt_addressDetail = nullptr;
  QLineEdit* edt_addressStreet = nullptr;
  QLineEdit* edt_addressBuildingNo = nullptr;
  QLineEdit* edt_lng = nullptr;
  QLineEdit* edt_lat = nullptr;
  QPushButton* btn_address = nullptr;
  QCheckBox* cb_mapPointUse = nullptr;
  // The card-terminal panel.
  QGroupBox* pnl_vanInfo = nullptr;
  QLineEdit* edt_vanKStoreCode = nullptr;
  QLineEdit* edt_vanSStoreCode = nullptr;
  QLineEdit* edt_vanCStoreCode = nullptr;
  QLineEdit* edt_vanIStoreCode = nullptr;  // hidden
  QLineEdit* edt_vanNStoreCode = nullptr;
  // The account's place.
  QGroupBox* pnl_vbank = nullptr;
  QCheckBox* cb_vbankCreate = nullptr;

  // The settings page's grids and panels (their units lay them out).
  ColumnGrid* cg_amountFee = nullptr;  // Tag -1 not loaded, 0 watched, 1 changed
  QLabel* lbl_amountsToast = nullptr;
  QPushButton* btn_amountFee = nullptr;  // enabled while the window holds a shop number
  ColumnGrid* cg_shopRegion = nullptr;
  QPushButton* btn_shopRegion = nullptr;
  TShopRegionCols shopRegionCols;
  ColumnGrid* cg_preferOrderStaffs = nullptr;
  ColumnGrid* cg_blockOrderStaffs = nullptr;
  QGroupBox* pnl_partners = nullptr;
  ColumnGrid* cg_partnerShops = nullptr;  // Tag 1: links added, not saved
  QLabel* lbl_partnerShopsToast = nullptr;
  QPushButton* btn_partnerShopAdd = nullptr;
  QPushButton* btn_partnerShop = nullptr;

  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_close = nullptr;
  QPushButton* btn_remove = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  void btn_saveClick();
  void btn_removeClick();
  void btn_duplicatedIdClick();
  void btn_businessStatusClick();
  void btn_businessEditClick();
  void btn_addressClick();
  void cb_mapPointUseClick();
  void btn_shopStatusEditClick();
  void se_companiesSearchButtonClick();
  void se_companiesBeforeDropUp();

  // The window brought up again by an opener: a new number is asked its
  // close questions, then loaded; the same shop only comes forward.
  void proc_FormOpenedAgain() override;
  // The map's centre, into the position while "지도에서 등록" is ticked.
  void proc_GetMapCenter(const TPointDto& point) override;
  // The close questions; true when the window may close.
  bool FormCloseQuery();

  // The settings page (ShopCreateSettings.cpp): its code combos (hints: the
  // last loaded code; the table combos' Tags: the number to select after a
  // refill) and rider buttons; its other controls are found by objectName.
  ColumnComboBox* ccbb_feeTypeCode = nullptr;
  ColumnComboBox* ccbb_manageTypeCode = nullptr;
  ColumnComboBox* ccbb_paymentCashTypeCode = nullptr;
  ColumnComboBox* ccbb_distanceKind = nullptr;  // hidden
  ColumnComboBox* ccbb_distanceNo = nullptr;
  ColumnComboBox* ccbb_manageAccNo = nullptr;
  ColumnComboBox* ccbb_manageCallNo = nullptr;
  QPushButton* btn_preferOrderStaffs = nullptr;
  QPushButton* btn_blockOrderStaffs = nullptr;
  void proc_BuildShopSettingPage(QGridLayout* grid);
  void proc_ResetShopSetting();
  // A company fee table as its combo takes it (number, name), with its answer.
  struct TFeeTable {
    bool asked = false;
    THeader header;
    QList<std::pair<qint64, QString>> rows;
  };
  using TFeeTables = std::array<TFeeTable, 3>;  // distances, accumulated, per-call fees
  // On a worker: the company's three tables in turn; in edit mode the first
  // refused one ends the asking.
  static TFeeTables func_GetCompanyFeeTables(qint32 companyNo, bool editing);
  // The tables into their combos; false when a refusal closes the window.
  bool proc_SetCompanyFeeTables(const TFeeTables& tables);
  void proc_SetUICompanyShopSetting(const TCompanyShopSettingDto& setting);
  void proc_SetShopSettingInfo(const TShopSettingDto& setting);
  void proc_SaveShopSetting(qint32 no);
  // The save in two steps: the page gathered (false when that failed), then
  // checked, asked and sent; `then` runs once that is over, whether it was
  // sent, answered or refused.
  bool func_ShopSettingForm(qint32 no, TShopSettingEditForm& form) const;
  void proc_SendShopSetting(const TShopSettingEditRequest& request, std::function<void()> then = {});
  // True when the fee type or manage type chosen differs from the company's.
  bool func_ShopSettingTypesChanged() const;
  void btn_preferOrderStaffsClick();
  void btn_blockOrderStaffsClick();
  // The amount grid and the regions (ShopCreateFees.cpp): the answered
  // amounts (the company's in create mode, the shop's after its load), the
  // shop's region overrides (also handed back by the shop region window) and
  // its door.
  void proc_SetUIAmounts(const THeader& header, const TAmounts& amounts);
  void proc_SetUIShopRegionsInfo(const TShopRegions& regions) override;
  void btn_shopRegionClick();
  // The amount grid's save for the shop: nothing for 0; sent on a worker.
  void btn_amountFeeClick();
  void proc_SaveShopAmounts(qint32 shopNo);
  // The partner links (ShopCreatePartners.cpp): the answered load after the
  // shop's (false when a refusal closes the window), the list into the grid,
  // the save of the whole list, the search window, and the change mark the
  // search window sets after adding a link.
  bool proc_SetShopPartnersInfo(const THeader& header, const TShopPartners& partners);
  void proc_SetShopPartnerList(const TShopPartners& partners);
  void proc_SaveShopPartnersEdit();
  void btn_partnerShopAddClick();
  void proc_SetPartnerShopsChanged();
  // The account (ShopCreateVbank.cpp): the reset by mode, the loaded or
  // answered account, the create for a new shop, the button.
  void proc_ResetVbank(bool editing);
  void proc_SetUIVbankInfo(const QString& serviceCode, const TVbankDto& account);
  void proc_SaveVbankCreate(qint32 shopNo);
  void btn_vbankEditClick();

  qint32 shopNo() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  QWidget* buildBasicPage();
  void proc_BuildVbank();
  void proc_SetUIPartnerPanel();
  void proc_SetUIFeeGrids();
  void proc_SetUIAmountGrid();
  bool cg_amountFeeCellValidate(int col, int row, const QString& text);
  void cg_amountFeeDblClickCell(int row);
  void proc_SetAmountsChanged();
  void proc_SetAmountsSaving(bool saving);
  void proc_SetUIShopAmounts(const TAmounts& amounts);
  void FormShow();
  void proc_Init(qint32 no);
  void proc_ChooseCompany(bool button);
  // The company's defaults, groups, tables (and in create mode amounts), one
  // answer after the other; `then` once they are shown.
  void proc_GetCompanyShopSettingInfo(qint32 companyNo, std::function<void()> then = {});
  void proc_GetShopInfo();
  // After the load: the amounts, the regions and the partner links.
  void proc_GetShopDetails(qint32 shopNo);
  void proc_SetUIShopInfo(const TShopDetailDto& shop, std::function<void()> then = {});
  void proc_SetUIRegistrationState(const QString& registrationNo);
  void proc_SaveShopCreate();
  void proc_SaveShopEdit();
  void proc_SaveShopRemove();
  bool func_CheckFields(const QString& id, const TBaseBusinessDto& business, const QString& name);
  void proc_RefreshList(qint32 no);
  // The window starts over or closes: every answer still out is dropped.
  void proc_ResetTurns();
  void proc_CloseLater();
  void tm_progressTimer();

  int FTimeOut = 0;
  qint32 m_shownNo = -1;  // the number the window shows; -1 before the first show
  TTurnShow m_show;  // while a turn but the amounts' is out: the inputs but "닫 기" held, the busy bar on
  TRequestTurn m_loadTurn;      // SHOP_INFO
  TRequestTurn m_companyTurn;   // the company's defaults, groups, tables and amounts
  TRequestTurn m_detailsTurn;   // the loaded shop's amounts, regions and partner links
  TRequestTurn m_saveTurn;      // create, edit and removal
  TRequestTurn m_settingTurn;   // SHOP_SETTING_EDIT
  TRequestTurn m_partnersTurn;  // SHOP_PARTNERS_EDIT
  TRequestTurn m_amountsTurn;   // SHOP_AMOUNTS_EDIT: only the grid and its button held
  bool m_closing = false;  // a close the window asked for itself: no questions
  bool m_amountsSaving = false;  // the amount grid's save is out
  TVbankPanel* m_vbank = nullptr;
};
