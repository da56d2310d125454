#pragma once
// The statistics window on a fresh cache: a quarter 100 with branch 200,
// company 300 under 200 and a closed company 310, a manager of the chosen
// company and kind, and the clock fixed.

#include <QCoreApplication>
#include <QPointer>

#include "core/Clock.h"
#include "localdb/DefaultSettings.h"
#include "net/Session.h"
#include "services/ServiceTestSupport.h"
#include "ui/statistics/TotalFrm.h"
#include "widgets/ColumnComboBox.h"

namespace TotalTest {

inline QDateTime at(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), "yyyy-MM-dd HH:mm:ss"); }

class TotalFixture : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    Clock::freezeAt(at("2024-03-10 12:00:00"));
    company(100, "본사", "Q", "Y", 0, 0);
    company(200, "강남지사", "B", "Y", 100, 0);
    company(300, "역삼지점", "A", "Y", 100, 200);
    company(310, "폐업지점", "A", "N", 100, 200);
    loginAs(100, "Q");
  }
  void TearDown() override {
    delete window_.data();
    Clock::useSystemClock();
    StandInCacheFixture::TearDown();
  }

  static void company(qint32 no, const char* name, const char* kind, const char* status, qint32 quarter,
                      qint32 branch) {
    exec(TDbStatement(QStringLiteral("insert or replace into t_company (no, name, kind_code, status_code, quarter_no, "
                                     "branch_no) values (?, ?, ?, ?, ?, ?)"),
                      {no, QString::fromUtf8(name), QString::fromLatin1(kind), QString::fromLatin1(status), quarter,
                       branch}));
  }

  static void loginAs(qint32 companyNo, const char* kind) {
    TStaffDetailDto staff;
    staff.no = 13;
    staff.name = QStringLiteral("오매니저");
    staff.company.no = companyNo;
    staff.company.kindCode = QString::fromLatin1(kind);
    loginStaff.replace(staff);
  }

  // The default stored layouts of the six party grids.
  static void partyLayouts() {
    for (auto* defaults : {&DataSchemaService::proc_SetDbGridTotalCompany, &DataSchemaService::proc_SetDbGridTotalCompanyDays,
                           &DataSchemaService::proc_SetDbGridTotalStaff, &DataSchemaService::proc_SetDbGridTotalStaffDays,
                           &DataSchemaService::proc_SetDbGridTotalShop, &DataSchemaService::proc_SetDbGridTotalShopDays})
      (*defaults)();
  }

  // A window shown as the ribbon shows it (prepared at its first showing).
  TTotalF& open() {
    delete window_.data();
    window_ = new TTotalF;
    window_->show();
    return *window_;
  }

  // A combo's items, the columns of each joined by "|".
  static QStringList items(const ColumnComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->itemCount(); ++i) out << c->columnTexts(i).join(u'|');
    return out;
  }

  QPointer<TTotalF> window_;
};

}  // namespace TotalTest
