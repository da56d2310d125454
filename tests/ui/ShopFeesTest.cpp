// The shop window's basic delivery fee grid and region surcharge panel
// against the demo agency: the company's amounts in create mode and the
// shop's after its load, shown as money; their editing, cell check, change
// notice and save; the shop's region overrides with a percentage branch
// fee, refilled by the region window, a failed load without a message, and
// the region window's door with its five fields.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThreadPool>
#include <chrono>

#include "support/Clicking.h"
#include "core/RequestPool.h"
#include "core/ResultMessages.h"
#include "support/EventWait.h"
#include "ui/GridTestSupport.h"
#include "ui/ShopWindowFixture.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/common/ports/WindowFactory.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"
#include "widgets/GridUtils.h"

using standin::Answer;
using standin::Body;
using namespace ShopWindowTest;
using namespace std::chrono_literals;

namespace {

// The shop region window as this window meets it: the fields it is given.
class FakeShopRegion : public QDialog {
 public:
  // The edits carry nothing but their object names, and they start empty. The window under test
  // has to find each one by name and fill it, and Qt frees them with the dialog.
  explicit FakeShopRegion(QWidget* owner) : QDialog(owner) {
    for (const char* name : {"edt_name", "edt_telNo", "edt_address", "edt_companyNo", "edt_shopNo"}) {
      auto* edit = new QLineEdit(this);
      edit->setObjectName(QString::fromLatin1(name));
    }
  }
  // Pass just the five names created above: findChild returns null for another name, and the
  // result is used without a check.
  QString field(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name))->text(); }

 private:
  // Enters this dialog in the form registry under the kind of the real region window, so
  // func_FindFormOf<TShopRegionF>() can look for it. Being a member, it lives as long as the
  // dialog does.
  TFormRegistration m_registration{this, func_FormKind<TShopRegionF>()};
};

// "no|name|fee|fix|reject|branch fee|percent" of each data row, as shown.
QStringList regionRows(const TShopCreateF& w) {
  // The name and number are read as raw cells, the two fees as display text, so a fee of 12000
  // comes out as "12,000" and a ticked box as "V".
  const ColumnGrid& g = *w.cg_shopRegion;
  const TShopRegionCols& c = w.shopRegionCols;
  QStringList out;
  for (int row = g.fixedRows(); row < g.rowCount(); ++row) {
    // A data row without a number is skipped, so a grid that holds just a blank row gives an empty
    // list. The failed load check depends on this.
    if (g.cells(c.no, row).isEmpty()) continue;
    out << QStringList{g.cells(c.no, row), g.cells(c.companyRegion.name, row), g.displayText(c.fee, row),
                       g.checkBoxState(c.fixFeeYn, row) ? "V" : "-", g.checkBoxState(c.reject, row) ? "V" : "-",
                       g.displayText(c.orderDeliverCompanyFee, row),
                       g.checkBoxState(c.orderDeliverCompanyFeeUnit, row) ? "V" : "-"}
               .join('|');
  }
  return out;
}

// "no|amount shown|fee shown|promotion|percent" of each data row.
QStringList amountRows(const ColumnGrid& g) {
  // Unlike regionRows, blank rows are kept here. An added row with no number, fee or promotion
  // comes out as "|90,000|||-", which lets the tests see rows that are not stored yet.
  QStringList out;
  for (int row = g.fixedRows(); row < g.rowCount(); ++row)
    out << QStringList{g.cells(1, row), g.displayText(2, row), g.displayText(3, row), g.cells(4, row),
                       g.checkBoxState(5, row) ? "V" : "-"}
               .join('|');
  return out;
}

// "amount shown|fee shown|promotion|percent" of each data row.
QStringList shownRows(const ColumnGrid& g) {
  // The row number is left out because new rows are numbered by the answer; the save test checks
  // those numbers separately, as greater than 0.
  QStringList out;
  for (int row = g.fixedRows(); row < g.rowCount(); ++row)
    out << QStringList{g.displayText(2, row), g.displayText(3, row), g.cells(4, row), g.checkBoxState(5, row) ? "V" : "-"}
               .join('|');
  return out;
}

