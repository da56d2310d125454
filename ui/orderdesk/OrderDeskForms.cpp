/*
 * Expands the order desk's window list with a creator macro and its panel list, at file scope,
 * with a check macro; the form headers are included so that both expansions see the full types.
 */
#include "ui/orderdesk/OrderDeskForms.h"

#include "ui/common/ports/WindowFactory.h"
#include "ui/orderdesk/CardApprovalFrm.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "ui/orderdesk/MainStaffListFrm.h"
#include "ui/orderdesk/MainStaffOrderListFrm.h"
#include "ui/orderdesk/MessageFrm.h"
#include "ui/orderdesk/MessageRequestFrm.h"
#include "ui/orderdesk/OrderChangeFrm.h"
#include "ui/orderdesk/OrderCreateFrm.h"
#include "ui/orderdesk/OrderDetailFrm.h"
#include "ui/orderdesk/OrderTransactionFrm.h"
#include "ui/orderdesk/PickupDelayDtFrm.h"

TARSEL_ORDERDESK_PANELS(TARSEL_CHECK_PANEL)

void proc_RegisterOrderDeskForms() {
  TARSEL_ORDERDESK_WINDOWS(TARSEL_SET_CREATOR)
}
