#pragma once
// The cells of one order row of an order grid (the board, a rider's orders),
// written from the current row of a t_order query through the grid's column
// indices; columns at -1 are skipped.

#include <QDateTime>
#include <QList>
#include <QString>

#include "ui/orderdesk/OrderSummaryCols.h"
#include "gridstore/GridRowBlock.h"

class ColumnGrid;
class MemTable;

// Who looks at the rows.
struct TOrderRowContext {
  qint32 companyNo = 0;    // the logged-in company
  bool upperLevel = false;  // its kind is "H" or "Q" (any case)
  // The board's own rules: the mark of another company's order before the
  // pickup name (lower level) and the multi-dispatch check box. Without them
  // the pickup name has no mark and the row no check box.
  bool boardRules = false;
};

// The statuses in which an order shows its rider.
bool func_OrderRiderStatus(const QString& processStatusCode);

// The elapsed-minutes text of a pickup time: whole minutes between now and the
// time, "-" in front while it is still ahead; "0" for a text shorter than 11
// characters or one that is no "YYYY-MM-DD HH:NN:SS".
QString func_OrderViewMinutes(const QString& pickupDelayDt, const QDateTime& now);
// The same for a whole grid's pass: `now` read once as a moment, and whether
// a cell already shows the text, found without making it.
qint64 func_MinutesMoment(const QDateTime& now);
QString func_OrderViewMinutes(const QString& pickupDelayDt, qint64 moment);
bool func_OrderViewMinutesHeld(const QString& shown, const QString& pickupDelayDt, qint64 moment);

// The data row of order `no` by the number column; -1 without one.
int func_OrderRow(const ColumnGrid& grid, const TOrderSummaryCols& cols, qint32 no);
// The order number of the current data row; 0 without one.
qint32 func_CurrentOrderNo(const ColumnGrid& grid, const TOrderSummaryCols& cols);

class TOrderRowWriter {
 public:
  // The table's columns are looked up once; `now` is the moment of the
  // elapsed minutes.
  TOrderRowWriter(const MemTable& table, const TOrderSummaryCols& cols, const TOrderRowContext& context,
                  const QDateTime& now);

  // The table's current record into the grid's row.
  void write(ColumnGrid& grid, int row) const;
  // Every record of `table`, the one the writer reads, from the grid's first
  // data row on, the grid sized to them; an empty table leaves the grid as it
  // is.
  void writeAll(ColumnGrid& grid, MemTable& table) const;
  // The table's current record as the grid's last data row; the blank data
  // row of an empty grid is taken first.
  void append(ColumnGrid& grid) const;
  // Every record of `table`, the one the writer reads, as a block of rows of
  // `colCount` cells, laid out as write() lays out a grid's rows (on any
  // thread: no widget is touched); no box is ticked.
  TGridRowBlock block(MemTable& table, int colCount) const;

 private:
  template <class Target>
  void writeTo(Target& grid, int row) const;

  const MemTable& table_;
  const TOrderSummaryCols& cols_;
  TOrderRowContext context_;
  qint64 nowSeconds_ = 0;
  QList<int> columns_;  // by TColumn
};