// One amount row as the grid holds it.
struct TRow {
  // Empty for a row that the shop does not have yet; the save sends such a row with number 0.
  const char* no;
  const char* amount;
  const char* fee;
  const char* promotion;
  // Goes to the box in column 5 and decides how promotion is read: with it "50" is sent as 0.5 and
  // unit "P", without it "300" is sent as 300 and unit "F".
  bool percent;
  // Goes to the box in column 0, the removal mark. A marked row is not sent, but its amount still
  // counts in the duplicate check.
  bool removed;
};

// Fills the cells directly instead of typing, so no cell check or change notice is relied on here.
// A caller that wants the rows treated as edited sets the form tag to 1 itself.
void setRows(ColumnGrid& g, std::initializer_list<TRow> rows) {
  proc_ClearColumnGrid(&g);
  // The row count includes the fixed rows at the top, so three amounts under one header need four
  // rows.
  g.setRowCount(g.fixedRows() + static_cast<int>(rows.size()));
  int row = g.fixedRows();
  for (const TRow& r : rows) {
    g.addCheckBox(0, row, r.removed);
    g.setCells(1, row, QString::fromLatin1(r.no));
    g.setCells(2, row, QString::fromLatin1(r.amount));
    g.setCells(3, row, QString::fromLatin1(r.fee));
    g.setCells(4, row, QString::fromLatin1(r.promotion));
    g.addCheckBox(5, row, r.percent);
    g.setCells(6, row, QString::fromLatin1(r.amount));
    ++row;
  }
}

