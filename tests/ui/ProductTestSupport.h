#pragma once
// The product windows against the stand-in's demo agency with the console's
// field cipher on both sides: a demo login of a company kind with its staff
// record, the area's windows registered, modal windows run by a script, and
// the clock frozen on a working morning.

#include <QDialog>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "net/Session.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/shopstaff/ShopStaffWindows.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"

namespace ProductTest {

inline QString lastMessage(const AlertWindow* alert) {
  return alert->messages().isEmpty() ? QString() : alert->messages().last();
}

inline QString cell(const ColumnGrid* grid, const char* column, int row) {
  return grid->cells(grid->columnByName(QString::fromLatin1(column)), row);
}

// The `no` column of every data row.
inline QStringList numbers(const ColumnGrid* grid) {
  QStringList out;
  for (int r = grid->firstDataRow(); r < grid->footerStart(); ++r) out << cell(grid, "no", r);
  return out;
}

class ProductFixture : public ServiceTest::StandInFixture {
 protected:
  void SetUp() override {
    Clock::freezeAt(QDateTime(QDate::currentDate(), QTime(10, 30, 0)));
    StandInFixture::SetUp();
    server_.setFieldCipher(standin::fieldCipherWithKey(QString::fromLatin1(ServiceTest::cipherKey)));
    demo_.install(server_);
    ShopStaffWindows::proc_RegisterWindows();
    proc_SetModalRunner([this](QDialog* dialog) {
      ++modals_;
      modalClass_ = QString::fromLatin1(dialog->metaObject()->className());
      dialog->show();
      if (script_) script_(dialog);
      const bool closed = TestWait::func_Until([&] { return !dialog->isVisible(); });
      return closed ? dialog->result() : -1;
    });
  }
  void TearDown() override {
    proc_SetModalRunner(nullptr);
    StandInFixture::TearDown();
    Clock::useSystemClock();
  }

  // Logs in as the demo manager of the company kind, with the staff record
  // the console keeps of that login.
  void logIn(const std::string& kind) {
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, kind, true)) << kind;
    TStaffDetailDto staff;
    staff.roles = {QStringLiteral("M")};
    TCompanySummaryDto& c = staff.company;
    c.kindCode = QString::fromStdString(kind);
    c.quarter.no = 100;
    c.quarter.name = QStringLiteral("타르셀 운영본사");
    if (kind == "Q") {
      staff.no = 11;
      c.no = 100;
      c.name = QStringLiteral("타르셀 운영본사");
      c.quarter = {};
    } else if (kind == "B") {
      staff.no = 12;
      c.no = 200;
      c.name = QStringLiteral("강남지사");
    } else {
      staff.no = 13;
      c.no = 300;
      c.name = QStringLiteral("역삼지점");
    }
    c.address = QStringLiteral("서울특별시 강남구 역삼동");
    c.addressBunji = QStringLiteral("823");
    c.addressDetail = QStringLiteral(" 3층 ");
    c.addressStreet = QStringLiteral("서울특별시 강남구 역삼로");
    c.addressBuilding = QStringLiteral("115");
    c.lng = 127.0331;
    c.lat = 37.4955;
    loginStaff.replace(staff);
  }

  // The bodies received of a code, as compact JSON, sorted (workers send in any order).
  std::vector<std::string> sortedBodies(const std::string& code) const {
    std::vector<std::string> out;
    for (const auto& p : server_.received(code)) out.push_back(p.body().toJson());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::size_t count(const std::string& code) const { return server_.received(code).size(); }

  static QString today(int offset = 0) {
    return Clock::now().date().addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  std::function<void(QDialog*)> script_;
  int modals_ = 0;
  QString modalClass_;
};

}  // namespace ProductTest
