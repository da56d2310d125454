#include "ui/orderdesk/OrderDeskForms.h"

#include "ui/common/ports/WindowFactory.h"
#include "ui/orderdesk/CardApprovalFrm.h"
#include "ui/orderdesk/MessageFrm.h"
#include "ui/orderdesk/MessageRequestFrm.h"
#include "ui/orderdesk/OrderChangeFrm.h"
#include "ui/orderdesk/OrderCreateFrm.h"
#include "ui/orderdesk/OrderDetailFrm.h"
#include "ui/orderdesk/OrderTransactionFrm.h"
#include "ui/orderdesk/PickupDelayDtFrm.h"

void proc_RegisterOrderDeskForms() {
  WindowFactory::proc_SetCreator(QStringLiteral("TOrderCreateF"),
                                 [](QWidget* owner) { return new TOrderCreateF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TMessageF"), [](QWidget* owner) { return new TMessageF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TMessageRequestF"),
                                 [](QWidget* owner) { return new TMessageRequestF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TOrderChangeF"), [](QWidget* owner) { return new TOrderChangeF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TPickupDelayDtF"),
                                 [](QWidget* owner) { return new TPickupDelayDtF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TOrderDetailF"), [](QWidget* owner) { return new TOrderDetailF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TOrderTransactionF"),
                                 [](QWidget* owner) { return new TOrderTransactionF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TCardApprovalF"),
                                 [](QWidget* owner) { return new TCardApprovalF(owner); });
}
