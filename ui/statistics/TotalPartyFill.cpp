// The figures of the party tabs: the company figures added up per company
// (per day: per date and company), and the rider and shop figures one row
// per record, each with its totals row.
#include <functional>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "services/CompanyService.h"
#include "services/TotalService.h"
#include "ui/statistics/TotalFrm.h"
#include "ui/statistics/TotalPartyGrid.h"
#include "widgets/ColumnGrid.h"

using namespace TotalPartyGrid;

namespace {

// Logs the error under the routine's name and does not rethrow it, so a std::exception from a fill
// ends here.
void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TTotalF::formName), QString::fromLatin1(routine), QString::fromUtf8(e.what()));
}

// How a figure is shown in its cell.
enum class TForm { Check, Integer, Money, Float, Text };

// One grid column for a record type: the name to look up in the layout and the function that reads
// the value. Integer, Money and Float use number, Text uses text; the function a form does not use
// stays empty, and Check needs neither.
template <class Dto>
struct TFillColumn {
  const char* name;
  TForm form;
  std::function<double(const Dto&)> number = {};
  std::function<QString(const Dto&)> text = {};
};

// Check must not come here: it would fall to the default and call an empty text function, which
// throws std::bad_function_call. fillPartyRows handles Check columns itself before calling this.
template <class Dto>
QString cellText(const TFillColumn<Dto>& c, const Dto& d) {
  switch (c.form) {
    case TForm::Integer: return func_IntegerText(c.number(d));
    case TForm::Money: return func_FloatToMoneyText(c.number(d));
    case TForm::Float: return func_FloatToText(c.number(d));
    default: return c.text(d);
  }
}

// A totals column: a sum (integer or money text), or the average of the sum
// column `of` over the totals row's completed orders.
struct TTotalColumn {
  const char* name;
  TForm form;
  // Null marks a sum. writeTotals tells an average by this pointer and not by form, which it reads
  // just to choose money or integer text for a sum.
  const char* of = nullptr;
};

// Generic lambdas let one column list serve both record types. The cast to double gives counts and
// amounts the same function type; whole numbers stay exact up to 2^53.
#define NUM(field) [](const auto& d) { return static_cast<double>(d.field); }
#define CALL(method) [](const auto& d) { return static_cast<double>(d.method()); }
#define TEXT(field) [](const auto& d) { return d.field; }

// The payments and fees, and the times, distance and company, of both tables.
#define PAYMENT_COLUMNS \
    {"advanceCount", TForm::Integer, NUM(advanceCount)},\
    {"advancePrice", TForm::Money, NUM(advancePrice)},\
    {"cardCount", TForm::Integer, NUM(cardCount)},\
    {"cardPrice", TForm::Money, NUM(cardPrice)},\
    {"cashCount", TForm::Integer, NUM(cashCount)},\
    {"cashPrice", TForm::Money, NUM(cashPrice)},\
    {"couponCount", TForm::Integer, NUM(couponCount)},\
    {"couponPrice", TForm::Money, NUM(couponPrice)},\
    {"completeInnerDeliveryFee", TForm::Money, NUM(completeInnerDeliveryFee)},\
    {"completeShareDeliveryFee", TForm::Money, NUM(completeShareDeliveryFee)}
// Like the list above, it ends without a comma, so the table using it supplies one.
#define TIME_COLUMNS \
    {"completeDistance", TForm::Integer, NUM(completeDistance)},\
    {"viewAvgCompleteDistance", TForm::Float, CALL(viewAvgCompleteDistance)},\
    {"assignPickupSeconds", TForm::Integer, NUM(assignPickupSeconds)},\
    {"viewAvgAssignPickupSeconds", TForm::Float, CALL(viewAvgAssignPickupSeconds)},\
    {"pickupCompleteSeconds", TForm::Integer, NUM(pickupCompleteSeconds)},\
    {"viewAvgPickupCompleteSeconds", TForm::Float, CALL(viewAvgPickupCompleteSeconds)},\
    {"deliveryCompleteSeconds", TForm::Integer, NUM(deliveryCompleteSeconds)},\
    {"viewAvgDeliveryCompleteSeconds", TForm::Float, CALL(viewAvgDeliveryCompleteSeconds)},\
    {"assignToCompleteSeconds", TForm::Integer, CALL(assignToCompleteSeconds)},\
    {"viewAvgAssignToCompleteSeconds", TForm::Float, CALL(viewAvgAssignToCompleteSeconds)},\
    {"companyNo", TForm::Integer, NUM(companyNo)},\
    {"companyName", TForm::Text, {}, TEXT(companyName)}

