#pragma once
// The window factory's entries of the shop, staff and product area.

namespace ShopStaffWindows {
void proc_RegisterWindows();
}
