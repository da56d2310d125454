#include "ui/company/MainCompanyListFrm.h"

TMainCompanyListF::TMainCompanyListF(QWidget* owner)
    : TPlaceholderForm(owner, QStringLiteral("TMainCompanyListF"), QString::fromLatin1(formName), QString(), {}) {}