// Entries are matched to grid columns by name, so their order here does not set the order on
// screen, and an entry the layout lacks is skipped. That lets one table serve both the period grid
// and the per-day grid.
const TFillColumn<TTotalShopDto> shopColumns[] = {
    {"checkbox", TForm::Check},
    {"shopNo", TForm::Integer, NUM(shopNo)},
    {"date", TForm::Text, {}, TEXT(date)},
    {"shopName", TForm::Text, {}, TEXT(shopName)},
    {"completeInnerCount", TForm::Integer, NUM(completeInnerCount)},
    {"completeShareCount", TForm::Integer, NUM(completeShareCount)},
    {"completeCount", TForm::Integer, CALL(viewSumCompleteCount)},
    {"cancelCompanyCount", TForm::Integer, NUM(cancelCompanyCount)},
    {"cancelShopCount", TForm::Integer, NUM(cancelShopCount)},
    {"cancelCount", TForm::Integer, CALL(viewSumCancelCount)},
    PAYMENT_COLUMNS,
    TIME_COLUMNS,
};

// Unlike the shop table it has no cancel counts, and it adds the summed delivery fee, the net fees
// and deliverCompanyFee.
const TFillColumn<TTotalStaffDto> staffColumns[] = {
    {"checkbox", TForm::Check},
    {"staffNo", TForm::Integer, NUM(staffNo)},
    {"date", TForm::Text, {}, TEXT(date)},
    {"staffName", TForm::Text, {}, TEXT(staffName)},
    {"completeInnerCount", TForm::Integer, NUM(completeInnerCount)},
    {"completeShareCount", TForm::Integer, NUM(completeShareCount)},
    {"completeCount", TForm::Integer, CALL(viewSumCompleteCount)},
    PAYMENT_COLUMNS,
    {"completeDeliveryFee", TForm::Money, CALL(viewSumCompleteDeliveryFee)},
    {"completeInnerDeliveryNetFee", TForm::Money, NUM(completeInnerDeliveryNetFee)},
    {"completeShareDeliveryNetFee", TForm::Money, NUM(completeShareDeliveryNetFee)},
    {"deliveryNetFee", TForm::Money, CALL(viewSumCompleteDeliveryNetFee)},
    {"deliverCompanyFee", TForm::Money, CALL(viewDeliverCompanyFee)},
    TIME_COLUMNS,
};

#undef PAYMENT_COLUMNS
#undef TIME_COLUMNS
#undef NUM
#undef CALL
#undef TEXT

// The times and the distance, each sum followed by its average.
const TTotalColumn timeTotals[] = {
    {"completeDistance", TForm::Integer},
    {"viewAvgCompleteDistance", TForm::Float, "completeDistance"},
    {"assignPickupSeconds", TForm::Integer},
    {"viewAvgAssignPickupSeconds", TForm::Float, "assignPickupSeconds"},
    {"pickupCompleteSeconds", TForm::Integer},
    {"viewAvgPickupCompleteSeconds", TForm::Float, "pickupCompleteSeconds"},
    {"deliveryCompleteSeconds", TForm::Integer},
    {"viewAvgDeliveryCompleteSeconds", TForm::Float, "deliveryCompleteSeconds"},
    {"assignToCompleteSeconds", TForm::Integer},
    {"viewAvgAssignToCompleteSeconds", TForm::Float, "assignToCompleteSeconds"},
};

// completeCount has to stay in this list: the averages of timeTotals divide by the total it
// writes.
const TTotalColumn shopTotals[] = {
    {"completeInnerCount", TForm::Integer},     {"completeShareCount", TForm::Integer},
    {"completeCount", TForm::Integer},          {"cancelCompanyCount", TForm::Integer},
    {"cancelShopCount", TForm::Integer},        {"cancelCount", TForm::Integer},
    {"advanceCount", TForm::Integer},           {"advancePrice", TForm::Money},
    {"cardCount", TForm::Integer},              {"cardPrice", TForm::Money},
    {"cashCount", TForm::Integer},              {"cashPrice", TForm::Money},
    {"couponCount", TForm::Integer},            {"couponPrice", TForm::Money},
    {"completeInnerDeliveryFee", TForm::Money}, {"completeShareDeliveryFee", TForm::Money},
};

