#pragma once
// The one source of "now". Tests fix it, or shift it, to check rules at a
// chosen moment (a business day starts at 06:00).

#include <QDateTime>

namespace Clock {

// Local time now: the system clock, or the fixed moment plus the time that has
// passed since it was fixed.
QDateTime now();
QDate today();

// From now on, now() starts at `moment` and runs on with the system clock.
void setNow(const QDateTime& moment);
// From now on, now() stands still at `moment` until set again.
void freezeAt(const QDateTime& moment);
// Back to the system clock.
void useSystemClock();

}  // namespace Clock
