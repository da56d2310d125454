// The statistics window against the demo agency after the start-up load:
// the company combos list the demo companies of the user's tree. With
// TARSEL_TOTAL_SHOT set (a folder) it saves a picture of every tab there.
#include <gtest/gtest.h>

#include <QDir>
#include <QTabWidget>
#include <QTest>

#include "services/InitService.h"
#include "ui/TotalTestSupport.h"

using namespace TotalTest;

namespace {

class TotalDemoTest : public TotalFixture {
 protected:
  void SetUp() override {
    TotalFixture::SetUp();
    Clock::useSystemClock();
    exec(TDbStatement(QStringLiteral("delete from t_company")));
    demo_.install(server_);
    for (auto* defaults : {&DataSchemaService::proc_SetDbGridTotalCompany, &DataSchemaService::proc_SetDbGridTotalCompanyDays,
                           &DataSchemaService::proc_SetDbGridTotalStaff, &DataSchemaService::proc_SetDbGridTotalStaffDays,
                           &DataSchemaService::proc_SetDbGridTotalShop, &DataSchemaService::proc_SetDbGridTotalShopDays,
                           &DataSchemaService::proc_SetDbOrderList7004, &DataSchemaService::proc_SetDbTotalDepositLog,
                           &DataSchemaService::proc_SetDbDepositList7006, &DataSchemaService::proc_SetDbGridTotalTaxBill})
      (*defaults)();
  }
  // Logged in as the demo manager of the kind, with the start-up load done.
  void logIn(const char* kind, qint32 companyNo) {
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, kind));
    loginAs(companyNo, kind);
    EXPECT_TRUE(InitService::proc_GetRestInitSetInfo().isEmpty());
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
};

QStringList names(const ColumnComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->itemCount(); ++i) out << c->columnText(i, 1);
  return out;
}

TEST_F(TotalDemoTest, CombosListTheDemoCompaniesOfTheUsersTree) {
  logIn("Q", 100);
  TTotalF& q = open();
  // 역삼지점's offices down to the last level are listed; the stopped 강남 폐업지점 is not.
  const QStringList offices{"역삼1팀", "역삼1팀 A조", "역삼1팀 A조 야간", "역삼1팀 A조 야간 1반"};
  const QStringList quarterTree = QStringList{"강남지사", "선릉지사"} + offices + QStringList{"역삼지점", "타르셀 운영본사"};
  EXPECT_EQ(names(q.ccbb_companyCompanies), QStringList{" "} + quarterTree);
  EXPECT_EQ(names(q.ccbb_totalDepositLogCompanies), quarterTree);
  EXPECT_EQ(q.ccbb_totalDepositLogCompanies->currentText(), "타르셀 운영본사");
  EXPECT_EQ(q.ccbb_orderCompanies->tag(), 0);

  const QString folder = qEnvironmentVariable("TARSEL_TOTAL_SHOT");
  if (!folder.isEmpty()) {
    q.resize(1340, 720);
    for (int i = 0; i < q.pgr_total->count(); ++i) {
      q.pgr_total->setCurrentIndex(i);
      QTest::qWait(150);
      q.grab().save(QDir(folder).filePath(QStringLiteral("total-%1-%2.png").arg(i + 1).arg(q.pgr_total->widget(i)->objectName())));
    }
  }

  logIn("B", 200);
  TTotalF& b = open();
  for (ColumnComboBox* c : b.companyCombos()) {
    const QStringList tree = QStringList{"강남지사"} + offices + QStringList{"역삼지점"};
    EXPECT_EQ(names(c), c == b.ccbb_totalDepositLogCompanies ? tree : QStringList{" "} + tree)
        << c->objectName().toStdString();
    EXPECT_EQ(c->currentText(), "강남지사");
    EXPECT_EQ(c->tag(), 200);
  }
}

}  // namespace
