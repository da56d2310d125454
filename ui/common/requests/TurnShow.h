#pragma once
// The turns of one window shown as one: while any of them is out the form's
// enabled inputs (but those kept) are held and the busy routine is on; the
// last answer gives them back. For a window with several kinds of request
// (a record window's load, its saves and the loads they lead to) whose turns
// may overlap.
//
//   m_show.setShow(this, {btn_close}, [this](bool on) { proc_SetProgressBusy(spb_progress, tm_progress, on); });
//   m_show.join({&m_loadTurn, &m_saveTurn});

#include <QList>
#include <QWidget>
#include <initializer_list>

#include "ui/common/requests/RequestTurn.h"

class TTurnShow {
 public:
  void setShow(QWidget* form, const QList<QWidget*>& keep = {}, TRequestTurn::TBusy busy = {});
  // The turns shown by this one (their own show is replaced).
  void join(std::initializer_list<TRequestTurn*> turns);
  bool out() const { return m_out > 0; }

 private:
  void proc_Show(bool on);

  TRequestTurn m_shown;  // out while any of the joined turns is
  int m_out = 0;
};
