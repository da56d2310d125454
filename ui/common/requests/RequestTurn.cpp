/*
 * Disables the inputs of a form while a numbered request is out, then gives back exactly those it
 * disabled. next() and answered() meet through m_current and m_out: with turns 1 and 2 out, answer
 * 1 fails the comparison and changes nothing, while answer 2 ends the turn. Widgets are remembered
 * through QPointer, so one destroyed during the wait is skipped.
 */
#include "ui/common/requests/RequestTurn.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTextEdit>
#include <QTimer>
#include <utility>

#include "widgets/FormUtils.h"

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

void TRequestTurn::setShow(QWidget* form, const QList<QWidget*>& keep, TBusy busy) {
  m_form = form;
  m_keep.clear();
  for (QWidget* w : keep) m_keep.append(w);
  m_busy = std::move(busy);
}

int TRequestTurn::next() {
  // Only the first of overlapping turns takes the inputs; a second pass would call the busy
  // routine twice for a single busy(false).
  if (!m_out) proc_Show(true);
  m_out = true;
  return ++m_current;
}

bool TRequestTurn::answered(int turn) {
  if (!m_out || turn != m_current) return false;
  m_out = false;
  proc_Show(false);
  return true;
}

void TRequestTurn::reset() {
  ++m_current;
  if (!m_out) return;
  m_out = false;
  proc_Show(false);
}

void TRequestTurn::proc_Show(bool on) {
  if (on && m_form) {
    QList<QWidget*> keep;
    for (const QPointer<QWidget>& w : m_keep)
      if (w) keep.append(w);
    for (QWidget* w : m_form->findChildren<QWidget*>()) {
      if (!takesInput(w) || !w->isEnabled() || insideKept(w, keep)) continue;
      // An input inside another held input (a combo's own edit) goes with it.
      bool inner = false;
      for (QWidget* p = w->parentWidget(); p && p != m_form; p = p->parentWidget())
        if (takesInput(p)) inner = true;
      if (inner) continue;
      w->setEnabled(false);
      m_held.append(w);
    }
  } else if (!on) {
    // The list is emptied before any input is enabled, so a nested call set off by the enabling
    // cannot give the same inputs back again.
    const QList<QPointer<QWidget>> held = std::exchange(m_held, {});
    for (const QPointer<QWidget>& w : held)
      if (w) w->setEnabled(true);
  }
  // Runs without a form too, which is how a turn joined to a TTurnShow reports to it.
  if (m_busy) m_busy(on);
}

TRequestTurn::TBusy func_TurnBusyBar(QProgressBar* bar, QTimer* timer, int& ticks) {
  const QPointer<QProgressBar> shown(bar);
  const QPointer<QTimer> ticking(timer);
  return [shown, ticking, &ticks](bool on) { proc_SetRequestBusy(ticks, shown.data(), ticking.data(), on); };
}
