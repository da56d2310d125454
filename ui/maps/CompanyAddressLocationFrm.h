#pragma once
// The address points "위치등록", docked in the map window's "임의 주소 등록"
// panel (Tag 1101). For now the window itself.

#include "ui/common/PlaceholderForm.h"

class TCompanyAddressLocationF : public TPlaceholderForm {
  Q_OBJECT

 public:
  static constexpr const char* formName = "CompanyAddressLocationF";
  explicit TCompanyAddressLocationF(QWidget* owner = nullptr);
};
