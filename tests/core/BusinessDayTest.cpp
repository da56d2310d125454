/*
 * Checks that a business day turns at 06:00: a window's ends are hours counted back and forward
 * from 06:00 on the date of the given time.
 */
#include <gtest/gtest.h>

#include "core/BusinessDay.h"

namespace {

QDateTime at(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), "yyyy-MM-dd HH:mm:ss"); }

}  // namespace

TEST(BusinessDay, WindowsTurnAtSix) {
  const struct {
    const char* now;
    const char* from;
    const char* to;
  } cases[] = {
      {"2026-03-10 05:59:59", "2026-03-07 06:00:00", "2026-03-10 06:00:00"},
      {"2026-03-10 06:00:00", "2026-03-08 06:00:00", "2026-03-11 06:00:00"},
      {"2026-03-01 00:00:00", "2026-02-26 06:00:00", "2026-03-01 06:00:00"},
      {"2026-12-31 23:59:59", "2026-12-29 06:00:00", "2027-01-01 06:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    // Before 06:00 the pair {72, 0} applies, from then on {48, 24}: 03-10 05:59:59 starts 72 hours
    // before 03-10 06:00 and ends there.
    const auto window = BusinessDay::func_Window({72, 0}, {48, 24}, at(c.now));
    EXPECT_EQ(window.first, QString::fromLatin1(c.from));
    EXPECT_EQ(window.second, QString::fromLatin1(c.to));
  }
}
