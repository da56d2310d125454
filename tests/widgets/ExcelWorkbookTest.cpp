#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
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
  table.columns = {{QStringLiteral("name"), QStringLiteral("기사명"), 145, 0},
                   {QStringLiteral("formula"), QStringLiteral("수식"), 10, 1},
                   {QStringLiteral("code"), QStringLiteral("코드"), 64, 2},
                   {QStringLiteral("money"), QStringLiteral("금액"), 120, 1}};
  table.rows = {{riderMark, QStringLiteral("=1+1"), QStringLiteral("0012"), QStringLiteral("1,234")},
                {QStringLiteral("박기사"), QString(), QStringLiteral("-5"), QStringLiteral("1e3")}};
  return table;
}

const QList<QStringList> sampleTexts = {
    {QStringLiteral("기사명"), QStringLiteral("수식"), QStringLiteral("코드"), QStringLiteral("금액")},
    {QStringLiteral("김기사"), QStringLiteral("=1+1"), QStringLiteral("0012"), QStringLiteral("1,234")},
    {QStringLiteral("박기사"), QString(), QStringLiteral("-5"), QStringLiteral("1e3")}};

// A comma-separated file with quoted fields, as the office program writes it.
QList<QStringList> parseCsv(const QString& text) {
  QList<QStringList> rows;
  QStringList row;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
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
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      row.append(field);
      rows.append(row);
      row.clear();
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.isEmpty() || !row.isEmpty()) {
    row.append(field);
    rows.append(row);
  }
  return rows;
}

QStringList folderEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

TEST(ExcelCellText, MarkupGivesItsTextRunsWithoutImagesOrTheImageSpacer) {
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
  EXPECT_EQ(book.texts(), sampleTexts);
  EXPECT_FALSE(book.anyFormula());
  for (int r = 0; r < book.rowCount(); ++r)
    for (int c = 0; c < book.colCount(); ++c) {
      if (!book.hasCell(r, c)) continue;
      EXPECT_EQ(book.cell(r, c).type, QStringLiteral("s")) << r << "," << c;
    }
  EXPECT_FALSE(book.hasCell(2, 1)) << "an empty cell stays blank";

  const int widths[] = {145, 10, 64, 120};
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(book.widthPixels(c), widths[c], 1) << "column " << c;
  for (int c = 0; c < 4; ++c) EXPECT_EQ(book.alignment(book.cell(0, c).style), QStringLiteral("center"));
  EXPECT_EQ(book.alignment(book.cell(1, 0).style), QStringLiteral("left"));
  EXPECT_EQ(book.alignment(book.cell(1, 1).style), QStringLiteral("right"));
  EXPECT_EQ(book.alignment(book.cell(1, 2).style), QStringLiteral("center"));
  EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("표.xlsx")}) << "no temporary file is left";
}

TEST(ExcelWorkbook, APlainTextColumnKeepsTagsAsTyped) {
  QTemporaryDir dir;
  const QString typed = QStringLiteral("<IMG src=\"idx:93\"><font size=\"1\">.</font>김기사");
  TExcelTable table;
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
  for (int i = 0; i < cells.size(); ++i) EXPECT_EQ(book.text(i + 1, 0), cells[i]) << i;
}

TEST(ExcelWorkbook, HeaderlessColumnsAndShortRowsLeaveBlankCells) {
  QTemporaryDir dir;
  TExcelTable table;
  table.columns = {{QStringLiteral("a"), QStringLiteral("가"), 80, 0}, {QStringLiteral("b"), QString(), 80, 0}};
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
  table.rows[1][0] = QString(40000, u'가');  // longer than a workbook cell holds
  QString error;
  EXPECT_FALSE(func_WriteExcelWorkbook(table, path, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(readAll(path), QByteArrayLiteral("earlier"));
  EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("a.xlsx")});
}

TEST(ExcelWorkbook, AReplacedFileKeepsItsPermissions) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.xlsx"));
  writeFile(path, QByteArrayLiteral("earlier"));
  const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
  ASSERT_TRUE(QFile::setPermissions(path, permissions));
  ASSERT_TRUE(func_WriteExcelWorkbook(sampleTable(), path));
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

  const QString out = dir.filePath(QStringLiteral("csv"));
  QProcess office;
  office.setProcessChannelMode(QProcess::MergedChannels);
  office.start(soffice, QStringList{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                    QStringLiteral("-env:UserInstallation=file://") + profile.path(),
                                    QStringLiteral("--convert-to"),
                                    QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                                    QStringLiteral("--outdir"), out} +
                            files);
  ASSERT_TRUE(office.waitForStarted(10000)) << office.errorString().toStdString();
  if (!office.waitForFinished(120000)) {
    office.kill();
    office.waitForFinished(5000);
    FAIL() << "the office program did not finish within 120 s";
  }
  const QString log = QString::fromUtf8(office.readAll());
  ASSERT_EQ(office.exitCode(), 0) << log.toStdString();

  const QList<QStringList> expected[] = {sampleTexts, secondTexts};
  const char* names[] = {"first.csv", "second.csv"};
  for (int i = 0; i < 2; ++i) {
    const QByteArray csv = readAll(out + QLatin1Char('/') + QLatin1String(names[i]));
    ASSERT_FALSE(csv.isEmpty()) << names[i] << " not converted: " << log.toStdString();
    EXPECT_EQ(parseCsv(QString::fromUtf8(csv)), expected[i]) << names[i];
  }
}
