#include "ui/maps/CompanyRegionFrm.h"

TCompanyRegionF::TCompanyRegionF(QWidget* owner)
    : TPlaceholderForm(owner, QStringLiteral("TCompanyRegionF"), QString::fromLatin1(formName),
                       QStringLiteral("업체구역설정"), {}) {}
