/*
 * A one-second timer polls the clock. start() stores the baseline that check() compares with and
 * reads it afresh each time, so changes that passed while stopped are not told.
 */
#include "core/HourMinuteClock.h"

#include "core/Clock.h"

THourMinuteClock::THourMinuteClock(QObject* parent) : QObject(parent) {
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, &THourMinuteClock::check);
}

void THourMinuteClock::start() {
  const QTime now = Clock::now().time();
  hour_ = now.hour();
  minute_ = now.minute();
  timer_.start();
}

void THourMinuteClock::stop() { timer_.stop(); }

void THourMinuteClock::check() {
  if (hour_ < 0) return;  // not started
  const QTime now = Clock::now().time();
  const bool hourChanged = now.hour() != hour_;
  const bool minuteChanged = now.minute() != minute_;
  // Stored before the signals, so a slot that calls check() again finds no change.
  hour_ = now.hour();
  minute_ = now.minute();
  if (hourChanged) emit hoursChanged(hour_);
  if (minuteChanged) emit minutesChanged(minute_);
}
