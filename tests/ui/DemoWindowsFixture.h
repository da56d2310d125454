#pragma once
// Windows against the demo agency, as a manager meets them: the demo's
// answers installed, the code tables and layouts of a start, the window
// areas registered and a small company tree (100 the head office, 200 a
// branch, 300 a company under it); a demo login of a kind with the console's
// record of it, and every load of an opened window answered; the company
// settings, shop and rider windows opened as their lists open them; a
// picture of every page of a window when TARSEL_DIALOG_SHOT names a folder.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTabWidget>
#include <QThreadPool>
#include <memory>
#include <string>

#include "AlertTestSupport.h"
#include "ShopWindowFixture.h"
#include "core/RequestPool.h"
#include "services/ServiceWorker.h"
#include "support/EventWait.h"
#include "ui/company/CompanySettingFrm.h"
#include "ui/company/CompanyWindows.h"
#include "widgets/ScreenFit.h"

namespace DemoWindowsTest {

class DemoWindowsFixture : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    demo_.install(server_);
    DataSchemaService::proc_InitSetLocalDb();  // the code tables and layouts of a start
    CompanyWindows::proc_RegisterWindows();
    ShopStaffWindows::proc_RegisterWindows();
    exec(TDbStatement(QStringLiteral("insert into t_company (no, name, kind_code, status_code, quarter_no, branch_no) "
                                     "values (100, '타르셀 운영본사', 'Q', 'Y', 0, 0), (200, '강남지사', 'B', 'Y', 100, 0), "
                                     "(300, '역삼지점', 'A', 'Y', 100, 200)")));
  }
  void TearDown() override {
    func_RequestPool()->waitForDone(10000);
    StandInCacheFixture::TearDown();
  }
  // The demo login of the kind, the console's record of it for the company.
  void login(const char* kind, qint32 companyNo) {
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, kind));
    ShopWindowTest::logIn(kind, companyNo, {QStringLiteral("M"), QStringLiteral("MFR")});
  }
  // Every load of the window answered and handed over.
  static void settle() {
    QThreadPool* pool = func_RequestPool();
    for (int round = 0; round < 20; ++round) {
      ASSERT_TRUE(TestWait::func_Until([&] { return pool->waitForDone(0); }, 10000));
      QCoreApplication::processEvents();
      if (pool->waitForDone(0)) break;
    }
    QCoreApplication::processEvents();
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  ScopedMessageDialog dialogs_;
};

// 강남지사's company settings window, shown.
inline std::unique_ptr<TCompanySettingF> openSettings() {
  auto w = std::make_unique<TCompanySettingF>();
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->edt_companyNo->setText(QStringLiteral("200"));
  w->edt_companyKindCode->setText(QStringLiteral("B"));
  w->edt_companyName->setText(QStringLiteral("강남지사"));
  w->show();
  EXPECT_TRUE(TestWait::func_Idle());
  return w;
}

// A stored shop or rider (`Form` with its number), shown.
template <class Form>
std::unique_ptr<Form> openRecord(qint32 no) {
  auto w = std::make_unique<Form>();
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->edt_no->setText(QString::number(no));
  w->show();
  EXPECT_TRUE(TestWait::func_Idle());
  return w;
}

// With TARSEL_DIALOG_SHOT set, a picture of every page of the window.
// On a real screen (Xvfb) the window is first fitted to it as the program
// fits every window it shows.
inline void shotPages(QWidget& window, const std::string& prefix) {
  if (qEnvironmentVariableIsEmpty("TARSEL_DIALOG_SHOT")) return;
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) ScreenFit::proc_FitWindow(&window);
  const QList<QTabWidget*> pagers = window.findChildren<QTabWidget*>();
  if (pagers.isEmpty()) AlertTest::shot(window, (prefix + ".png").c_str());
  for (QTabWidget* pager : pagers)
    for (int i = 0; i < pager->count(); ++i) {
      pager->setCurrentIndex(i);
      AlertTest::shot(window, (prefix + "-" + pager->objectName().toStdString() + "-" + std::to_string(i) + ".png").c_str());
    }
}

}  // namespace DemoWindowsTest
