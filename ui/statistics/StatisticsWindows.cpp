#include "ui/statistics/StatisticsWindows.h"

#include "ui/common/ports/WindowFactory.h"
#include "ui/statistics/TotalFrm.h"

namespace StatisticsWindows {

void proc_RegisterWindows() {
  WindowFactory::proc_SetCreator(QStringLiteral("TTotalF"), [](QWidget* owner) { return new TTotalF(owner); });
}

}  // namespace StatisticsWindows
