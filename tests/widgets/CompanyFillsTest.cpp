// Company choices from the company cache, offscreen: the combo's same-index
// fill in share, selected and tree mode, the drop-down, the search edit with
// its filter and user-only choice, the fee-table combos and the partner grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "CacheFixture.h"
#include "net/Session.h"
#include "services/CacheWriterSettings.h"
#include "services/CompanyService.h"
#include "ui/common/fills/CompanyFills.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnDropDown.h"
#include "widgets/ColumnGrid.h"
#include "widgets/SearchEdit.h"

using namespace CompanyService;

namespace {

// Inserts one company row straight into the cache table. A 0 for quarterNo or branchNo means no
// such ancestor, and shareNos and partnerCodes are comma-separated lists. The name goes through
// fromUtf8 because it is Korean.
void company(qint32 no, qint32 quarterNo, qint32 branchNo, const char* name, const char* kind, const char* status,
             const char* shareNos, const char* partnerCodes = "") {
  // A failed ASSERT returns from this helper only; the calling SetUp goes on with its next row.
  ASSERT_TRUE(DataUtils::func_DbUpdate(TDbStatement(
      "insert into t_company (no, quarter_no, branch_no, name, kind_code, status_code, share_company_nos, "
      "partner_codes) values (?, ?, ?, ?, ?, ?, ?, ?)",
      {static_cast<qlonglong>(no), static_cast<qlonglong>(quarterNo), static_cast<qlonglong>(branchNo),
       QString::fromUtf8(name), QString::fromLatin1(kind), QString::fromLatin1(status), QString::fromLatin1(shareNos),
       QString::fromLatin1(partnerCodes)})));
}

// Typing as the user does, one key event per character (Korean included).
void typeText(QWidget* widget, const QString& text) {
  // Each character travels as the event's text with Key_unknown, since Korean letters have no key
  // code here. sendEvent delivers at once and takes no ownership, so events on the stack are fine.
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &release);
  }
}

// The tree of quarter 100 (logged in), a mutual partner 900 of branch 200
// and a one-way one, 901, outside the tree.
class CompanyFills : public WidgetCacheFixture {
 protected:
  void SetUp() override {
    WidgetCacheFixture::SetUp();
    TStaffDetailDto staff;
    staff.no = 8;
    staff.company.no = 100;
    staff.company.kindCode = QStringLiteral("Q");
    // loginStaff outlives the fixture object, so TearDown clears it again to keep this login out
    // of later tests. The tree fills below pass no company number and still list quarter 100.
    loginStaff.replace(staff);
    company(100, 0, 0, "타르셀 운영본사", "Q", "Y", "");
    // The share lists decide who is mutual: 200 names 900 and 901, 900 names 200 back, but 901
    // names only 5.
    company(200, 100, 0, "강남지사", "B", "Y", "900,901", "TARSEL,DEMO_APP");
    company(300, 100, 200, "역삼지점", "A", "Y", "");
    // The one company with status N. It sits in the same branch as 300 and 302, so its absence
    // from the expected lists shows that the status is filtered.
    company(301, 100, 200, "삼성지점", "A", "N", "");
    company(302, 100, 200, "논현지점", "A", "Y", "");
    company(900, 900, 0, "분당지사", "B", "Y", "200");
    company(901, 901, 0, "판교지사", "B", "Y", "5");
  }
  void TearDown() override {
    loginStaff.clear();
    WidgetCacheFixture::TearDown();
  }

  // With no parent the caller owns the combo and holds it in a unique_ptr; with a parent, Qt
  // deletes it along with that parent.
  static ColumnComboBox* combo(QWidget* parent = nullptr) {
    auto* c = new ColumnComboBox(parent);
    c->setObjectName(QStringLiteral("ccbb_companies"));
    c->setColumnCount(4);
    // Column 0 carries the company number at zero width: out of sight, yet still readable through
    // columnTexts.
    c->setColumnWidth(0, 0);
    c->setColumnWidth(1, 160);
    c->setColumnWidth(2, 40);
    c->setColumnWidth(3, 40);
    return c;
  }
  static QStringList names(const ColumnComboBox& c) {
    QStringList out;
    for (int i = 0; i < c.itemCount(); ++i) out << c.columnText(i, 1);
    return out;
  }
  static QStringList names(const SearchEdit& e, const QList<int>& items) {
    QStringList out;
    // value(1) gives an empty string when an item has fewer than two captions, so a short item
    // shows up as a mismatch instead of an index failure.
    for (int i : items) out << e.itemCaptions(i).value(1);
    return out;
  }
};

