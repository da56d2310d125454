#pragma once
// The virtual deposit account panel of the shop, rider and company windows:
// the bank, the account number and holder, the minimum deposit, the boxes
// "가상계좌생성" and "가상계좌삭제" and the button "가상계좌 생성/수정". The window
// lays the controls out in its group (proc_BuildVbankControls) and keeps a
// TVbankPanel, which finds them and the holder's fallbacks (edt_bossName,
// edt_name), the owner number (edt_no) and the alerts (Alert, errAlert) by
// objectName. What differs between the windows is data (TVbankRules).
//
// The create, edit and remove run on a worker, on the panel's turn: the
// answer is shown on the main thread and dropped when the window is gone or
// was reset since. The button is disabled while a request is out. Account
// numbers are never logged.
//
//   proc_BuildVbankControls(pnl_vbank, QString());
//   m_vbank = new TVbankPanel(this, rules);  // then m_vbank->proc_Reset(editing), proc_SetUIVbankInfo(...)

#include <QObject>
#include <QString>
#include <functional>

#include "core/CustomDataTypeDto.h"
#include "dto/BankDto.h"
#include "services/ServiceFrameRoutine.h"
#include "ui/common/requests/RequestTurn.h"

class AlertWindow;
class AmountEdit;
class ColumnComboBox;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

// Whose account the window shows: the owner key its requests fill from edt_no.
enum class TVbankOwner { Company, Staff, Shop };

// The two boxes after a reset, in one mode.
struct TVbankBoxes {
  bool createShown = false;
  bool createTicked = false;
  bool removeShown = false;
  bool removeTicked = false;
};

struct TVbankRules {
  const char* formName = "";  // the unit of the window's reports
  TVbankOwner owner = TVbankOwner::Shop;
  TVbankBoxes createMode;  // the button is hidden in create mode
  TVbankBoxes editMode;    // and shown in edit mode
  // A shown account: false: "가상계좌생성" while the number is shorter than 8
  // characters, else "가상계좌삭제"; a removal shows a minimum of "0".
  // true (the company): "가상계좌생성" only after a removal, "가상계좌삭제" from 8
  // characters on, both boxes unticked and the button shown; a removal shows
  // the answer's minimum.
  bool boxesByRemoval = false;
  // A refused create in Alert instead of errAlert.
  bool createRefusalInAlert = false;
  // The routine an edit is reported under.
  const char* editRoutine = "proc_SaveVbankEdit";
};

// The panel's controls in `panel` (a new grid layout): ccbb_vbankCode,
// edt_vbankAccountNo, edt_vbankAccountOwner, edt_minAmount, cb_vbankCreate,
// cb_vbankRemove, btn_vbankEdit, and the note when it is not empty.
void proc_BuildVbankControls(QGroupBox* panel, const QString& note);

class TVbankPanel : public QObject {
 public:
  // `window` holds the controls (built before) and owns the panel.
  TVbankPanel(QWidget* window, const TVbankRules& rules);

  // The reset of the window's proc_Init: the bank list refilled (first item,
  // no stored code), number and holder emptied, the boxes and the button by
  // the mode. The minimum keeps its text.
  void proc_Reset(bool editing);
  // Shows an account after a load or an answer ("VBANK_REMOVE_RESPONSE"
  // clears it).
  void proc_SetUIVbankInfo(const QString& serviceCode, const TVbankDto& account);
  // Create, edit or remove by the number shown and "가상계좌삭제".
  void btn_vbankEditClick();
  // `after` runs on the main thread once the answer is handled (also after a
  // refusal or a failure; not when the window is gone).
  void proc_SaveVbankCreate(qint32 companyNo, qint32 staffNo, qint32 shopNo, std::function<void()> after = {});
  void proc_SaveVbankEdit();
  void proc_SaveVbankRemove();

  // The holder of every request: the holder, the representative, the name.
  QString func_AccountOwner() const;
  bool busy() const { return m_turn.out(); }
  // The text of the last refused or failed answer; empty after a success.
  QString lastRefusal() const { return m_lastRefusal; }
  // Runs when showing an account fails (the rider window closes itself).
  std::function<void()> showFailed;

 private:
  template <class T>
  T* control(const char* name) const;
  AlertWindow* alert(const char* name) const;
  qint32 ownerNo() const;
  void setOwner(qint32& companyNo, qint32& staffNo, qint32& shopNo) const;
  TVbankEditForm editForm() const;
  void proc_Sent(bool on);
  template <class Request, class Response>
  void proc_Send(const ServiceFrame::TRoutine& routine, const Request& request,
                 void (*service)(const Request&, Response&), bool refusalInAlert, std::function<void()> after);
  void proc_Answered(const THeader& header, const TVbankDto& account, bool inAlert);

  QWidget* m_window;
  TVbankRules m_rules;
  QString m_lastRefusal;
  ColumnComboBox* ccbb_vbankCode;
  QLineEdit* edt_vbankAccountNo;
  QLineEdit* edt_vbankAccountOwner;
  AmountEdit* edt_minAmount;
  QCheckBox* cb_vbankCreate;
  QCheckBox* cb_vbankRemove;
  QPushButton* btn_vbankEdit;
  TRequestTurn m_turn;  // a reset drops the answers still out
};
