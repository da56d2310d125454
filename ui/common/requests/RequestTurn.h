#pragma once
// How a window holds its inputs while a request is out: one kind of request
// of a window, one turn at a time: a new request drops
// the answers of the earlier ones still out (a newer search, another
// record), and a reset (the window starts over, it closes) drops them all.
// While a turn is out the window's inputs are held (one click sends one
// request, no typing before a record has loaded, so a late answer never
// overwrites what the manager typed) and its busy indicator runs; the
// current answer gives them back. Only the inputs that were enabled are held
// (an input inside another goes with it), and only they are given back.
// Several turns of one window shown as one: TTurnShow.
//
//   m_saveTurn.setShow(this, {btn_close}, [this](bool on) { proc_SetProgressBusy(spb_progress, tm_progress, on); });
//   proc_SendTurn(this, m_saveTurn, {formName, "proc_SaveShopEdit"}, request, ShopService::proc_SaveRestShopEdit,
//                 [this](const TShopEditResponse& response) { ... });  // only the current turn's answer

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QProgressBar;
class QTimer;

class TRequestTurn {
 public:
  using TBusy = std::function<void(bool on)>;

  // What the window shows while a turn is out: the enabled inputs of `form`
  // held but those in `keep`, and `busy(true)` (then `busy(false)`). No
  // form: nothing is held.
  void setShow(QWidget* form, const QList<QWidget*>& keep = {}, TBusy busy = {});

  // A request goes out: the answers of the earlier turns are dropped from
  // now on. The number of the new turn.
  int next();
  // The answer of turn `turn` came. True when it is the current turn: the
  // turn is over and the inputs are given back; false when it was
  // superseded (drop the answer).
  bool answered(int turn);
  // Drops every answer still out and gives the inputs back.
  void reset();
  bool out() const { return m_out; }

 private:
  void proc_Show(bool on);

  QPointer<QWidget> m_form;
  QList<QPointer<QWidget>> m_keep;
  TBusy m_busy;
  QList<QPointer<QWidget>> m_held;  // the inputs this turn disabled
  int m_current = 0;
  bool m_out = false;
};

// The busy routine of a window's bar, its tick timer and tick count
// (proc_SetRequestBusy), skipping a bar or timer already gone.
TRequestTurn::TBusy func_TurnBusyBar(QProgressBar* bar, QTimer* timer, int& ticks);