// Adds keyboard and mouse helpers to the shop window fixture. Most tests open shop 1001, edit its
// fee grid through these helpers, then compare rows as joined strings. A form tag of -1 means not
// loaded, 0 loaded without changes and 1 changed but not saved.
class ShopFeesTest : public ShopWindowFixture {
 protected:
  void TearDown() override {
    // The creator is set statically, outside the fixture object, so it would outlive the test that
    // installs the fake window. An empty one is put back before the base class cleans up.
    WindowFactory::proc_SetCreator<TShopRegionF>({});
    ShopWindowFixture::TearDown();
  }
  // The window on its settings page, active, for typing into the grid.
  std::unique_ptr<TShopCreateF> openSettings(qint32 no) {
    auto w = open(no);
    w->pgr_shop->setCurrentIndex(1);
    // Key events and focus go to the active window, so the window is activated and waited for
    // before the grid takes the focus.
    QApplication::setActiveWindow(w.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->cg_amountFee->setFocus();
    return w;
  }
  // Types text into a cell as a user does, Enter to end.
  static void type(ColumnGrid& g, int col, int row, const QString& text) {
    // The cell must be current before editing starts, because the editor is then fetched through
    // the current index.
    g.setCurrentCell(col, row);
    g.edit(g.currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(g.indexWidget(g.currentIndex()));
    // An ASSERT in this void helper returns from the helper alone. The calling test goes on, so
    // callers check the cell afterwards.
    ASSERT_NE(editor, nullptr) << col << "," << row;
    // Selecting the old content makes the typed text replace it; otherwise "299" could be added to
    // "30000".
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The cell is checked and stored as the editor closes, so returning earlier would let a test
    // read the old value.
    ASSERT_TRUE(TestWait::func_Until([&] { return !g.cellEditorOpen(); }, 5000));
  }
  static void doubleClick(ColumnGrid& g, int col, int row) {
    // Grid rows count the header while the model's rows do not: with one header row, grid row 1 is
    // model row 0. The rectangle is in viewport coordinates, which is why the click goes to the
    // viewport.
    const QRect cell = g.visualRect(g.model()->index(row - g.headerRows(), col));
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  }
  // The save clicked and its answer handled.
  static bool saved(TShopCreateF& w) {
    w.btn_amountFee->click();
    EXPECT_TRUE(TestWait::func_Idle());
    // The button is disabled while a request is out, so its return to enabled marks the end. True
    // means finished, not stored: a refused save gives true as well, and the tests look at the
    // form tag for the outcome.
    return TestWait::func_Until([&] { return w.btn_amountFee->isEnabled(); });
  }
};

}  // namespace

TEST_F(ShopFeesTest, TheCompanysAmountsFillANewShopAndTheShopsOwnFillALoadedOne) {
  // Number 0 opens the window in create mode, where the rows come from the company and not from a
  // shop.
  auto w = open(0);
  EXPECT_EQ(amountRows(*w->cg_amountFee),
            (QStringList{"3101|20,000|0|0|-", "3102|50,000|500|300|-", "3103|100,000|1,000|50|V"}));
  EXPECT_EQ(func_FormTag(w->cg_amountFee), -1) << "create mode stays not loaded";
  EXPECT_EQ(w->cg_amountFee->columnHeader(2), "상품금액");
  EXPECT_EQ(w->cg_amountFee->colWidth(2), 135);
  // The promotion column has no width, so the user does not see it, yet its cells still hold
  // values that the rows above compare.
  EXPECT_EQ(w->cg_amountFee->colWidth(4), 0);
  w.reset();

  w = open(1001);
  // The second step is stored as the fraction 0.5 with unit "P" and reaches the cell as 50 with
  // the percentage box ticked.
  EXPECT_EQ(amountRows(*w->cg_amountFee), (QStringList{"10011|30,000|0|0|-", "10012|60,000|500|50|V"}));
  EXPECT_EQ(func_FormTag(w->cg_amountFee), 0);
  EXPECT_EQ(w->cg_amountFee->cells(2, 1), "30000") << "the cell keeps the plain number";
  EXPECT_TRUE(w->lbl_amountsToast->isHidden());
}

TEST_F(ShopFeesTest, TheShopsRegionOverridesShowAPercentageBranchFeeAsItsPercentage) {
  auto w = open(1001);
  // Asserted first because back() on an empty list of requests would be undefined.
  ASSERT_FALSE(server_.received("SHOP_REGIONS_INFO_REQUEST").empty());
  EXPECT_EQ(server_.received("SHOP_REGIONS_INFO_REQUEST").back().body().toJson(), R"({"shopNo":1001})");
  // The two rows cover both units: 50 is a fixed branch fee with its box clear, 5 is a percentage
  // with its box ticked.
  EXPECT_EQ(regionRows(*w), (QStringList{"101|역삼1동|300|-|-|50|-", "102|테헤란로 북측|800|-|-|5|V"}));
  EXPECT_EQ(w->cg_shopRegion->colWidth(w->shopRegionCols.no), 0);
  EXPECT_EQ(w->cg_shopRegion->colWidth(w->shopRegionCols.companyRegion.name), 95);  // every column in the panel
  w->pgr_shop->setCurrentIndex(1);
  shot(*w, "shop-fees.png");

  // The region window hands back its saved list.
  TShopRegionDto r;
  r.no = 7;
  r.fee = 12000;
  r.reject = true;
  r.orderDeliverCompanyFeeUnit = QStringLiteral("F");
  r.orderDeliverCompanyFee = 1500;
  r.companyRegion.name = QStringLiteral("선릉");
  // Takes the route open to another window: the open form is looked up in the registry and used
  // through its receiver interface, with no pointer to w.
  auto* receiver = dynamic_cast<IShopRegionsReceiver*>(func_FindFormOf<TShopCreateF>());
  ASSERT_NE(receiver, nullptr);
  receiver->proc_SetUIShopRegionsInfo({r});
  // The list handed over replaces the two loaded rows instead of being added to them. Unit "F"
  // leaves the percentage box clear and shows 1500 as "1,500".
  EXPECT_EQ(regionRows(*w), QStringList{"7|선릉|12,000|-|V|1,500|-"});
  w.reset();

  // A failed load: an empty grid and no message.
  server_.script("SHOP_REGIONS_INFO_REQUEST", Answer::fail("5001", "구역 정보 없음"));
  // The failure had to be scripted before this line, since opening the window is what sends the
  // request.
  w = open(1001);
  EXPECT_TRUE(regionRows(*w).isEmpty());
  EXPECT_TRUE(lastShown(w->errAlert).isEmpty());
}

TEST_F(ShopFeesTest, TheRegionButtonNeedsAStoredShopAndGivesTheRegionWindowItsFields) {
  QString name, tel, address, company, shop;
  bool onTop = false;
  WindowFactory::proc_SetCreator<TShopRegionF>([](QWidget* owner) { return new FakeShopRegion(owner); });
  // Runs in place of the modal loop. The fields are copied out here because the dialog is gone
  // once the click has been handled. The cast holds because the creator above makes nothing but
  // FakeShopRegion.
  proc_SetModalRunner([&](QDialog* dialog) {
    auto* region = static_cast<FakeShopRegion*>(dialog);
    name = region->field("edt_name");
    tel = region->field("edt_telNo");
    address = region->field("edt_address");
    company = region->field("edt_companyNo");
    shop = region->field("edt_shopNo");
    onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    return 0;
  });
  auto w = open(0);
  w->btn_shopRegion->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(saysShown(w->errAlert, "매장 구역 관리", "매장 정보 등록 후 설정하세요."));
  // Still empty, so the runner was not called and no region window opened for the shop without a
  // number.
  EXPECT_TRUE(name.isEmpty());
  w.reset();

  w = open(1001);
  // The blanks around the detail check the joining: the address handed over has a single space
  // before "1층" and none after it.
  w->edt_addressDetail->setText(QStringLiteral(" 1층 "));
  w->btn_shopRegion->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(name, "역삼분식");
  EXPECT_EQ(tel, "0255551001");
  EXPECT_EQ(address, "서울특별시 강남구 역삼동 824-1 1층");
  EXPECT_EQ(company, "300");
  EXPECT_EQ(shop, "1001");
  EXPECT_TRUE(onTop);
  EXPECT_EQ(func_FindFormOf<TShopRegionF>(), nullptr) << "freed after";
}

// Each case replaces the grid's rows and saves them in the same window. The body sent must follow
// the grid's order, while the rows shown afterwards are sorted by amount: 60000 goes out before
// 45000.5 but is shown after it.
TEST_F(ShopFeesTest, TheSaveSendsTheKeptRowsInGridOrderAndShowsTheKeptListSortedByAmount) {
  const struct {
    const char* name;
    std::initializer_list<TRow> rows;
    const char* sent;  // nullptr: the duplicate refusal, nothing sent
    QStringList shown;
  } cases[] = {
      {"the same amount twice, one marked for removal",
       {{"10011", "10000", "500", "0", false, false}, {"", "10000", "700", "0", false, true}}, nullptr, {}},
      {"zero and empty amounts neither compared nor sent, an empty fee sent as 0, a negative fee left out",
       {{"", "0", "100", "0", false, false}, {"", "0", "200", "0", false, false}, {"", "", "300", "0", false, false},
        {"", "20000", "", "", false, false}, {"", "25000", "-5", "0", false, false}},
       R"({"shopNo":1001,"amounts":[{"no":0,"toAmount":20000,"fee":0,"countFee":0,"countFeeUnit":"F"}]})",
       {"20,000|0|0|-"}},
      {"a percentage of 10 sent as 0.1 and shown as 10",
       {{"", "15000", "500", "10", true, false}},
       R"({"shopNo":1001,"amounts":[{"no":0,"toAmount":15000,"fee":500,"countFee":0.1,"countFeeUnit":"P"}]})",
       {"15,000|500|10|V"}},
      {"a row marked 삭제 left out, the answer sorted by amount",
       {{"10011", "60000", "500", "50", true, false}, {"10012", "30000", "0", "0", false, true},
        {"", "45000.5", "700", "300", false, false}},
       R"({"shopNo":1001,"amounts":[{"no":10011,"toAmount":60000,"fee":500,"countFee":0.5,"countFeeUnit":"P"},)"
       R"({"no":0,"toAmount":45000.5,"fee":700,"countFee":300,"countFeeUnit":"F"}]})",
       {"45,001|700|300|-", "60,000|500|50|V"}},
  };
  auto w = open(1001);
  ColumnGrid& g = *w->cg_amountFee;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Requests and messages of the case before are dropped, so the counts and texts below belong
    // to this save alone.
    server_.clearReceived();
    w->Alert->clearMessages();
    setRows(g, k.rows);
    // setRows writes past the editor, so the tag is set by hand to mark the rows as changed.
    proc_SetFormTag(&g, 1);
    ASSERT_TRUE(saved(*w));
    if (!k.sent) {
      // Lets requests already queued finish first; without the wait, a request sent by mistake
      // could arrive after the count was taken.
      EXPECT_TRUE(func_RequestPool()->waitForDone(2000));
      EXPECT_EQ(server_.receivedCount("SHOP_AMOUNTS_EDIT_REQUEST"), 0u);
      EXPECT_TRUE(saysShown(w->Alert, "기본 배달 요금", "상품금액에 중복된 금액이 있습니다."));
      // The refusal leaves the tag at 1, so the rows still count as not saved.
      EXPECT_EQ(func_FormTag(&g), 1);
      continue;
    }
    ASSERT_EQ(server_.receivedCount("SHOP_AMOUNTS_EDIT_REQUEST"), 1u);
    EXPECT_EQ(sentBody("SHOP_AMOUNTS_EDIT_REQUEST"), k.sent);
    // The 45000.5 of the last case is shown rounded as "45,001", though it was sent with its
    // fraction.
    EXPECT_EQ(shownRows(g), k.shown);
    for (int row = g.fixedRows(); row < g.rowCount(); ++row) {
      // Rows sent with number 0 must come back with a real one, otherwise the next save would send
      // them as new again.
      EXPECT_GT(g.cells(1, row).toLongLong(), 0) << "numbered by the answer, row " << row;
      EXPECT_TRUE(g.hasCheckBox(0, row));
      EXPECT_FALSE(g.checkBoxState(0, row));
    }
    EXPECT_EQ(func_FormTag(&g), 0);
    EXPECT_TRUE(w->lbl_amountsToast->isHidden());
  }
  // The number given to the new step in the last case. Sorting by amount has put its 45,001 in row
  // 1, ahead of 60,000.
  const QString added = g.cells(1, 1);
  w.reset();

