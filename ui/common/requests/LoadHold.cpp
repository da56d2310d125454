/*
 * Disables a form's input widgets while loads are out, using a counter so that overlapping loads
 * share one hold. hold() remembers just the widgets it disabled itself, and the release() that
 * brings the counter to zero enables those again through reset().
 */
#include "ui/common/requests/LoadHold.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <utility>

namespace {

bool takesInput(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSlider*>(w);
}

bool insideKept(const QWidget* w, const QList<QWidget*>& keep) {
  for (const QWidget* k : keep)
    if (k && (k == w || k->isAncestorOf(w))) return true;
  return false;
}

}  // namespace

void TLoadHold::hold(QWidget* form, const QList<QWidget*>& keep) {
  if (!form) return;
  ++m_count;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    // Inputs disabled by an earlier hold are skipped here, so none is listed twice, and those the
    // form had disabled itself are not enabled on release.
    if (!takesInput(w) || !w->isEnabled() || insideKept(w, keep)) continue;
    // An input inside another held input (a combo's own edit) goes with it.
    bool inner = false;
    for (QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
      if (takesInput(p)) inner = true;
    if (inner) continue;
    w->setEnabled(false);
    m_inputs.append(w);
  }
}

void TLoadHold::release() {
  // After two holds the first release leaves 1 and returns; the second reaches 0 and resets. A
  // release without a hold does nothing.
  if (m_count == 0 || --m_count > 0) return;
  reset();
}

void TLoadHold::reset() {
  m_count = 0;
  const QList<QPointer<QWidget>> inputs = std::exchange(m_inputs, {});
  for (const QPointer<QWidget>& w : inputs)
    if (w) w->setEnabled(true);
}
