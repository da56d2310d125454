#pragma once
// The company settings window's test fixture: the stand-in serving the demo
// agency, a login of a chosen kind, the window made for a company and shown
// with every load answered, and a scripted message dialog.
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QThreadPool>

#include "core/RequestPool.h"
#include "localdb/DefaultSettings.h"
#include "net/Session.h"
#include "services/ServiceTestSupport.h"
#include "AlertTestSupport.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "ui/company/CompanySettingFrm.h"
#include "ui/company/CompanyWindows.h"
#include "widgets/AlertWindow.h"

namespace CompanySettingTestSupport {

using namespace std::chrono_literals;

inline const char* const infoCodes[] = {
    "COMPANY_SETTING_INFO_REQUEST",      "COMPANY_SHOP_SETTING_INFO_REQUEST", "COMPANY_MANAGE_ACCS_INFO_REQUEST",
    "COMPANY_MANAGE_CALLS_INFO_REQUEST", "COMPANY_DISTANCES_INFO_REQUEST",    "COMPANY_AMOUNTS_INFO_REQUEST",
    "JUSO_COMPANY_REGIONS_INFO_REQUEST", "JUSO_GROUPS_INFO_REQUEST"};

using AlertTest::last;

class CompanySettingFixture : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    demo_.install(server_);
    DataSchemaService::proc_SetDbShopSettingCode();  // the code tables of the start-up
    CompanyWindows::proc_RegisterWindows();
  }
  void TearDown() override {
    EXPECT_TRUE(func_RequestPool()->waitForDone(10000));
    StandInCacheFixture::TearDown();
  }

  // Logged in to the demo as the manager of a company of `kind`, the login
  // record's kind written as `loginKind`.
  void login(const char* kind, qint32 companyNo, const char* name, const char* loginKind, qint32 child4 = 0) {
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, kind));
    TStaffDetailDto staff;
    staff.no = 12;
    staff.company.no = companyNo;
    staff.company.name = QString::fromUtf8(name);
    staff.company.kindCode = QString::fromLatin1(loginKind);
    staff.company.child4.no = child4;
    loginStaff.replace(staff);
    server_.clearReceived();
  }

  static std::unique_ptr<TCompanySettingF> make(const QString& no, const QString& kind, const QString& name) {
    auto w = std::make_unique<TCompanySettingF>();
    w->edt_companyNo->setText(no);
    w->edt_companyKindCode->setText(kind);
    w->edt_companyName->setText(name);
    return w;
  }
  // The window for company `no`, shown, every load answered.
  std::unique_ptr<TCompanySettingF> open(const char* no, const char* kind, const char* name) {
    auto w = make(QString::fromLatin1(no), QString::fromLatin1(kind), QString::fromUtf8(name));
    w->show();
    waitLoads(*w);
    return w;
  }
  std::unique_ptr<TCompanySettingF> openBranch() { return open("200", "B", "강남지사"); }
  void waitLoads(TCompanySettingF& w) {
    for (const char* code : infoCodes) EXPECT_TRUE(server_.waitReceived(code)) << code;
    EXPECT_TRUE(func_RequestPool()->waitForDone(10000));
    EXPECT_TRUE(TestWait::func_Until([&] { return !w.pnl_button->isHidden(); }));
    QCoreApplication::processEvents();
  }
  // Waits for the answer of a save: the busy bar's timer off, the workers done.
  static void waitSaved(TCompanySettingF&) {
    EXPECT_TRUE(func_RequestPool()->waitForDone(10000));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  // The body of the last request of `code`, once its answer is in.
  standin::JsonValue sent(const char* code) {
    EXPECT_TRUE(server_.waitReceived(code)) << code;
    EXPECT_TRUE(func_RequestPool()->waitForDone(5000));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    const auto all = server_.received(code);
    return all.empty() ? standin::JsonValue() : all.back().body();
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  ScopedMessageDialog dialogs_;
};

}  // namespace CompanySettingTestSupport
