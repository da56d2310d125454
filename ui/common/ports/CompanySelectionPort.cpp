/*
 * Passes a changed company selection on to three docked windows, one after the other, skipping
 * those that are not found.
 */
#include "ui/common/ports/CompanySelectionPort.h"

#include "services/PushTargets.h"
#include "ui/common/ports/Windows.h"

namespace {

// The view options, then the local search of the whole list.
template <class Window, class Push, class Search>
void reload(Search search) {
  // Init must come first, because the search that follows is meant to run with the options it
  // reads again.
  if (auto* w = func_FindFormAs<Window, IViewOptionsInit>()) w->proc_Init();
  if (auto* w = func_FindFormAs<Window, Push>()) search(*w);
}

}  // namespace

void proc_FollowCompanySelection() {
  if (auto* list = func_FindFormAs<TMainCompanyListF, ICompanySelectionList>()) list->proc_CompanySearch(0);
  reload<TMainStaffListF, IStaffListPush>([](IStaffListPush& w) { w.proc_GetDbStaffSearch(0); });
  reload<TMainOrderListF, IOrderListPush>([](IOrderListPush& w) { w.proc_GetDbOrderSearch(0); });
}
