// The board's door to order edit: the current order checked from the cache,
// then the order entry dialog in edit mode.
#include <QLineEdit>

#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "services/OrderService.h"
#include "services/ServiceFrameRoutine.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "ui/orderdesk/OrderRights.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"

// The order number comes from the grid row, but every later test uses the order fetched with it.
// Without the number column, off a data row or on a blank cell it ends without an alert.
void TMainOrderListF::btn_order_editClick() {
  ServiceFrame::func_Guard({"MainOrderListF", "btn_order_editClick"}, [&] {
    const QString title = QStringLiteral("주문수정");
    const int row = cg_orderList->currentRow();
    const int col = m_orderCols.no;
    if (col < 0 || !cg_orderList->isDataRow(row)) return;
    const QString noText = cg_orderList->cells(col, row).trimmed();
    if (noText.isEmpty()) return;
    TOrderDetailDto order;
    OrderService::proc_GetDbOrderDetail(func_TextToInt(noText), order);
    // The local order is read only after this test: a number of 0 means none came back.
    if (order.no == 0) return proc_ShowAlert(errAlert, title, QStringLiteral("주문을 선택하세요."));
    static const QStringList closed{"CR", "SR", "CE", "SE", "DD"};
    if (closed.contains(order.processStatusCode.trimmed(), Qt::CaseInsensitive))
      return proc_ShowAlert(errAlert, title, QStringLiteral("수정 할 수 없는 상태입니다."));
    // The right is checked against the order's own company.
    if (!func_OrderRightYn(order.companyNo)) return proc_ShowAlert(errAlert, title, QStringLiteral("권한이 없습니다."));
    WindowFactory::func_ShowModalForm<TOrderCreateF>(this, purposeCodes._7020, [&](QWidget* form) {
      // The entry dialog's edit is found by object name; under another name the dialog would open
      // without the number.
      if (auto* edit = form->findChild<QLineEdit*>(QStringLiteral("edt_orderNo"))) edit->setText(noText);
    });
  });
}
