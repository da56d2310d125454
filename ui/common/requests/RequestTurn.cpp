#include "ui/common/requests/RequestTurn.h"

#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <utility>

#include "widgets/FormUtils.h"

void TRequestTurn::setShow(QWidget* form, const QList<QWidget*>& keep, TBusy busy) {
  m_form = form;
  m_keep.clear();
  for (QWidget* w : keep) m_keep.append(w);
  m_busy = std::move(busy);
}

int TRequestTurn::next() {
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
  if (on) {
    if (m_form) {
      QList<QWidget*> keep;
      for (const QPointer<QWidget>& w : m_keep)
        if (w) keep.append(w);
      m_hold.hold(m_form, keep);
    }
  } else {
    m_hold.reset();
  }
  if (m_busy) m_busy(on);
}

TRequestTurn::TBusy func_TurnBusyBar(QProgressBar* bar, QTimer* timer, int& ticks) {
  const QPointer<QProgressBar> shown(bar);
  const QPointer<QTimer> ticking(timer);
  return [shown, ticking, &ticks](bool on) { proc_SetRequestBusy(ticks, shown.data(), ticking.data(), on); };
}
