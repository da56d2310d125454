/*
 * Reads the amount fee steps of a company or a shop and shows them in a grid. func_GetRestAmounts
 * fills a header and a list without touching any grid, so it can run on a worker. Both results
 * then go to proc_SetAmountsGridAnswer, which clears the old cells and passes the steps on to
 * proc_SetAmountsGridRows if the header is OK.
 */
#include "ui/common/controls/AmountsGrid.h"

#include <QString>

#include "dto/CompanyDto.h"
#include "services/CompanyService.h"
#include "services/ServiceFrame.h"
#include "widgets/ColumnGrid.h"
#include "widgets/GridUtils.h"

using namespace ServiceFrame;

namespace CompanyService {

namespace {

// The default floating-point text: locale-free, no trailing zeros.
QString numberText(double value) { return QString::number(value, 'g', 15); }

}  // namespace

bool func_GetRestAmounts(qint32 companyNo, qint32 shopNo, THeader& header, TAmounts& amounts) {
  // The company wins when both numbers are given: company 5 with shop 9 asks for company 5 only.
  const bool ofCompany = companyNo > 0;
  if (!ofCompany && shopNo <= 0) return false;
  proc_Post({"CompanyService", "func_GetRestAmounts"},
            ofCompany ? QStringLiteral("COMPANY_AMOUNTS_INFO_REQUEST") : QStringLiteral("SHOP_AMOUNTS_INFO_REQUEST"),
            [&](TBody& body) {
              if (ofCompany)
                body.integer("companyNo", companyNo, TSend::Always);
              else
                body.integer("shopNo", shopNo, TSend::Always);
            },
            header,
            [&](const ApiUtils::JsonObject& body) {
              const ApiUtils::JsonArray steps = ApiUtils::jValueToArray(body, "amounts");
              // A missing "amounts" array counts as 0 steps, so the resize below also drops
              // whatever the caller's list held before.
              const int count = steps ? steps.count() : 0;
              amounts.resize(count);
              for (int i = 0; i < count; ++i) proc_GetAmount(steps.objectAt(i), amounts[i]);
            });
  // True says only that the request was posted; whether it succeeded is read from `header`.
  return true;
}

void proc_SetAmountsGridAnswer(ColumnGrid* grid, bool checkBoxes, int firstCol, int firstRow, const THeader& header,
                               const TAmounts& amounts) {
  if (!grid) return;
  // Cleared before the answer is looked at, so a failed request cannot leave the steps of an
  // earlier company or shop on screen.
  proc_ClearGridFrom(grid, firstCol, firstRow);
  if (func_IsOk(header)) proc_SetAmountsGridRows(grid, checkBoxes, amounts);
}

void proc_SetAmountsGridRows(ColumnGrid* grid, bool checkBoxes, const TAmounts& amounts) {
  if (!grid || amounts.isEmpty()) return;
  grid->beginUpdate();
  // With 1 fixed row, 3 steps and no footer the grid gets 4 rows, and the steps land in rows 1 to
  // 3.
  grid->setRowCount(grid->fixedRows() + static_cast<int>(amounts.size()) + grid->fixedFooters());
  for (int i = 0; i < amounts.size(); ++i) {
    const TAmountDto& a = amounts[i];
    const int row = 1 + i;
    if (row >= grid->rowCount()) break;
    if (checkBoxes) {
      grid->addCheckBox(0, row, false);
      grid->addCheckBox(5, row, a.countFeeUnit == QLatin1String("P"));
    }
    grid->setCells(1, row, QString::number(a.no));
    grid->setCells(2, row, numberText(a.toAmount));
    grid->setCells(3, row, numberText(a.fee));
    grid->setCells(4, row, numberText(a.countFee));
    grid->setCells(6, row, numberText(a.toAmount));
  }
  grid->endUpdate();
}

}  // namespace CompanyService
