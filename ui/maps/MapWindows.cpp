/*
 * Applies TARSEL_SET_CREATOR across the TARSEL_MAPS_WINDOWS list to fill the window factory's map
 * entries; the form headers make those classes complete where the list expands.
 */
#include "ui/maps/MapWindows.h"

#include "ui/common/ports/WindowFactory.h"
#include "ui/maps/CompanyAddressLocationFrm.h"
#include "ui/maps/CompanyRegionFrm.h"
#include "ui/maps/CopyRegionFrm.h"
#include "ui/maps/FindAddressFrm.h"
#include "ui/maps/FindZoneFrm.h"
#include "ui/maps/JusoCompanyCopyFrm.h"
#include "ui/maps/MapControlFrm.h"
#include "ui/maps/MapShopListFrm.h"
#include "ui/maps/MapStaffListFrm.h"
#include "ui/maps/ShopRegionFrm.h"

namespace MapWindows {

void proc_RegisterWindows() {
  TARSEL_MAPS_WINDOWS(TARSEL_SET_CREATOR)
}

}  // namespace MapWindows