  // The demo keeps the list: the next load shows it as stored.
  w = open(1001);
  // The order differs from the one shown after the save: a load keeps the stored order, which is
  // the order sent, and does not sort by amount.
  EXPECT_EQ(amountRows(*w->cg_amountFee), (QStringList{"10011|60,000|500|50|V", added + "|45,001|700|300|-"}));
}

// A lone "-" is a typo, not 0: the row would silently leave the shop's table.
TEST_F(ShopFeesTest, AnAmountCellThatIsNoNumberIsRefusedWithItsFieldsTextAndNothingIsSent) {
  const struct {
    int col;
    const char* typed;
    const char* text;
  } cases[] = {
      {2, "-", "상품금액을 숫자로 입력하세요."},
      {3, "-", "대행료를 숫자로 입력하세요."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A window of its own per case, so the "-" left in the amount column cannot cause the refusal
    // expected for the fee column.
    auto w = openSettings(1001);
    ColumnGrid& g = *w->cg_amountFee;
    type(g, c.col, 1, QString::fromLatin1(c.typed));
    ASSERT_EQ(g.cells(c.col, 1), QString::fromLatin1(c.typed));
    // The count is compared with its earlier value, as the server's list is not cleared between
    // the cases.
    const std::size_t before = server_.receivedCount("SHOP_AMOUNTS_EDIT_REQUEST");
    w->btn_amountFee->click();
    EXPECT_TRUE(TestWait::func_Idle());
    EXPECT_TRUE(saysShown(w->Alert, "기본 배달 요금", c.text)) << lastShown(w->Alert).toStdString();
    EXPECT_EQ(server_.receivedCount("SHOP_AMOUNTS_EDIT_REQUEST"), before);
    // The refused text stays in its cell for the user to correct, and the tag stays 1.
    EXPECT_EQ(g.cells(c.col, 1), QString::fromLatin1(c.typed));
    EXPECT_EQ(func_FormTag(&g), 1);
  }
}

TEST_F(ShopFeesTest, ARefusedOrUnansweredSaveKeepsTheEditedRowsTheNoticeAndTheCloseQuestion) {
  // A "0000" answer that is not the list sent is no save either.
  const struct {
    const char* name;
    const char* answer;  // a "0000" body; null: the refusal or the stopped stand-in
    bool stopped;
    const char* shown;
  } cases[] = {
      {"refusal", nullptr, false, "저장할 수 없습니다."},
      {"another shop's list", R"({"amounts":[{"no":777,"toAmount":10000,"fee":100,"countFee":0,"countFeeUnit":"F"}]})",
       false, nullptr},
      {"a list named for another shop",
       R"({"shopNo":1002,"amounts":[{"no":10011,"toAmount":30000,"fee":800,"countFee":0,"countFeeUnit":"F"}]})", false,
       nullptr},
      {"an empty list", R"({"amounts":[]})", false, nullptr},
      {"no list", "{}", false, nullptr},
      {"a step without its number", R"({"amounts":[{"toAmount":30000,"fee":800,"countFee":0,"countFeeUnit":"F"}]})",
       false, nullptr},
      {"stopped stand-in", nullptr, true, nullptr},  // last: the stand-in stays down
  };
  int fee = 800;  // a fee of its own per case: a case that saved leaves its fee stored
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = openSettings(1001);
    ColumnGrid& g = *w->cg_amountFee;
    ++fee;
    // Typed through the editor, so the change notice and tag 1 come from the window itself. The
    // first case types 801, the second 802 and so on.
    type(g, 3, 1, QString::number(fee));
    ASSERT_EQ(func_FormTag(&g), 1);
    // Taken before the save and compared after it, to show that neither a refusal nor a wrong
    // answer touches the rows.
    const QStringList edited = amountRows(g);
    EXPECT_EQ(edited[0], QStringLiteral("10011|30,000|%1|0|-").arg(fee));
    if (c.stopped)
      server_.stop();
    else if (c.answer)
      server_.script("SHOP_AMOUNTS_EDIT_REQUEST", Answer::ok(Body::object(c.answer)));
    else
      server_.script("SHOP_AMOUNTS_EDIT_REQUEST", Answer::fail("4001", "저장할 수 없습니다."));
    ASSERT_TRUE(saved(*w));
    if (c.shown) { EXPECT_TRUE(saysShown(w->Alert, "기본 배달 요금", c.shown)); }
    if (c.answer) {
      // Answers with code "0000" whose list does not match the one sent are reported with the
      // general text for result 9999.
      EXPECT_TRUE(saysShown(w->Alert, "기본 배달 요금", func_GetResultMessage(9999)))
          << lastShown(w->Alert).toStdString();
    }
    EXPECT_TRUE(lastShown(w->Alert).contains(QStringLiteral("기본 배달 요금"))) << lastShown(w->Alert).toStdString();
    EXPECT_EQ(amountRows(g), edited);
    EXPECT_EQ(func_FormTag(&g), 1);
    EXPECT_FALSE(w->lbl_amountsToast->isHidden());
    // The grid is locked while the save is out, so it has to be editable again after a failure
    // too.
    EXPECT_TRUE(g.editing());
    if (c.answer) {
      // The next save sends the edited rows again, not what the answer held.
      server_.clearReceived();
      // The scripted answer was used up by the first save, so this one gets the server's normal
      // answer and succeeds, bringing the tag to 0.
      ASSERT_TRUE(saved(*w));
      ASSERT_EQ(server_.receivedCount("SHOP_AMOUNTS_EDIT_REQUEST"), 1u);
      EXPECT_EQ(sentBody("SHOP_AMOUNTS_EDIT_REQUEST"),
                QStringLiteral(R"({"shopNo":1001,"amounts":[{"no":10011,"toAmount":30000,"fee":%1,"countFee":0,)"
                               R"("countFeeUnit":"F"},{"no":10012,"toAmount":60000,"fee":500,"countFee":0.5,)"
                               R"("countFeeUnit":"P"}]})")
                    .arg(fee)
                    .toStdString());
      EXPECT_EQ(func_FormTag(&g), 0);
      // The rows are stored by now, so there is no close question to expect; the checks below are
      // for the refusal and the stopped server.
      continue;
    }
    dialogs_.clear();
    // Cancel answers the question about unsaved fees, so the window has to stay visible.
    dialogs_.answers = {ScriptedMessageDialog::kCancel};
    w->btn_close->click();
    EXPECT_TRUE(TestWait::func_Idle());
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0].instruction,
              QStringLiteral("기본배달요금 정보를 저장하지 않았습니다.\r저장하지 않고 종료하시겠습니까?"));
    EXPECT_TRUE(w->isVisible());
    dialogs_.clear();
  }
}

