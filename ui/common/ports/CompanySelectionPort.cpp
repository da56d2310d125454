#include "ui/common/ports/CompanySelectionPort.h"

#include "services/PushTargets.h"
#include "widgets/FormRegistry.h"

namespace {

template <class Interface>
Interface* openAs(const char* className) {
  return dynamic_cast<Interface*>(func_FindFormByClassName(QString::fromLatin1(className)));
}

// The view options, then the local search of the whole list.
template <class Push, class Search>
void reload(const char* className, Search search) {
  if (auto* w = openAs<IViewOptionsInit>(className)) w->proc_Init();
  if (auto* w = openAs<Push>(className)) search(*w);
}

}  // namespace

void proc_FollowCompanySelection() {
  if (auto* list = openAs<ICompanySelectionList>("TMainCompanyListF")) list->proc_CompanySearch(0);
  reload<IStaffListPush>("TMainStaffListF", [](IStaffListPush& w) { w.proc_GetDbStaffSearch(0); });
  reload<IOrderListPush>("TMainOrderListF", [](IOrderListPush& w) { w.proc_GetDbOrderSearch(0); });
}
