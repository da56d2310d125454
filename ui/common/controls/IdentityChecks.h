#pragma once
// The checks a create window runs on who it creates: the id's "중복확인"
// and the business-registration number with its check and edit buttons.
// Each check asks the server on a worker, on a turn of its own kept with the
// window: while it is out its edit and button are held (one click, one
// request), its answer is shown on the main thread, and a newer check or a
// reset (proc_ResetIdentityChecks, the window starts over) drops an older
// answer.
//
//   proc_CheckIdDuplicated(QStringLiteral("STAFF"), edt_staffId, Alert, errAlert, QStringLiteral("직원정보"), btn_duplicatedId);
//   proc_VerifyRegistration(registrationControls(), digits);

#include <QList>
#include <QString>
#include <functional>

#include "dto/TaxDto.h"

class AlertWindow;
class QLineEdit;
class QPushButton;
class QWidget;

// The rule of a staff id, as the windows show it.
QString func_IdRuleText();

// "중복확인" of the id typed in `idEdit` (trimmed) for the id kind ("STAFF",
// "SHOP"): the rule, or errAlert `ruleTitle` with its text; a refusal or no
// answer errAlert "아이디" with the server's text; taken errAlert "사용할 수
// 없는 아이디 입니다" with the caret at the end of the id; free Alert "사용할 수
// 있습니다.". The edit's Tag is 1 only when the id is free. The edit and
// `button` are held while the question is out.
void proc_CheckIdDuplicated(const QString& kind, QLineEdit* idEdit, AlertWindow* alert, AlertWindow* errAlert,
                            const QString& ruleTitle, QPushButton* button = nullptr);

// The registration number's edit, its check button ("사업자확인", Tag 1
// while a check is pending) and its edit button ("사업자수정", or
// "수정취소" with Tag 1 while the number is open), and where they report.
struct TRegistrationControls {
  QLineEdit* number = nullptr;
  QPushButton* check = nullptr;
  QPushButton* edit = nullptr;
  AlertWindow* alert = nullptr;
  AlertWindow* errAlert = nullptr;
};

// A loaded number of 10 characters is closed with the edit button, any other
// open with the check button; nothing pending.
void proc_SetRegistrationState(const TRegistrationControls& c, const QString& registrationNo);
// The tax query for `digits`, whose form the caller has checked: confirmed,
// the number is closed; refused, errAlert "사업자번호" with the server's text
// and the check stays pending.
void proc_VerifyRegistration(const TRegistrationControls& c, const QString& digits);
// The query itself, on the window's check turn with `held` held: the public
// business-status service first when `statusFirst` (its "9999" then asks the
// national tax query), else the tax query alone; `done(result)` on the main
// thread with the last answer.
void proc_AskRegistration(QWidget* window, const QList<QWidget*>& held, const QString& digits, bool statusFirst,
                          std::function<void(const TRegistrationDto&)> done);
// The edit button: opens the number for a new check, or ("수정취소") puts
// the loaded number back and closes it.
void proc_ToggleRegistrationEdit(const TRegistrationControls& c, const QString& loadedNo);

// Drops the answers of the window's checks still out and gives their inputs
// back (the window starts over on another record).
void proc_ResetIdentityChecks(QWidget* window);
