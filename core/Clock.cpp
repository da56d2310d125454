/*
 * Answers the time from one mutex-guarded state: the system clock, a frozen moment, or a set
 * moment plus the time elapsed since. The setters change mode and moment under the same lock, so
 * now() cannot pair a new mode with an old moment.
 */
#include "core/Clock.h"

#include <QElapsedTimer>
#include <QMutex>

namespace {

struct ClockState {
  QMutex mutex;
  bool fixed = false;
  bool frozen = false;
  QDateTime moment;
  QElapsedTimer since;
};

// Built on first use, so callers need no start-up order.
ClockState& state() {
  static ClockState s;
  return s;
}

}  // namespace

namespace Clock {

QDateTime now() {
  ClockState& s = state();
  QMutexLocker locker(&s.mutex);
  if (!s.fixed) return QDateTime::currentDateTime();
  if (s.frozen) return s.moment;
  return s.moment.addMSecs(s.since.elapsed());
}

QDate today() { return now().date(); }

void setNow(const QDateTime& moment) {
  ClockState& s = state();
  QMutexLocker locker(&s.mutex);
  s.fixed = true;
  s.frozen = false;
  s.moment = moment;
  s.since.start();
}

void freezeAt(const QDateTime& moment) {
  ClockState& s = state();
  QMutexLocker locker(&s.mutex);
  s.fixed = true;
  s.frozen = true;
  s.moment = moment;
}

void useSystemClock() {
  ClockState& s = state();
  QMutexLocker locker(&s.mutex);
  s.fixed = false;
  s.frozen = false;
}

}  // namespace Clock
