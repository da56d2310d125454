// The party tabs' Excel exports: what the file holds, the offered names and
// the rider's days.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QTemporaryDir>

#include "support/Clicking.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "support/ScriptedSaveDialog.h"
#include "support/XlsxReader.h"
#include "ui/TotalTestSupport.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"

using namespace TotalTest;

namespace {

// Each test starts with a freshly opened window that has the party layouts, an own temporary
// folder for the files it writes, and scripted save and message dialogs. A test sets the dialog
// answers first, clicks an export button, then reads the workbook back or checks the offered names
// and alerts.
class TotalPartyExcelTest : public TotalFixture {
 protected:
  void SetUp() override {
    TotalFixture::SetUp();
    partyLayouts();
    w = &open();
  }
  QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

  // The shown columns' headers and the rows 1 to the last as the grid holds them.
  static QList<QStringList> onScreen(const ColumnGrid* g) {
    // One column list serves header and rows, so a position in the result is the position among
    // the shown columns, not the grid's column number.
    QList<int> cols;
    for (int c = 0; c < g->colCount(); ++c)
      if (!g->columnFixed(c) && g->colWidth(c) > 0) cols << c;
    QList<QStringList> out;
    QStringList header;
    for (int c : cols) header << g->columnHeader(c);
    // The header goes in first, so an index in the result equals the grid row: index 3 is grid row
    // 3.
    out << header;
    for (int row = 1; row < g->rowCount(); ++row) {
      QStringList cells;
      for (int c : cols) cells << g->cells(c, row);
      out << cells;
    }
    return out;
  }

