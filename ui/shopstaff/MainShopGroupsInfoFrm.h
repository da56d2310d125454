#pragma once
// The shop delay groups "매장지연상황", docked beside the ribbon's order
// commands. For now the window itself and its push hook, which does nothing
// yet.

#include "services/PushTargets.h"
#include "ui/common/PlaceholderForm.h"

class TMainShopGroupsInfoF : public TPlaceholderForm, public IShopGroupsPush {
  Q_OBJECT

 public:
  static constexpr const char* formName = "MainShopGroupsInfoF";
  explicit TMainShopGroupsInfoF(QWidget* owner = nullptr);

  void proc_SetUIShopGrops() override {}
};
