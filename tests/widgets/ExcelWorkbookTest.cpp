/*
 * Checks that tables given as headers, column settings and grid texts come out as .xlsx workbooks
 * with the right cell types, texts, widths, alignments and number formats. Two tests check the
 * text and number conversions directly; the others write a workbook into their own temporary
 * folder and look at the result. Most read it back through XlsxReader, while the last one has
 * LibreOffice convert workbooks to CSV, so a mistake shared by the writer and the reader can still
 * show. Small fixture tables and their expected texts are shared between these paths. Failure and
 * replacement of an existing file are covered as well.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <unistd.h>

#include "support/TestFiles.h"
#include "support/XlsxReader.h"
#include "widgets/ExcelWorkbook.h"

namespace {

const QString riderMark =
    QStringLiteral("<p align=\"top\"><IMG src=\"idx:93\"><font size=\"1\">.</font>김기사</p>");

// Korean headers, texts that an office program would take for a formula or a
// number, an empty cell and a shared rider's marked name.
TExcelTable sampleTable() {
  TExcelTable table;
  // Each column gives a key, a header, a width in pixels and an alignment, where the tests expect
  // 0 to read back as left, 1 as right and 2 as centre. All three alignments occur here, so a
  // mix-up between them shows.
  table.columns = {{QStringLiteral("name"), QStringLiteral("기사명"), 145, 0},
                   {QStringLiteral("formula"), QStringLiteral("수식"), 10, 1},
                   {QStringLiteral("code"), QStringLiteral("코드"), 64, 2},
                   {QStringLiteral("money"), QStringLiteral("금액"), 120, 1}};
  table.rows = {{riderMark, QStringLiteral("=1+1"), QStringLiteral("0012"), QStringLiteral("1,234")},
                {QStringLiteral("박기사"), QString(), QStringLiteral("-5"), QStringLiteral("1e3")}};
  return table;
}

// What sampleTable must read back as, with the header row first. The marked rider name is reduced
// to its bare text, while "=1+1", "0012" and "1e3" keep every character. The null string stands
// for the blank cell, since a null QString compares equal to an empty one.
const QList<QStringList> sampleTexts = {
    {QStringLiteral("기사명"), QStringLiteral("수식"), QStringLiteral("코드"), QStringLiteral("금액")},
    {QStringLiteral("김기사"), QStringLiteral("=1+1"), QStringLiteral("0012"), QStringLiteral("1,234")},
    {QStringLiteral("박기사"), QString(), QStringLiteral("-5"), QStringLiteral("1e3")}};

// A comma-separated file with quoted fields, as the office program writes it.
QList<QStringList> parseCsv(const QString& text) {
  // Walks the text once, with `quoted` telling whether separators count as data. The input
  // "a""b",c gives the fields a"b and c; a comma or line break inside quotes stays in the field.
  QList<QStringList> rows;
  QStringList row;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      // A doubled quote inside a quoted field means one literal quote. It has to be tested before
      // the closing quote, otherwise the first of the pair would end the field.
      if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
        field += u'"';
        ++i;
      } else if (c == u'"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u',') {
      row.append(field);
      field.clear();
    } else if (c == u'\n' || c == u'\r') {
      // Takes CR LF as one line end; without the skip the LF would add a row holding one empty
      // field.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      row.append(field);
      rows.append(row);
      row.clear();
      field.clear();
    } else {
      field += c;
    }
  }
  // Keeps a last line that has no line break. After a final line break both are empty, so no extra
  // row appears.
  if (!field.isEmpty() || !row.isEmpty()) {
    row.append(field);
    rows.append(row);
  }
  return rows;
}

// Number columns as the lists export them: money with separators, counts,
// rates with decimals; a text column beside them.
TExcelTable numberTable() {
  TExcelTable table;
  // The last flag marks a number column. The code column leaves it out, so its "0012" must stay
  // text, and the count column holds a "0012" too, to show that a number column also refuses texts
  // it could not show again unchanged.
  table.columns = {{QStringLiteral("price"), QStringLiteral("금액"), 100, 1, true, true},
                   {QStringLiteral("count"), QStringLiteral("건수"), 60, 1, true, true},
                   {QStringLiteral("rate"), QStringLiteral("비율"), 60, 1, true, true},
                   {QStringLiteral("code"), QStringLiteral("코드"), 100, 0}};
  table.rows = {{QStringLiteral("28,000"), QStringLiteral("10"), QStringLiteral("12.50"), QStringLiteral("0012")},
                {QStringLiteral("-28,000"), QStringLiteral("3"), QStringLiteral("0.5"), QStringLiteral("=1+1")},
                {QStringLiteral("1,234,567"), QStringLiteral("0012"), QStringLiteral("1e3"),
                 QStringLiteral("010-1234-5678")}};
  return table;
}

QStringList folderEntries(const QString& folder) {
  // Hidden entries are listed too, so a leftover temporary file with a leading dot would also be
  // noticed.
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

TEST(ExcelCellText, MarkupGivesItsTextRunsWithoutImagesOrTheImageSpacer) {
  // The cases pair a grid cell with its expected plain text. The tiny dot is dropped only when it
  // follows an image, a <br> becomes a line break, and entities in marked-up cells are decoded
  // after the tags are gone, so an escaped <b> survives as visible text.
  const struct {
    const char* cell;
    const char* text;
  } cases[] = {
      {"김기사", "김기사"},
      {"<p align=\"top\"><IMG src=\"idx:93\"><font size=\"1\">.</font>김기사</p>", "김기사"},
      {"<IMG src=\"idx:93\"><font size=\"1\">.</font>&lt;b&gt;공유&lt;/b&gt;", "<b>공유</b>"},
      {"<font bgcolor=\"#ae9ef2\" size=\"11\">카</font>.<font bgcolor=\"#ea5135\" size=\"11\">쿠</font>.픽업1",
       "카.쿠.픽업1"},
      {"<font size=\"1\">.</font>점", ".점"},  // a small dot with no image beside it is text
      {"<p align=\"center\"><font size=\"10\">그룹</font><br><font size=\"12\">1.5분</font></p>", "그룹\n1.5분"},
      {"a < b", "a < b"},
      {"<b>굵게</b>", "<b>굵게</b>"},  // not the grid's markup: shown as written
  };
  for (const auto& c : cases)
    EXPECT_EQ(func_ExcelCellText(QString::fromUtf8(c.cell)), QString::fromUtf8(c.text)) << c.cell;
}

TEST(ExcelWorkbook, ReadBackEveryCellIsTheGridTextAsAStringWithHeadersCentredAndPixelWidths) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("표.xlsx"));
  QString error;
  ASSERT_TRUE(func_WriteExcelWorkbook(sampleTable(), path, &error)) << error.toStdString();

  XlsxReader book;
  ASSERT_TRUE(book.open(path)) << book.error().toStdString();
  EXPECT_EQ(book.sheetCount(), 1);
  EXPECT_TRUE(book.selected());
  // Compares the whole sheet at once, so an extra or missing row or column fails as well as a
  // wrong text.
  EXPECT_EQ(book.texts(), sampleTexts);
  EXPECT_FALSE(book.anyFormula());
  for (int r = 0; r < book.rowCount(); ++r)
    for (int c = 0; c < book.colCount(); ++c) {
      if (!book.hasCell(r, c)) continue;
      // "s" is the shared string type in the sheet's XML. With it "=1+1" is not calculated and
      // "0012" keeps its zeros.
      EXPECT_EQ(book.cell(r, c).type, QStringLiteral("s")) << r << "," << c;
    }
  EXPECT_FALSE(book.hasCell(2, 1)) << "an empty cell stays blank";

  const int widths[] = {145, 10, 64, 120};
  // One pixel of tolerance, because a workbook stores column widths in character units and the
  // conversion back to pixels can round.
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(book.widthPixels(c), widths[c], 1) << "column " << c;
  // Headers are centred whatever their column's own alignment; the data row below follows the
  // column.
  for (int c = 0; c < 4; ++c) EXPECT_EQ(book.alignment(book.cell(0, c).style), QStringLiteral("center"));
  EXPECT_EQ(book.alignment(book.cell(1, 0).style), QStringLiteral("left"));
  EXPECT_EQ(book.alignment(book.cell(1, 1).style), QStringLiteral("right"));
  EXPECT_EQ(book.alignment(book.cell(1, 2).style), QStringLiteral("center"));
  EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("표.xlsx")}) << "no temporary file is left";
}

TEST(ExcelNumber, TheGridsNumberTextsAndTheFormatsThatShowThemAgain) {
  // A text counts as a number only if a format can show it again exactly. "1,234.5" gives 1234.5
  // with "#,##0.0", and "12.50" needs "0.00" to keep its last zero. Leading zeros, a group of four
  // digits, an exponent, a leading space or a bare decimal point make it text. So do 16 digits, as
  // Excel keeps only 15 significant ones.
  const struct {
    const char* text;
    bool number;
    double value;
    const char* format;
  } cases[] = {
      {"28,000", true, 28000, "#,##0"},  {"-28,000", true, -28000, "#,##0"}, {"10", true, 10, "0"},
      {"0", true, 0, "0"},               {"12.50", true, 12.5, "0.00"},      {"1,234.5", true, 1234.5, "#,##0.0"},
      {"0.05", true, 0.05, "0.00"},      {"0012", false, 0, ""},             {"1,2345", false, 0, ""},
      {"1e3", false, 0, ""},             {"=1+1", false, 0, ""},             {"010-1234-5678", false, 0, ""},
      {" 10", false, 0, ""},             {"", false, 0, ""},                 {"-", false, 0, ""},
      {"12.", false, 0, ""},             {"1234567890123456", false, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts at a value none of the cases expects, so a call that returns true without setting it
    // fails.
    double value = -1;
    QString format;
    EXPECT_EQ(func_ExcelNumber(QString::fromUtf8(c.text), &value, &format), c.number);
    // For refused texts only the return value is checked; nothing is asked of the two outputs.
    if (!c.number) continue;
    EXPECT_DOUBLE_EQ(value, c.value);
    EXPECT_EQ(format, QString::fromLatin1(c.format));
  }
}

TEST(ExcelWorkbook, ANumberColumnWritesNumbersWithTheirFormatAndKeepsOtherTextsAsStrings) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("n.xlsx"));
  ASSERT_TRUE(func_WriteExcelWorkbook(numberTable(), path));
  XlsxReader book;
  ASSERT_TRUE(book.open(path)) << book.error().toStdString();
  EXPECT_FALSE(book.anyFormula());
  const struct {
    int row, col;
    const char* type;  // "" a number
    const char* text;
    const char* format;
  } cells[] = {{1, 0, "", "28000", "#,##0"}, {2, 0, "", "-28000", "#,##0"}, {3, 0, "", "1234567", "#,##0"},
               {1, 1, "", "10", "0"},        {1, 2, "", "12.5", "0.00"},    {2, 2, "", "0.5", "0.0"},
               {3, 1, "s", "0012", nullptr}, {3, 2, "s", "1e3", nullptr},   {1, 3, "s", "0012", nullptr},
               {2, 3, "s", "=1+1", nullptr}, {3, 3, "s", "010-1234-5678", nullptr}};
  for (const auto& c : cells) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    const TXlsxCell cell = book.cell(c.row, c.col);
    EXPECT_EQ(cell.type, QString::fromLatin1(c.type));
    EXPECT_EQ(cell.text, QString::fromLatin1(c.text));
    // String cells carry no expected format, and a null pointer marks them.
    if (c.format) {
      EXPECT_EQ(book.numberFormat(cell.style), QString::fromLatin1(c.format));
    }
    // Alignment follows the column and not the cell type: the "0012" kept as a string in the count
    // column is still right-aligned.
    EXPECT_EQ(book.alignment(cell.style), c.col < 3 ? QStringLiteral("right") : QStringLiteral("left"));
  }
}

TEST(ExcelWorkbook, APlainTextColumnKeepsTagsAsTyped) {
  QTemporaryDir dir;
  const QString typed = QStringLiteral("<IMG src=\"idx:93\"><font size=\"1\">.</font>김기사");
  TExcelTable table;
  // The same typed text goes into both columns. The first leaves the fifth setting at its default
  // and has its markup removed; the second sets it to false and keeps every tag.
  table.columns = {{QStringLiteral("marked"), QStringLiteral("표시"), 80, 0},
                   {QStringLiteral("memo"), QStringLiteral("메모"), 80, 0, false}};
  table.rows = {{typed, typed}};
  const QString path = dir.filePath(QStringLiteral("a.xlsx"));
  ASSERT_TRUE(func_WriteExcelWorkbook(table, path));
  XlsxReader book;
  ASSERT_TRUE(book.open(path)) << book.error().toStdString();
  EXPECT_EQ(book.text(1, 0), QStringLiteral("김기사"));
  EXPECT_EQ(book.text(1, 1), typed);
}

TEST(ExcelWorkbook, TextsThatLookLikeCharacterEscapesReadAsTyped) {
  QTemporaryDir dir;
  // Workbook strings use _xHHHH_ for an escaped character, so an unprotected "_x0041_" would read
  // as "A". The third text has two such patterns sharing an underscore, and the control character
  // 1 cannot stand in XML as it is. The last two only resemble escapes: too few digits, and a
  // capital X.
  const QStringList cells = {QStringLiteral("_x0041_"), QStringLiteral("x_x005F_y"), QStringLiteral("_x0041_x0042_"),
                             QStringLiteral("a") + QChar(1) + QStringLiteral("b"), QStringLiteral("_x41_"), QStringLiteral("_X0041_")};
  TExcelTable table;
  table.columns = {{QStringLiteral("a"), QStringLiteral("_x0048_"), 80, 0}};
  for (const QString& cell : cells) table.rows.append(QStringList{cell});
  const QString path = dir.filePath(QStringLiteral("a.xlsx"));
  ASSERT_TRUE(func_WriteExcelWorkbook(table, path));
  XlsxReader book;
  ASSERT_TRUE(book.open(path)) << book.error().toStdString();
  EXPECT_EQ(book.text(0, 0), QStringLiteral("_x0048_"));
  // Row 0 is the header, so text i is in row i + 1.
  for (int i = 0; i < cells.size(); ++i) EXPECT_EQ(book.text(i + 1, 0), cells[i]) << i;
}

TEST(ExcelWorkbook, HeaderlessColumnsAndShortRowsLeaveBlankCells) {
  QTemporaryDir dir;
  TExcelTable table;
  table.columns = {{QStringLiteral("a"), QStringLiteral("가"), 80, 0}, {QStringLiteral("b"), QString(), 80, 0}};
  // One row shorter than the columns, one longer and one empty.
  table.rows = {{QStringLiteral("1")}, {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("beyond")}, {}};
  const QString path = dir.filePath(QStringLiteral("a.xlsx"));
  ASSERT_TRUE(func_WriteExcelWorkbook(table, path));
  XlsxReader book;
  ASSERT_TRUE(book.open(path)) << book.error().toStdString();
  EXPECT_FALSE(book.hasCell(0, 1));
  EXPECT_FALSE(book.hasCell(1, 1));
  EXPECT_EQ(book.text(2, 1), QStringLiteral("3"));
  EXPECT_EQ(book.colCount(), 2) << "cells beyond the columns are not written";
  EXPECT_EQ(book.rowCount(), 3) << "an empty last row writes no cell";
}

TEST(ExcelWorkbook, AFailedWriteKeepsTheEarlierFileAndLeavesNoTemporaryFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.xlsx"));
  writeFile(path, QByteArrayLiteral("earlier"));
  TExcelTable table = sampleTable();
  // Excel's limit is 32,767 characters in a cell, so this table cannot be written.
  table.rows[1][0] = QString(40000, u'가');  // longer than a workbook cell holds
  QString error;
  EXPECT_FALSE(func_WriteExcelWorkbook(table, path, &error));
  EXPECT_FALSE(error.isEmpty());
  // The old content is not a workbook, which makes any partial overwrite visible in the bytes.
  EXPECT_EQ(readAll(path), QByteArrayLiteral("earlier"));
  EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("a.xlsx")});
}

TEST(ExcelWorkbook, AReplacedFileKeepsItsPermissions) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.xlsx"));
  writeFile(path, QByteArrayLiteral("earlier"));
  // Read access for group and others is what a new file made for its owner alone would lack, so a
  // replacement that drops the old permissions is noticed.
  const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
  ASSERT_TRUE(QFile::setPermissions(path, permissions));
  ASSERT_TRUE(func_WriteExcelWorkbook(sampleTable(), path));
  // Leaves out Qt's ReadUser, WriteUser and ExeUser bits, which describe the current user and are
  // reported in addition to the owner's.
  const auto ownerGroupOther = QFileDevice::Permissions(0x7077);
  EXPECT_EQ(QFile::permissions(path) & ownerGroupOther, permissions);
  XlsxReader book;
  EXPECT_TRUE(book.open(path)) << book.error().toStdString();
}

// The office program reads the same texts: one headless conversion of every
// workbook of the test, with a bounded wait.
TEST(ExcelWorkbook, TheOfficeProgramReadsTheSameTexts) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) GTEST_SKIP() << "soffice is not installed (libreoffice-calc-nogui): no office check";

  QTemporaryDir dir;
  // A profile of its own keeps the conversion apart from the user's settings and from an office
  // instance already running, which could otherwise take over the request.
  QTemporaryDir profile;
  TExcelTable second;
  second.columns = {{QStringLiteral("memo"), QStringLiteral("메모"), 200, 0}};
  second.rows = {{QStringLiteral("\"따옴표\", 쉼표")}, {QStringLiteral("=SUM(A1:A2)")}, {QStringLiteral("007")},
                 {QStringLiteral("_x0041_")}};
  const QList<QStringList> secondTexts = {{QStringLiteral("메모")},
                                          {QStringLiteral("\"따옴표\", 쉼표")},
                                          {QStringLiteral("=SUM(A1:A2)")},
                                          {QStringLiteral("007")},
                                          {QStringLiteral("_x0041_")}};
  const QStringList files = {dir.filePath(QStringLiteral("first.xlsx")), dir.filePath(QStringLiteral("second.xlsx"))};
  ASSERT_TRUE(func_WriteExcelWorkbook(sampleTable(), files[0]));
  ASSERT_TRUE(func_WriteExcelWorkbook(second, files[1]));

  // One headless conversion with the filter's options into `out`.
  auto convert = [&](const QString& options, const QString& out, const QStringList& sources) {
    QProcess office;
    // Error output joins the normal output, so the log returned on failure holds both.
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start(soffice, QStringList{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                      QStringLiteral("-env:UserInstallation=file://") + profile.path(),
                                      QStringLiteral("--convert-to"),
                                      QStringLiteral("csv:Text - txt - csv (StarCalc):") + options,
                                      QStringLiteral("--outdir"), out} +
                              sources);
    if (!office.waitForStarted(10000)) return QStringLiteral("not started: ") + office.errorString();
    if (!office.waitForFinished(120000)) {
      office.kill();
      // Waits briefly after the kill so that the process has ended before the QProcess object is
      // destroyed.
      office.waitForFinished(5000);
      return QStringLiteral("the office program did not finish within 120 s");
    }
    const QString log = QString::fromUtf8(office.readAll());
    return office.exitCode() == 0 ? QString() : log;
  };
  const QString out = dir.filePath(QStringLiteral("csv"));
  const QString failed = convert(QStringLiteral("44,34,76"), out, files);
  ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();

  const QList<QStringList> expected[] = {sampleTexts, secondTexts};
  const char* names[] = {"first.csv", "second.csv"};
  for (int i = 0; i < 2; ++i) {
    const QByteArray csv = readAll(out + QLatin1Char('/') + QLatin1String(names[i]));
    // Checked for each file, as a finished conversion alone does not show that this workbook
    // produced output.
    ASSERT_FALSE(csv.isEmpty()) << names[i] << " not converted";
    EXPECT_EQ(parseCsv(QString::fromUtf8(csv)), expected[i]) << names[i];
  }

  // Numbers and texts as the office program takes them: every text cell
  // quoted, numbers bare and shown as the grid showed them.
  const QString numbers = dir.filePath(QStringLiteral("numbers.xlsx"));
  ASSERT_TRUE(func_WriteExcelWorkbook(numberTable(), numbers));
  const QString typed = dir.filePath(QStringLiteral("typed"));
  const QString typedFailed = convert(QStringLiteral("59,34,76,1,,0,true,true,true"), typed, {numbers});
  ASSERT_TRUE(typedFailed.isEmpty()) << typedFailed.toStdString();
  const QString csv = QString::fromUtf8(readAll(typed + QStringLiteral("/numbers.csv")));
  ASSERT_FALSE(csv.isEmpty()) << "numbers.xlsx not converted";
  // The raw lines are compared because parseCsv would drop the quotes, and these tell text from
  // number: "0012" is quoted while 28,000 is bare. With semicolons between fields, the commas
  // inside numbers need no quoting.
  EXPECT_EQ(csv.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("\"금액\";\"건수\";\"비율\";\"코드\""),
                         QStringLiteral("28,000;10;12.50;\"0012\""),
                         QStringLiteral("-28,000;3;0.5;\"=1+1\""),
                         QStringLiteral("1,234,567;\"0012\";\"1e3\";\"010-1234-5678\"")}));
}
