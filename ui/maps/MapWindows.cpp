#include "ui/maps/MapWindows.h"

#include "ui/common/PlaceholderForm.h"
#include "ui/common/WindowFactory.h"
#include "ui/maps/MapControlFrm.h"

namespace MapWindows {

void proc_RegisterWindows() {
  WindowFactory::proc_SetCreator(QStringLiteral("TMapControlF"), [](QWidget* owner) { return new TMapControlF(owner); });
  proc_RegisterPlaceholder(QStringLiteral("TFindAddressF"), QStringLiteral("FindAddressF"), QStringLiteral("주소찾기"));
  // The company settings window's address page opens these two.
  const QStringList company{QStringLiteral("edt_companyNo"), QStringLiteral("edt_companyName")};
  proc_RegisterPlaceholder(QStringLiteral("TFindZoneF"), QStringLiteral("FindZoneF"), QStringLiteral("지역추가"), company);
  proc_RegisterPlaceholder(QStringLiteral("TJusoCompanyCopyF"), QStringLiteral("JusoCompanyCopyF"),
                           QStringLiteral("업체 주소 복사"), company);
  proc_RegisterPlaceholder(QStringLiteral("TCopyRegionF"), QStringLiteral("CopyRegionF"), QStringLiteral("구역 복사"),
                           {QStringLiteral("lb_toCompanyName"), QStringLiteral("lb_toCompanyTelNo"),
                            QStringLiteral("lb_toCompanyNo"), QStringLiteral("lb_fromShopCompanyNo"),
                            QStringLiteral("lb_fromShopName"), QStringLiteral("lb_fromShopTelNo"),
                            QStringLiteral("lb_fromShopNo")});
}

}  // namespace MapWindows
