#pragma once
// The shop window against the demo agency, shared by its suites: a manager
// of company 300 (kind "A") logged in, the shop area's windows registered,
// the code tables of a start and a small company tree; the window opened
// for a shop number; alerts read once the posted ones are shown; pictures
// saved when TARSEL_DIALOG_SHOT names a folder.

#include <QCoreApplication>
#include <QTest>
#include <memory>

#include "localdb/DefaultSettings.h"
#include "net/Session.h"
#include "services/ServiceTestSupport.h"
#include "support/ScriptedMessageDialog.h"
#include "ui/shopstaff/ShopCreateFrm.h"
#include "ui/shopstaff/ShopStaffWindows.h"
#include "widgets/AlertWindow.h"
#include "widgets/FormUtils.h"

namespace ShopWindowTest {

// The alert's message once the posted alerts are shown.
inline QString last(const AlertWindow* alert) {
  QCoreApplication::processEvents();
  return alert->messages().isEmpty() ? QString() : alert->messages().last();
}
inline bool says(const AlertWindow* alert, const QString& title, const QString& text) {
  return last(alert) == func_AlertHtml(title, text);
}

inline void logIn(const char* kind, qint32 companyNo, const QStringList& roles = {QStringLiteral("M")}) {
  TStaffDetailDto staff;
  staff.no = 12;
  staff.roles = roles;
  staff.company.no = companyNo;
  staff.company.name = companyNo == 100 ? QStringLiteral("강남본부") : QStringLiteral("역삼지점");
  staff.company.kindCode = QString::fromLatin1(kind);
  staff.company.statusCode = QStringLiteral("Y");
  loginStaff.replace(staff);
}

class ShopWindowFixture : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A"));
    logIn("A", 300);
    ShopStaffWindows::proc_RegisterWindows();
    DataSchemaService::proc_InitSetLocalDb();  // the code tables of a start
    exec(TDbStatement(QStringLiteral("insert into t_company (no, name, kind_code, status_code, quarter_no, branch_no) "
                                     "values (100, '강남본부', 'Q', 'Y', 0, 0), (200, '강남지사', 'B', 'Y', 100, 0), "
                                     "(300, '역삼지점', 'A', 'Y', 100, 200)")));
  }
  void TearDown() override {
    proc_SetModalRunner(nullptr);
    StandInCacheFixture::TearDown();
  }

  std::unique_ptr<TShopCreateF> open(qint32 no) {
    auto w = std::make_unique<TShopCreateF>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->edt_no->setText(QString::number(no));
    w->show();
    return w;
  }
  static void shot(QWidget& w, const char* name) {
    const QString folder = qEnvironmentVariable("TARSEL_DIALOG_SHOT");
    if (folder.isEmpty()) return;
    QTest::qWait(200);
    w.grab().save(folder + QLatin1Char('/') + QString::fromLatin1(name));
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  ScopedMessageDialog dialogs_;
};

}  // namespace ShopWindowTest
