#include "core/BusinessDay.h"

#include "core/Clock.h"
#include "core/Constants.h"

namespace BusinessDay {

QString func_DayStartText(const QDateTime& moment) {
  // Asked for every rider row a frame writes, mostly of one date: the last
  // date's text of each thread is kept.
  struct TLast {
    QDate date;
    QString text;
  };
  thread_local TLast last;
  const QDate date = moment.date();
  if (!last.date.isValid() || last.date != date)
    last = TLast{date, date.toString(Qt::ISODate) + u' ' + QLatin1String(Constants::dayStartTime)};
  return last.text;
}

QPair<QString, QString> func_Window(THours early, THours late, const QDateTime& now) {
  const THours& h = now.time().hour() < Constants::dayStartHour ? early : late;
  // The dates of whole hours back and forward stay the same all minute long,
  // while the local-time arithmetic is dear: the last window of each thread
  // serves the rest of its minute (the pushes' frames ask many times a second).
  struct TLast {
    int back = -1;
    int forward = -1;
    QDate date;
    int minute = -1;
    Qt::TimeSpec spec = Qt::LocalTime;
    QPair<QString, QString> window;
  };
  thread_local TLast last;
  const QTime time = now.time();
  const int minute = time.hour() * 60 + time.minute();
  const bool kept = now.timeSpec() == Qt::LocalTime || now.timeSpec() == Qt::UTC;
  if (kept && last.back == h.back && last.forward == h.forward && last.minute == minute && last.date == now.date() &&
      last.spec == now.timeSpec())
    return last.window;
  last = TLast{h.back, h.forward, now.date(), minute, now.timeSpec(),
               {func_DayStartText(now.addSecs(-qint64(h.back) * 3600)),
                func_DayStartText(now.addSecs(qint64(h.forward) * 3600))}};
  return last.window;
}

QPair<QString, QString> func_Window(THours early, THours late) { return func_Window(early, late, Clock::now()); }

}  // namespace BusinessDay
