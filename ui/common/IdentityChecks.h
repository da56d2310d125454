#pragma once
// The checks a create window runs on who it creates: the id's "중복확인"
// and the business-registration number with its check and edit buttons.
//
//   proc_CheckIdDuplicated(QStringLiteral("STAFF"), edt_staffId, Alert, errAlert, QStringLiteral("직원정보"));
//   proc_VerifyRegistration(registrationControls(), digits);

#include <QString>

class AlertWindow;
class QLineEdit;
class QPushButton;

// The rule of a staff id, as the windows show it.
QString func_IdRuleText();

// "중복확인" of the id typed in `idEdit` (trimmed) for the id kind ("STAFF",
// "SHOP"): the rule, or errAlert `ruleTitle` with its text; a refusal or no
// answer errAlert "아이디" with the server's text; taken errAlert "사용할 수
// 없는 아이디 입니다" with the caret at the end of the id; free Alert "사용할 수
// 있습니다.". The edit's Tag is 1 only when the id is free.
void proc_CheckIdDuplicated(const QString& kind, QLineEdit* idEdit, AlertWindow* alert, AlertWindow* errAlert,
                            const QString& ruleTitle);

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
// The edit button: opens the number for a new check, or ("수정취소") puts
// the loaded number back and closes it.
void proc_ToggleRegistrationEdit(const TRegistrationControls& c, const QString& loadedNo);
