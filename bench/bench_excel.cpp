// Exporting 20,000 rows x 28 columns of text from a column grid to a workbook
// file, the whole path of the export button (table from the grid, file dialog
// answered at once, workbook written and renamed into place), against bare
// libxlsxwriter calls writing the same strings (markup cells already as their
// text) with the same column formats in the same run. Prints the ratio; it
// must stay within 1.5.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchVerdict.h"
#include "GridTexts.h"
#include "core/SaveDialogPort.h"
#include "widgets/ColumnGrid.h"
#include "widgets/GridExcelExport.h"

namespace {

constexpr int rows = 20000;
constexpr int cols = 28;
constexpr double ratioLimit = 1.5;

double exportSeconds = 0;
double bareSeconds = 0;

using Clock = std::chrono::steady_clock;

inline const QString& textOf(int r, int c) { return GridTexts::textOf(r, c, cols); }

QString headerOf(int c) { return QStringLiteral("항목%1").arg(c); }
// Widths cycle through 60, 80, 100, 120 and 140 pixels.
int widthOf(int c) { return 60 + (c % 5) * 20; }
// Codes 0, 1 and 2 in turn; the bare benchmark uses them as indexes into byCode.
int alignmentOf(int c) { return c % 3; }

// The grid as a statistics tab holds it: hidden column 0, 28 shown columns.
std::unique_ptr<ColumnGrid> newGrid() {
  auto grid = std::make_unique<ColumnGrid>();
  grid->setColCount(cols + 1);
  // Data column c sits in grid column c + 1, which leaves column 0 without name or header.
  for (int c = 0; c < cols; ++c) {
    grid->setColumnName(c + 1, QStringLiteral("c%1").arg(c));
    grid->setColumnHeader(c + 1, headerOf(c));
    grid->setColWidth(c + 1, widthOf(c));
    grid->setColumnAlignment(c + 1, alignmentOf(c));
  }
  // One bracket around the whole fill, so the 560,000 cell writes count as a single update.
  grid->beginUpdate();
  grid->setRowCount(rows + 1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) grid->setCells(c + 1, r + 1, textOf(r, c));
  grid->endUpdate();
  return grid;
}

// Chooses the same file every time.
class FixedSaveDialog : public ISaveDialog {
 public:
  explicit FixedSaveDialog(QString path) : path_(std::move(path)) {}
  // Returning true reports that a file was chosen, so the export goes on without waiting for a
  // user.
  bool showSaveDialog(const QString&, QString& chosen) override {
    chosen = path_;
    return true;
  }

 private:
  QString path_;
};

void BM_Export_GridToWorkbook(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("export.xlsx"));
  FixedSaveDialog dialog(path);
  // Only the address of a local object is registered, so it has to be taken back before this
  // function returns.
  proc_SetSaveDialog(&dialog);
  auto grid = newGrid();
  double total = 0;
  for (auto _ : state) {
    QFile::remove(path);
    const auto start = Clock::now();
    const TExcelExportResult result =
        func_ExportGridExcel({nullptr, nullptr, QStringLiteral("엑셀변환"), QStringLiteral("bench"), QStringLiteral("export")},
                             QStringLiteral("export.xlsx"), TGridExcelRule::shownColumns(grid.get()));
    total += std::chrono::duration<double>(Clock::now() - start).count();
    // A pass that wrote no file would look fast, so it marks the benchmark as failed.
    if (result != TExcelExportResult::Written) state.SkipWithError("the export failed");
  }
  proc_SetSaveDialog(nullptr);
  exportSeconds = total / double(state.iterations());
}

void BM_Export_BareLibxlsxwriter(benchmark::State& state) {
  QTemporaryDir dir;
  // workbook_new takes a plain char path, so the name is encoded the way the file system expects.
  const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("bare.xlsx")));
  std::vector<std::string> headers;
  std::vector<std::string> cells;
  for (int c = 0; c < cols; ++c) headers.push_back(headerOf(c).toStdString());
  // One flat row-major list: the cell at r, c has index r * cols + c, so row 2, column 5 is at 61.
  cells.reserve(static_cast<size_t>(rows) * cols);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) cells.push_back(func_ExcelCellText(textOf(r, c)).toStdString());  // as the file holds it
  // The order must follow the alignment codes: code 1, for example, picks LXW_ALIGN_RIGHT.
  const lxw_format_alignments aligns[] = {LXW_ALIGN_LEFT, LXW_ALIGN_RIGHT, LXW_ALIGN_CENTER};
  double total = 0;
  for (auto _ : state) {
    QFile::remove(QFile::decodeName(path));
    const auto start = Clock::now();
    lxw_workbook* workbook = workbook_new(path.constData());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* header = workbook_add_format(workbook);
    format_set_align(header, LXW_ALIGN_CENTER);
    lxw_format* byCode[3];
    for (int i = 0; i < 3; ++i) {
      byCode[i] = workbook_add_format(workbook);
      format_set_align(byCode[i], aligns[i]);
    }
    for (int c = 0; c < cols; ++c) {
      worksheet_set_column_pixels(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), widthOf(c), nullptr);
      worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), headers[static_cast<size_t>(c)].c_str(), header);
    }
    // Sheet row 0 holds the headers, so data row r goes to r + 1.
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        worksheet_write_string(sheet, static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(c),
                               cells[static_cast<size_t>(r) * cols + static_cast<size_t>(c)].c_str(),
                               byCode[alignmentOf(c)]);
    // Closing assembles and writes the file and frees the workbook with its sheets and formats. It
    // belongs in the timed span, and none of those pointers may be used afterwards.
    const lxw_error closed = workbook_close(workbook);
    total += std::chrono::duration<double>(Clock::now() - start).count();
    if (closed != LXW_NO_ERROR) state.SkipWithError("the bare workbook failed");
  }
  bareSeconds = total / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_Export_BareLibxlsxwriter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Export_GridToWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  return GridTexts::func_RunBenchmarks(argc, argv, [] {
    // Both times are above zero only if both benchmarks ran; otherwise there is nothing to
    // compare.
    if (exportSeconds > 0 && bareSeconds > 0) {
      const double ratio = exportSeconds / bareSeconds;
      std::printf("workbook of %d x %d texts: grid export / bare libxlsxwriter = %.2f (limit %.2f) %s\n", rows,
                  cols, ratio, ratioLimit, BenchVerdict::check(ratio <= ratioLimit, "OVER THE LIMIT"));
    }
  });
}
