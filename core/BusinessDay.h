#pragma once
// The request-time windows of the desk's lists. A business day runs from
// 06:00:00 to 06:00:00 the next day; each list states its window as hours back
// and forward from now, one pair before 06:00 and one from 06:00 on, and gets
// the dates of those moments, each followed by " 06:00:00".

#include <QDateTime>
#include <QPair>
#include <QString>

namespace BusinessDay {

struct THours {
  int back = 0;     // from: the date of now - back hours
  int forward = 0;  // to: the date of now + forward hours
};

// "YYYY-MM-DD 06:00:00" of the moment's date.
QString func_DayStartText(const QDateTime& moment);

// `early` while the hour of now is below 6, else `late`.
QPair<QString, QString> func_Window(THours early, THours late, const QDateTime& now);
QPair<QString, QString> func_Window(THours early, THours late);  // now from the clock

}  // namespace BusinessDay
