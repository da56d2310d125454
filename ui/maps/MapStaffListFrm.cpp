#include "ui/maps/MapStaffListFrm.h"

TMapStaffListF::TMapStaffListF(QWidget* owner)
    : TPlaceholderForm(owner, QStringLiteral("TMapStaffListF"), QString::fromLatin1(formName), QString(), {}) {}
