#pragma once
// Shop management "매장관리", opened by the ribbon. For now the window itself
// and its push hook, which does nothing yet.

#include "services/PushTargets.h"
#include "ui/common/PlaceholderForm.h"

class TShopListF : public TPlaceholderForm, public IShopListPush {
  Q_OBJECT

 public:
  static constexpr const char* formName = "ShopListF";
  explicit TShopListF(QWidget* owner = nullptr);

  void proc_GetDbShopSearch(int, int) override {}
};
