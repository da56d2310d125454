#include "ui/maps/MapShopListFrm.h"

TMapShopListF::TMapShopListF(QWidget* owner)
    : TPlaceholderForm(owner, QStringLiteral("TMapShopListF"), QString::fromLatin1(formName), QString(), {}) {}
