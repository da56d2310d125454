/*
 * Puts the id rule before the server call, so an id that breaks the rule costs no request. What
 * the server says is then written to the edit's Tag and shown in an alert.
 */
#include "ui/shopstaff/IdCheck.h"

#include <QLineEdit>

#include "core/InputCheckUtils.h"
#include "core/ResultMessages.h"
#include "net/WebApi.h"
#include "widgets/AlertWindow.h"
#include "widgets/FormTag.h"

void proc_CheckIdDuplicated(const QString& kind, QLineEdit* idEdit, AlertWindow* alert, AlertWindow* errAlert,
                            const QString& ruleTitle) {
  const QString id = idEdit->text().trimmed();
  if (!func_CheckIdPassword(id, QStringLiteral("id"), 4, 20))
    return proc_ShowAlert(errAlert, ruleTitle,
                          QStringLiteral("아이디는 4자에서 20자로 입력하세요.\na~z, 0~9, -_ 문자를 입력할 수 있습니다."));
  THeader header;
  // The returned flag counts only together with the header: it is read after resultCode proves to
  // be "0000".
  const bool duplicated = ApiUtils::func_GetRestIdDuplicated(kind, id, header);
  const QString idTitle = QStringLiteral("아이디");
  // No answer or a refusal is no "free".
  if (header.resultCode != QLatin1String("0000")) {
    proc_SetFormTag(idEdit, 0);
    return proc_ShowAlert(errAlert, idTitle, func_ResultText(header));
  }
  if (duplicated) {
    proc_SetFormTag(idEdit, 0);
    proc_ShowAlert(errAlert, idTitle, QStringLiteral("사용할 수 없는 아이디 입니다"));
    // The cursor goes behind the last character so the user can alter the taken id straight away.
    idEdit->setFocus();
    idEdit->setCursorPosition(idEdit->text().size());
    return;
  }
  proc_ShowAlert(alert, idTitle, QStringLiteral("사용할 수 있습니다."));
  proc_SetFormTag(idEdit, 1);
}
