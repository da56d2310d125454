#include <gtest/gtest.h>

#include "core/Clock.h"

namespace {

// The system clock's reading once it has moved past `from`.
QDateTime systemClockPast(const QDateTime& from) {
  QDateTime t = QDateTime::currentDateTime();
  while (t <= from) t = QDateTime::currentDateTime();
  return t;
}

}  // namespace

TEST(Clock, FrozenClockStandsStill) {
  const QDateTime moment(QDate(2026, 12, 15), QTime(5, 59, 59));
  Clock::freezeAt(moment);
  systemClockPast(QDateTime::currentDateTime().addMSecs(5));
  EXPECT_EQ(Clock::now(), moment);
  EXPECT_EQ(Clock::today(), QDate(2026, 12, 15));
  Clock::useSystemClock();
}

TEST(Clock, SetClockRunsOnFromTheMoment) {
  const QDateTime moment(QDate(2026, 12, 15), QTime(5, 59, 59, 990));
  const QDateTime beforeSet = QDateTime::currentDateTime();
  Clock::setNow(moment);
  const QDateTime afterSet = QDateTime::currentDateTime();
  systemClockPast(afterSet.addMSecs(20));
  const QDateTime later = Clock::now();
  const QDateTime afterRead = QDateTime::currentDateTime();
  // As far on as the system clock went between the set and the read: past
  // 06:00 after 20 ms, and no further than the whole span around both.
  EXPECT_GE(moment.msecsTo(later), 20);
  EXPECT_LE(moment.msecsTo(later), beforeSet.msecsTo(afterRead) + 1);
  EXPECT_EQ(later.time().hour(), 6);
  Clock::useSystemClock();
  const QDateTime before = QDateTime::currentDateTime();
  const QDateTime now = Clock::now();
  EXPECT_LE(before, now);
  EXPECT_LE(now, QDateTime::currentDateTime());
}
