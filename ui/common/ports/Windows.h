#pragma once
// Every window another part of the program opens or looks up, by its type:
// declared here so that an opener names the type without including the
// window's area, and named once (its class name is data: the form
// registry's name of a stand-in, the factory's log line). Each area
// registers a creator for each of its windows from its list and checks that
// each of its panels (made by their hosts, never by the factory) is defined,
// so a window renamed without its line here fails to compile.

#include "widgets/FormRegistry.h"

#define TARSEL_ORDERDESK_WINDOWS(X) \
  X(TOrderCreateF)                  \
  X(TMessageF)                      \
  X(TMessageRequestF)               \
  X(TOrderChangeF)                  \
  X(TPickupDelayDtF)                \
  X(TOrderDetailF)                  \
  X(TOrderTransactionF)             \
  X(TCardApprovalF)
#define TARSEL_ORDERDESK_PANELS(X) X(TMainOrderListF) X(TMainStaffListF) X(TMainStaffOrderListF)

#define TARSEL_MAPS_WINDOWS(X) \
  X(TMapControlF)              \
  X(TMapStaffListF)            \
  X(TMapShopListF)             \
  X(TCompanyAddressLocationF)  \
  X(TCompanyRegionF)           \
  X(TShopRegionF)              \
  X(TCopyRegionF)              \
  X(TFindAddressF)             \
  X(TFindZoneF)                \
  X(TJusoCompanyCopyF)

#define TARSEL_COMPANY_WINDOWS(X) \
  X(TTaxCertF)                    \
  X(TCompanyMiniF)                \
  X(TCompanyCreateF)              \
  X(TCompanyParentChangeF)        \
  X(TCompanyStatusF)              \
  X(TShareCompanyListF)           \
  X(TGroupListF)                  \
  X(TCompanyListF)                \
  X(TDepositF)                    \
  X(TRentManageF)                 \
  X(TCostManageF)                 \
  X(TRentCreateF)                 \
  X(TCostCreateF)                 \
  X(TCompanySettingF)
#define TARSEL_COMPANY_PANELS(X) X(TMainCompanyListF)

#define TARSEL_SHOPSTAFF_WINDOWS(X) \
  X(TShopListF)                     \
  X(TStaffListF)                    \
  X(TShopCreateF)                   \
  X(TPartnerShopSearchF)            \
  X(TStaffCreateF)                  \
  X(TJuminResetF)                   \
  X(TProductListF)                  \
  X(TProductF)                      \
  X(TProductOrderF)                 \
  X(TShopMiniF)                     \
  X(TStaffMiniF)
#define TARSEL_SHOPSTAFF_PANELS(X) X(TMainShopGroupsInfoF)

#define TARSEL_STATISTICS_WINDOWS(X) X(TTotalF)

#define TARSEL_APP_WINDOWS(X) X(TPwdSettingF) X(TBankSettingF)
#define TARSEL_APP_PANELS(X) X(TMainF)

#define TARSEL_EVERY_WINDOW(X)                                                                                  \
  TARSEL_ORDERDESK_WINDOWS(X) TARSEL_ORDERDESK_PANELS(X) TARSEL_MAPS_WINDOWS(X) TARSEL_COMPANY_WINDOWS(X)      \
  TARSEL_COMPANY_PANELS(X) TARSEL_SHOPSTAFF_WINDOWS(X) TARSEL_SHOPSTAFF_PANELS(X) TARSEL_STATISTICS_WINDOWS(X) \
  TARSEL_APP_WINDOWS(X) TARSEL_APP_PANELS(X)

#define TARSEL_DECLARE_WINDOW(T) \
  class T;                       \
  template <>                    \
  struct TFormName<T> {          \
    static constexpr const char* value = #T; \
  };
TARSEL_EVERY_WINDOW(TARSEL_DECLARE_WINDOW)
#undef TARSEL_DECLARE_WINDOW

// In an area's unit that includes its panels' headers: each panel is defined.
#define TARSEL_CHECK_PANEL(T) static_assert(sizeof(T) > 0, #T " is listed in ui/common/ports/Windows.h");

#include <QList>

namespace Windows {

// Every listed window and panel, in the list's order.
inline QList<TFormKind> func_Every() {
#define TARSEL_KIND_OF(T) func_FormKind<T>(),
  return {TARSEL_EVERY_WINDOW(TARSEL_KIND_OF)};
#undef TARSEL_KIND_OF
}

}  // namespace Windows
