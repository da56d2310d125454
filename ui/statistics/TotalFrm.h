#pragma once
// The statistics window. Made hidden at program start and shown by the
// ribbon; for now the window itself, without its pages.

#include <QWidget>

#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class TTotalF : public QWidget, public TTaggedForm<TTotalF> {
  Q_OBJECT

 public:
  static constexpr const char* formName = "TotalF";
  explicit TTotalF(QWidget* owner = nullptr);

 private:
  TFormRegistration m_registration{this, QStringLiteral("TTotalF")};
};
