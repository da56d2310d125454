#pragma once
// The window factory's entries of the map area.

namespace MapWindows {
void proc_RegisterWindows();
}