TEST_F(CompanyFills, ComboFromColumnOnePutsEachFieldInItsOwnColumnAfterTheBlanks) {
  std::unique_ptr<ColumnComboBox> c(combo());
  // Start column 1 and two blank items. Number, name, kind and status belong to columns 0 to 3, so
  // starting at 1 drops the number and leaves the name where it was.
  proc_SetDbCompanyCombo(c.get(), 1, 2, 0, false, 0, false);
  // Two blanks plus 200, 302, 300 and 100 make six; 301 is inactive, and 900 and 901 belong to
  // other quarters.
  ASSERT_EQ(c->itemCount(), 6);
  EXPECT_EQ(c->columnTexts(0), (QStringList{"", " ", " ", " "}));
  EXPECT_EQ(c->columnTexts(1), (QStringList{"", " ", " ", " "}));
  // Tree mode: quarter 100's companies first by name, then the quarter itself.
  EXPECT_EQ(c->columnTexts(2), (QStringList{"", "강남지사", "B", "Y"}));
  EXPECT_EQ(names(*c), (QStringList{" ", " ", "강남지사", "논현지점", "역삼지점", "타르셀 운영본사"}));
  EXPECT_EQ(c->itemIndex(), 0);
}

TEST_F(CompanyFills, ComboModes) {
  std::unique_ptr<ColumnComboBox> c(combo());
  // Share mode: the company and its mutual partner, not the one-way one.
  proc_SetDbCompanyCombo(c.get(), 0, 0, 200, true, 100, true);
  // Share mode wins although the selected flag is set too. 강남지사 would sort before 분당지사 by name, so
  // this order puts the partner first and the company itself last.
  EXPECT_EQ(names(*c), (QStringList{"분당지사", "강남지사"}));
  EXPECT_EQ(c->columnTexts(0), (QStringList{"900", "분당지사", "B", "Y"}));
  // The share flag without a number falls to the next mode.
  proc_SetDbCompanyCombo(c.get(), 0, 0, 0, true, 0, false);
  // The four tree companies, with no blanks asked for.
  EXPECT_EQ(c->itemCount(), 4);

  // Selected mode without a stored selection: only the blanks.
  proc_SetDbCompanyCombo(c.get(), 1, 1, 0, false, 100, true);
  EXPECT_EQ(names(*c), QStringList{" "});
  // With one: the stored companies of that quarter.
  ASSERT_TRUE(proc_SaveDbCompanySelected({300, 900, 301}));
  proc_SetDbCompanyCombo(c.get(), 1, 1, 0, false, 100, true);
  // Of the three stored numbers only 300 remains: 900 belongs to another quarter and 301 has
  // status N. The blank from the fill before is replaced, not added to.
  EXPECT_EQ(names(*c), (QStringList{" ", "역삼지점"}));
  EXPECT_EQ(c->itemIndex(), 0);
}

TEST_F(CompanyFills, ComboFromAColumnBeyondTheFieldsLeavesItEmpty) {
  std::unique_ptr<ColumnComboBox> c(combo());
  // Six columns against four fields: from column 2 on, only kind and status are written, and
  // columns 0, 1, 4 and 5 stay empty.
  c->setColumnCount(6);
  proc_SetDbCompanyCombo(c.get(), 2, 0, 200, true, 0, false);
  EXPECT_EQ(c->columnTexts(1), (QStringList{"", "", "B", "Y", "", ""}));
}

TEST_F(CompanyFills, DropDownListsTheTreeWithNothingSelected) {
  ColumnDropDown dropDown;
  int chosen = 0;
  // Connected before the fill, so that a signal sent while filling would be counted.
  QObject::connect(&dropDown, &ColumnDropDown::itemChosen, [&](int) { ++chosen; });
  proc_SetDbCompanyDropDown(&dropDown);
  ASSERT_EQ(dropDown.itemCount(), 4);
  EXPECT_EQ(dropDown.columnTexts(3), (QStringList{"100", "타르셀 운영본사", "Q", "Y"}));
  EXPECT_EQ(dropDown.itemIndex(), -1);
  EXPECT_TRUE(dropDown.chosenTexts().isEmpty());
  EXPECT_EQ(chosen, 0);
}

