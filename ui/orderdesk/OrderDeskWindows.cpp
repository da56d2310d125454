/*
 * Registers two creator lambdas in the window factory under the class names as text; each builds a
 * new form for the owner it is given.
 */
#include "ui/orderdesk/OrderDeskWindows.h"

#include "ui/common/WindowFactory.h"
#include "ui/orderdesk/MessageFrm.h"
#include "ui/orderdesk/OrderCreateFrm.h"

namespace OrderDeskWindows {

void proc_RegisterWindows() {
  WindowFactory::proc_SetCreator(QStringLiteral("TMessageF"), [](QWidget* owner) { return new TMessageF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TOrderCreateF"),
                                 [](QWidget* owner) { return new TOrderCreateF(owner); });
}

}  // namespace OrderDeskWindows
