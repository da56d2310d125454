#pragma once
// What a rider list asks of the order board: mark one rider's orders. The
// board (TMainOrderListF) implements it; lists find it by the board's class
// name, so no list includes the order desk.
//
//   if (IBoardRiderMarks* board = func_BoardRiderMarks()) board->proc_MarkRiderOrders(rider, {"DA", "DC"});

#include <QString>
#include <QStringList>

class IBoardRiderMarks {
 public:
  virtual ~IBoardRiderMarks() = default;
  // Every mark off, then the rider-name and assign-time cells of the rider's
  // orders in one of `statuses` that show his name yellow.
  virtual void proc_MarkRiderOrders(qint32 rider, const QStringList& statuses) = 0;
};

// The open board, nullptr when there is none.
IBoardRiderMarks* func_BoardRiderMarks();
