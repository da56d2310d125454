#pragma once
// The shop window against the demo agency, shared by its suites: a manager
// of company 300 (kind "A") logged in, the shop area's windows registered,
// the code tables of a start and a small company tree; the window opened
// for a shop number, its loads answered; alerts read once the requests out
// have answered and the posted alerts are shown; pictures saved when
// TARSEL_DIALOG_SHOT names a folder.

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "ui/common/ports/Windows.h"
#include "core/DeploySettings.h"
#include "localdb/DefaultSettings.h"
#include "net/Session.h"
#include "services/PushTargets.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "support/ShotWait.h"
#include "ui/shopstaff/ShopCreateFrm.h"
#include "ui/shopstaff/ShopStaffWindows.h"
#include "widgets/AlertWindow.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"

namespace ShopWindowTest {

// The alert's message once the requests out have answered and the posted
// alerts are shown.
inline QString lastShown(const AlertWindow* alert) {
  TestWait::func_Idle();
  QCoreApplication::processEvents();
  return alert->messages().isEmpty() ? QString() : alert->messages().last();
}
inline bool saysShown(const AlertWindow* alert, const QString& title, const QString& text) {
  return lastShown(alert) == func_AlertHtml(title, text);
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

// The shop list as this window meets it: the rows it is asked to refresh.
class FakeShopList : public QWidget, public IShopListPush {
 public:
  FakeShopList() { setObjectName(QStringLiteral("ShopListF")); }
  void proc_GetDbShopSearch(int purposeCode, int shopNo) override { refreshed << QPair<int, int>(purposeCode, shopNo); }
  QList<QPair<int, int>> refreshed;

 private:
  TFormRegistration m_registration{this, func_FormKind<TShopListF>()};
};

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
    EXPECT_TRUE(TestWait::func_Idle());
    return w;
  }
  // A new shop's fields, complete and checked.
  static void fillNewShop(TShopCreateF& w) {
    w.edt_id->setText(QStringLiteral("newshop"));
    proc_SetFormTag(w.edt_id, 1);
    const std::pair<QLineEdit*, const char*> fields[] = {
        {w.edt_name, "선릉김밥"},          {w.edt_telNo, "02-555-1234"},       {w.edt_businessName, "선릉김밥"},
        {w.edt_registrationNo, "1201009999"}, {w.edt_bossName, "문사장"},      {w.edt_businessType, "음식점"},
        {w.edt_businessClass, "분식"},      {w.edt_contactName, "문실장"},      {w.edt_contactTelNo, "010-1234-5678"},
        {w.edt_email, "kim@example.com"},  {w.edt_address, "서울특별시 강남구 대치동"}, {w.edt_addressBunji, "889"},
        {w.edt_addressDetail, " 1층 "},    {w.edt_lng, "127.0495"},           {w.edt_lat, "37.5045"}};
    for (const auto& [edit, text] : fields) edit->setText(QString::fromUtf8(text));
    proc_SetFormTag(w.btn_businessStatus, 0);
  }
  // The console pointed at the stand-in's outside web: the public status
  // service and the national tax query of the registration check.
  void pointAtOutsideWeb() {
    const QString host = QString::fromStdString(server_.host()) + QLatin1Char(':') + QString::number(server_.webHttpsPort());
    DeploySettings& settings = DeploySettings::instance();
    settings.set(QString::fromLatin1(SettingKey::caFile), QString::fromStdString(server_.caFilePath()));
    settings.set(QString::fromLatin1(SettingKey::publicDataUrl), QStringLiteral("https://") + host);
    settings.set(QString::fromLatin1(SettingKey::ntsQueryUrl), QStringLiteral("https://") + host + QLatin1Char('/'));
    settings.set(QString::fromLatin1(SettingKey::publicDataServiceKey), QStringLiteral("key"));
  }
  static void shot(QWidget& w, const char* name, TestShot::Requests requests = TestShot::Requests::Answered) {
    TestShot::proc_SaveInto("TARSEL_DIALOG_SHOT", w, QString::fromLatin1(name), requests);
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  ScopedMessageDialog dialogs_;
};

}  // namespace ShopWindowTest
