#include "core/BusinessDay.h"

#include "core/Clock.h"
#include "core/Constants.h"

namespace BusinessDay {

QString func_DayStartText(const QDateTime& moment) {
  return moment.date().toString(QStringLiteral("yyyy-MM-dd")) + u' ' + QLatin1String(Constants::dayStartTime);
}

QPair<QString, QString> func_Window(THours early, THours late, const QDateTime& now) {
  const THours& h = now.time().hour() < Constants::dayStartHour ? early : late;
  return {func_DayStartText(now.addSecs(-qint64(h.back) * 3600)), func_DayStartText(now.addSecs(qint64(h.forward) * 3600))};
}

QPair<QString, QString> func_Window(THours early, THours late) { return func_Window(early, late, Clock::now()); }

}  // namespace BusinessDay
