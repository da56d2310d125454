#pragma once
// The rider window against the demo agency, shared by its suites: a manager
// of company 300 (kind "A") logged in, the shop area's windows registered,
// the code tables of a start and a small company tree; the window opened
// for a staff number, its loads answered; a rider list that records the rows
// it is asked for.

#include <QWidget>
#include <memory>

#include "ui/common/ports/Windows.h"
#include "localdb/DefaultSettings.h"
#include "net/Session.h"
#include "services/PushTargets.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "ui/shopstaff/ShopStaffWindows.h"
#include "ui/shopstaff/StaffCreateFrm.h"
#include "widgets/FormRegistry.h"

namespace StaffWindowTest {

// The rider list as this window meets it: the rows it is asked to refresh.
class FakeStaffList : public QWidget, public IStaffListPush {
 public:
  FakeStaffList() { setObjectName(QStringLiteral("StaffListF")); }
  void proc_GetDbStaffSearch(int staffNo) override { refreshed << staffNo; }
  QList<int> refreshed;

 private:
  TFormRegistration m_registration{this, func_FormKind<TStaffListF>()};
};

// The logged-in manager: a company of `kind` and number, with `roles`.
inline void logIn(const char* kind, qint32 companyNo, const QStringList& roles) {
  TStaffDetailDto staff;
  staff.no = 12;
  staff.roles = roles;
  staff.company.no = companyNo;
  staff.company.name = QStringLiteral("역삼지점");
  staff.company.kindCode = QString::fromLatin1(kind);
  staff.company.statusCode = QStringLiteral("Y");
  loginStaff.replace(staff);
}

class StaffWindowFixture : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A"));
    logIn("A", 300, {QStringLiteral("M"), QStringLiteral("MFR")});
    ShopStaffWindows::proc_RegisterWindows();
    DataSchemaService::proc_InitSetLocalDb();  // the code tables of a start
    // The tree the search edit offers: the quarter, the branch and the shop.
    exec(TDbStatement(QStringLiteral("insert into t_company (no, name, kind_code, status_code, quarter_no, branch_no) "
                                     "values (300, '역삼지점', 'A', 'Y', 100, 200), (301, '멈춘지점', 'A', 'N', 100, 300)")));
  }

  std::unique_ptr<TStaffCreateF> open(qint32 no) {
    auto w = std::make_unique<TStaffCreateF>();
    w->edt_no->setText(no > 0 ? QString::number(no) : QString());
    w->show();
    EXPECT_TRUE(TestWait::func_Idle());
    return w;
  }
  std::size_t traffic() const { return server_.receivedAll().size(); }


  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  ScopedMessageDialog dialogs_;
};

}  // namespace StaffWindowTest
