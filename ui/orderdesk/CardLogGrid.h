#pragma once
// The card payments of an order in a grid, as the order detail and the card
// approval dialogs show them: one column index per card-log field, found by
// column name (-1 when the grid has no such column), and one row per log.

#include "dto/OrderDto.h"

class ColumnGrid;

struct TCardLog {
  int no = -1;
  int vanCode = -1;
  int vanStoreCode = -1;
  int vanActorType = -1;
  int payMethod = -1;
  int tranDate = -1;
  int tranNo = -1;
  int approvalNo = -1;
  int approvalDt = -1;
  int approvalCompany = -1;
  int approvalPrice = -1;
  int cancelDt = -1;
  int manualYn = -1;
  int createdDt = -1;
  int viewVanCode = -1;
  int orderNo = -1;
};

void proc_BindCardLogCols(const ColumnGrid& grid, TCardLog& cols);

// One row per log from the first data row, each column from the field of its
// name, the amount as money text and the manual flag "Y"/"N". The rows are
// set only when there are logs; the caller empties the grid first.
void proc_SetCardLogRows(ColumnGrid* grid, const TCardLog& cols, const TCardLogs& logs);

// The log of a data row as the grid shows it (the amount read back from its
// money text).
TCardLogDto func_CardLogOfRow(const ColumnGrid& grid, const TCardLog& cols, int row);
