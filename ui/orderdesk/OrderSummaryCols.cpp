/*
 * Maps column keys to the index members of an order grid's record and binds them;
 * proc_SetOrderPlainCols compares against the bound indices, so it has to run after
 * proc_BindOrderSummaryCols.
 */
#include "ui/orderdesk/OrderSummaryCols.h"

#include "widgets/ColumnGrid.h"

namespace {

using C = TOrderSummaryCols;
using Cols = C;

// A member without an entry here keeps -1 after a binding, so a new display column needs both the
// member and a line in this table.
const TColumnField<C> fields[] = {
    {"checkbox", &C::checkbox},
    TARSEL_ORDER_MEMBERS(TARSEL_MEMBER_BIND)
    {"viewRequestPaymentCodes", &C::viewRequestPaymentCodes},
    {"viewCompletePaymentCodes", &C::viewCompletePaymentCodes},
    {"viewCookStatusCode", &C::viewCookStatusCode},
    {"viewAssignName", &C::viewAssignName},
    {"viewStatusCode", &C::viewStatusCode},
    {"viewMinutes", &C::viewMinutes},
    {"viewRequestMinutes", &C::viewRequestMinutes},
    {"viewPickupTime", &C::viewPickupTime},
    {"viewAssignExpiredTime", &C::viewAssignExpiredTime},
    {"viewPickupCompleteTime", &C::viewPickupCompleteTime},
    {"viewDeliveyCompleteTime", &C::viewDeliveyCompleteTime},
    {"viewDeliveryRequestTime", &C::viewDeliveryRequestTime},
    {"viewPickupName", &C::viewPickupName},
    {"viewPickupAddress", &C::viewPickupAddress},
    {"viewDeliveryAddress", &C::viewDeliveryAddress},
    {"viewDeliveryName", &C::viewDeliveryName},
};

}  // namespace

std::span<const TColumnField<TOrderSummaryCols>> func_OrderSummaryColFields() { return fields; }

void proc_SetOrderPlainCols(ColumnGrid& grid, const TOrderSummaryCols& cols) {
  // An unbound member is -1 and col starts at 0, so in a grid lacking the pickup name or the rider
  // column no other column loses its plain text by mistake.
  for (int col = 0; col < grid.colCount(); ++col)
    grid.setColumnPlainText(col, col != cols.viewPickupName && col != cols.viewAssignName);
}

void proc_BindOrderSummaryCols(const ColumnGrid& grid, TOrderSummaryCols& cols) {
  cols = TOrderSummaryCols();
  proc_BindColumnIndex(grid, cols, func_OrderSummaryColFields());
}
