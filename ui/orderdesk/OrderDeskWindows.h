#pragma once
// The window factory's entries of the order desk.

namespace OrderDeskWindows {
void proc_RegisterWindows();
}
