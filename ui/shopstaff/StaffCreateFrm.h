#pragma once
// The rider window "직원 등록": creates a staff member (rider, manager or
// both) of a company of the login's tree, or loads, edits and removes one.
// The opener writes the staff number into edt_no (empty or 0: a new one) and
// shows it, modally from the ribbon, non-modally from the rider list. Every
// request runs on a worker, each kind on a turn of its own: while one is out
// the inputs are held and the busy bar runs; a window that starts over, or
// closes, drops the answers still out. After a create the account and the
// settings go out once the company's groups have answered, as they did in
// line.

#include <QDialog>
#include <exception>
#include <functional>

#include "dto/StaffDto.h"
#include "ui/common/ports/FormOpenedAgain.h"
#include "ui/common/requests/RequestTurn.h"
#include "ui/common/requests/TurnShow.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
struct TRegistrationControls;
class ColumnComboBox;
class ColumnGrid;
struct TCellColor;
class QCheckBox;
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

class TStaffCreateF : public QDialog, public TTaggedForm<TStaffCreateF>, public IFormOpenedAgain {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "StaffCreateF";
  explicit TStaffCreateF(QWidget* owner = nullptr);

  QTabWidget* pgr_staff = nullptr;
  QWidget* pg_staff = nullptr;
  QWidget* pg_staffSetting = nullptr;  // the settings page's own issue fills it

  // The company.
  SearchEdit* se_companies = nullptr;
  QLineEdit* edt_companyName = nullptr;
  QLineEdit* edt_companyNo = nullptr;          // hidden
  QLineEdit* edt_companyKindCode = nullptr;    // hidden
  QLineEdit* edt_companyStatusCode = nullptr;  // hidden
  // The staff member.
  QLineEdit* edt_no = nullptr;
  QLineEdit* edt_id = nullptr;  // Tag 1: the id check passed
  QPushButton* btn_duplicatedId = nullptr;
  QLabel* lb_pwdinfo = nullptr;
  QLineEdit* edt_name = nullptr;
  QLineEdit* edt_telNo = nullptr;
  QLineEdit* edt_cellNo = nullptr;
  ColumnComboBox* ccbb_statusCode = nullptr;
  QCheckBox* cb_deliver = nullptr;
  QCheckBox* cb_manager = nullptr;
  QCheckBox* cb_managerRole = nullptr;
  QCheckBox* cb_managerDeposit = nullptr;
  QCheckBox* cb_managerCompany = nullptr;
  QCheckBox* cb_managerStaff = nullptr;
  QCheckBox* cb_managerShop = nullptr;
  QCheckBox* cb_managerVan = nullptr;
  QCheckBox* cb_managerRent = nullptr;  // hidden
  ColumnComboBox* ccbb_group = nullptr;
  ColumnComboBox* ccbb_orderGroup = nullptr;
  ColumnComboBox* ccbb_vehicleCode = nullptr;
  // The withdrawal account (hidden).
  QLabel* lbl_bank = nullptr;
  ColumnComboBox* ccbb_bankCode = nullptr;
  QLineEdit* edt_bankAccountNo = nullptr;
  QLineEdit* edt_bankAccountOwner = nullptr;
  // The withholding registration.
  QGroupBox* pnl_jumin = nullptr;
  QLineEdit* edt_juminName = nullptr;
  QLabel* lb_juminDt = nullptr;
  QPushButton* btn_juminReset = nullptr;
  // The virtual account's place.
  QGroupBox* pnl_vbank = nullptr;
  ColumnComboBox* ccbb_vbankCode = nullptr;
  // The business group (never shown; its edits load and send).
  QGroupBox* pnl_business = nullptr;
  QLineEdit* edt_businessName = nullptr;
  QLineEdit* edt_registrationNo = nullptr;  // hint: the loaded number
  QLineEdit* edt_registrationSubNo = nullptr;
  QPushButton* btn_businessStatus = nullptr;  // Tag 1: a check is pending
  QPushButton* btn_businessEdit = nullptr;    // Tag 1: the number is open
  QLineEdit* edt_businessClass = nullptr;
  QLineEdit* edt_businessType = nullptr;
  QLineEdit* edt_bossName = nullptr;
  QLineEdit* edt_contactName = nullptr;
  QLineEdit* edt_email = nullptr;
  QLineEdit* edt_address = nullptr;
  QLineEdit* edt_addressBunji = nullptr;
  QLineEdit* edt_addressDetail = nullptr;
  QLineEdit* edt_addressStreet = nullptr;
  QLineEdit* edt_addressBuilding = nullptr;
  QLineEdit* edt_lng = nullptr;
  QLineEdit* edt_lat = nullptr;
  QPushButton* btn_address = nullptr;
  // The card-terminal group (never shown; its edits load and send).
  QGroupBox* pnl_van = nullptr;
  QLineEdit* edt_vanSmartroStoreCode = nullptr;
  QLineEdit* edt_vanKiccStoreCode = nullptr;
  QLineEdit* edt_vanKisStoreCode = nullptr;
  QLineEdit* edt_vanNiceStoreCode = nullptr;
  QLineEdit* edt_vanKsnetStoreCode = nullptr;

  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_remove = nullptr;
  QPushButton* btn_close = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  void btn_saveClick();
  void btn_removeClick();
  void btn_duplicatedIdClick();
  void btn_juminResetClick();
  void btn_addressClick();
  void btn_businessStatusClick();
  void btn_businessEditClick();
  // The rules of a user's click on a role box.
  void proc_RoleClicked(QCheckBox* box);
  // The window brought up again for the number now in edt_no.
  void proc_FormOpenedAgain() override;

