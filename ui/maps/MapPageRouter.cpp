/*
 * Turns what the map page sends into calls on open windows. Messages and titles come in from
 * TMapPageHost while it shows a map page; centre texts are parsed into a TPointDto, while the
 * polygon text goes on unparsed. No state is kept here: the receivers are looked up again for each
 * delivery.
 */
#include "ui/maps/MapPageRouter.h"

#include <exception>

#include "core/CommonUtils.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/common/ports/Windows.h"

namespace MapPageRouter {

namespace {

constexpr QChar pointSeparator(0x2502);  // "│"

// The fields fail separately: "127.5│abc" gives 127.5 for index 0 and 0 for index 1.
double coordinate(const QString& text, int index, int decimals) {
  try {
    return static_cast<double>(func_TextToFloat(func_GetToken(text, index, pointSeparator), decimals));
  } catch (const std::exception&) {
    return 0;
  }
}

void toCenterReceivers(const TPointDto& point, bool shopEditorToo) {
  if (auto* r = func_FindFormAs<TCompanyAddressLocationF, IMapCenterReceiver>()) r->proc_GetMapCenter(point);
  if (!shopEditorToo) return;
  if (auto* r = func_FindFormAs<TShopCreateF, IMapCenterReceiver>()) r->proc_GetMapCenter(point);
}

}  // namespace

TPointDto func_PointOfText(const QString& text, int decimals) {
  return {coordinate(text, 0, decimals), coordinate(text, 1, decimals)};
}

bool func_RouteMessage(const QString& name, const QString& text) {
  if (name == QLatin1String("mousemove") || name == QLatin1String("mouseclick")) return true;
  if (name == QLatin1String("centerChanged")) {
    toCenterReceivers(func_PointOfText(text, 10), true);
    return true;
  }
  if (name == QLatin1String("getCenter")) {
    toCenterReceivers(func_PointOfText(text, 10), false);
    return true;
  }
  if (name == QLatin1String("loadpolygon")) {
    if (auto* r = func_FindFormAs<TCompanyRegionF, IRegionPointsReceiver>()) r->proc_SetPoints(text, 1);
    return true;
  }
  // The bridge's "markerdraged" also ends here, and TMapPageHost ignores the result.
  return false;
}

void proc_TitleChanged(const QString& title) {
  const TPointDto point = func_PointOfText(title, 6);
  // A field that failed to parse is 0, so an ordinary page title stops here.
  if (point.lng >= 1 && point.lat >= 1) toCenterReceivers(point, true);
}

}  // namespace MapPageRouter
