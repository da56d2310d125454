#pragma once
// The deposit window: a member's deposit withdrawn to its registered bank
// account (Tag 1031) or moved from one member to another (Tag 1032). A member
// is a company, a rider or a shop, named by its kind ("company", "staff",
// "shop") and number in the hidden fields the opener fills. Every send comes
// after the password, OTP and confirmation checks; the balances change on the
// server. The window frees itself on close.
//
// The close button's Tag is the marker: -1 until an answer came, then the
// answer's result code as a number, 9999 when the window closes itself.
// The hints of the four move-in fields hold the move-in side that clearing
// "사업본사로 이동" brings back.

#include <QDialog>
#include <QList>
#include <utility>

#include "ui/common/requests/RequestTurn.h"

#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class AmountEdit;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;

class TDepositF : public QDialog, public TTaggedForm<TDepositF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "DepositF";
  static constexpr qint32 outTag = 1031;
  static constexpr qint32 moveTag = 1032;
  static constexpr qint32 pickOutTag = 1033;
  static constexpr qint32 pickInTag = 1034;
  static constexpr qint32 closedByItself = 9999;

  explicit TDepositF(QWidget* owner = nullptr);

  QTabWidget* pgr_deposit = nullptr;
  QWidget* pg_depositOut = nullptr;
  QWidget* pg_depositMove = nullptr;

  QLineEdit* edt_depositOutKindCode = nullptr;  // hidden
  QLineEdit* edt_depositOutUserNo = nullptr;    // hidden
  QLineEdit* edt_depositOutTotalPrice = nullptr;
  QLineEdit* edt_depositOutMinDepositPrice = nullptr;
  QLineEdit* edt_depositOutBankName = nullptr;
  QLineEdit* edt_depositOutAccountNo = nullptr;
  QLineEdit* edt_depositOutAccountOwner = nullptr;
  AmountEdit* edt_depositOutPrice = nullptr;
  QLineEdit* edt_depositOutPwd = nullptr;
  QLineEdit* edt_depositOutOtpVerificationNo = nullptr;

  QLineEdit* edt_depositMoveOutKindCode = nullptr;  // hidden
  QLineEdit* edt_depositMoveOutUserNo = nullptr;    // hidden
  QLineEdit* edt_depositMoveInKindCode = nullptr;   // hidden
  QLineEdit* edt_depositMoveInUserNo = nullptr;     // hidden
  QLineEdit* edt_depositMoveOutName = nullptr;
  QLineEdit* edt_depositMoveOutTotalPrice = nullptr;
  QLineEdit* edt_depositMoveInName = nullptr;
  QLineEdit* edt_depositMoveInTotalPrice = nullptr;
  QPushButton* btn_depositMoveOutChange = nullptr;
  QPushButton* btn_depositMoveInChange = nullptr;
  AmountEdit* edt_depositMoveOutPrice = nullptr;
  QLineEdit* edt_depositMoveMemo = nullptr;
  QLineEdit* edt_depositMovePwd = nullptr;
  QLineEdit* edt_depositMoveOtpVerificationNo = nullptr;
  QCheckBox* cb_quarterYn = nullptr;

  QWidget* pnl_save = nullptr;
  QWidget* pnl_depositMoveChange = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_depositMoveChange = nullptr;
  QPushButton* btn_close = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  // "depositOut" or "depositMove" once shown.
  const QString& kindCode() const { return FstrKindCode; }

  void btn_saveClick();
  void btn_depositMoveChangeClick();
  void btn_depositMoveOutChangeClick();
  void btn_depositMoveInChangeClick();
  void cb_quarterYnClick();
  void reject() override;

 signals:
  // The show's lookups have all answered (or the window closed).
  void lookupsDone();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void proc_Init(bool reset);
  // The members' records asked one after the other on a worker, each
  // (kind, number) shown on the page as it comes; the first refused one
  // closes the window.
  struct TMember;
  struct TLookups;
  void proc_GetMembers(const QList<std::pair<QString, qint32>>& members);
  void proc_GetCompanyDetail(qint32 no);
  void proc_SetUIMembers(const TLookups& lookups);
  // A lookup's answer on the page; `no` is compared for a company only.
  void proc_SetUIMember(const TMember& member);
  void proc_LookupRefused(const QString& text);
  void proc_CloseItself(AlertWindow* alert, const QString& title, const QString& text);
  void proc_KeepInSide();
  void proc_DepositOutPrice();
  void proc_DepositMovePrice();
  void proc_DepositMoveChange();
  void proc_ClearSecrets();
  void tm_progressTimer();

  QString FstrKindCode;
  int FTimeOut = 0;
  bool m_shown = false;
  TRequestTurn m_lookupTurn;  // the members' records, the page held meanwhile
  TRequestTurn m_saveTurn;    // the withdrawal or the move
};
