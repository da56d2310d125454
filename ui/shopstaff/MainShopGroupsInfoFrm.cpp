#include "ui/shopstaff/MainShopGroupsInfoFrm.h"

TMainShopGroupsInfoF::TMainShopGroupsInfoF(QWidget* owner)
    : TPlaceholderForm(owner, QStringLiteral("TMainShopGroupsInfoF"), QString::fromLatin1(formName),
                       QStringLiteral("매장지연상황"), {}) {}