TEST_F(CompanyFills, SearchEditInSelectedModeWithoutSelectionShowsOnlyAll) {
  SearchEdit edit;
  proc_SetDbCompanySearchEdit(&edit, 0, false, 100, true);
  ASSERT_EQ(edit.itemCount(), 1);
  // Where the combo is left with its blanks, the search edit gets a single entry for all
  // companies, with number and category 0.
  EXPECT_EQ(edit.itemCaptions(0), (QStringList{"0", "전 체", "Q", "Y"}));
  EXPECT_EQ(edit.itemCategory(0), 0);
  EXPECT_EQ(edit.itemIndex(), -1);

  ASSERT_TRUE(proc_SaveDbCompanySelected({300, 302}));
  proc_SetDbCompanySearchEdit(&edit, 0, false, 100, true);
  // Stored as 300, 302 but listed by name, so 302 comes first after the entry for all.
  EXPECT_EQ(names(edit, {0, 1, 2}), (QStringList{"전 체", "논현지점", "역삼지점"}));
  proc_SetDbCompanySearchEdit(&edit, 200, true, 0, false);
  EXPECT_EQ(names(edit, {0, 1}), (QStringList{"분당지사", "강남지사"}));
  // Share mode has no entry for all: just the partner and the company.
  EXPECT_EQ(edit.itemCount(), 2);
}

TEST_F(CompanyFills, TypingFiltersOnTheNameAndThePickGivesTheCompanyNumber) {
  QWidget window;
  auto* edit = new SearchEdit(&window);
  edit->setObjectName(QStringLiteral("se_companies"));
  edit->setEmptyText(QStringLiteral("업체 검색"));
  window.resize(320, 60);
  window.show();
  proc_SetDbCompanySearchEdit(edit, 0, false, 0, false);
  ASSERT_EQ(edit->itemCount(), 4);
  // The category holds the company number, which is what a caller reads after a pick. The items
  // are 0 = 200, 1 = 302, 2 = 300, 3 = 100.
  EXPECT_EQ(edit->itemCategory(0), 200);

  QList<int> chosen;
  QObject::connect(edit, &SearchEdit::itemChosen, [&](int index) { chosen << index; });
  edit->setItemIndex(1);  // from code: no signal
  EXPECT_EQ(edit->text(), "논현지점");
  // Takes the choice back, so that the typing below does not start from a chosen company.
  edit->setItemIndex(-1);
  EXPECT_TRUE(chosen.isEmpty());

  edit->setFocus();
  typeText(edit, QStringLiteral("지점"));
  // 지점 is found in items 1 and 2, but not in 강남지사 or 타르셀 운영본사. 삼성지점 would match too, had its
  // status not kept it out of the fill.
  EXPECT_EQ(names(*edit, edit->matchingItems(edit->text())), (QStringList{"논현지점", "역삼지점"}));
  EXPECT_TRUE(edit->matchingItems(QStringLiteral("100")).isEmpty());  // the number is not the filter caption

  QTableView* list = edit->listView();
  // The list may open some time after the last key, so the test waits for it, up to five seconds,
  // before sending keys to it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
  EXPECT_EQ(list->model()->rowCount(), 2);
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  // One signal for one pick, carrying the index among all items: the second row of the filtered
  // list is item 2, not 1.
  ASSERT_EQ(chosen, QList<int>{2});
  EXPECT_EQ(edit->itemIndex(), 2);
  EXPECT_EQ(edit->chosenCategory(), 300);
  EXPECT_EQ(edit->text(), "역삼지점");
}

TEST_F(CompanyFills, FeeTableCombosShowOnlyTheirBlankItems) {
  std::unique_ptr<ColumnComboBox> c(combo());
  proc_SetDbManageAccsCombo(c.get(), 200, 0, 1);
  EXPECT_EQ(c->itemCount(), 1);
  proc_SetDbManageCallsCombo(c.get(), 200, 1, 2);
  // Two items, not three: the second fill removed the blank left by the first.
  EXPECT_EQ(c->itemCount(), 2);
  EXPECT_EQ(c->columnTexts(1), (QStringList{"", " ", " ", " "}));
  // Rows under the company's number would follow, by value_01.
  CacheWriter::func_SaveSetting({"200", "distances", "7", {"거리B", "x"}});
  CacheWriter::func_SaveSetting({"200", "distances", "3", {"거리A", "y"}});
  proc_SetDbDistancesCombo(c.get(), 200, 0, 0);
  EXPECT_EQ(c->columnTexts(0), (QStringList{"3", "거리A", "y", ""}));
  EXPECT_EQ(c->itemCount(), 2);
}

