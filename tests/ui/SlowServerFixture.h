#pragma once
// The slow-server tables' fixture: the stand-in serving the demo agency with
// the console's field cipher on both sides, the default layouts and code
// tables the start-up writes, every message dialog answered OK, and a row
// of the table per test. Each row runs twice on a fresh server: once with
// its answer held (SlowServer::proc_RunHeld) and once closed while out
// (SlowServer::proc_RunClosed).
//
//   class SlowServerGroups : public SlowServer::TFixture {};
//   SLOW_SERVER_TABLE(SlowServerGroups)
//   const SlowServer::TCase rows[] = {{"Groups_Save", [](SlowServer::TFixture& f) { return TRow{...}; }}};
//   INSTANTIATE_TEST_SUITE_P(Company, SlowServerGroups, testing::ValuesIn(rows), SlowServer::func_CaseName);

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDesktopServices>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>

#include "core/Clock.h"
#include "localdb/DefaultSettings.h"
#include "net/Session.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "support/SlowServerTable.h"
#include "support/UrlCatcher.h"
#include "support/Clicking.h"
#include "ui/company/CompanyWindows.h"
#include "widgets/AlertWindow.h"

namespace SlowServer {

class TFixture;

// A row of a table: its name and how the fixture makes it.
using TCase = TRowMaker<TFixture>;

// The window of a row as its class.
template <class W>
W& as(QWidget* w) {
  return *static_cast<W*>(w);
}
inline bool hasAlert(const AlertWindow* alert) { return !alert->messages().isEmpty(); }

inline std::string func_CaseName(const testing::TestParamInfo<TCase>& info) { return info.param.name; }
inline void PrintTo(const TCase& c, std::ostream* os) { *os << c.name; }

class TFixture : public ServiceTest::StandInCacheFixture, public testing::WithParamInterface<TCase> {
 public:
  using StandInCacheFixture::exec;

  // Logs in to the demo as the manager of a company of `kind` and keeps the
  // console's record of the login: staff 12 (11 for a quarter) of company
  // `no` with the manager's rights.
  void login(const char* kind, qint32 no, const char* name) {
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, kind, true)) << kind;
    TStaffDetailDto staff;
    staff.no = QLatin1String(kind) == QLatin1String("Q") ? 11 : 12;
    staff.roles = {QStringLiteral("M"), QStringLiteral("MC"), QStringLiteral("MS"), QStringLiteral("MD")};
    staff.company.no = no;
    staff.company.name = QString::fromUtf8(name);
    staff.company.kindCode = QString::fromLatin1(kind);
    if (QLatin1String(kind) != QLatin1String("Q")) {
      staff.company.quarter.no = 100;
      staff.company.quarter.name = QStringLiteral("타르셀 운영본사");
    }
    loginStaff.replace(staff);
  }
  void loginBranch() { login("B", 200, "강남지사"); }

  // A window shown and its own loads answered.
  template <class W>
  static W* shown(W* w) {
    w->show();
    EXPECT_TRUE(TestWait::func_Idle());
    return w;
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  ScopedMessageDialog dialogs_;  // every question answered OK
  UrlCatcher urls_;

 protected:
  void SetUp() override {
    Clock::freezeAt(QDateTime(QDate::currentDate(), QTime(10, 30, 0)));
    StandInCacheFixture::SetUp();
    server_.setFieldCipher(standin::fieldCipherWithKey(QString::fromLatin1(ServiceTest::cipherKey)));
    demo_.install(server_);
    DataSchemaService::proc_SetDbCompanyList();
    DataSchemaService::proc_SetDbCompanyParentChange();
    DataSchemaService::proc_SetDbShopList4000();
    DataSchemaService::proc_SetDbShopSettingCode();
    CompanyWindows::proc_RegisterWindows();
    // The cached companies of the tree below the quarter, as the start-up load leaves them.
    exec(TDbStatement(QStringLiteral("insert into t_company (no, quarter_no, branch_no, name, kind_code, status_code) "
                                     "values (200, 100, 0, '강남지사', 'B', 'Y'), (300, 100, 200, '역삼지점', 'A', 'Y'), "
                                     "(310, 100, 200, '역삼1팀', 'A', 'Y')")));
    for (const char* scheme : {"http", "https"}) QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls_, "open");
  }
  void TearDown() override {
    EXPECT_TRUE(TestWait::func_Idle());
    for (const char* scheme : {"http", "https"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    StandInCacheFixture::TearDown();
    Clock::useSystemClock();
  }
};

}  // namespace SlowServer

// Each row with its answer held, and with its window closed while it is out.
#define SLOW_SERVER_TABLE(Fixture)                                                       \
  TEST_P(Fixture, TheMainThreadStaysFreeOneClickSendsOneAndTheAnswerArrives) {            \
    SlowServer::proc_RunHeld(server_, GetParam().make(*this));                            \
  }                                                                                       \
  TEST_P(Fixture, AWindowClosedWhileItsRequestIsOutGetsNothing) {                         \
    SlowServer::proc_RunClosed(server_, GetParam().make(*this));                          \
  }
