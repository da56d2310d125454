// The main window's clocks and status totals: the session refresh four times
// a day, the hourly purge of old orders from the cache, the company strip
// every minute for the lower levels, and the day's counts and the deposit in
// the status bar.
#include <QLabel>
#include <QLineEdit>

#include "app/MainFrm.h"
#include "core/BusinessDay.h"
#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/HourMinuteClock.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "localdb/DataUtils.h"
#include "net/Session.h"
#include "services/CompanyService.h"
#include "services/OrderService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceWorker.h"
#include "services/StaffService.h"

namespace {

const QString clockUnit = QString::fromLatin1(TMainF::formName);
const QString refreshFailedTitle = QStringLiteral("인증실패-권한");
const QString closingLine = QStringLiteral("\r종료합니다");

bool holdsRole(const char* role) { return func_ArgOfStringHas(loginStaff->roles, QString::fromLatin1(role)); }

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

void TMainF::proc_CreateHourMinuteClock() {
  m_hourMinuteClock = new THourMinuteClock(this);
  m_hourMinuteClock->setObjectName(QStringLiteral("hourMinuteClock"));
  connect(m_hourMinuteClock, &THourMinuteClock::hoursChanged, this, &TMainF::VrClock1HoursChanged);
  connect(m_hourMinuteClock, &THourMinuteClock::minutesChanged, this, &TMainF::VrClock1MinutesChanged);
}

void TMainF::proc_StartHourMinuteClock() {
  if (m_hourMinuteClock) m_hourMinuteClock->start();
}

QString TMainF::func_OrderPurgeCutOff() { return BusinessDay::func_Window({48, 0}, {72, 0}).first; }

void TMainF::VrClock1HoursChanged(int hours) {
  if (hours == 1 || hours == 7 || hours == 13 || hours == 19) {
    try {
      proc_InitSessionRefresh();
    } catch (...) {
    }
  }
  // Orders without a delayed pickup time stay: an empty text is below every
  // cut-off, and such an order may well be in progress.
  DataUtils::func_DbUpdate(TDbStatement(
      QStringLiteral("delete from t_order where pickup_delay_dt < ? and pickup_delay_dt <> ''"), {func_OrderPurgeCutOff()}));
}

void TMainF::VrClock1MinutesChanged(int) {
  const auto staff = loginStaff.snapshot();
  const QString& kind = staff->company.kindCode;
  if (kind == QLatin1String("B") || kind == QLatin1String("A")) proc_InitCompanyStatus(staff->company.no);
}

void TMainF::proc_InitSessionRefresh() {
  // A refresh still out answers for this one too.
  if (m_refreshTurn.out()) return;
  const int turn = m_refreshTurn.next();
  ServiceWorker::proc_Run(
      this, {clockUnit, QStringLiteral("proc_InitSessionRefresh")},
      [] {
        THeader header;
        StaffService::proc_GetRestSessionRefresh(header);
        return header;
      },
      [this, turn](THeader header) {
        if (m_refreshTurn.answered(turn)) proc_SessionRefreshed(header);
      });
}

void TMainF::proc_SessionRefreshed(const THeader& header) {
  const QDateTime now = Clock::now();
  if (ServiceFrame::func_IsOk(header)) {
    if (holdsRole("M")) {
      localSetting.edit([&](TLocalSettingDto& s) { s.jwtExpiredDt = now.addSecs(360 * 60); });
      return;
    }
    func_ShowMessageDialog(refreshFailedTitle, 1, QStringLiteral("관리자 권한이 없습니다") + closingLine);
    close();
    return;
  }
  if (!(now > localSetting->jwtExpiredDt)) return;
  // No answer at all leaves the result code empty: the unnamed error.
  const QString message = func_ResultText(header);
  func_ShowMessageDialog(refreshFailedTitle, 1, message + closingLine);
  close();
}

void TMainF::proc_SetTodayTotalCount() { m_todayCounts.proc_Note(0); }

void TMainF::proc_ShowTodayTotalCount() {
  try {
    const auto staff = loginStaff.snapshot();
    const qint32 own = staff->company.no;
    TArgOfInteger companies;
    if (staff->company.kindCode == QLatin1String("Q"))
      CompanyService::proc_GetDbCompanyNos(own, 0, companies);
    else if (staff->company.kindCode == QLatin1String("B"))
      CompanyService::proc_GetDbCompanyNos(0, own, companies);
    TOrderTodayCounts counts;
    OrderService::proc_GetDbTodayTotalCount(own, companies, counts);
    edt_unassignCount->setText(QString::number(counts.unassignCount));
    edt_assignCount->setText(QString::number(counts.assignCount));
    edt_completeCount->setText(QString::number(counts.completeCount));
  } catch (const std::exception& e) {
    proc_WriteLog(clockUnit, QStringLiteral("proc_SetTodayTotalCount"), errorText(e));
  }
}

void TMainF::proc_SetTotalPrice(double amount) {
  try {
    if (!holdsRole("MC")) return;
    if (QLabel* panel = statusPanel(2)) panel->setText(QStringLiteral("예치금 ") + func_FloatToMoneyText(amount));
  } catch (const std::exception& e) {
    proc_WriteLog(clockUnit, QStringLiteral("proc_SetTotalPrice"), errorText(e));
  }
}
