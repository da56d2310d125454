/*
 * Asks the server about an id or a business-registration number and turns the answer into alerts,
 * button states and form Tags. Each kind of question has one turn object, a child of the window
 * that is created on first use and found again by name, so a repeated click meets the turn already
 * out and stops. The request code fills an answer struct, and a second function then reads it to
 * update the widgets. The Tags carry the outcome between calls, and proc_ToggleRegistrationEdit
 * depends on them.
 */
#include "ui/common/controls/IdentityChecks.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <utility>

#include "core/CustomDataTypeDto.h"
#include "core/InputCheckUtils.h"
#include "core/ResultMessages.h"
#include "net/WebApi.h"
#include "services/ServiceFrame.h"
#include "services/TaxService.h"
#include "ui/common/requests/RequestRunner.h"
#include "widgets/AlertWindow.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"

namespace {

const QString numberTitle = QStringLiteral("사업자번호");
// checkTurn finds a turn by these names. They must differ, so that an id question and a
// registration question can be out at the same time.
const char* const idTurnName = "identityCheck_id";
const char* const registrationTurnName = "identityCheck_registration";

// One check of a window, kept with the window: its turn and the inputs it
// holds while it is out.
class TCheckTurn : public QObject {
 public:
  TCheckTurn(QWidget* window, const char* name) : QObject(window) {
    setObjectName(QString::fromLatin1(name));
    // The turn reports through this callback, which is how the inputs are held and given back
    // without the callers doing it.
    turn.setShow(nullptr, {}, [this](bool on) { proc_Hold(on); });
  }
  void proc_SetHeld(const QList<QWidget*>& widgets) {
    // The list of a question that is out is left alone; a new one is taken when the turn is free.
    // Null entries are dropped, so a caller may pass a missing button.
    if (turn.out()) return;
    m_held.clear();
    for (QWidget* w : widgets)
      if (w) m_held.append(w);
  }
  TRequestTurn turn;

 private:
  void proc_Hold(bool on) {
    if (on) {
      m_given.clear();
      // Widgets that were already disabled are not remembered, so the release does not enable
      // something the window had switched off itself. The guarded pointers turn null when a widget
      // is destroyed meanwhile.
      for (const QPointer<QWidget>& w : m_held)
        if (w && w->isEnabled()) {
          w->setEnabled(false);
          m_given.append(w);
        }
      return;
    }
    // The list is emptied before the widgets are enabled, so a second release finds nothing to do.
    for (const QPointer<QWidget>& w : std::exchange(m_given, {}))
      if (w) w->setEnabled(true);
  }
  QList<QPointer<QWidget>> m_held;
  QList<QPointer<QWidget>> m_given;
};

// The window's checks (not Q_OBJECTs: found by their own type).
QList<TCheckTurn*> checksOf(QWidget* window) {
  QList<TCheckTurn*> out;
  for (QObject* child : window->children())
    if (auto* check = dynamic_cast<TCheckTurn*>(child)) out.append(check);
  return out;
}

TCheckTurn* checkTurn(QWidget* window, const char* name, const QList<QWidget*>& held) {
  TCheckTurn* check = nullptr;
  for (TCheckTurn* c : checksOf(window))
    if (c->objectName() == QLatin1String(name)) check = c;
  if (!check) check = new TCheckTurn(window, name);
  check->proc_SetHeld(held);
  return check;
}

struct TIdAnswer {
  THeader header;
  bool duplicated = false;
};

struct TRegistrationAnswer {
  THeader header;
  TRegistrationDto result;
};

// Locks the number and swaps the check button for the edit button, with both Tags back at 0. The
// number's text is not touched, so a caller that wants the loaded number back must set it first.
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
                            const QString& ruleTitle, QPushButton* button) {
  const QString id = idEdit->text().trimmed();
  // The rule is tested before a turn is taken, so an id of 3 characters is refused without a
  // request.
  if (!func_CheckIdPassword(id, QStringLiteral("id"), 4, 20)) return proc_ShowAlert(errAlert, ruleTitle, func_IdRuleText());
  QWidget* window = idEdit->window();
  TCheckTurn* check = checkTurn(window, idTurnName, {idEdit, button});
  if (check->turn.out()) return;
  // An alert window may be destroyed before the answer arrives; the guarded pointer is then null
  // instead of dangling.
  const QPointer<AlertWindow> shown(alert);
  const QPointer<AlertWindow> refused(errAlert);
  RequestRunner::proc_RunTurn<TIdAnswer>(
      window, check->turn, {"IdentityChecks", "proc_CheckIdDuplicated"},
      [kind, id](TIdAnswer& answer) { answer.duplicated = ApiUtils::func_GetRestIdDuplicated(kind, id, answer.header); },
      [idEdit, shown, refused](const TIdAnswer& answer) {
        const QString title = QStringLiteral("아이디");
        // A refusal or no answer is not a free id.
        if (!ServiceFrame::func_IsOk(answer.header)) {
          proc_SetFormTag(idEdit, 0);
          return proc_ShowAlert(refused, title, func_ResultText(answer.header));
        }
        if (answer.duplicated) {
          // Clears the 1 that an earlier free id may have left on the edit.
          proc_SetFormTag(idEdit, 0);
          proc_ShowAlert(refused, title, QStringLiteral("사용할 수 없는 아이디 입니다"));
          idEdit->setFocus();
          idEdit->setCursorPosition(idEdit->text().size());
          return;
        }
        proc_SetFormTag(idEdit, 1);
        proc_ShowAlert(shown, title, QStringLiteral("사용할 수 있습니다."));
      });
}

