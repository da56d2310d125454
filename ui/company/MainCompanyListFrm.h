#pragma once
// The company list docked in the main window's company panel (Tag 8010).
// For now the window itself.

#include "ui/common/PlaceholderForm.h"

class TMainCompanyListF : public TPlaceholderForm {
  Q_OBJECT

 public:
  static constexpr const char* formName = "MainCompanyListF";
  explicit TMainCompanyListF(QWidget* owner = nullptr);
};
