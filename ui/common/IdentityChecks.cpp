/*
 * Checks with the server whether a login id is free and whether a business registration number is
 * valid, shows the outcome in alert windows and sets the form's controls to match. State is kept
 * in the controls' Tags: 1 on the id field means found free, 1 on the edit button means an edit is
 * open, and 1 on the check button follows an opened edit or a refused verification.
 * proc_SetRegistrationState sets the start, proc_ToggleRegistrationEdit opens or cancels an edit,
 * and a successful proc_VerifyRegistration locks the number again.
 */
#include "ui/common/IdentityChecks.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/InputCheckUtils.h"
#include "core/ResultMessages.h"
#include "core/CustomDataTypeDto.h"
#include "dto/TaxDto.h"
#include "net/WebApi.h"
#include "services/TaxService.h"
#include "widgets/AlertWindow.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"

namespace {

const QString numberTitle = QStringLiteral("사업자번호");

// The locked state that a passed verification and a cancelled edit share: number read-only, check
// button hidden, edit button offering a new edit, both Tags 0.
void closeNumber(const TRegistrationControls& c) {
  proc_SetReadOnlyGrey(c.number, true);
  c.check->hide();
  proc_SetFormTag(c.check, 0);
  c.edit->setText(QStringLiteral("사업자수정"));
  c.edit->show();
  proc_SetFormTag(c.edit, 0);
}

}  // namespace

QString func_IdRuleText() {
  return QStringLiteral("아이디는 4자에서 20자로 입력하세요.\na~z, 0~9, -_ 문자를 입력할 수 있습니다.");
}

void proc_CheckIdDuplicated(const QString& kind, QLineEdit* idEdit, AlertWindow* alert, AlertWindow* errAlert,
                            const QString& ruleTitle) {
  const QString id = idEdit->text().trimmed();
  // Tested here first, so a malformed id costs no request.
  if (!func_CheckIdPassword(id, QStringLiteral("id"), 4, 20)) return proc_ShowAlert(errAlert, ruleTitle, func_IdRuleText());
  THeader header;
  const bool duplicated = ApiUtils::func_GetRestIdDuplicated(kind, id, header);
  const QString title = QStringLiteral("아이디");
  // A refusal or no answer is not a free id.
  if (header.resultCode != QLatin1String("0000")) {
    proc_SetFormTag(idEdit, 0);
    return proc_ShowAlert(errAlert, title, func_ResultText(header));
  }
  if (duplicated) {
    proc_SetFormTag(idEdit, 0);
    proc_ShowAlert(errAlert, title, QStringLiteral("사용할 수 없는 아이디 입니다"));
    idEdit->setFocus();
    idEdit->setCursorPosition(idEdit->text().size());
    return;
  }
  proc_SetFormTag(idEdit, 1);
  proc_ShowAlert(alert, title, QStringLiteral("사용할 수 있습니다."));
}

void proc_SetRegistrationState(const TRegistrationControls& c, const QString& registrationNo) {
  // Only the length counts: ten digits lock the field, while "123-45-67890" with its hyphens has
  // 12 characters and leaves it open, as an empty number does.
  const bool complete = registrationNo.size() == 10;
  proc_SetReadOnlyGrey(c.number, complete);
  c.check->setVisible(!complete);
  c.edit->setVisible(complete);
  c.edit->setText(QStringLiteral("사업자수정"));
  proc_SetFormTag(c.check, 0);
  proc_SetFormTag(c.edit, 0);
}

void proc_VerifyRegistration(const TRegistrationControls& c, const QString& digits) {
  TRegistrationDto request;
  request.registrationNo = digits;
  TRegistrationDto result;
  TaxService::proc_GetRestRegistrationVerification(request, result);
  if (result.resultCode != QLatin1String("0000")) {
    // Code and message are copied over because func_ResultText is given a header.
    THeader header;
    header.resultCode = result.resultCode;
    header.resultMessage = result.resultMessage;
    proc_ShowAlert(c.errAlert, numberTitle, func_ResultText(header));
    // The number field is left as it is, so the user can correct the number and check again.
    proc_SetFormTag(c.check, 1);
    return;
  }
  proc_ShowAlert(c.alert, numberTitle, QStringLiteral("정상 확인되었습니다."));
  closeNumber(c);
}

void proc_ToggleRegistrationEdit(const TRegistrationControls& c, const QString& loadedNo) {
  // A second press while an edit is open cancels it and puts the loaded number back in place of
  // what was typed.
  if (func_FormTag(c.edit) == 1) {
    c.number->setText(loadedNo);
    closeNumber(c);
    return;
  }
  proc_SetReadOnlyGrey(c.number, false);
  c.check->show();
  proc_SetFormTag(c.check, 1);
  c.edit->setText(QStringLiteral("수정취소"));
  proc_SetFormTag(c.edit, 1);
  c.number->setFocus();
}
