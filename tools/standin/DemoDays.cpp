// The date placeholders of the demo data files, filled from the business day.
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QString>

#include "core/Clock.h"
#include "tools/standin/DemoKit.h"

namespace standin {
namespace demo {

namespace {

// The latest date up to `day` whose day of the month is `dayOfMonth`.
QDate lastDayOfMonth(const QDate& day, int dayOfMonth) {
  // Starting from the 1st keeps the month steps exact. For 2024-03-15 and 31, March 31 is too
  // late, February 31 is invalid, and January 31 is returned. A day such as 0 or 45 never fits, so
  // the loop runs out and day itself is returned.
  for (QDate month(day.year(), day.month(), 1); month.year() > 1900; month = month.addMonths(-1)) {
    const QDate d(month.year(), month.month(), dayOfMonth);
    if (d.isValid() && d <= day) return d;
  }
  return day;
}

}  // namespace

// The day turns at 06:00: 05:59 on the 2nd still counts as the 1st.
QDate businessDay() {
  const QDateTime now = Clock::now();
  return now.time().hour() < 6 ? now.date().addDays(-1) : now.date();
}

// Rewrites strings in place and recurses through objects and arrays; object keys and other value
// types stay unchanged.
void fillDays(JsonValue& v, const QDate& day) {
  static const QRegularExpression placeholder(
      QStringLiteral("\\{(?:day(Digits)?([+-]\\d{1,4})|lastDay(\\d{1,2})(Digits)?)\\}"));
  if (v.isString()) {
    QString s = QString::fromStdString(v.asString());
    if (!s.contains(QLatin1Char('{'))) return;
    QString out;
    qsizetype at = 0;
    for (auto it = placeholder.globalMatch(s); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      // Group 3 exists only in the lastDay form, so it selects which groups to read.
      const bool lastDay = m.hasCaptured(3);
      const QDate d = lastDay ? lastDayOfMonth(day, m.captured(3).toInt()) : day.addDays(m.captured(2).toInt());
      const bool digits = lastDay ? m.hasCaptured(4) : m.hasCaptured(1);
      out += s.mid(at, m.capturedStart() - at) + d.toString(digits ? "yyyyMMdd" : "yyyy-MM-dd");
      at = m.capturedEnd();
    }
    // Appends the text after the last match.
    v.setString((out + s.mid(at)).toStdString());
  } else if (v.isObject()) {
    for (auto& [k, member] : v.members()) fillDays(member, day);
  } else if (v.isArray()) {
    for (auto& item : v.items()) fillDays(item, day);
  }
}

}  // namespace demo
}  // namespace standin
