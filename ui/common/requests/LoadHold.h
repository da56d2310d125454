#pragma once
// A window that loads its record and then edits it takes no typing and no
// save before the load has answered: its inputs (edits, boxes, buttons,
// grids) are held disabled from the request until its answer, so a late
// answer never overwrites what the manager typed.
//
//   m_loadHold.hold(this, {btn_close});  // as the load goes out
//   ...
//   m_loadHold.release();                // first thing in the answer
//
// Only the inputs that were enabled are held, and only they are given back.
// Several loads of one form each hold it; the inputs come back with the
// answer of the last of them.

#include <QList>
#include <QPointer>
#include <QWidget>

class TLoadHold {
 public:
  // Holds the enabled inputs of `form` except those in `keep` (and their
  // children); one more load is out.
  void hold(QWidget* form, const QList<QWidget*>& keep = {});
  // One load has answered: the last one gives the held inputs back.
  void release();
  // Gives the inputs back whatever is out (the window starts over).
  void reset();
  bool held() const { return m_count > 0; }

 private:
  QList<QPointer<QWidget>> m_inputs;
  int m_count = 0;
};