void proc_SetRegistrationState(const TRegistrationControls& c, const QString& registrationNo) {
  // Only the length counts: 1234567890 closes the number, while 123-45-67890 has 12 characters and
  // leaves it open for a check.
  const bool complete = registrationNo.size() == 10;
  proc_SetReadOnlyGrey(c.number, complete);
  c.check->setVisible(!complete);
  c.edit->setVisible(complete);
  c.edit->setText(QStringLiteral("사업자수정"));
  proc_SetFormTag(c.check, 0);
  proc_SetFormTag(c.edit, 0);
}

void proc_AskRegistration(QWidget* window, const QList<QWidget*>& held, const QString& digits, bool statusFirst,
                          std::function<void(const TRegistrationDto&)> done) {
  // All registration questions of a window share this turn. While one is out, a further call
  // returns without asking and its `done` is not called.
  TCheckTurn* check = checkTurn(window, registrationTurnName, held);
  if (check->turn.out()) return;
  RequestRunner::proc_RunTurn<TRegistrationAnswer>(
      window, check->turn, {"IdentityChecks", "proc_AskRegistration"},
      [digits, statusFirst](TRegistrationAnswer& answer) {
        TRegistrationDto request;
        request.registrationNo = digits;
        if (statusFirst) {
          TaxService::proc_GetRestRegistrationApi(request, answer.result);
          // Any other code from the status service is the final answer; the failed code alone goes
          // on to the tax query.
          if (answer.result.resultCode != QLatin1String(TaxService::failedCode)) return;
          // Starts the second query from an empty result, so nothing from the failed first answer
          // is mixed into it.
          answer.result = TRegistrationDto();
        }
        TaxService::proc_GetRestRegistrationVerification(request, answer.result);
      },
      [done = std::move(done)](const TRegistrationAnswer& answer) { done(answer.result); });
}

void proc_VerifyRegistration(const TRegistrationControls& c, const QString& digits) {
  const QPointer<AlertWindow> shown(c.alert);
  const QPointer<AlertWindow> refused(c.errAlert);
  proc_AskRegistration(c.number->window(), {c.number, c.check, c.edit}, digits, false,
                       [c, shown, refused](const TRegistrationDto& result) {
                         if (!ServiceFrame::func_IsOk(result.resultCode)) {
                           // func_ResultText takes a header, so the code and message are copied
                           // into one.
                           THeader header;
                           header.resultCode = result.resultCode;
                           header.resultMessage = result.resultMessage;
                           proc_ShowAlert(refused, numberTitle, func_ResultText(header));
                           proc_SetFormTag(c.check, 1);
                           return;
                         }
                         proc_ShowAlert(shown, numberTitle, QStringLiteral("정상 확인되었습니다."));
                         closeNumber(c);
                       });
}

void proc_ToggleRegistrationEdit(const TRegistrationControls& c, const QString& loadedNo) {
  // Tag 1 means the number is open, so this click cancels. After a confirmed check closeNumber has
  // set the Tag to 0, and the next click opens the number again.
  if (func_FormTag(c.edit) == 1) {
    c.number->setText(loadedNo);
    closeNumber(c);
    return;
  }
  proc_SetReadOnlyGrey(c.number, false);
  c.check->show();
  // The check counts as pending from the moment the number is opened, even if no digit has changed
  // yet.
  proc_SetFormTag(c.check, 1);
  c.edit->setText(QStringLiteral("수정취소"));
  proc_SetFormTag(c.edit, 1);
  c.number->setFocus();
}

void proc_ResetIdentityChecks(QWidget* window) {
  // Covers both the id and the registration turn; a window that has asked nothing yet has none,
  // and the loop does nothing.
  for (TCheckTurn* check : checksOf(window)) check->turn.reset();
}
