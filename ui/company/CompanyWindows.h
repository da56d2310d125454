#pragma once
// The window factory's entries of the company area.

namespace CompanyWindows {
void proc_RegisterWindows();
}
