#include "ui/statistics/TotalFrm.h"

TTotalF::TTotalF(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("통계관리"));
  resize(1200, 800);
}
