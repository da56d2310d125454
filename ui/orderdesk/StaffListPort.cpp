#include "ui/orderdesk/StaffListPort.h"

#include "widgets/FormRegistry.h"

TSelectedRider func_SelectedRider() {
  const auto* list = dynamic_cast<const IStaffListSelection*>(func_FindFormByClassName(QStringLiteral("TMainStaffListF")));
  return list ? list->func_CurrentRider() : TSelectedRider();
}
