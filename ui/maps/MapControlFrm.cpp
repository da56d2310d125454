#include "ui/maps/MapControlFrm.h"

TMapControlF::TMapControlF(QWidget* owner)
    : TPlaceholderForm(owner, QStringLiteral("TMapControlF"), QString::fromLatin1(formName), QStringLiteral("지도 관제"),
                       {}) {}
