#include "ui/shopstaff/ShopStaffWindows.h"

#include "ui/common/ports/WindowFactory.h"
#include "ui/shopstaff/JuminResetFrm.h"
#include "ui/shopstaff/PartnerShopSearchFrm.h"
#include "ui/shopstaff/ProductFrm.h"
#include "ui/shopstaff/ProductListFrm.h"
#include "ui/shopstaff/ProductOrderFrm.h"
#include "ui/shopstaff/ShopCreateFrm.h"
#include "ui/shopstaff/ShopListFrm.h"
#include "ui/shopstaff/ShopMiniFrm.h"
#include "ui/shopstaff/StaffCreateFrm.h"
#include "ui/shopstaff/StaffListFrm.h"
#include "ui/shopstaff/StaffMiniFrm.h"

namespace ShopStaffWindows {

void proc_RegisterWindows() {
  WindowFactory::proc_SetCreator(QStringLiteral("TShopListF"), [](QWidget* owner) { return new TShopListF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TStaffListF"), [](QWidget* owner) { return new TStaffListF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TShopCreateF"), [](QWidget* owner) { return new TShopCreateF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TPartnerShopSearchF"),
                                 [](QWidget* owner) { return new TPartnerShopSearchF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TStaffCreateF"),
                                 [](QWidget* owner) { return new TStaffCreateF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TJuminResetF"),
                                 [](QWidget* owner) { return new TJuminResetF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TProductListF"),
                                 [](QWidget* owner) { return new TProductListF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TProductF"), [](QWidget* owner) { return new TProductF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TProductOrderF"),
                                 [](QWidget* owner) { return new TProductOrderF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TShopMiniF"), [](QWidget* owner) { return new TShopMiniF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TStaffMiniF"), [](QWidget* owner) { return new TStaffMiniF(owner); });
}

}  // namespace ShopStaffWindows
