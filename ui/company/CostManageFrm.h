#pragma once
// The management window of the allowances settled by call counts (CostManageForm.h).

#include "ui/company/CostManageForm.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class TCostManageF : public TCostManageForm, public TTaggedForm<TCostManageF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "CostManageF";
  explicit TCostManageF(QWidget* owner = nullptr);
};
