/*
 * Enters the windows of this area into the window factory: proc_RegisterWindows expands the area's
 * window list with the creator macro.
 */
#include "ui/shopstaff/ShopStaffWindows.h"

#include "ui/common/ports/WindowFactory.h"
#include "ui/shopstaff/MainShopGroupsInfoFrm.h"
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

// Expanded at namespace scope, so it takes effect without a call to proc_RegisterWindows.
TARSEL_SHOPSTAFF_PANELS(TARSEL_CHECK_PANEL)

void proc_RegisterWindows() {
  TARSEL_SHOPSTAFF_WINDOWS(TARSEL_SET_CREATOR)
}

}  // namespace ShopStaffWindows
