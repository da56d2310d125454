#pragma once
// The register window of an allowance settled by the base member's call count (CostRegisterForm.h).

#include "ui/company/CostRegisterForm.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class TCostCreateF : public TCostRegisterForm, public TTaggedForm<TCostCreateF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "CostCreateF";
  explicit TCostCreateF(QWidget* owner = nullptr);
};
