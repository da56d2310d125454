/*
 * Builds the JavaScript texts that drive the map page. Each builder returns a complete text, and
 * TMapPageHost::runScript() runs it or holds it until the page has loaded. Most pass their
 * argument as JSON in a page variable named json. It is declared with var because scripts of one
 * page share the global scope, where a second let of the same name would fail.
 */
#include "ui/maps/MapPageScripts.h"

#include <cmath>

#include "net/WebApi.h"

namespace MapPageScripts {

namespace {

// NaN and infinity have no JSON form, so they are written as 0 and the object stays readable for
// the page.
QString number(double value) {
  return std::isfinite(value) ? ApiUtils::func_GeneralNumberText(value) : QStringLiteral("0");
}

// The opening text, the value's compact JSON and the closing text.
QString joined(const char* opening, const ApiUtils::JsonValue& value, const char* closing) {
  // For func_RemoveRider and a marker {"no":5} the result is: var json=JSON.stringify({"no":5});
  // removeRider(json);
  return QLatin1String(opening) + value.toJsonText() + QLatin1String(closing);
}

}  // namespace

// The point 127.5, 37.25 gives {"lng":127.5,"lat":37.25} inside JSON.stringify.
QString func_SetCenterPoint(const TPointDto& point) {
  return QStringLiteral("var json=JSON.stringify({\"lng\":") + number(point.lng) + QStringLiteral(",\"lat\":") +
         number(point.lat) + QStringLiteral("}); setCenterPoint(json);");
}

// Reads the element "xycenter" and hands its value to app.getCenter, so the answer arrives as a
// page message and not as the script's result.
QString func_GetCenter() {
  return QStringLiteral(
      "var latlng;function getpath(n){latlng = "
      "document.getElementById(\"xycenter\").value;return latlng;};app.getCenter(getpath(\"getCenter\"));");
}

// getRegionPolygon() has to run before the element "polygon" is read. The closing semicolon
// matters too: TMapPageHost appends "true;" and takes that last value as the sign that the script
// ran through.
QString func_GetRegionPolygon() {
  return QStringLiteral(
      "getRegionPolygon();var polygon;function getpath(n){polygon = "
      "document.getElementById(\"polygon\").value;return polygon;};app.loadpolygon(getpath(\"loadpolygon\"));");
}

QString func_RemoveRegionPolygon(qint64 no) {
  return QStringLiteral("var json=JSON.stringify({\"no\":") + QString::number(no) +
         QStringLiteral("}); removeRegionPolygon(json);");
}

QString func_RemoveRegionMarker() { return QStringLiteral("removeRegionMarker();"); }

QString func_SetRegionPolygonMode(int mode) {
  return QStringLiteral("var json=JSON.stringify({\"polygonMode\":") + QString::number(mode) +
         QStringLiteral("}); setRegionPolygonMode(json);");
}

QString func_SetRegionPolygonSelected(const ApiUtils::JsonValue& region) {
  return joined("var json = JSON.stringify(", region, "); setRegionPolygonSelected(json);");
}

QString func_AddRegionEdit(const ApiUtils::JsonValue& region) {
  return joined("var json = JSON.stringify(", region, "); addRegionEdit(json);");
}

QString func_SaveRegionPolygonEdit(const ApiUtils::JsonValue& region) {
  return joined("var json=JSON.stringify(", region, "); saveRegionPolygonEdit(json);");
}

QString func_AddRegionPolygonAll(const ApiUtils::JsonValue& regions) {
  return joined("var json = JSON.stringify(", regions, "); addRegionPolygonAll(json);");
}

QString func_RemoveRegionPolygonAll() { return QStringLiteral("removeRegionPolygonAll();"); }

QString func_AddShopAll(const ApiUtils::JsonValue& shops) {
  return joined("var json = JSON.stringify(", shops, "); addShopAll(json);");
}

QString func_RemoveShopAll() { return QStringLiteral("removeShopAll();"); }

QString func_AddRiderAssigned(const ApiUtils::JsonValue& deliveries) {
  return joined("var json = JSON.stringify(", deliveries, "); addRiderAssigned(json);");
}

// Goes through the overload above, so both forms share one call text.
QString func_AddRiderAssigned() { return func_AddRiderAssigned(ApiUtils::JsonValue()); }

QString func_AddRider(const ApiUtils::JsonValue& marker) {
  return joined("var json=JSON.stringify(", marker, "); addRider(json);");
}

QString func_AddRiderShare(const ApiUtils::JsonValue& marker) {
  return joined("var json=JSON.stringify(", marker, "); addRiderShare(json);");
}

QString func_RemoveRider(const ApiUtils::JsonValue& marker) {
  return joined("var json=JSON.stringify(", marker, "); removeRider(json);");
}

QString func_SetResize() { return QStringLiteral("setResize();"); }

}  // namespace MapPageScripts
