#include "ui/company/TaxCertFrm.h"

#include <QLabel>
#include <QVBoxLayout>

TTaxCertF::TTaxCertF(QWidget* owner) : QDialog(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("인증서 및 세무정보 등록 확인"));
  lb_taxCertExpireDt = new QLabel(this);
  lb_taxCertExpireDt->setObjectName(QStringLiteral("lb_taxCertExpireDt"));
  lb_taxCertExpireDt->setTextFormat(Qt::PlainText);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lb_taxCertExpireDt);
  layout->addStretch(1);
  resize(674, 511);
}
