#include "ui/maps/CompanyAddressLocationFrm.h"

TCompanyAddressLocationF::TCompanyAddressLocationF(QWidget* owner)
    : TPlaceholderForm(owner, QStringLiteral("TCompanyAddressLocationF"), QString::fromLatin1(formName),
                       QStringLiteral("위치등록"), {}) {}