// completeCount is needed here for the same reason. completeDeliveryFee and deliveryNetFee are
// summed from their own cells, not put together from the inner and share totals.
const TTotalColumn staffTotals[] = {
    {"completeInnerCount", TForm::Integer},        {"completeShareCount", TForm::Integer},
    {"completeCount", TForm::Integer},             {"advanceCount", TForm::Integer},
    {"advancePrice", TForm::Money},                {"cardCount", TForm::Integer},
    {"cardPrice", TForm::Money},                   {"cashCount", TForm::Integer},
    {"cashPrice", TForm::Money},                   {"couponCount", TForm::Integer},
    {"couponPrice", TForm::Money},                 {"completeInnerDeliveryFee", TForm::Money},
    {"completeShareDeliveryFee", TForm::Money},    {"completeDeliveryFee", TForm::Money},
    {"completeInnerDeliveryNetFee", TForm::Money}, {"completeShareDeliveryNetFee", TForm::Money},
    {"deliveryNetFee", TForm::Money},              {"deliverCompanyFee", TForm::Money},
};

// The totals row: the label, then each sum over the data rows and each
// average of a sum over the completed orders (0.00 without any; left empty
// when the layout lacks its sum or the completed orders).
template <class Cols>
void writeTotals(ColumnGrid* grid, const Cols& cols, std::span<const TTotalColumn> totals) {
  const int totalsRow = func_TotalsRow(grid);
  const int completeCol = func_TotalColIndex(cols, "completeCount");
  // The list is worked in order and an average reads its sum back from the totals row, so a sum
  // must stand before its average.
  for (const TTotalColumn& t : totals) {
    const int col = func_TotalColIndex(cols, t.name);
    if (col < 0) continue;
    if (!t.of) {
      const double total = func_ColumnTotal(grid, col);
      grid->setCells(col, totalsRow, t.form == TForm::Money ? func_FloatToMoneyText(total) : func_IntegerText(total));
      continue;
    }
    const int sumCol = func_TotalColIndex(cols, t.of);
    if (sumCol < 0 || completeCol < 0) continue;
    const double completed = func_CellValue(grid, completeCol, totalsRow);
    // Example: a completeDistance total of 1250 over 40 completed orders gives 31.25. Dividing the
    // totals weighs each row by its orders, which a mean of the rows' own averages would not.
    grid->setCells(col, totalsRow,
                   func_FloatToFixedText(2, completed == 0 ? 0 : func_CellValue(grid, sumCol, totalsRow) / completed));
  }
}

// One row per record (row i + 1), then the totals row. Period mode names each
// record's company from the cache.
template <class Dto, class Cols, std::size_t N>
void fillPartyRows(ColumnGrid* grid, const Cols& cols, const QList<Dto>& list, bool ASumYn,
                   const TFillColumn<Dto> (&columns)[N], const char* labelColumn,
                   std::span<const TTotalColumn> totals) {
  // Returns before the grid is touched, so rows already there remain.
  if (list.isEmpty()) return;
  // Opened before the resize and closed by its destructor, also when a cell write throws.
  const TFillBracket bracket(grid);
  // Example: three records with one header and one footer row make 5 rows, with data in rows 1 to
  // 3 and the totals in row 4.
  grid->setRowCount(static_cast<int>(list.size()) + grid->fixedRows() + grid->fixedFooters());
  for (int i = 0; i < list.size(); ++i) {
    // A copy, because the list is const and the company name may be replaced below.
    Dto record = list[i];
    // company is created anew for each record, so a name cannot carry over from the one before.
    // Per-day records keep the name they came with.
    if (ASumYn) {
      TCompanyAbbrDto company;
      CompanyService::proc_GetDbCompanyAbbr(record.companyNo, company);
      record.companyName = company.name;
    }
    const int row = grid->firstDataRow() + i;
    for (const TFillColumn<Dto>& c : columns) {
      const int col = func_TotalColIndex(cols, c.name);
      if (col < 0) continue;
      if (c.form == TForm::Check)
        grid->addCheckBox(col, row, false);
      else
        grid->setCells(col, row, cellText(c, record));
    }
  }
  // A layout without the label column simply goes without the label.
  proc_Write(grid, func_TotalColIndex(cols, labelColumn), func_TotalsRow(grid), QStringLiteral("합  계"));
  // Must run before the timeTotals call, which divides by the completeCount total written here.
  writeTotals(grid, cols, totals);
  writeTotals(grid, cols, timeTotals);
}

}  // namespace

// The flag picks the grid and its layout together; they must match, as the column indexes belong
// to that grid. After an error the rows written so far remain, and the update bracket is already
// closed when the error is logged.
void TTotalF::proc_SetTotalShop(const TTotalShops& list, bool ASumYn, qint32) {
  try {
    if (ASumYn)
      fillPartyRows(cg_totalShop, totalShopCols, list, true, shopColumns, "shopName", shopTotals);
    else
      fillPartyRows(cg_totalShopDays, totalShopDaysCols, list, false, shopColumns, "shopName",
                    shopTotals);
  } catch (const std::exception& e) {
    report("proc_SetTotalShop", e);
  }
}

