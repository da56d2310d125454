#include <gtest/gtest.h>

#include <QThread>

#include "core/Clock.h"

TEST(Clock, FrozenClockStandsStill) {
  const QDateTime moment(QDate(2026, 12, 15), QTime(5, 59, 59));
  Clock::freezeAt(moment);
  QThread::msleep(5);
  EXPECT_EQ(Clock::now(), moment);
  EXPECT_EQ(Clock::today(), QDate(2026, 12, 15));
  Clock::useSystemClock();
}

TEST(Clock, SetClockRunsOnFromTheMoment) {
  const QDateTime moment(QDate(2026, 12, 15), QTime(5, 59, 59, 990));
  Clock::setNow(moment);
  QThread::msleep(20);
  const QDateTime later = Clock::now();
  EXPECT_GT(later, moment);
  EXPECT_LT(later, moment.addSecs(5));
  Clock::useSystemClock();
  EXPECT_LE(qAbs(Clock::now().msecsTo(QDateTime::currentDateTime())), 1000);
}
