#pragma once
// The map window "지도 관제", opened by the ribbon with Tag 1100 and only
// hidden when closed. For now the window itself and its push hook, which does
// nothing yet.

#include "services/PushTargets.h"
#include "ui/common/PlaceholderForm.h"

class TMapControlF : public TPlaceholderForm, public IMapControlPush {
  Q_OBJECT

 public:
  static constexpr const char* formName = "MapControlF";
  explicit TMapControlF(QWidget* owner = nullptr);

  void proc_TcpCallbacks(int, int, int) override {}
};
