#pragma once
// The management window of the costs paid daily or on set days (CostManageForm.h).

#include "ui/company/CostManageForm.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class TRentManageF : public TCostManageForm, public TTaggedForm<TRentManageF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "RentManageF";
  explicit TRentManageF(QWidget* owner = nullptr);
};
