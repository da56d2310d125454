#pragma once
// The company regions "업체구역설정", docked in the map window's " 구역설정"
// panel (Tag 1102). For now the window itself.

#include "ui/common/PlaceholderForm.h"

class TCompanyRegionF : public TPlaceholderForm {
  Q_OBJECT

 public:
  static constexpr const char* formName = "CompanyRegionF";
  explicit TCompanyRegionF(QWidget* owner = nullptr);
};
