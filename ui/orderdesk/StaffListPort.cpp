/*
 * Finds the open rider list by its form type and returns its current rider, or a default one.
 */
#include "ui/orderdesk/StaffListPort.h"

#include "ui/common/ports/Windows.h"
#include "widgets/FormRegistry.h"

TSelectedRider func_SelectedRider() {
  const auto* list = func_FindFormAs<TMainStaffListF, IStaffListSelection>();
  return list ? list->func_CurrentRider() : TSelectedRider();
}
