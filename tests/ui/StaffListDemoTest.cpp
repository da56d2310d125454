// The rider management window against the demo agency: the manager of
// company 300 sees its staff in status "Y" (a resting rider in mint), its
// blocked rider under "N" in grey, and may not edit without the right "MF";
// the branch manager holds it. With TARSEL_STAFFLIST_SHOT set it saves a
// picture of the window there.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "ui/common/ports/Windows.h"
#include "localdb/DefaultSettings.h"
#include "services/ServiceTestSupport.h"
#include "services/StaffService.h"
#include "support/EventWait.h"
#include "support/MainThreadSendCheck.h"
#include "support/ShotWait.h"
#include "ui/AlertTestSupport.h"
#include "ui/PlaceholderForm.h"
#include "ui/shopstaff/ShopStaffWindows.h"
#include "ui/shopstaff/StaffListFrm.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormRegistry.h"

namespace {

class StaffListDemoTest : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    DataSchemaService::proc_InitSetLocalDb();
    DataSchemaService::proc_SetDbStaffList6000();
    demo_.install(server_);
    // The company cache as the start-up load leaves it.
    for (const standin::JsonValue& c : demo_.companies())
      exec(TDbStatement(QStringLiteral("insert or replace into t_company (no, name, kind_code, status_code, quarter_no, "
                                       "branch_no) values (?, ?, ?, 'Y', ?, ?)"),
                        {qint32(c["no"].asInt()), QString::fromStdString(c["name"].asString()),
                         QString::fromStdString(c["kindCode"].asString()), qint32(c["quarter"]["no"].asInt()),
                         qint32(c["branch"]["no"].asInt())}));
    // The edit command opens this placeholder in place of the real form. It carries just the edits
    // the tests read back, and its object name is what TearDown looks for.
    proc_RegisterPlaceholder(func_FormKind<TStaffCreateF>(), QStringLiteral("StaffCreateF"), QString(),
                             {"edt_no", "edt_companyNo", "edt_companyName"});
  }
  void TearDown() override {
    // An opened form is a top-level window that list_ does not delete, so it is looked up by name
    // and removed before the next test.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == u"StaffCreateF") delete w;
    list_.reset();
    // Registers the windows again, so that the placeholder from SetUp does not carry over into
    // later tests.
    ShopStaffWindows::proc_RegisterWindows();
    StandInCacheFixture::TearDown();
  }
  TStaffListF& open(const char* kind) {
    // These checks are EXPECT and not ASSERT because GoogleTest's fatal assertions return without
    // a value, which a function returning a reference cannot do.
    EXPECT_TRUE(ServiceTest::loginDemo(demo_, kind));
    {
      // The permission to send on the main thread ends with this block, so the window built below
      // does its own sending without it.
      const TMainThreadSendAllowed setUp;
      THeader header;  // the logged-in manager, as the start-up reads him
      StaffService::proc_GetRestSessionRefresh(header);
      EXPECT_EQ(header.resultCode, "0000");
    }
    list_ = std::make_unique<TStaffListF>();
    list_->resize(1340, 700);
    list_->show();  // the reload of the own company
    EXPECT_TRUE(TestWait::func_Idle());
    return *list_;
  }
  // The loop stops before the footer, which leaves the sum row out. Sorting makes the comparison
  // independent of the grid's row order.
  QList<int> listed() {
    QList<int> out;
    ColumnGrid* g = list_->cg_staffList;
    for (int r = g->firstDataRow(); r < g->footerStart(); ++r) out << g->cells(list_->staffCols().no, r).toInt();
    std::sort(out.begin(), out.end());
    return out;
  }
  // Column 0 of a status item holds its code. The filter takes effect through the search button,
  // not through the choice alone.
  void showStatus(const char* code) {
    ColumnComboBox* status = list_->ccbb_searchStatusCode;
    status->setItemIndex(status->findColumnText(0, QString::fromLatin1(code)));
    list_->btn_search->click();
    EXPECT_TRUE(TestWait::func_Idle());
  }
  // Asks the window's colour routine directly instead of reading pixels. The phone column is used
  // because fixed columns such as the name get no colour.
  QColor colourOf(int no) {
    ColumnGrid* g = list_->cg_staffList;
    TCellColor colour;
    list_->proc_StaffCellColor(list_->staffCols().telNo, g->findRow(list_->staffCols().no, QString::number(no)),
                               colour);
    return colour.background;
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  std::unique_ptr<TStaffListF> list_;
};

}  // namespace

