#pragma once
// How an order grid (the board, a rider's orders) reads at a glance: the cell
// colours by payment, status, shifted pickup and time left, the sort keys of
// the chosen column, the yellow marks of one rider's or one shop's orders,
// and the rider's telephone hint. Everything works on the cell texts of the grid.

#include <QList>
#include <QString>

#include "ui/orderdesk/OrderSummaryCols.h"
#include "widgets/ColumnGrid.h"
#include "widgets/GridUtils.h"

class QTimer;
class QWidget;

namespace OrderGridLook {

// The grid "cg_orderList" of an order list: one header row 36 high, rows 28
// high, the grid images.
ColumnGrid* func_NewOrderGrid(QWidget* parent);

// The stored layout "orderList" of grid gridNo in the grid, its columns bound
// into `cols` and shown as plain text but the two with markup; false, with
// every column at -1, when there is no layout.
bool func_LoadOrderGrid(ColumnGrid& grid, TOrderSummaryCols& cols, int gridNo);

// Every header in 10 points, not bold, in `text`; the header of column `col`
// (none when out of range) in 11 points bold red.
void proc_MarkSortHeader(ColumnGrid& grid, int col, const QColor& text);

// The board's colours ($BBGGRR values), later rules overriding earlier ones.
void proc_BoardCellColor(const ColumnGrid& grid, const TOrderSummaryCols& cols, int col, int row, TCellColor& color);

// The rider's orders panel's colours; companyNo is the logged-in company.
void proc_PanelCellColor(const ColumnGrid& grid, const TOrderSummaryCols& cols, qint32 companyNo, int col, int row,
                         TCellColor& color);

// The rider's mobile number over the rider-name cell of an order in a rider
// status; "" elsewhere.
QString func_BoardHint(const ColumnGrid& grid, const TOrderSummaryCols& cols, int col, int row);

// Sort keys of the sort column: `sortIdx` is the chosen column and comes back
// as the column actually used (the pickup-time column for one without keys of
// its own). Keys compare cell texts; "desc" turns the keys that follow it.
enum class TOrderGridKind { Board, Panel };
QList<TSortKey> func_SortKeys(const TOrderSummaryCols& cols, TOrderGridKind kind, int& sortIdx, bool desc);

// The column whose header is marked for the sort column (the panel marks
// elapsed minutes for a column it does not sort by name).
int func_SortMarkColumn(const TOrderSummaryCols& cols, TOrderGridKind kind, int sortIdx);

// Marks the rider's (rider-name or assign-time column) or the shop's
// (pickup-name column) orders yellow after clearing every mark; any other
// column only clears. `riderStatuses` are the statuses whose rider counts.
void proc_GridOrderColor(ColumnGrid& grid, const TOrderSummaryCols& cols, const QString& colName, qint32 no,
                         const QStringList& riderStatuses, const QColor& yellow);

// Marks the orders of rider `rider` in the given statuses that show his name
// yellow (rider-name and assign-time columns) after clearing every mark.
void proc_GridRiderColor(ColumnGrid& grid, const TOrderSummaryCols& cols, qint32 rider, const QStringList& riderStatuses,
                         const QColor& yellow);

// The 5-second pass: every data row's elapsed minutes again from its pickup
// time, in one update bracket, then a repaint; nothing while row 1 has no
// order.
void proc_RefreshMinutes(ColumnGrid& grid, const TOrderSummaryCols& cols);
// The minutes timer's tick: the timer stops for the pass, which fails
// silently, and starts again.
void proc_RefreshMinutesTick(QTimer& timer, ColumnGrid& grid, const TOrderSummaryCols& cols);

}  // namespace OrderGridLook
