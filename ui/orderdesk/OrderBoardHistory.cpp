// The board's door to an order's change history: shown non-modally with the
// board as owner, or the open window given the new order.
#include "core/CommonUtils.h"
#include "services/ServiceFrameRoutine.h"
#include "ui/common/ports/OrderDoors.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "ui/orderdesk/OrderTransactionFrm.h"
#include "widgets/ColumnGrid.h"

void TMainOrderListF::btn_order_tran_logClick() {
  ServiceFrame::func_Guard({formName, "btn_order_tran_logClick"}, [&] {
    const int row = cg_orderList->currentRow();
    const TOrderSummaryCols& c = m_orderCols;
    if (c.no < 0 || !cg_orderList->isDataRow(row)) return;
    auto text = [&](int col) { return col >= 0 ? cg_orderList->cells(col, row) : QString(); };
    const qint32 no = func_TextToInt(text(c.no));
    if (no == 0) return;
    auto* window = func_FindForm<TOrderTransactionF>();
    if (!window) {
      window = new TOrderTransactionF(this);
      window->setAttribute(Qt::WA_DeleteOnClose, true);
    }
    window->proc_SetOrder(no, OrderDoors::func_PickupNameText(text(c.pickupName), text(c.shopName)));
    window->show();
    window->raise();
    window->activateWindow();
  });
}
