/*
 * Opens windows by kind through a shared table of creator functions, which has to be filled before
 * the first open. Both opening paths reuse a window that func_FindForm returns and call the
 * creator only when there is none, then set any Tag and inputs before showing. The modal path
 * blocks until the window hides or is destroyed and deletes only what it made; the non-modal path
 * returns at once.
 */
#include "ui/common/ports/WindowFactory.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QPointer>
#include <QWidget>

#include "core/LogUtils.h"
#include "ui/common/ports/FormOpenedAgain.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"

namespace WindowFactory {

namespace {

// Keyed by the address in kind.key, not by class name. The local static is built on first use, so
// registration does not depend on initialisation order.
QHash<const void*, TCreator>& creators() {
  static QHash<const void*, TCreator> table;
  return table;
}

// A window that is no dialog is shown application-modal until it is hidden
// or gone.
void showModal(QWidget* form) {
  if (auto* dialog = qobject_cast<QDialog*>(form)) {
    func_RunModal(dialog);
    return;
  }
  const QPointer<QWidget> guard(form);
  form->setWindowModality(Qt::ApplicationModal);
  form->show();
  QEventLoop loop;
  struct THideWatch : QObject {
    QEventLoop* loop;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Hide) loop->quit();
      return false;
    }
  } watch;
  watch.loop = &loop;
  form->installEventFilter(&watch);
  QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
  // The form may have hidden itself inside show(), before the filter was installed; that Hide was
  // missed, so nothing might ever end the loop.
  if (form->isVisible()) loop.exec();
  if (guard) guard->removeEventFilter(&watch);
}

}  // namespace

void proc_SetCreator(const TFormKind& kind, TCreator creator) {
  if (creator)
    creators().insert(kind.key, std::move(creator));
  else
    creators().remove(kind.key);
}

bool func_HasCreator(const TFormKind& kind) { return creators().contains(kind.key); }

QWidget* func_CreateForm(const TFormKind& kind, QWidget* owner) {
  const auto it = creators().constFind(kind.key);
  if (it != creators().constEnd()) return (*it)(owner);
  // A door to a window that does not exist is no silent door.
  proc_WriteLog(QStringLiteral("WindowFactory"), QStringLiteral("func_CreateForm"),
                QStringLiteral("no window of class ") + QString::fromLatin1(kind.className));
  return nullptr;
}

bool func_ShowModalForm(const TFormKind& kind, QWidget* owner, qint32 tag,
                        const std::function<void(QWidget*)>& prepare) {
  QWidget* form = func_FindForm(kind);
  const bool made = form == nullptr;
  if (made) form = func_CreateForm(kind, owner);
  if (!form) return false;
  const QPointer<QWidget> guard(form);
  proc_SetFormTag(form, tag);
  if (prepare) prepare(form);
  showModal(form);
  // A reused window stays with its earlier opener; the guard is null when the new one was already
  // destroyed during the modal run, which avoids a second delete.
  if (made && guard) delete guard.data();
  return true;
}

void proc_SetFormField(QWidget* window, const TFormField& field) {
  if (auto* edit = window->findChild<QLineEdit*>(field.name)) {
    edit->setText(field.text);
    if (field.hint) edit->setToolTip(field.text);
  } else if (auto* label = window->findChild<QLabel*>(field.name)) {
    label->setText(field.text);
  } else if (auto* pager = window->findChild<QTabWidget*>(field.name)) {
    pager->setCurrentIndex(field.text.toInt());
  }
}

bool func_ShowForm(const TFormKind& kind, QWidget* owner, std::optional<qint32> tag,
                   const QList<TFormField>& fields, bool freeOnClose) {
  QPointer<QWidget> form = func_FindForm(kind);
  // Read before show(), after which a new or hidden window would count as open too.
  const bool openAgain = form && form->isVisible();
  if (!form) form = func_CreateForm(kind, owner);
  if (!form) return false;
  if (!form->isWindow()) form->setWindowFlag(Qt::Window);
  // Also applies to a window that was found; false leaves an attribute set earlier in place.
  if (freeOnClose) form->setAttribute(Qt::WA_DeleteOnClose);
  if (tag) proc_SetFormTag(form, *tag);
  for (const TFormField& field : fields) proc_SetFormField(form, field);
  form->show();
  if (!form) return true;  // it closed itself while showing
  form->raise();
  form->activateWindow();
  if (openAgain) func_TellOpenedAgain(form);
  return true;
}

}  // namespace WindowFactory
