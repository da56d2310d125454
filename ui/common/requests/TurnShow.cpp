#include "ui/common/requests/TurnShow.h"

#include <utility>

void TTurnShow::setShow(QWidget* form, const QList<QWidget*>& keep, TRequestTurn::TBusy busy) {
  m_shown.setShow(form, keep, std::move(busy));
}

void TTurnShow::join(std::initializer_list<TRequestTurn*> turns) {
  for (TRequestTurn* turn : turns) turn->setShow(nullptr, {}, [this](bool on) { proc_Show(on); });
}

// The first turn out shows it as one turn would, the last one over ends it.
void TTurnShow::proc_Show(bool on) {
  if (on) {
    if (m_out++ == 0) m_shown.next();
  } else if (m_out > 0 && --m_out == 0) {
    m_shown.reset();
  }
}
