/*
 * Checks the export of a ColumnGrid to an xlsx workbook in its two stages. func_GridExcelTable()
 * first turns a rule, which picks columns, a last row and sums, into a plain table of columns and
 * texts, and those tests touch no files. func_ExportGridExcel() then offers a file name, asks
 * before replacing a file, writes the workbook and reports in one of two alert windows;
 * ExportFixture runs it with scripted dialogs in a temporary folder. Both stages share grids from
 * fill(), whose cell texts name their own column and row, so a misplaced cell shows at once.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <memory>
#include <unistd.h>

#include "core/AppFlags.h"
#include "support/ScriptedMessageDialog.h"
#include "support/ScriptedSaveDialog.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"
#include "support/XlsxReader.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/GridExcelExport.h"

namespace {

// One column as fill() lays it out. A width of 0 makes it a hidden column, and alignment is the
// grid's own code, which the exported table must hand on unchanged.
struct TGridColumn {
  const char* name;
  const char* header;
  int width;
  bool fixed;
  int alignment;
};

// A grid of the given columns after the grid's own hidden column 0, `data`
// data rows and one footer row; the cell of column `name`, row r reads
// "name.r" (the footer row "name.sum").
void fill(ColumnGrid& grid, const QList<TGridColumn>& columns, int data) {
  grid.setColCount(1 + static_cast<int>(columns.size()));
  for (int i = 0; i < columns.size(); ++i) {
    // Shifted by one for the grid's own column 0: "fee", entry 4 of statsColumns, is grid column 5
    // in the tests below.
    const int c = i + 1;
    grid.setColumnName(c, QString::fromUtf8(columns[i].name));
    grid.setColumnHeader(c, QString::fromUtf8(columns[i].header));
    grid.setColWidth(c, columns[i].width);
    grid.setColumnFixed(c, columns[i].fixed);
    grid.setColumnAlignment(c, columns[i].alignment);
  }
  grid.setFixedFooters(1);
  // Header row, data rows, footer row. With data = 2 that makes 4 rows: data in rows 1 and 2,
  // totals in row 3.
  grid.setRowCount(1 + data + 1);
  for (int c = 1; c < grid.colCount(); ++c) {
    for (int r = 1; r <= data; ++r) grid.setCells(c, r, grid.columnName(c) + QStringLiteral(".%1").arg(r));
    grid.setCells(c, data + 1, grid.columnName(c) + QStringLiteral(".sum"));
  }
}

// This and the two helpers below pull one property out of all columns in table order, so a single
// comparison checks both the values and the order.
QStringList names(const TExcelTable& table) {
  QStringList out;
  for (const TExcelColumn& c : table.columns) out << c.name;
  return out;
}
QStringList headers(const TExcelTable& table) {
  QStringList out;
  for (const TExcelColumn& c : table.columns) out << c.header;
  return out;
}
QList<int> widths(const TExcelTable& table) {
  QList<int> out;
  for (const TExcelColumn& c : table.columns) out << c.width;
  return out;
}

// Covers each reason to leave out or adjust a column: width 0 is hidden, "fixedNo" is fixed, and
// the widths 8 and 10 lie on either side of the limit below which a width is replaced.
const QList<TGridColumn> statsColumns = {
    {"staffName", "기사명", 100, false, 0}, {"hidden", "숨김", 0, false, 0},
    {"fixedNo", "번호", 50, true, 1},     {"count", "건수", 8, false, 1},
    {"fee", "수수료", 10, false, 2},
};

}  // namespace

TEST(GridExcelTable, ShownColumnsSkipHiddenAndFixedOnesAndFollowTheScreenOrder) {
  ColumnGrid grid;
  fill(grid, statsColumns, 2);
  grid.setColumnPlainText(5, false);  // "fee" holds markup of ours; names as they came
  // moveSection() counts in screen positions, not column numbers, so column 5 is first translated.
  // Position 1 is right after the grid's own column 0.
  grid.horizontalHeader()->moveSection(grid.horizontalHeader()->visualIndex(5), 1);  // "fee" dragged first

  const TExcelTable table = func_GridExcelTable(TGridExcelRule::shownColumns(&grid));
  EXPECT_EQ(names(table), (QStringList{"fee", "staffName", "count"}));
  EXPECT_EQ(headers(table), (QStringList{"수수료", "기사명", "건수"}));
  EXPECT_EQ(widths(table), (QList<int>{10, 100, 120})) << "8 wide takes the default, 10 is kept";
  EXPECT_EQ(table.columns[0].alignment, 2);
  EXPECT_TRUE(table.columns[0].markup);
  EXPECT_EQ(table.columns[2].alignment, 1);
  EXPECT_FALSE(table.columns[1].markup) << "a plain-text column never reads as markup";
  // The data rows and the totals row, nothing of the header row.
  EXPECT_EQ(table.rows, (QList<QStringList>{{"fee.1", "staffName.1", "count.1"},
                                            {"fee.2", "staffName.2", "count.2"},
                                            {"fee.sum", "staffName.sum", "count.sum"}}));
}

TEST(GridExcelTable, NamedKeysTakeTheFirstColumnOfEachNameAndAMissingKeyGivesAnEmptyColumn) {
  ColumnGrid grid;
  QList<TGridColumn> columns = statsColumns;
  // A second "fee" in grid column 6; the lookup by name must stop at column 5.
  columns.append({"fee", "두번째", 300, false, 0});
  fill(grid, columns, 1);
  // fill() wrote "fee.1" into both columns of that name, so a pick of the wrong one would go
  // unseen without this text.
  grid.setCells(6, 1, QStringLiteral("second fee"));

  TGridExcelRule rule = TGridExcelRule::namedKeys(&grid, {"count", "memo", "fee", "hidden", "fixedNo"}, 80);
  // With one data row the footer starts at row 2, so copying ends at row 1.
  rule.lastRow = grid.footerStart() - 1;  // the footer row is not copied
  const TExcelTable table = func_GridExcelTable(rule);
  // Unlike shownColumns(), a rule by names also delivers hidden and fixed columns, in the order of
  // the keys.
  EXPECT_EQ(names(table), (QStringList{"count", "memo", "fee", "hidden", "fixedNo"}));
  EXPECT_EQ(headers(table), (QStringList{"건수", "", "수수료", "숨김", "번호"}));
  // The 80 given to the rule stands in for the width 8, the hidden column's 0 and the missing
  // "memo"; 10 and 50 are kept.
  EXPECT_EQ(widths(table), (QList<int>{80, 80, 10, 80, 50}));
  EXPECT_EQ(table.rows, (QList<QStringList>{{"count.1", "", "fee.1", "hidden.1", "fixedNo.1"}}));
}

TEST(GridExcelTable, SumsRowAddsTheCopiedRowsRoundedHalfToEvenAsMoneyText) {
  ColumnGrid grid;
  fill(grid, {{"a", "A", 80, false, 1}, {"b", "B", 80, false, 1}, {"c", "C", 80, false, 1},
              {"memo", "메모", 80, false, 0}},
       2);
  const char* cells[][3] = {{"0.25", "1", "1,234.6"}, {"0.25", "0.5", "0.4"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) grid.setCells(c + 1, r + 1, QString::fromUtf8(cells[r][c]));

  TGridExcelRule rule = TGridExcelRule::namedKeys(&grid, {"a", "b", "c", "memo"}, 120);
  rule.lastRow = grid.footerStart() - 1;
  // These are positions in the exported table, not grid columns: 0 to 2 are "a" to "c", which the
  // grid holds in columns 1 to 3. "memo" is not listed, so its cell in the sums row stays empty.
  rule.sumColumns = {0, 1, 2};
  const TExcelTable table = func_GridExcelTable(rule);
  ASSERT_EQ(table.rows.size(), 3);
  EXPECT_EQ(table.rows[2], (QStringList{"0", "2", "1,235", ""}))
      << "0.5 rounds to 0, 1.5 to 2, and \"1,234.6\" reads as 1234.6";

  EXPECT_EQ(func_ExcelSumText({"2.5"}), QStringLiteral("2"));
  // The total is rounded, not the single values: -1,000,000.5 and -0.5 add up to exactly
  // -1,000,001, whereas rounding each one first would give -1,000,000. The empty text adds
  // nothing.
  EXPECT_EQ(func_ExcelSumText({"-1,000,000.5", "", "-0.5"}), QStringLiteral("-1,000,001"));
  EXPECT_EQ(func_ExcelSumText({}), QStringLiteral("0"));
}

// The columns the grid shows as numbers are number columns when every copied
// cell reads as one; a right-aligned column of other texts stays text, and so
// does every left-aligned one.
TEST(GridExcelTable, ColumnsShownAsNumbersAreNumberColumns) {
  ColumnGrid grid;
  fill(grid, {{"price", "금액", 80, false, taRightJustify},
              {"address", "배달지주소", 80, false, taRightJustify},
              {"telNo", "전화", 80, false, taLeftJustify},
              {"typed", "입력", 80, false, taLeftJustify},
              {"shown", "표시", 80, false, taLeftJustify},
              {"sum", "합계", 80, false, taLeftJustify}},
       2);
  // Read down the columns: "address" has one text among its cells, "telNo" holds only digits but
  // is left-aligned, and "typed" and "sum" each have an empty cell, which must not stop them from
  // being number columns.
  const char* cells[][6] = {{"28,000", "역삼동 1", "0101234", "10", "1234.5", ""},
                            {"-1,500", "12", "11", "", "2", "3"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 6; ++c) grid.setCells(c + 1, r + 1, QString::fromUtf8(cells[r][c]));
  // Both columns are left-aligned, so it takes the numeric flag on one and the thousands format on
  // the other to mark them as numbers.
  grid.setColumnNumeric(4, true);
  grid.setColumnDisplayFormat(5, TDisplayFormat::dfThousands);
  TGridExcelRule rule = TGridExcelRule::namedKeys(&grid, {"price", "address", "telNo", "typed", "shown", "sum", "gone"}, 120);
  rule.lastRow = grid.footerStart() - 1;
  // Position 5 is "sum". Nothing else marks this left-aligned column as a number, so being summed
  // is what makes it one.
  rule.sumColumns = {5};
  const TExcelTable table = func_GridExcelTable(rule);
  QList<bool> numbers;
  for (const TExcelColumn& c : table.columns) numbers.append(c.number);
  // "address" fails on its text and "telNo" on its alignment, which also keeps the leading zero of
  // "0101234". "gone" has no grid column and stays text.
  EXPECT_EQ(numbers, (QList<bool>{true, false, false, true, true, true, false}));
  EXPECT_EQ(table.rows.last()[5], QStringLiteral("3"));
}

TEST(ExcelFileNames, ChosenNamesEndInXlsxAndOfferedPartsLoseSeparators) {
  // Only the last ending counts, in either case. ".xlsx" is kept as typed, ".xls" is replaced, and
  // behind any other ending ".xlsx" is added, so "a.xls.txt" becomes "a.xls.txt.xlsx".
  const struct {
    const char* chosen;
    const char* file;
  } cases[] = {
      {"a", "a.xlsx"},           {"a.xlsx", "a.xlsx"},           {"a.XLSX", "a.XLSX"},
      {"a.xls", "a.xlsx"},       {"a.XLS", "a.xlsx"},            {"a.xls.txt", "a.xls.txt.xlsx"},
      {"/tmp/표.Xls", "/tmp/표.xlsx"}, {"/tmp/x.xlsx.bak", "/tmp/x.xlsx.bak.xlsx"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(func_ExcelFileName(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.file)) << c.chosen;

  // Parts are joined with "_", and a slash within a part becomes "_" too, so an offered name
  // cannot point into another folder.
  EXPECT_EQ(func_OfferedExcelName({"예치금현황", "a/b", func_ExcelDateText(QDate(2024, 1, 5)), "20240131"}),
            QStringLiteral("예치금현황_a_b_20240105_20240131.xlsx"));
  EXPECT_EQ(func_OfferedExcelName({"a\\b\tc\nd"}), QStringLiteral("a_b_c_d.xlsx"));
  EXPECT_EQ(func_OfferedExcelName({"", "20240101"}), QStringLiteral("_20240101.xlsx"))
      << "an empty stem leaves the name starting with \"_\"";
}

namespace {

// A grid with two data rows, scripted answers for the save dialog and the question, and an empty
// folder to write into. Each test queues its answers before calling run().
struct ExportFixture : ::testing::Test {
  TempProgramFolder program;
  QTemporaryDir dir;
  ScopedSaveDialog saveDialog;
  ScopedMessageDialog question;
  std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
  // Both alerts are children of the form, which frees them; the raw pointers must not be deleted
  // here.
  AlertWindow* alert = new AlertWindow(form.get(), QStringLiteral("Alert"));
  AlertWindow* errAlert = new AlertWindow(form.get(), QStringLiteral("errAlert"));
  ColumnGrid grid;
  const QString title = QStringLiteral("직원통계 엑셀변환");

  ExportFixture() { fill(grid, statsColumns, 2); }

  // Exports the fixture's grid by its shown columns. The two names passed after the title are what
  // the error log shows as "TotalF.btn_totalStaffExcelClick:", the text reports() counts, so the
  // two must change together.
  TExcelExportResult run(const QString& offered = QStringLiteral("직원통계_20240101_20240102.xlsx")) {
    return func_ExportGridExcel({alert, errAlert, title, QStringLiteral("TotalF"),
                                 QStringLiteral("btn_totalStaffExcelClick")},
                                offered, TGridExcelRule::shownColumns(&grid));
  }
  QString path(const QString& name) const { return dir.filePath(name); }
  QStringList entries() const {
    // Hidden entries are listed as well, so a leftover temporary file with a dot name would be
    // noticed.
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  // A failed export shows this same text, so the tests tell the two apart by the result value and,
  // for failures, by the log.
  QStringList cancelled() const { return {func_AlertHtml(title, QStringLiteral("변환 되지 않았습니다."))}; }
  QStringList done() const { return {func_AlertHtml(title, QStringLiteral("엑셀변환이 완료되었습니다."))}; }
  // Lines of the error log that report the export handler.
  int reports() const {
    // Counts over every log file in the data folder; expecting exactly one report relies on no
    // earlier report lying there.
    int count = 0;
    const QDir logs(AppFlags::dataPath() + QStringLiteral("LogData"));
    for (const QString& name : logs.entryList({QStringLiteral("*.log")}, QDir::Files))
      count += static_cast<int>(
          QString::fromUtf8(readAll(logs.filePath(name))).count(QStringLiteral("TotalF.btn_totalStaffExcelClick:")));
    return count;
  }
};

}  // namespace

TEST_F(ExportFixture, WrittenFileHoldsTheShownColumnsAndSuccessShowsInAlert) {
  // The chosen name ends in .xls, yet the file written, and the one opened below, ends in .xlsx.
  saveDialog.answers = {path(QStringLiteral("직원통계.xls"))};
  EXPECT_EQ(run(), TExcelExportResult::Written);
  EXPECT_EQ(saveDialog.offered, QStringList{QStringLiteral("직원통계_20240101_20240102.xlsx")});
  EXPECT_TRUE(question.shown.isEmpty()) << "a new file needs no question";
  EXPECT_EQ(entries(), QStringList{QStringLiteral("직원통계.xlsx")});
  XlsxReader book;
  ASSERT_TRUE(book.open(path(QStringLiteral("직원통계.xlsx")))) << book.error().toStdString();
  EXPECT_EQ(book.texts(), (QList<QStringList>{{"기사명", "건수", "수수료"},
                                              {"staffName.1", "count.1", "fee.1"},
                                              {"staffName.2", "count.2", "fee.2"},
                                              {"staffName.sum", "count.sum", "fee.sum"}}));
  EXPECT_EQ(alert->messages(), done());
  EXPECT_TRUE(errAlert->messages().isEmpty());
}

TEST_F(ExportFixture, CancelledDialogWritesNothing) {
  // No answer is queued, which the scripted dialog treats as cancelled.
  EXPECT_EQ(run(), TExcelExportResult::Cancelled);
  EXPECT_EQ(saveDialog.offered.size(), 1);
  EXPECT_TRUE(entries().isEmpty());
  EXPECT_EQ(errAlert->messages(), cancelled());
  EXPECT_TRUE(alert->messages().isEmpty());
  EXPECT_TRUE(question.shown.isEmpty());
}

TEST_F(ExportFixture, AnExistingFileIsReplacedOnlyAfterOkToTheQuestion) {
  const QString file = path(QStringLiteral("a.xlsx"));
  // The content is no workbook, so any write to the file, even a partial one, changes what is read
  // back.
  writeFile(file, QByteArrayLiteral("earlier workbook"));

  for (const int answer : {ScriptedMessageDialog::kCancel, ScriptedMessageDialog::kNo}) {
    // The question's record and the error messages pile up over calls, so both are emptied to let
    // each round expect exactly one.
    question.clear();
    question.answers = {answer};
    // Chosen without an ending: the question must be about a.xlsx, the file that would really be
    // replaced, not about "a".
    saveDialog.answers = {path(QStringLiteral("a"))};
    errAlert->clearMessages();
    EXPECT_EQ(run(), TExcelExportResult::Cancelled);
    ASSERT_EQ(question.shown.size(), 1);
    EXPECT_EQ(question.shown[0].title, title);
    EXPECT_EQ(question.shown[0].kind, 4);
    EXPECT_EQ(question.shown[0].instruction, QStringLiteral("파일명 %1 있습니다. 덮어쓰기 하시겠습니까?").arg(file));
    EXPECT_EQ(readAll(file), QByteArrayLiteral("earlier workbook")) << "answer " << answer;
    EXPECT_EQ(errAlert->messages(), cancelled());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("a.xlsx")});
  }

  question.clear();
  question.answers = {ScriptedMessageDialog::kOk};
  saveDialog.answers = {file};
  EXPECT_EQ(run(), TExcelExportResult::Written);
  XlsxReader book;
  ASSERT_TRUE(book.open(file)) << book.error().toStdString();
  // The reader counts row first, then column, the reverse of the grid's setCells(). Row 0 holds
  // the headers.
  EXPECT_EQ(book.text(1, 0), QStringLiteral("staffName.1"));
  EXPECT_EQ(alert->messages(), done());
  EXPECT_EQ(entries(), QStringList{QStringLiteral("a.xlsx")});
}

TEST_F(ExportFixture, EveryExportBuildsItsOwnColumns) {
  // Answers are used up in order: the first export goes to "long", the second to "short".
  saveDialog.answers = {path(QStringLiteral("long")), path(QStringLiteral("short"))};
  EXPECT_EQ(run(), TExcelExportResult::Written);
  ColumnGrid narrow;
  fill(narrow, {{"only", "하나", 90, false, 0}}, 1);
  EXPECT_EQ(func_ExportGridExcel({alert, errAlert, title, QStringLiteral("TotalF"), QStringLiteral("x")},
                                 QStringLiteral("short.xlsx"), TGridExcelRule::shownColumns(&narrow)),
            TExcelExportResult::Written);
  XlsxReader book;
  ASSERT_TRUE(book.open(path(QStringLiteral("short.xlsx")))) << book.error().toStdString();
  EXPECT_EQ(book.texts(), (QList<QStringList>{{"하나"}, {"only.1"}, {"only.sum"}}));
  EXPECT_EQ(book.width(1), -1) << "no second column is left from the longer export";
}

namespace {

// A failed write: the cancelled text under the title, one report, the earlier
// file kept and no temporary file left.
void expectFailure(ExportFixture& f, const QString& file) {
  // The caller must first write "earlier workbook" into a.xlsx and queue that path as the save
  // answer, since the checks below compare against exactly these.
  EXPECT_EQ(f.run(), TExcelExportResult::Failed);
  EXPECT_EQ(f.errAlert->messages(), f.cancelled());
  EXPECT_TRUE(f.alert->messages().isEmpty());
  EXPECT_EQ(f.reports(), 1);
  EXPECT_EQ(readAll(file), QByteArrayLiteral("earlier workbook"));
  EXPECT_EQ(f.entries(), QStringList{QStringLiteral("a.xlsx")});
}

}  // namespace

TEST_F(ExportFixture, AReadOnlyFolderShowsTheFailureAndKeepsTheOldFile) {
  const QString file = path(QStringLiteral("a.xlsx"));
  writeFile(file, QByteArrayLiteral("earlier workbook"));
  // Without the write bit the old file can still be read and listed, but no new file can be made
  // beside it.
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
  const bool stillWritable = ::access(QFile::encodeName(dir.path()).constData(), W_OK) == 0;
  if (stillWritable) {
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    GTEST_SKIP() << "this user writes into read-only folders (root): the failure is checked by the next test";
  }
  saveDialog.answers = {file};
  expectFailure(*this, file);
  // The write bit must come back before the fixture ends, or the temporary folder could not delete
  // its contents. The checks in expectFailure() do not end the test, so this line is reached even
  // when one fails.
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ExportFixture, AWorkbookThatCannotBeCompletedShowsTheFailureAndKeepsTheOldFile) {
  const QString file = path(QStringLiteral("a.xlsx"));
  writeFile(file, QByteArrayLiteral("earlier workbook"));
  // An xlsx cell holds at most 32,767 characters. The text goes into "staffName", a shown column,
  // so it does reach the writer, and into the second data row, so the failure comes after good
  // rows.
  grid.setCells(1, 2, QString(40000, u'가'));  // longer than a workbook cell holds
  saveDialog.answers = {file};
  expectFailure(*this, file);
}