  // The settings page (StaffCreateSettings.cpp): its grids and the blocked
  // shops' button; its other controls are found by objectName. The work
  // times, fee and unit keep the stored values as their hints.
  ColumnGrid* cg_manageFeeDates = nullptr;
  ColumnGrid* cg_blockOrderShopNos = nullptr;
  ColumnGrid* cg_partnerCodes = nullptr;
  QPushButton* btn_blockOrderShop = nullptr;
  void proc_ResetStaffSetting();
  void proc_SetStaffSettingInfo(const TStaffSettingDto& setting);
  void proc_SaveStaffSetting(qint32 no);
  // The save in two steps: the page gathered (false when that failed), then
  // checked and sent on a worker.
  bool func_StaffSettingForm(qint32 no, TStaffSettingEditRequestForm& form) const;
  void proc_SendStaffSetting(const TStaffSettingEditRequest& request);
  // After a create: the returned work times, fee and unit become the stored
  // values; true when the page differs from them.
  bool func_StaffSettingDiffers(const TStaffSettingDto& returned);
  void btn_blockOrderShopClick();
  // The withdrawal-day grid's check of a typed day.
  bool cg_manageFeeDatesCellValidate(int col, int row, const QString& text);
  // A day entered on this page and accepted paints its row yellow.
  void cg_manageFeeDatesCellColor(int col, int row, TCellColor& color) const;
  // The account section (StaffCreateVbank.cpp): the reset by mode, the
  // loaded or answered account, the create, "가상계좌생성" of a new rider, the
  // button.
  void proc_ResetVbank(bool editing);
  void proc_SetUIVbankInfo(const QString& serviceCode, const TVbankDto& account);
  void proc_SaveVbankCreate(qint32 companyNo, qint32 staffNo, qint32 shopNo);
  bool func_VbankCreateTicked() const;
  void btn_vbankEditClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void proc_BuildVbank();
  void proc_BuildStaffSetting();
  void FormShow();
  void proc_Init(qint32 staffNo);
  void proc_GetStaffInfo();
  // The record onto the page; the company's groups asked again, `then` once
  // they have answered.
  void proc_SetUIStaffInfo(const TStaffDetailDto& staff, std::function<void()> then = {});
  void proc_SetUICompanyInfo(qint32 companyNo, std::function<void()> then = {});
  void proc_SetUIRegistrationState(const QString& registrationNo);
  TRegistrationControls registrationControls() const;
  void se_companiesChosen();
  void proc_SaveStaffCreate();
  void proc_SaveStaffEdit();
  void proc_SaveStaffRemove();
  // A create that failed on the way: reported, and a window that holds a
  // number closes.
  void proc_CreateFailed(const std::exception& e);
  bool func_CheckForm(const QString& id, const QString& name, const QString& email, const TArgOfString& roles,
                      bool creating);
  void proc_RefreshList(qint32 staffNo);
  // The window starts over or closes: every answer still out is dropped.
  void proc_ResetTurns();
  void proc_CloseLater();
  void tm_progressTimer();
  qint32 staffNo() const;

  int FTimeOut = 0;
  qint32 m_shownNo = -1;
  TRequestTurn m_loadTurn;     // STAFF_INFO
  TRequestTurn m_companyTurn;  // the company's delay and order groups
  TRequestTurn m_saveTurn;     // create, edit and removal
  TRequestTurn m_settingTurn;  // STAFF_SETTING_EDIT
  TTurnShow m_show;            // while one is out: the inputs but "닫 기" held, the busy bar on
  TVbankPanel* m_vbank = nullptr;
  TStaffSettingDto m_loadedSetting;  // the values the page does not show, sent back
};
