#pragma once
// The register window of a cost paid daily or on set days of the month (CostRegisterForm.h).

#include "ui/company/CostRegisterForm.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class TRentCreateF : public TCostRegisterForm, public TTaggedForm<TRentCreateF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "RentCreateF";
  explicit TRentCreateF(QWidget* owner = nullptr);
};