TEST_F(StaffListDemoTest, TheOfficeManagerSeesItsStaffByStatusAndMayNotEditThem) {
  TStaffListF& w = open("A");
  EXPECT_TRUE(w.errAlert->messages().isEmpty()) << AlertTest::last(w.errAlert).toStdString();
  EXPECT_EQ(listed(), (QList<int>{13, 21, 22}));
  EXPECT_EQ(colourOf(22), QColor(161, 222, 207));  // resting
  EXPECT_EQ(colourOf(21), QColor(Qt::white));
  ColumnGrid* g = w.cg_staffList;
  // The last grid row is the sum row, and its id cell holds the number of riders: 3 for 13, 21 and
  // 22.
  EXPECT_EQ(g->cells(w.staffCols().id, g->rowCount() - 1), "3");
  showStatus("N");
  EXPECT_EQ(listed(), QList<int>{24});
  EXPECT_EQ(colourOf(24), QColor(239, 239, 239));
  EXPECT_EQ(g->cells(w.staffCols().readyManagePrice, g->firstDataRow()), "15,000");
  // With a rider chosen, the missing right is the one thing left to stop the edit.
  g->setCurrentRow(g->firstDataRow());
  w.btn_staffEdit->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(AlertTest::says(w.errAlert, "직원수정", "권한이 없습니다."));
  EXPECT_EQ(func_FindFormOf<TStaffCreateF>(), nullptr);
  EXPECT_TRUE(server_.unscripted().empty());
}

TEST_F(StaffListDemoTest, TheBranchManagerOpensARiderOfItsTree) {
  TStaffListF& w = open("B");
  const QList<int> staff = listed();
  // Checks just two riders of the tree, so other staff in the demo data may be listed too.
  EXPECT_TRUE(staff.contains(25) && staff.contains(26)) << staff.size();
  ColumnGrid* g = w.cg_staffList;
  g->setCurrentRow(g->findRow(w.staffCols().no, QStringLiteral("25")));
  w.btn_staffEdit->click();
  EXPECT_TRUE(TestWait::func_Idle());
  QWidget* rider = func_FindFormOf<TStaffCreateF>();
  ASSERT_NE(rider, nullptr);
  EXPECT_EQ(rider->findChild<QLineEdit*>(QStringLiteral("edt_no"))->text(), "25");
  EXPECT_EQ(rider->findChild<QLineEdit*>(QStringLiteral("edt_companyNo"))->text(), "200");
  EXPECT_TRUE(server_.unscripted().empty());
}

// GoogleTest leaves out tests with the DISABLED_ prefix unless told to run them; the variable is a
// second condition.
TEST_F(StaffListDemoTest, DISABLED_ShotOfTheList) {
  const QString shot = qEnvironmentVariable("TARSEL_STAFFLIST_SHOT");
  if (shot.isEmpty()) GTEST_SKIP() << "TARSEL_STAFFLIST_SHOT not set";
  TStaffListF& w = open("Q");
  w.cg_staffList->setCurrentRow(w.cg_staffList->firstDataRow() + 1);
  EXPECT_TRUE(TestShot::proc_Save(w, shot));
  showStatus("N");
  w.cg_staffList->clearCurrent();  // the blocked row's own colour
  // The second file name comes from the first, so the path has to contain ".png": "list.png" gives
  // "list-blocked.png".
  EXPECT_TRUE(TestShot::proc_Save(w, QString(shot).replace(QStringLiteral(".png"), QStringLiteral("-blocked.png"))));
}