// The flag is also passed on to fillPartyRows, where it turns on the company name lookup.
void TTotalF::proc_SetTotalStaff(const TTotalStaffs& list, bool ASumYn, qint32) {
  try {
    fillPartyRows(ASumYn ? cg_totalStaff : cg_totalStaffDays, ASumYn ? totalStaffCols : totalStaffDaysCols, list,
                  ASumYn, staffColumns, "staffName", staffTotals);
  } catch (const std::exception& e) {
    report("proc_SetTotalStaff", e);
  }
}

// ---------------------------------------------------------------------------
// Company figures

void TTotalF::proc_SetTotalCompanyPartner(const TTotalCompanyPartners& list, bool ASumYn, const QString&) {
  // Unlike in the rider and shop fills, several records may share a row: figures are added to its
  // cells, while names and codes are overwritten, so those of the last record stand.
  try {
    if (list.isEmpty()) return;
    ColumnGrid* grid = ASumYn ? cg_totalCompany : cg_totalCompanyDays;
    const TTotalCompanyCols& c = ASumYn ? totalCompanyCols : totalCompanyDaysCols;
    const TFillBracket bracket(grid);
    // Starts from a single data row, which has to be blank: figures are added to what its cells
    // hold, and its companyNo cell tells below whether it is still free.
    grid->setRowCount(grid->fixedRows() + grid->fixedFooters() + 1);
    // Throws without a companyNo column, or per day without a date column, so the direct read of
    // companyNo below has a valid index.
    TPartyRowFinder finder(*grid, c.companyNo, c.date, !ASumYn);
    for (const TTotalCompanyPartnerDto& r : list) {
      // Example: two records of company 12 with 5 and 7 completed orders share one period row
      // reading 12; if their dates differ, they take two rows in the per-day grid.
      int row = finder.find(r.date, r.companyNo);
      if (row < 0) {
        // The last data row is at rowCount - 2, just above the totals. The first new company takes
        // the blank row; after that its companyNo cell is filled, so a row is added and the index
        // is taken again.
        if (!grid->cells(c.companyNo, grid->rowCount() - 2).isEmpty()) grid->addRow();
        row = grid->rowCount() - 2;
      }
      proc_Write(grid, c.partnerCode, row, r.partnerCode);
      // Per day the date cell must be written, as it is half of the key that finder.update reads.
      if (ASumYn)
        proc_Write(grid, c.partnerName, row, TotalService::func_PartnerName(r));
      else
        proc_Write(grid, c.date, row, r.date);
      proc_AddCount(grid, c.completeInnerCount, row, r.completeInnerCount);
      proc_AddCount(grid, c.completeShareCount, row, r.completeShareCount);
      proc_AddCount(grid, c.completeCount, row, r.completeCount);
      proc_AddCount(grid, c.cancelCompanyCount, row, r.cancelCompanyCount);
      proc_AddCount(grid, c.cancelShopCount, row, r.cancelShopCount);
      proc_AddMoney(grid, c.completeInnerDeliveryFee, row, r.completeInnerDeliveryFee);
      proc_AddMoney(grid, c.completeShareDeliveryFee, row, r.completeShareDeliveryFee);
      proc_Write(grid, c.companyNo, row, QString::number(r.companyNo));
      proc_Write(grid, c.companyName, row, r.companyName);
      // Comes after the company and date cells are written, because the key is read from them.
      // Without it the next record of this company would miss the row and start a second one.
      finder.update(row);
    }
    // Taken after the loop, since each added row moves the totals row down.
    const int totalsRow = func_TotalsRow(grid);
    proc_Write(grid, c.partnerName, totalsRow, QStringLiteral("합 계"));
    for (int col : {c.completeInnerCount, c.completeShareCount, c.completeCount, c.cancelCompanyCount, c.cancelShopCount})
      if (col >= 0) grid->setCells(col, totalsRow, func_IntegerText(func_ColumnTotal(grid, col)));
    for (int col : {c.completeInnerDeliveryFee, c.completeShareDeliveryFee})
      if (col >= 0) grid->setCells(col, totalsRow, func_FloatToMoneyText(func_ColumnTotal(grid, col)));
  } catch (const std::exception& e) {
    report("proc_SetTotalCompanyPartner", e);
  }
}
