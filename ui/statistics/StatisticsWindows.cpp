/*
 * Registers the statistics windows by expanding TARSEL_SET_CREATOR over the
 * TARSEL_STATISTICS_WINDOWS list.
 */
#include "ui/statistics/StatisticsWindows.h"

#include "ui/common/ports/WindowFactory.h"
#include "ui/statistics/TotalFrm.h"

namespace StatisticsWindows {

void proc_RegisterWindows() {
  TARSEL_STATISTICS_WINDOWS(TARSEL_SET_CREATOR)
}

}  // namespace StatisticsWindows
