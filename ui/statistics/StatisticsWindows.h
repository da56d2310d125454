#pragma once
// The window factory's entries of the statistics area.

namespace StatisticsWindows {
void proc_RegisterWindows();
}
