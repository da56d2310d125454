#include "ui/orderdesk/OrderDeskForms.h"

#include "ui/common/WindowFactory.h"
#include "ui/orderdesk/OrderCreateFrm.h"

void proc_RegisterOrderDeskForms() {
  WindowFactory::proc_SetCreator(QStringLiteral("TOrderCreateF"),
                                 [](QWidget* owner) { return new TOrderCreateF(owner); });
}
