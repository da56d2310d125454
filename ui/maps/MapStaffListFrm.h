#pragma once
// The map's rider list, docked in the map window's " 직원관제" panel (Tag
// 6020). For now the window itself and its push hook, which does nothing yet.

#include "services/PushTargets.h"
#include "ui/common/PlaceholderForm.h"

class TMapStaffListF : public TPlaceholderForm, public IStaffListPush {
  Q_OBJECT

 public:
  static constexpr const char* formName = "MapStaffListF";
  explicit TMapStaffListF(QWidget* owner = nullptr);

  void proc_GetDbStaffSearch(int) override {}
};