  QTemporaryDir dir;
  ScopedSaveDialog saveDialog;
  ScopedMessageDialog question;
  TTotalF* w = nullptr;
};

TTotalCompanyPartnerDto figures(qint32 no, int inner) {
  TTotalCompanyPartnerDto r;
  r.companyNo = no;
  r.companyName = QStringLiteral("업체%1").arg(no);
  r.completeInnerCount = inner;
  r.completeCount = inner;
  // The fee is tied to the count, so the expected total follows from the counts: 2 and 1 give
  // 2,468 + 1,234 = 3,702.
  r.completeInnerDeliveryFee = 1234.0 * inner;
  return r;
}

TEST_F(TotalPartyExcelTest, TheCompanyFileHoldsTheShownColumnsAndEveryRowAsOnScreen) {
  w->proc_SetTotalCompanyPartner({figures(300, 2), figures(200, 1)}, true, QString());
  saveDialog.answers = {path("업체.xlsx")};
  proc_Click(w->btn_totalCompanyExcel);
  EXPECT_EQ(saveDialog.offered, QStringList{QStringLiteral("업체통계_20240308_20240309.xlsx")});
  XlsxReader book;
  ASSERT_TRUE(book.open(path("업체.xlsx"))) << book.error().toStdString();
  const QList<QStringList> expected = onScreen(w->cg_totalCompany);
  EXPECT_EQ(book.shownTexts(), expected);
  EXPECT_EQ(book.rowCount(), 4);  // header, two companies, totals
  EXPECT_FALSE(expected.value(0).contains(QStringLiteral("파트너사")));  // hidden
  EXPECT_FALSE(expected.value(0).contains(QStringLiteral("업체번호")));
  // indexOf gives -1 when no cell reads "3,702"; the check below it then ends the test before a
  // bad column reaches the reader.
  const int total = static_cast<int>(expected.value(3).indexOf(QStringLiteral("3,702")));  // the totals row
  ASSERT_GE(total, 0);
  EXPECT_TRUE(book.isNumber(3, total));
  // The file must hold the bare number 3702 and leave the comma to the number format, or a
  // spreadsheet could not calculate with the cell.
  EXPECT_EQ(book.text(3, total), "3702");
  EXPECT_EQ(book.numberFormat(book.cell(3, total).style), "#,##0");
  EXPECT_FALSE(book.isNumber(1, 0)) << "the company name stays a text";
  EXPECT_EQ(w->Alert->messages().value(0),
            func_AlertHtml(QStringLiteral("업체통계 엑셀변환"), QStringLiteral("엑셀변환이 완료되었습니다.")));
}

TEST_F(TotalPartyExcelTest, ABlankGridGivesTheHeaderAnEmptyRowAndTheTotalsRow) {
  proc_Click(w->btn_totaShopSearch);
  ASSERT_TRUE(TestWait::func_Idle());  // its answer in, the window given back
  ColumnGrid* g = w->cg_totalShop;
  // The label is written by hand because no figures were filled in; it marks the last row so that
  // it can be recognised in the file.
  g->setCells(w->totalShopCols.shopName, g->rowCount() - 1, QStringLiteral("합  계"));
  // Widths: 8 is exported 120 wide, 10 stays 10.
  g->setColWidth(w->totalShopCols.completeCount, 8);
  g->setColWidth(w->totalShopCols.cancelCount, 10);
  saveDialog.answers = {path("매장.xlsx")};
  proc_Click(w->btn_totalShopExcel);
  XlsxReader book;
  ASSERT_TRUE(book.open(path("매장.xlsx"))) << book.error().toStdString();
  const QList<QStringList> rows = book.texts();
  ASSERT_EQ(rows.size(), 3);
  // The joined text is empty only if each cell of the row is empty.
  EXPECT_EQ(rows.value(1).join(QString()), "");
  EXPECT_TRUE(rows.value(2).contains(QStringLiteral("합  계")));
  // inner and share are positions in the exported header, here of completeCount and cancelCount.
  // The widths are read by these positions because hidden columns shift them against the grid.
  const int inner = static_cast<int>(rows.value(0).indexOf(g->columnHeader(w->totalShopCols.completeCount)));
  const int share = static_cast<int>(rows.value(0).indexOf(g->columnHeader(w->totalShopCols.cancelCount)));
  ASSERT_GE(inner, 0) << rows.value(0).join(u'|').toStdString() << " / "
                      << g->columnHeader(w->totalShopCols.completeCount).toStdString();
  EXPECT_EQ(book.widthPixels(inner), 120);
  EXPECT_EQ(book.widthPixels(share), 10);
}

TEST_F(TotalPartyExcelTest, OfferedNamesCarryThePickersDatesAtTheClick) {
  w->dtp_totalShopFromDate->setDate(QDate(2024, 2, 1));
  w->dtp_totalStaffToDate->setDate(QDate(2024, 3, 1));
  // An empty answer stands for a dialog closed without a name, so the three exports offer their
  // names but get no file to write.
  saveDialog.answers = {QString(), QString(), QString()};
  proc_Click(w->btn_totalCompanyExcel);
  proc_Click(w->btn_totalShopExcel);
  proc_Click(w->btn_totalStaffExcel);
  // Each export reads its own tab's pickers: the changed start shows only in the shop name and the
  // changed end only in the rider name. That range now ends before it starts and is still offered
  // as it stands.
  EXPECT_EQ(saveDialog.offered, (QStringList{"업체통계_20240308_20240309.xlsx", "매장통계_20240201_20240309.xlsx",
                                             "직원통계_20240308_20240301.xlsx"}));
  EXPECT_EQ(w->errAlert->messages().value(0),
            func_AlertHtml(QStringLiteral("직원통계 엑셀변환"), QStringLiteral("변환 되지 않았습니다.")));
}

// The shared export writes workbooks: a chosen ".XLS" name is written as ".xlsx".
TEST_F(TotalPartyExcelTest, AChosenXlsNameGetsTheWorkbookExtensionAndAFileIsReplacedOnlyAfterOk) {
  // Nothing exists under the final name yet, so this first export asks no question; the count of
  // two at the end relies on that.
  saveDialog.answers = {path("x.XLS")};
  proc_Click(w->btn_totalCompanyExcel);
  EXPECT_TRUE(QFile::exists(path("x.xlsx")));
  QFile old(path("x.xlsx"));
  // The size is kept as a number because the file is written again later. Cancel must leave it
  // equal, while OK must change it, since three companies have been filled in meanwhile.
  const qint64 size = old.size();
  w->proc_SetTotalCompanyPartner({figures(300, 2), figures(200, 1), figures(100, 1)}, true, QString());
  saveDialog.answers = {path("x.XLS"), path("x.XLS")};
  // One answer is scripted for two questions: the first is cancelled, and the second falls back to
  // the dialog's default, which accepts.
  question.answers = {2 /* cancel */};
  proc_Click(w->btn_totalCompanyExcel);
  EXPECT_EQ(QFile(path("x.xlsx")).size(), size);
  proc_Click(w->btn_totalCompanyExcel);  // OK
  EXPECT_NE(QFile(path("x.xlsx")).size(), size);
  EXPECT_EQ(question.shown.size(), 2);
}

TEST_F(TotalPartyExcelTest, TheRiderDaysNeedARiderClickedFirst) {
  // With this box checked the staff export takes the days of the clicked rider instead of the
  // period grid. With no rider clicked it stops before the save dialog, so no name is offered.
  w->cb_totalStaffExcel->setChecked(true);
  proc_Click(w->btn_totaStaffSearch);
  ASSERT_TRUE(TestWait::func_Idle());
  proc_Click(w->btn_totalStaffExcel);
  EXPECT_TRUE(saveDialog.offered.isEmpty());
  EXPECT_EQ(w->errAlert->messages().value(0), func_AlertHtml(QStringLiteral("엑셀변환"), QStringLiteral("변환할 자료가 없습니다.")));

  // A rider clicked whose period row is gone: the name begins with "_".
  TTotalStaffDto day;
  day.staffNo = 21;
  day.date = QStringLiteral("2024-03-08");
  // The tag of the days grid carries the number of the clicked rider. Setting it to 21, the number
  // passed to the fill below, replaces the click.
  w->cg_totalStaffDays->setTag(21);
  w->proc_SetTotalStaff({day}, false, 21);
  proc_Click(w->btn_totalStaffExcel);
  EXPECT_EQ(saveDialog.offered.value(0), "_20240308_20240309.xlsx");
}

}  // namespace