TEST_F(ShopFeesTest, TheCellCheckRefusesAPromotionFeeOverItsLimitAndAnEditShowsTheNotice) {
  auto w = openSettings(1001);
  ColumnGrid& g = *w->cg_amountFee;
  // Row 1 a fixed promotion fee of 300, row 2 a percentage one.
  const struct {
    const char* name;
    int row;
    const char* promotion;
    int col;
    const char* typed;
    // The cell after Enter: the typed text if accepted, the earlier value if refused.
    const char* kept;
    bool refused;
  } cases[] = {
      {"an amount under the fixed fee", 1, "300", 2, "299", "30000", true},
      {"an amount equal to it", 1, "300", 2, "300", "300", false},
      {"a fee in a row whose fixed fee is over its amount", 1, "301", 3, "100", "0", true},
      {"a fee in a row of 100 percent", 2, "100", 3, "900", "900", false},
      {"a fee in a row of 150 percent", 2, "150", 3, "100", "900", true},
      {"an amount under the percentage", 2, "50", 2, "40", "40", false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    w->Alert->clearMessages();
    // Tag and notice are reset before each edit, so what is found afterwards comes from this edit
    // alone.
    proc_SetFormTag(&g, 0);
    w->lbl_amountsToast->hide();
    // Set directly because the column has no width to type into. The percentage boxes stay as
    // loaded, so row 1 is measured against its amount and row 2 against 100: 50 percent passes
    // even with an amount of 40.
    g.setCells(4, k.row, QString::fromLatin1(k.promotion));
    type(g, k.col, k.row, QString::fromLatin1(k.typed));
    EXPECT_EQ(g.cells(k.col, k.row), QString::fromLatin1(k.kept));
    if (k.refused) {
      EXPECT_TRUE(saysShown(w->Alert, "관리비 설정", "관리비가 상품금액을 초과할 수 없습니다."));
      EXPECT_EQ(func_FormTag(&g), 0);
      EXPECT_TRUE(w->lbl_amountsToast->isHidden());
    } else {
      EXPECT_TRUE(lastShown(w->Alert).isEmpty());
      EXPECT_EQ(func_FormTag(&g), 1);
      EXPECT_FALSE(w->lbl_amountsToast->isHidden());
      EXPECT_EQ(w->lbl_amountsToast->text(), "변경된 정보가 있습니다. 기본배달요금 저장하세요.");
    }
  }
  shot(*w, "shop-fees-changed.png");

  // Ticking "삭제" is a change too.
  g.setCells(4, 1, QStringLiteral("0"));
  proc_SetFormTag(&g, 0);
  w->lbl_amountsToast->hide();
  g.setCurrentCell(0, 1);
  QTest::keyClick(&g, Qt::Key_Space);
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(g.checkBoxState(0, 1));
  EXPECT_EQ(func_FormTag(&g), 1);
  EXPECT_FALSE(w->lbl_amountsToast->isHidden());
  w.reset();

  // A new shop's company amounts are not watched, and there is nothing to save yet.
  w = openSettings(0);
  type(*w->cg_amountFee, 3, 1, QStringLiteral("700"));
  EXPECT_EQ(w->cg_amountFee->cells(3, 1), "700");
  // Typing does not move the tag from -1 to 1, so create mode cannot be mistaken for a loaded shop
  // with changes.
  EXPECT_EQ(func_FormTag(w->cg_amountFee), -1);
  EXPECT_TRUE(w->lbl_amountsToast->isHidden());
  EXPECT_FALSE(w->btn_amountFee->isEnabled());
}

TEST_F(ShopFeesTest, EnterPastTheLastCellAddsARowAndADoubleClickRemovesOneWhileOthersRemain) {
  auto w = openSettings(1001);
  ColumnGrid& g = *w->cg_amountFee;
  ASSERT_EQ(g.rowCount(), 3);
  // Column 3 of the last row is where Enter has no further cell to go to. The new row then starts
  // in column 2, its amount.
  g.setCurrentCell(3, 2);
  QTest::keyClick(&g, Qt::Key_Return);
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(g.rowCount(), 4);
  EXPECT_TRUE(g.hasCheckBox(0, 3));
  EXPECT_FALSE(g.checkBoxState(0, 3));
  EXPECT_EQ(g.currentRow(), 3);
  EXPECT_EQ(g.currentCol(), 2);
  type(g, 2, 3, QStringLiteral("90000"));
  EXPECT_EQ(g.cells(2, 3), "90000");

  // A double click removes the row and opens no editor.
  proc_SetFormTag(&g, 0);
  w->lbl_amountsToast->hide();
  doubleClick(g, 2, 1);
  EXPECT_FALSE(g.cellEditorOpen());
  // The added row moves up to row 2, with no number, fee or promotion yet.
  EXPECT_EQ(amountRows(g), (QStringList{"10012|60,000|500|50|V", "|90,000|||-"}));
  EXPECT_EQ(func_FormTag(&g), 1) << "a removed row is a change to save";
  // Removes the added row through its fee column, which leaves one data row for the next double
  // click.
  doubleClick(g, 3, 2);
  doubleClick(g, 2, 1);
  // The last row is emptied, kept with its box.
  EXPECT_EQ(g.rowCount(), 2);
  EXPECT_EQ(g.cells(2, 1), QString());
  EXPECT_TRUE(g.hasCheckBox(0, 1));
  EXPECT_FALSE(g.cellEditorOpen());
}

TEST_F(ShopFeesTest, WhileTheSaveIsOutTheGridAndTheButtonAreReadOnly) {
  auto w = openSettings(1001);
  ColumnGrid& g = *w->cg_amountFee;
  // The answer is held back under the name "save" until it is released, which gives the test time
  // to look at the window while the request is out.
  server_.script("SHOP_AMOUNTS_EDIT_REQUEST", Answer::ok(Body::object(R"({"amounts":[]})")).held("save"));
  // Both steps marked for removal: an empty list goes out.
  GridTest::tickBox(g, 0, 1, true);
  GridTest::tickBox(g, 0, 2, true);
  w->btn_amountFee->click();
  // Waits until the server holds the request, so the checks below surely run between sending and
  // answer.
  ASSERT_TRUE(TestWait::func_Until([&] { return server_.heldCount("save") == 1; }));
  EXPECT_FALSE(w->btn_amountFee->isEnabled());
  EXPECT_FALSE(g.editing());
  EXPECT_TRUE(g.columnReadOnly(0));
  doubleClick(g, 2, 1);
  EXPECT_EQ(g.rowCount(), 3) << "no removal while out";
  // Tries a second save while the first is out. The count of 1 below proves that it sent nothing.
  proc_Click(w->btn_amountFee);
  server_.release("save");
  ASSERT_TRUE(TestWait::func_Until([&] { return w->btn_amountFee->isEnabled(); }));
  EXPECT_EQ(server_.receivedCount("SHOP_AMOUNTS_EDIT_REQUEST"), 1u);
  // With both steps marked, the body carries an empty list. The empty answer matches it and is
  // accepted here, whereas the same answer to a list with rows is treated as an error.
  EXPECT_EQ(sentBody("SHOP_AMOUNTS_EDIT_REQUEST"), R"({"shopNo":1001,"amounts":[]})");
  EXPECT_TRUE(g.editing());
  EXPECT_FALSE(g.columnReadOnly(0));
  // An empty answer leaves one empty row with its box.
  EXPECT_EQ(g.rowCount(), 2);
  EXPECT_TRUE(g.hasCheckBox(0, 1));
  EXPECT_EQ(g.cells(2, 1), QString());
}
