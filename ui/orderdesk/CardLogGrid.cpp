/*
 * Moves card payment records between TCardLogDto values and the rows of a grid.
 * proc_BindCardLogCols must run first: it fills the TCardLog column indexes that
 * proc_SetCardLogRows writes through and func_CardLogOfRow reads through. A field whose index is
 * still -1 is skipped on the way in and comes back from empty text on the way out, so one set of
 * code serves grids with different columns.
 */
#include "ui/orderdesk/CardLogGrid.h"

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"

namespace {

using C = TCardLog;
// Pairs a grid column name with the index member it fills. A field left out here would keep -1,
// and its column would stay blank without any error.
const TColumnField<C> cardLogFields[] = {
    {"no", &C::no},
    {"vanCode", &C::vanCode},
    {"vanStoreCode", &C::vanStoreCode},
    {"vanActorType", &C::vanActorType},
    {"payMethod", &C::payMethod},
    {"tranDate", &C::tranDate},
    {"tranNo", &C::tranNo},
    {"approvalNo", &C::approvalNo},
    {"approvalDt", &C::approvalDt},
    {"approvalCompany", &C::approvalCompany},
    {"approvalPrice", &C::approvalPrice},
    {"cancelDt", &C::cancelDt},
    {"manualYn", &C::manualYn},
    {"createdDt", &C::createdDt},
    {"viewVanCode", &C::viewVanCode},
    {"orderNo", &C::orderNo},
};

}  // namespace

void proc_BindCardLogCols(const ColumnGrid& grid, TCardLog& cols) { proc_BindColumnIndex(grid, cols, cardLogFields); }

void proc_SetCardLogRows(ColumnGrid* grid, const TCardLog& c, const TCardLogs& logs) {
  // With no logs the grid is not touched, so rows of an earlier order stay unless the caller has
  // cleared them.
  if (logs.isEmpty()) return;
  grid->beginUpdate();
  // The header rows count too: one fixed row and three logs make four rows.
  grid->setRowCount(grid->fixedRows() + int(logs.size()));
  int row = grid->firstDataRow();
  for (const TCardLogDto& log : logs) {
    auto put = [&](int col, const QString& text) {
      if (col >= 0) grid->setCells(col, row, text);
    };
    put(c.no, QString::number(log.no));
    put(c.orderNo, QString::number(log.orderNo));
    put(c.vanCode, log.vanCode);
    put(c.vanStoreCode, log.vanStoreCode);
    put(c.viewVanCode, log.viewVanCode);
    put(c.vanActorType, log.vanActorType);
    put(c.payMethod, log.payMethod);
    put(c.tranDate, log.tranDate);
    put(c.tranNo, log.tranNo);
    put(c.approvalNo, log.approvalNo);
    put(c.approvalDt, log.approvalDt);
    put(c.approvalCompany, log.approvalCompany);
    put(c.approvalPrice, func_FloatToMoneyText(log.approvalPrice));
    put(c.cancelDt, log.cancelDt);
    put(c.manualYn, func_BoolToYN(log.manualYn));
    put(c.createdDt, log.createdDt);
    ++row;
  }
  grid->endUpdate();
}

TCardLogDto func_CardLogOfRow(const ColumnGrid& grid, const TCardLog& c, int row) {
  // A missing column must not reach cells() with -1, so it reads as empty text.
  auto text = [&](int col) { return col >= 0 ? grid.cells(col, row) : QString(); };
  TCardLogDto log;
  log.no = func_TextToInt(text(c.no));
  log.orderNo = func_TextToInt(text(c.orderNo));
  log.vanCode = text(c.vanCode);
  log.vanStoreCode = text(c.vanStoreCode);
  log.viewVanCode = text(c.viewVanCode);
  log.vanActorType = text(c.vanActorType);
  log.payMethod = text(c.payMethod);
  log.tranDate = text(c.tranDate);
  log.tranNo = text(c.tranNo);
  log.approvalNo = text(c.approvalNo);
  log.approvalDt = text(c.approvalDt);
  log.approvalCompany = text(c.approvalCompany);
  log.approvalPrice = func_TextToDouble(text(c.approvalPrice), 0);
  log.cancelDt = text(c.cancelDt);
  log.manualYn = func_YNToBool(text(c.manualYn));
  log.createdDt = text(c.createdDt);
  return log;
}
