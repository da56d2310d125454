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

template <class T>
void registerForm(const char* className) {
  WindowFactory::proc_SetCreator(QString::fromLatin1(className), [](QWidget* owner) { return new T(owner); });
}

void proc_RegisterWindows() {
  registerForm<TMapControlF>("TMapControlF");
  registerForm<TMapStaffListF>("TMapStaffListF");
  registerForm<TMapShopListF>("TMapShopListF");
  registerForm<TCompanyAddressLocationF>("TCompanyAddressLocationF");
  registerForm<TCompanyRegionF>("TCompanyRegionF");
  registerForm<TShopRegionF>("TShopRegionF");
  registerForm<TCopyRegionF>("TCopyRegionF");
  registerForm<TFindAddressF>("TFindAddressF");
  registerForm<TFindZoneF>("TFindZoneF");
  registerForm<TJusoCompanyCopyF>("TJusoCompanyCopyF");
}

}  // namespace MapWindows
