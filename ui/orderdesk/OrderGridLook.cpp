/*
 * Styles an order grid from the texts already in its cells. func_LoadOrderGrid comes first: it
 * binds the column numbers in TOrderSummaryCols that the colour, sort, mark and minutes functions
 * rely on, where -1 stands for an absent column. The cell colour functions work out one cell's
 * background and leave the grid unchanged, while the yellow marks are stored in the grid and stay
 * until a marking pass clears them. For sorting, func_SortKeys settles the column in use, and that
 * value then suits func_SortMarkColumn and proc_MarkSortHeader.
 */
#include "ui/orderdesk/OrderGridLook.h"

#include <algorithm>

#include <QTimer>

#include "core/Clock.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/common/controls/GridImages.h"
#include "ui/orderdesk/OrderRowWriter.h"

namespace OrderGridLook {

namespace {

// A column the layout lacks (-1) reads as empty text, so the rules below need no check of their
// own before reading.
QString cell(const ColumnGrid& grid, int col, int row) { return col >= 0 ? grid.cells(col, row) : QString(); }

bool hasCode(const QString& codes, const char* code) {
  // Compares whole parts, not substrings: "A, C" holds "C" because parts are trimmed, while "CA"
  // holds neither "C" nor "A". Case matters.
  for (const QStringView part : QStringView(codes).split(u','))
    if (part.trimmed() == QLatin1String(code)) return true;
  return false;
}

bool oneOf(const QString& code, std::initializer_list<const char*> codes) {
  for (const char* c : codes)
    if (code == QLatin1String(c)) return true;
  return false;
}

// One past the last data row: with 12 rows and 1 footer the result is 11, so loops end at row 10
// and leave the footer alone.
int dataEnd(const ColumnGrid& grid) { return grid.rowCount() - grid.fixedFooters(); }

// The rider and shop marks of every data row off.
void clearMarks(ColumnGrid& grid, const TOrderSummaryCols& c) {
  for (int row = grid.firstDataRow(); row < dataEnd(grid); ++row)
    for (const int marked : {c.viewAssignName, c.viewAssignExpiredTime, c.viewPickupName})
      if (marked >= 0) grid.setColorsTo(marked, row, QColor());
}

}  // namespace

// The rules run from general to specific and each match overwrites the background, so their order
// is their priority: payment, status, shifted pickup, time left, cook status. An exception ends
// the rules quietly and keeps the colour set so far. Blank rows keep the colour they came with.
void proc_BoardCellColor(const ColumnGrid& grid, const TOrderSummaryCols& c, int col, int row, TCellColor& color) {
  try {
    if (!grid.isDataRow(row) || cell(grid, c.no, row).isEmpty()) return;
    color.background = func_BgrColor(0xFFFFFF);
    const QString payments = cell(grid, c.requestPaymentCodes, row);
    if (hasCode(payments, "C"))
      color.background = func_BgrColor(0xF0CAA6);
    else if (hasCode(payments, "A"))
      color.background = func_BgrColor(0xE1F2E3);
    const QString status = cell(grid, c.processStatusCode, row);
    if (status == QLatin1String("DC"))
      color.background = func_BgrColor(0xEAA4C5);
    else if (status == QLatin1String("DB"))
      color.background = func_BgrColor(0xAFE9FF);
    else if (status == QLatin1String("DP"))
      color.background = func_BgrColor(0x7ACCE7);
    else if (col == c.viewAssignName && oneOf(status, {"DT", "DR"}))
      color.background = func_BgrColor(0x00FFFF);
    else if (col == c.viewAssignName && oneOf(status, {"SR", "CR"}))
      color.background = func_BgrColor(0x4080FF);
    // Compares the full date and time texts, so a pickup moved to the same hour on another day
    // also turns red although the cell shows the same time.
    if (col == c.viewPickupTime && cell(grid, c.pickupRequestDt, row) != cell(grid, c.pickupDelayDt, row))
      color.background = func_BgrColor(0x0000FF);
    // Minutes are negative while the pickup is still ahead: 3 or -5 gives light red, -7 yellow,
    // -30 white. For DT and DR this replaces the yellow set above on the rider-name cell; SR and
    // CR are left out, so their orange stays. A minutes text that is no number changes nothing.
    if ((col == c.viewAssignName || col == c.viewMinutes) &&
        !oneOf(status, {"SR", "CR", "CO", "DO", "DA", "DC", "DB", "DP"})) {
      bool ok = false;
      const int m = cell(grid, c.viewMinutes, row).toInt(&ok);
      if (ok) {
        if (m >= -5)
          color.background = func_BgrColor(0x9A9AE9);
        else if (m >= -10)
          color.background = func_BgrColor(0x00FFFF);
        else
          color.background = func_BgrColor(0xFFFFFF);
      }
    }
    // Comes last and has a value for every case, so this column never shows a payment or status
    // colour: red for "P", blue for "Y", black otherwise.
    if (col == c.viewCookStatusCode) {
      const QString cook = cell(grid, c.cookStatusCode, row);
      color.background = cook == QLatin1String("P")   ? func_BgrColor(0x0000FF)
                         : cook == QLatin1String("Y") ? func_BgrColor(0xFF0000)
                                                      : func_BgrColor(0x000000);
    }
  } catch (...) {
  }
}

void proc_PanelCellColor(const ColumnGrid& grid, const TOrderSummaryCols& c, qint32 companyNo, int col, int row,
                         TCellColor& color) {
  try {
    if (!grid.isDataRow(row)) return;
    // Set before the blank-row check, so unlike on the board a data row without an order is
    // painted white.
    color.background = QColor(255, 255, 255);
    if (cell(grid, c.no, row).isEmpty()) return;
    const QString payments = cell(grid, c.requestPaymentCodes, row);
    if (hasCode(payments, "C"))
      color.background = QColor(166, 202, 240);
    else if (hasCode(payments, "A"))
      color.background = QColor(227, 242, 225);
    const QString status = cell(grid, c.processStatusCode, row);
    if (status == QLatin1String("DC"))
      color.background = QColor(197, 164, 234);
    else if (status == QLatin1String("DB"))
      color.background = QColor(255, 233, 175);
    else if (status == QLatin1String("DP"))
      color.background = QColor(231, 204, 122);
    if (col == c.viewPickupTime && cell(grid, c.pickupRequestDt, row) != cell(grid, c.pickupDelayDt, row))
      color.background = QColor(255, 0, 0);
    // An empty company text converts to 0, and the test for above 0 then keeps an order without a
    // rider's company from being marked as another company's.
    const qint32 riderCompany = cell(grid, c.staffCompanyNo, row).toInt();
    if (col == c.viewDeliveryAddress && oneOf(status, {"CO", "DO", "DA", "DC", "DB", "DP"}) && riderCompany > 0 &&
        riderCompany != companyNo)
      color.background = QColor(213, 193, 223);
    if (col == c.viewPickupName && cell(grid, c.companyNo, row).toInt() != companyNo)
      color.background = QColor(213, 193, 223);
  } catch (...) {
  }
}

QString func_BoardHint(const ColumnGrid& grid, const TOrderSummaryCols& c, int col, int row) {
  try {
    if (col < 0 || col != c.viewAssignName || !grid.isDataRow(row)) return QString();
    if (!oneOf(cell(grid, c.processStatusCode, row), {"DO", "CO", "DA", "DC", "DB", "DP", "DD"})) return QString();
    return cell(grid, c.staffCellNo, row);
  } catch (...) {
    return QString();
  }
}

QList<TSortKey> func_SortKeys(const TOrderSummaryCols& c, TOrderGridKind kind, int& sortIdx, bool desc) {
  QList<TSortKey> keys;
  const bool d = !desc;  // the keys that follow "역순정렬"
  // Absent columns are skipped, so the list can be shorter than the branch suggests, or empty.
  auto key = [&](int col, bool ascending) {
    if (col >= 0) keys.append({col, ascending, TSortStyle::ssAlphabetic});
  };
  const bool board = kind == TOrderGridKind::Board;
  // The test for 0 or more matters in these branches: an unset sortIdx of -1 would otherwise equal
  // an absent column, which is -1 too. Address columns sort by the stored address rather than the
  // composed cell text. With desc set, the pickup address still runs ascending and just the pickup
  // time within it turns round.
  if (sortIdx >= 0 && sortIdx == c.viewAssignName) {
    key(c.viewAssignName, d), key(c.shopNo, d), key(c.pickupDelayDt, d);
  } else if (sortIdx >= 0 && sortIdx == c.viewPickupAddress) {
    key(c.pickupAddress, true), key(c.pickupDelayDt, d);
  } else if (sortIdx >= 0 && sortIdx == c.viewDeliveryAddress) {
    key(c.deliveryAddress, true), key(c.pickupDelayDt, d);
  } else if (sortIdx >= 0 && sortIdx == c.viewPickupName) {
    key(c.viewPickupName, true), key(c.pickupDelayDt, d);
  } else if (board && sortIdx >= 0 && sortIdx == c.saleNo) {
    key(c.saleNo, d);
  } else {
    // Writes the fallback back to the caller, so that its sort column agrees with the keys. The
    // keys use pickupDelayDt, which carries the date, because the visible pickup time has hours
    // and minutes alone and would mix days. A panel sorted by saleNo ends up here as well.
    sortIdx = c.viewPickupTime;
    key(c.pickupDelayDt, d), key(c.viewAssignName, true), key(c.shopNo, true);
  }
  return keys;
}

int func_SortMarkColumn(const TOrderSummaryCols& c, TOrderGridKind kind, int sortIdx) {
  // The board marks the column exactly as given, so pass the value func_SortKeys wrote back, not
  // the one first chosen.
  if (kind == TOrderGridKind::Board) return sortIdx;
  if (sortIdx >= 0 &&
      (sortIdx == c.viewAssignName || sortIdx == c.viewPickupName || sortIdx == c.viewPickupAddress ||
       sortIdx == c.viewDeliveryAddress))
    return sortIdx;
  return c.viewMinutes;
}

void proc_GridRiderColor(ColumnGrid& grid, const TOrderSummaryCols& c, qint32 rider, const QStringList& riderStatuses,
                         const QColor& yellow) {
  grid.beginUpdate();
  clearMarks(grid, c);
  for (int row = grid.firstDataRow(); row < dataEnd(grid); ++row) {
    // Orders whose name cell is blank are passed over even when the rider number matches.
    if (cell(grid, c.viewAssignName, row).trimmed().isEmpty() || cell(grid, c.staffNo, row).toInt() != rider ||
        !riderStatuses.contains(cell(grid, c.processStatusCode, row)))
      continue;
    for (const int marked : {c.viewAssignName, c.viewAssignExpiredTime})
      if (marked >= 0) grid.setColorsTo(marked, row, yellow);
  }
  grid.endUpdate();
}

void proc_GridOrderColor(ColumnGrid& grid, const TOrderSummaryCols& c, const QString& colName, qint32 no,
                         const QStringList& riderStatuses, const QColor& yellow) {
  // These returns come before clearMarks, so an unknown order or column leaves the earlier marks
  // standing. They also come before beginUpdate, which keeps the update bracket balanced.
  if (no == 0 || c.no < 0) return;
  const int col = grid.columnByName(colName);
  const int found = grid.findRow(c.no, QString::number(no));
  if (col < 0 || found < 0) return;
  const QString status = cell(grid, c.processStatusCode, found);
  // Becomes 0 when the order's status is not a rider status. The loop below then does not run, so
  // the click just clears the marks, and orders without a rider are not matched to one another
  // through a shared 0.
  const qint32 rider = riderStatuses.contains(status) ? cell(grid, c.staffNo, found).toInt() : 0;
  const qint32 shop = cell(grid, c.shopNo, found).toInt();
  const int end = dataEnd(grid);
  grid.beginUpdate();
  clearMarks(grid, c);
  if (col == c.viewAssignName || col == c.viewAssignExpiredTime) {
    for (int row = grid.firstDataRow(); rider > 0 && row < end; ++row) {
      if (cell(grid, c.staffNo, row).toInt() != rider || !riderStatuses.contains(cell(grid, c.processStatusCode, row)))
        continue;
      for (const int marked : {c.viewAssignName, c.viewAssignExpiredTime})
        if (marked >= 0) grid.setColorsTo(marked, row, yellow);
    }
  } else if (col == c.viewPickupName && c.viewPickupName >= 0) {
    for (int row = grid.firstDataRow(); shop > 0 && row < end; ++row)
      if (cell(grid, c.shopNo, row).toInt() == shop) grid.setColorsTo(c.viewPickupName, row, yellow);
  }
  grid.endUpdate();
}

void proc_RefreshMinutes(ColumnGrid& grid, const TOrderSummaryCols& c) {
  if (c.no < 0 || c.viewMinutes < 0 || c.pickupDelayDt < 0 || grid.cells(c.no, grid.firstDataRow()).isEmpty()) return;
  // The clock is read once, so all rows of the pass are measured against the same moment.
  const qint64 now = func_MinutesMoment(Clock::now());
  // Most cells show the minute they showed: only a changed one is made and
  // written (a board of 50,000 rows passes in a few milliseconds).
  grid.beginUpdate();
  for (int row = grid.firstDataRow(); row < dataEnd(grid); ++row) {
    const QString pickup = grid.cells(c.pickupDelayDt, row);
    if (!func_OrderViewMinutesHeld(grid.cells(c.viewMinutes, row), pickup, now))
      grid.setCells(c.viewMinutes, row, func_OrderViewMinutes(pickup, now));
  }
  grid.endUpdate();
  // proc_BoardCellColor also takes the rider-name cell's colour from the minutes, a cell this pass
  // does not write itself.
  grid.repaintGrid();
}

void proc_RefreshMinutesTick(QTimer& timer, ColumnGrid& grid, const TOrderSummaryCols& cols) {
  // Stopping first and starting at the end makes the interval count from the end of the pass, so a
  // slow pass is not followed at once by another. The catch lets the timer start again after a
  // failure.
  timer.stop();
  try {
    proc_RefreshMinutes(grid, cols);
  } catch (...) {
  }
  timer.start();
}

ColumnGrid* func_NewOrderGrid(QWidget* parent) {
  auto* grid = new ColumnGrid(parent);
  grid->setObjectName(QStringLiteral("cg_orderList"));
  grid->setFixedRows(1);
  grid->setDefaultRowHeight(28);
  grid->setHeaderHeight(36);
  grid->setImages(func_GridImages());
  return grid;
}

bool func_LoadOrderGrid(ColumnGrid& grid, TOrderSummaryCols& cols, int gridNo) {
  // Old column numbers and the index go before the grid is cleared, since they belong to the
  // previous layout. If no layout is found, the function leaves with the columns unbound and the
  // index off, a state in which the other functions find no columns to work on.
  cols = TOrderSummaryCols();
  grid.setIndexedColumn(-1);
  proc_ClearGridFrom(&grid, 0, 1);
  if (!CustomGridUtils::func_GetGrid(gridNo, &grid, QStringLiteral("orderList"))) return false;
  proc_BindOrderSummaryCols(grid, cols);
  proc_SetOrderPlainCols(grid, cols);
  // Pushes look their order's row up by its number.
  grid.setIndexedColumn(cols.no);
  return true;
}

void proc_MarkSortHeader(ColumnGrid& grid, int col, const QColor& text) {
  QFont font = grid.font();
  font.setPointSize(10);
  font.setBold(false);
  // Resets all headers first, otherwise the previously sorted column would keep its red, bold
  // header.
  grid.resetHeaderFonts(font, text);
  if (col < 0 || col >= grid.colCount()) return;
  QFont sortFont = font;
  sortFont.setPointSize(11);
  sortFont.setBold(true);
  grid.setHeaderFont(col, sortFont, Qt::red);
}

}  // namespace OrderGridLook
