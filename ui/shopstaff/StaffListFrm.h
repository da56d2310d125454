#pragma once
// Rider management "직원관리", opened by the ribbon. For now the window
// itself and its push hook, which does nothing yet.

#include "services/PushTargets.h"
#include "ui/common/PlaceholderForm.h"

class TStaffListF : public TPlaceholderForm, public IStaffListPush {
  Q_OBJECT

 public:
  static constexpr const char* formName = "StaffListF";
  explicit TStaffListF(QWidget* owner = nullptr);

  void proc_GetDbStaffSearch(int) override {}
};
