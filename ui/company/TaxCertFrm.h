#pragma once
// The tax certificate window. Opened modally and on top by the login and the
// ribbon with the certificate's expiry in lb_taxCertExpireDt; for now the
// window itself and that label.

#include <QDialog>

#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class QLabel;

class TTaxCertF : public QDialog, public TTaggedForm<TTaxCertF> {
  Q_OBJECT

 public:
  static constexpr const char* formName = "TaxCertF";
  explicit TTaxCertF(QWidget* owner = nullptr);

  QLabel* lb_taxCertExpireDt = nullptr;

 private:
  TFormRegistration m_registration{this, QStringLiteral("TTaxCertF")};
};
