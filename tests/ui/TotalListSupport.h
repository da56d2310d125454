#pragma once
// The list tabs of the statistics window (ledger, completed orders, deposit
// statistics, tax bills, insurance) on the stand-in: the stored default
// layouts, a manager holding the given roles, and the helpers to choose
// criteria, wait for the answers and read cells.

#include <QButtonGroup>
#include <QDateEdit>
#include <QSignalBlocker>
#include <QGroupBox>
#include <QRadioButton>

#include <memory>

#include "services/InitService.h"
#include "support/EventWait.h"
#include "support/ShotWait.h"
#include "ui/TotalTestSupport.h"
#include "widgets/AlertWindow.h"
#include "widgets/CheckDropDown.h"
#include "widgets/ColumnGrid.h"

namespace TotalTest {

class TotalListFixture : public TotalFixture {
 protected:
  void SetUp() override {
    TotalFixture::SetUp();
    for (auto* defaults : {&DataSchemaService::proc_SetDbOrderList7004, &DataSchemaService::proc_SetDbTotalDepositLog,
                           &DataSchemaService::proc_SetDbDepositList7006, &DataSchemaService::proc_SetDbGridTotalTaxBill})
      (*defaults)();
  }

  // The logged-in manager of the company and kind with these roles.
  static void loginWith(qint32 companyNo, const char* kind, const QStringList& roles) {
    loginAs(companyNo, kind);
    loginStaff.edit([&](TStaffDetailDto& s) { s.roles = roles; });
  }

  // Waits until every request of the window is answered.
  static void settle(const TTotalF& w) { EXPECT_TRUE(TestWait::func_Until([&] { return w.pending() == 0; })); }

  // Chooses the combo's item whose column 0 is `code`, as the user does.
  static void choose(ColumnComboBox* combo, const char* code) {
    for (int i = 0; i < combo->itemCount(); ++i)
      if (combo->columnText(i, 0).trimmed() == QLatin1String(code)) {
        combo->setCurrentIndex(i);
        return;
      }
    ADD_FAILURE() << "no item " << code << " in " << combo->objectName().toStdString();
  }
  // The radio "최근 7일" (0) or "7일 이전" (1) of a date group box.
  static void older(QWidget* group, bool on) {
    auto* button = group->findChild<QRadioButton*>(group->objectName() + (on ? "_1" : "_0"));
    ASSERT_TRUE(button);
    button->click();
  }
  // A period set from code, past the pickers' limits and handlers.
  static void setPeriod(QDateEdit* from, QDateEdit* to, const QDate& fromDate, const QDate& toDate) {
    const QSignalBlocker a(from), b(to);
    for (QDateEdit* d : {from, to}) {
      d->clearMinimumDate();
      d->clearMaximumDate();
    }
    from->setDate(fromDate);
    to->setDate(toDate);
  }
  static void tick(CheckDropDown* list, const char* item) {
    const int i = list->itemIndex(QString::fromLatin1(item));
    ASSERT_GE(i, 0) << item;
    list->setItemChecked(i, true);
  }

  static QString lastMessage(const AlertWindow* alert) {
    return alert->messages().isEmpty() ? QString() : alert->messages().last();
  }
  static QString cell(const ColumnGrid* grid, const char* column, int row) {
    return grid->cells(grid->columnByName(QString::fromLatin1(column)), row);
  }
  // A column's cells over the data rows.
  static QStringList column(const ColumnGrid* grid, const char* name) {
    QStringList out;
    for (int r = grid->firstDataRow(); r < grid->footerStart(); ++r) out << cell(grid, name, r);
    return out;
  }
  static QString footer(const ColumnGrid* grid, const char* name) { return cell(grid, name, grid->rowCount() - 1); }

  std::string body(const char* code, std::size_t index = 0) const { return sentBody(code, index); }

  // A page answer: total, pages and the list (JSON objects joined by ",").
  static standin::Answer pageAnswer(const std::string& list, int total, int pages) {
    return standin::Answer::ok(standin::Body::object(R"({"total":)" + std::to_string(total) + R"(,"pages":)" +
                                                     std::to_string(pages) + R"(,"list":[)" + list + "]}"));
  }
};

}  // namespace TotalTest

namespace TotalTest {

// The list tabs against the demo agency, its dates from today at noon (so
// every period check allows a month), logged in with the start-up load done.
class TotalListDemoFixture : public TotalListFixture {
 protected:
  void SetUp() override {
    TotalListFixture::SetUp();
    Clock::freezeAt(QDateTime(QDate::currentDate(), QTime(12, 0)));
    exec(TDbStatement(QStringLiteral("delete from t_company")));
    demo_ = std::make_unique<standin::DemoAgency>(standin::DemoAgency::load(standin::DemoAgency::defaultFolder()));
    demo_->install(server_);
  }
  void logIn(const char* kind, qint32 companyNo, const QStringList& roles = {"M", "MC", "MD"}) {
    ASSERT_TRUE(ServiceTest::loginDemo(*demo_, kind));
    loginWith(companyNo, kind, roles);
    EXPECT_TRUE(InitService::proc_GetRestInitSetInfo().isEmpty());
  }
  // With TARSEL_TOTAL_SHOT set (a folder), a picture of the window there.
  static void shoot(QWidget& w, const char* name) {
    const QString folder = qEnvironmentVariable("TARSEL_TOTAL_SHOT");
    if (folder.isEmpty()) return;
    w.resize(1340, 720);
    TestShot::proc_Save(w, folder + QLatin1Char('/') + QString::fromLatin1(name));
  }

  std::unique_ptr<standin::DemoAgency> demo_;
};

}  // namespace TotalTest
