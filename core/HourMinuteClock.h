#pragma once
// The main window's hour and minute clock: every second it compares the
// clock's hour and minute with the ones it saw last and tells a change, on
// the thread it lives on (the main thread). Nothing is told at start.

#include <QObject>
#include <QTimer>

class THourMinuteClock : public QObject {
  Q_OBJECT
 public:
  explicit THourMinuteClock(QObject* parent = nullptr);

  // Takes now's hour and minute as seen, then checks every second.
  void start();
  void stop();
  bool isActive() const { return timer_.isActive(); }

  // One check against now (what the timer runs): the hour's change first,
  // then the minute's.
  void check();

 signals:
  void hoursChanged(int hours);
  void minutesChanged(int minutes);

 private:
  QTimer timer_;
  int hour_ = -1;
  int minute_ = -1;
};
