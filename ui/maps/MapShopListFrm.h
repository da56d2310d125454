#pragma once
// The map's shop list, docked in the map window's "매장관제" panel (Tag 4020).
// For now the window itself and its push hook, which does nothing yet.

#include "services/PushTargets.h"
#include "ui/common/PlaceholderForm.h"

class TMapShopListF : public TPlaceholderForm, public IMapShopListPush {
  Q_OBJECT

 public:
  static constexpr const char* formName = "MapShopListF";
  explicit TMapShopListF(QWidget* owner = nullptr);

  void proc_GetDbShopSearch(int, int, const QString&, const QString&) override {}
};
