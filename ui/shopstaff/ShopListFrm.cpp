#include "ui/shopstaff/ShopListFrm.h"

TShopListF::TShopListF(QWidget* owner)
    : TPlaceholderForm(owner, QStringLiteral("TShopListF"), QString::fromLatin1(formName), QStringLiteral("매장관리"),
                       {}) {}
