#pragma once
// The company create and edit window. Its opener writes the company number
// into edt_no (0: a new company under the parent in edt_parentCompanyNo and
// edt_parentName), shows it modally and frees it afterwards. A new company
// gets its business data, addresses, administrator id and call fee, then its
// first operation settings; an edit sends the changed company and passes a
// changed call fee down.

#include <QDialog>
#include <functional>

#include "dto/CompanyDto.h"
#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
struct TRegistrationControls;
class ColumnComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;
class TVbankPanel;

class TCompanyCreateF : public QDialog, public TTaggedForm<TCompanyCreateF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "CompanyCreateF";
  explicit TCompanyCreateF(QWidget* owner = nullptr);

  // The company and its parent.
  QLineEdit* edt_no = nullptr;               // hidden: 0 = create mode
  QLineEdit* edt_parentCompanyNo = nullptr;  // hidden
  QLineEdit* edt_kindCode = nullptr;         // hidden
  QLineEdit* edt_parentName = nullptr;       // read-only
  QLineEdit* edt_name = nullptr;
  QLineEdit* edt_telNo = nullptr;
  ColumnComboBox* ccbb_statusCode = nullptr;
  QLineEdit* edt_employmentInsuranceNo = nullptr;
  // Business registration.
  QLineEdit* edt_businessName = nullptr;
  QLineEdit* edt_registrationNo = nullptr;
  QLineEdit* edt_registrationSubNo = nullptr;
  QPushButton* btn_businessStatus = nullptr;  // Tag 1: a check is pending
  QPushButton* btn_businessEdit = nullptr;    // Tag 1: the number is open for editing
  QLineEdit* edt_bossName = nullptr;
  QLineEdit* edt_cellNo = nullptr;
  QLineEdit* edt_businessType = nullptr;
  QLineEdit* edt_businessClass = nullptr;
  QLineEdit* edt_contactName = nullptr;
  QLineEdit* edt_email = nullptr;
  // The business address and the office address.
  QLineEdit* edt_address = nullptr;
  QLineEdit* edt_addressBunji = nullptr;
  QLineEdit* edt_addressDetail = nullptr;
  QLineEdit* edt_addressStreet = nullptr;
  QLineEdit* edt_addressBuilding = nullptr;
  QLineEdit* edt_lng = nullptr;  // hidden
  QLineEdit* edt_lat = nullptr;  // hidden
  QPushButton* btn_address = nullptr;
  QGroupBox* pnl_centerAddress = nullptr;
  QLineEdit* edt_centerAddress = nullptr;
  QLineEdit* edt_centerAddressBunji = nullptr;
  QLineEdit* edt_centerAddressDetail = nullptr;
  QLineEdit* edt_centerAddressStreet = nullptr;
  QLineEdit* edt_centerAddressBuilding = nullptr;
  QLineEdit* edt_centerLng = nullptr;  // hidden
  QLineEdit* edt_centerLat = nullptr;  // hidden
  QPushButton* btn_centerAddress = nullptr;
  // The new company's administrator account.
  QGroupBox* pnl_staffInfo = nullptr;
  QLineEdit* edt_staffId = nullptr;  // Tag 1: checked and free
  QPushButton* btn_duplicatedId = nullptr;
  // The call fee and the upper levels' fees it is proposed from.
  QGroupBox* pnl_companySetting = nullptr;
  QLineEdit* edt_orderParentFee = nullptr;  // numeric, suffix "원"
  QWidget* pnl_parentOrderFee = nullptr;  // never shown
  QLineEdit* edt_quarterOrderParentFee = nullptr;
  QLineEdit* edt_branchOrderParentFee = nullptr;
  QLineEdit* edt_child1OrderParentFee = nullptr;
  QLineEdit* edt_child2OrderParentFee = nullptr;
  QLineEdit* edt_child3OrderParentFee = nullptr;
  QLineEdit* edt_child4OrderParentFee = nullptr;
  QLineEdit* edt_quarterOrderTaxFee = nullptr;
  // The virtual account's place.
  QGroupBox* pnl_vbankInfo = nullptr;

  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_close = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  // What the window remembers of the load.
  const QString& loadedRegistrationNo() const { return m_registrationNo; }
  const QString& loadedStatusCode() const { return m_statusCode; }

  void btn_saveClick();
  void btn_addressClick();
  void btn_centerAddressClick();
  void btn_businessStatusClick();
  void btn_businessEditClick();
  void btn_duplicatedIdClick();
  void ccbb_statusCodeChange();
  // The virtual account panel (CompanyCreateVbank.cpp).
  void btn_vbankEditClick();
  void proc_SetUIVbankInfo(const QString& serviceCode, const TVbankDto& account);

 public slots:
  // A close asked for while a save is out waits for its end.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void proc_BuildVbank();
  // The account of a new company when asked, then `next` (also after a
  // refusal); `next` at once when not asked.
  void proc_SaveNewCompanyVbank(qint32 companyNo, const std::function<void()>& next);
  void FormShow();
  void proc_Init(qint32 C);
  void proc_GetCompanyInfo(qint32 AParentNo, qint32 ACompanyNo);
  void proc_SetUICompanyDetail(qint32 AParentNo, qint32 ACompanyNo, const TCompanyDetailDto& detail);
  void proc_SetUICompanySummary(const TCompanySummaryDto& summary);
  void proc_SetUIRegistrationState(const QString& registrationNo);
  TRegistrationControls registrationControls() const;
  void proc_SetUIStatus(const QString& statusCode);
  void proc_SaveCompanyCreate();
  void proc_SaveCompanyEdit();
  void proc_Created(const TCompanyCreateResponse& response);
  void proc_Edited(const TCompanyEditResponse& response);
  void proc_SaveCompanySettingEdit(qint32 companyNo);
  void proc_SaveCompanyOrderParentFeeEdit(qint32 companyNo);
  using TSettingSend = void (*)(const TCompanySettingEditRequest&, TCompanySettingEditResponse&);
  void proc_SendSettings(const char* routine, const TCompanySettingEditRequest& request, TSettingSend send);
  void proc_SavedAndClose();
  void proc_SaveEnded(bool refused);
  void proc_AddressPopup(qint32 code);
  bool lastLevel() const;
  double func_OrderParentFee() const;
  void tm_progressTimer();

  QString m_registrationNo;
  QString m_statusCode;
  int FTimeOut = 0;
  bool m_shown = false;
  bool m_saving = false;
  bool m_closeAsked = false;  // a close asked for while the save was out
  TRequestTurn m_loadTurn;  // the record: the inputs held until it has loaded
  TRequestTurn m_saveTurn;  // the save and the settings after it
  TVbankPanel* m_vbank = nullptr;
};
