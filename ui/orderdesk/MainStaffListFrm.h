#pragma once
// The rider list "메인 직원 목록", docked in the main window's rider panel
// (Tag 6010). For now the window itself and its push hook, which does
// nothing yet.

#include "services/PushTargets.h"
#include "ui/common/PlaceholderForm.h"

class TMainStaffListF : public TPlaceholderForm, public IStaffListPush {
  Q_OBJECT

 public:
  static constexpr const char* formName = "MainStaffListF";
  explicit TMainStaffListF(QWidget* owner = nullptr);

  void proc_GetDbStaffSearch(int) override {}
};
