#pragma once
// The tax certificate window. Opened modally and on top by the login and the
// ribbon with the certificate's expiry in lb_taxCertExpireDt. At show it asks
// whether the logged-in company is a tax member: a member gets the text panel
// and the certificate page button (the page's address comes from the server
// and opens in the desktop's browser), any other company the membership form,
// filled from the company, and the join button.

#include <QDialog>

#include "ui/common/requests/RequestTurn.h"

#include "dto/TaxDto.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

class TTaxCertF : public QDialog, public TTaggedForm<TTaxCertF> {
  Q_OBJECT

 public:
  static constexpr const char* formName = "TaxCertF";
  explicit TTaxCertF(QWidget* owner = nullptr);

  QLabel* lb_taxCertExpireDt = nullptr;
  QWidget* pnl_taxCertNone = nullptr;
  QWidget* pnl_taxMemberJoinForm = nullptr;
  QWidget* pnl_taxCertUrl = nullptr;
  QWidget* pnl_taxMemberJoin = nullptr;
  QLineEdit* edt_id = nullptr;
  QLineEdit* edt_pwd = nullptr;
  QLineEdit* edt_pwd2 = nullptr;
  QLineEdit* edt_businessName = nullptr;
  QLineEdit* edt_registrationNo = nullptr;
  QLineEdit* edt_businessType = nullptr;
  QLineEdit* edt_businessClass = nullptr;
  QLineEdit* edt_postCode = nullptr;
  QLineEdit* edt_address = nullptr;
  QLineEdit* edt_bossName = nullptr;
  QLineEdit* edt_contactName = nullptr;
  QLineEdit* edt_contactFaxNo = nullptr;
  QLineEdit* edt_contactTelNo = nullptr;
  QLineEdit* edt_contactCellNo = nullptr;
  QLineEdit* edt_contactEmail = nullptr;
  QPushButton* btn_taxCertUrl = nullptr;
  QPushButton* btn_taxMemberJoin = nullptr;
  QPushButton* btn_close = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  // The membership record as the form gives it.
  TTaxMemberJoinDto func_JoinForm() const;

  void btn_taxCertUrlClick();
  void btn_taxMemberJoinClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void proc_Init();
  void proc_SetTaxCertForm();
  void proc_SetMemberLayout(bool member);
  void proc_Joined(const TTaxCertMemberIdDuplicatedPacketDto& response);
  void proc_ClearPasswords();

  bool m_shown = false;
  int FTimeOut = 0;
  TRequestTurn m_checkTurn;  // the membership check of the opening
  TRequestTurn m_joinTurn;   // the id check and then the join
  TRequestTurn m_urlTurn;    // the certificate page's address
  TFormRegistration m_registration{this};
};