TEST_F(CompanyFills, PartnerGridListsTheCompanysPartnersByName) {
  CacheWriter::func_SaveSetting({"partner", "partnerCodes", "TARSEL", {"타르셀", "F"}});
  CacheWriter::func_SaveSetting({"partner", "partnerCodes", "DEMO_APP", {"데모앱", "Q"}});
  // A code that company 200 does not have. Its name would sort first, so it would take row 1 if
  // the fill did not keep to the company's own codes.
  CacheWriter::func_SaveSetting({"partner", "partnerCodes", "OTHER", {"가나다", "F"}});
  ColumnGrid grid;
  grid.setColCount(4);
  grid.setFixedRows(1);
  grid.setRowCount(4);
  // Text in the last row, which the fill has to drop as it shrinks the grid from four rows to
  // three: the header and two partners.
  grid.setCells(1, 3, QStringLiteral("old"));

  proc_SetCompanyPartnerCodeGrid(&grid, 200, true, 3, 1);
  ASSERT_EQ(grid.rowCount(), 3);
  // Cells are addressed column first, then row. The company stores TARSEL before DEMO_APP, but 데모앱
  // sorts before 타르셀.
  EXPECT_EQ(grid.cells(1, 1), "DEMO_APP");
  EXPECT_EQ(grid.cells(2, 1), "데모앱");
  EXPECT_EQ(grid.cells(3, 1), "");  // beyond the column count
  EXPECT_EQ(grid.cells(1, 2), "TARSEL");
  EXPECT_EQ(grid.cells(2, 2), "타르셀");
  EXPECT_TRUE(grid.hasCheckBox(0, 1));
  EXPECT_FALSE(grid.checkBoxState(0, 2));

  // Company 300 has no partner codes, so the refill must clear both the texts and the check box of
  // the previous company.
  proc_SetCompanyPartnerCodeGrid(&grid, 300, true, 3, 1);
  EXPECT_EQ(grid.cells(1, 1), "");
  EXPECT_EQ(grid.cells(1, 2), "");
  EXPECT_FALSE(grid.hasCheckBox(0, 1));
}

// Screenshots of an open company combo and of the search edit filtering,
// written when TARSEL_SHOT_DIR names a folder.
TEST_F(CompanyFills, DISABLED_ShotOfEachFill) {
  // GoogleTest passes over a DISABLED_ test unless told to run it, so the pictures need that
  // option as well as the folder.
  const QString folder = qEnvironmentVariable("TARSEL_SHOT_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "TARSEL_SHOT_DIR not set";
  QWidget window;
  window.setWindowTitle(QStringLiteral("업체 선택"));
  auto* layout = new QVBoxLayout(&window);
  ColumnComboBox* c = combo(&window);
  auto* edit = new SearchEdit(&window);
  edit->setEmptyText(QStringLiteral("업체 검색"));
  layout->addWidget(c);
  layout->addWidget(edit);
  layout->addStretch();
  window.resize(360, 320);
  window.show();
  proc_SetDbCompanyCombo(c, 1, 1, 0, false, 0, false);
  proc_SetDbCompanySearchEdit(edit, 0, false, 0, false);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  const auto shoot = [&](QWidget* popup, const QString& name) {
    // An ASSERT inside the lambda leaves only the lambda, so a popup that fails to open does not
    // stop the second picture.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
    QCoreApplication::processEvents();
    // The popup is a window of its own and is missing from window.grab(), so both are grabbed and
    // joined. This is the popup's corner in the window's coordinates.
    const QPoint at = window.mapFromGlobal(popup->window()->mapToGlobal(QPoint()));
    // Grows the canvas to hold a popup that hangs out below or to the right: a 340 by 400 popup at
    // (10, 40) over the 360 by 320 window needs 360 by 440.
    QPixmap canvas(QSize(qMax(window.width(), at.x() + popup->window()->width()),
                         qMax(window.height(), at.y() + popup->window()->height())));
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    p.drawPixmap(0, 0, window.grab());
    p.drawPixmap(at, popup->window()->grab());
    // Painting has to end before the pixmap is saved.
    p.end();
    EXPECT_TRUE(canvas.save(QDir(folder).filePath(name)));
  };
  c->showPopup();
  shoot(c->view(), QStringLiteral("company_combo.png"));
  // An open popup grabs input in Qt, so the combo's is closed before the focus moves to the search
  // edit.
  c->hidePopup();

  edit->setFocus();
  // This one syllable matches three of the four names, all but 타르셀 운영본사, so the picture shows a
  // filtered list.
  typeText(edit, QStringLiteral("지"));
  shoot(edit->listView(), QStringLiteral("company_search_edit.png"));
}

}  // namespace
