#include "ui/maps/MapWindows.h"

#include "ui/common/PlaceholderForm.h"
#include "ui/common/WindowFactory.h"
#include "ui/maps/MapControlFrm.h"

namespace MapWindows {

void proc_RegisterWindows() {
  WindowFactory::proc_SetCreator(QStringLiteral("TMapControlF"), [](QWidget* owner) { return new TMapControlF(owner); });
  proc_RegisterPlaceholder(QStringLiteral("TFindAddressF"), QStringLiteral("FindAddressF"), QStringLiteral("주소찾기"));
}

}  // namespace MapWindows
