// The hour and minute clock: nothing at start, then one signal per change of
// the hour and of the minute, told by each check against the clock.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QSignalSpy>

#include "core/Clock.h"
#include "core/HourMinuteClock.h"

namespace {

QDateTime at(int h, int m, int s) { return QDateTime(QDate(2026, 3, 10), QTime(h, m, s)); }

}  // namespace

TEST(HourMinuteClock, TellsEachHourAndMinuteChangeOnceAndNothingAtStart) {
  Clock::freezeAt(at(12, 58, 30));
  THourMinuteClock clock;
  QSignalSpy hours(&clock, &THourMinuteClock::hoursChanged);
  QSignalSpy minutes(&clock, &THourMinuteClock::minutesChanged);
  clock.check();  // not started: nothing
  clock.start();
  EXPECT_TRUE(clock.isActive());
  clock.check();
  EXPECT_EQ(hours.count() + minutes.count(), 0);

  Clock::freezeAt(at(12, 59, 0));
  clock.check();
  clock.check();
  ASSERT_EQ(minutes.count(), 1);
  EXPECT_EQ(minutes.at(0).at(0).toInt(), 59);
  EXPECT_EQ(hours.count(), 0);

  Clock::freezeAt(at(13, 0, 0));
  clock.check();
  clock.check();
  ASSERT_EQ(hours.count(), 1);
  EXPECT_EQ(hours.at(0).at(0).toInt(), 13);
  ASSERT_EQ(minutes.count(), 2);
  EXPECT_EQ(minutes.at(1).at(0).toInt(), 0);

  clock.stop();
  EXPECT_FALSE(clock.isActive());
  Clock::useSystemClock();
}
