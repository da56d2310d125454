#pragma once
// The scripts the console runs in the map page, one builder per page call.
// Arguments are JSON values or numbers, written by the JSON writer (numbers
// locale-free, shortest form), never raw text, so every script stays one
// valid statement list. The texts around them are the page's protocol: their
// spacing differs from call to call and is kept as it is.

#include <QString>

#include "dto/RegionDto.h"
#include "net/ApiUtils.h"

namespace MapPageScripts {

// Centre object of the point: setCenterPoint.
QString func_SetCenterPoint(const TPointDto& point);
// Asks for the centre; the page answers through app.getCenter.
QString func_GetCenter();
// Asks for the drawn polygon; the page answers through app.loadpolygon.
QString func_GetRegionPolygon();
// One region polygon off the map, by region number.
QString func_RemoveRegionPolygon(qint64 no);
QString func_RemoveRegionMarker();
// Drawing mode: 1 on, 0 off.
QString func_SetRegionPolygonMode(int mode);
// A region object.
QString func_SetRegionPolygonSelected(const ApiUtils::JsonValue& region);
QString func_AddRegionEdit(const ApiUtils::JsonValue& region);
QString func_SaveRegionPolygonEdit(const ApiUtils::JsonValue& region);
// A region list.
QString func_AddRegionPolygonAll(const ApiUtils::JsonValue& regions);
QString func_RemoveRegionPolygonAll();
// A shop list.
QString func_AddShopAll(const ApiUtils::JsonValue& shops);
QString func_RemoveShopAll();
// A rider's deliveries; without an argument the page receives an undefined
// value.
QString func_AddRiderAssigned(const ApiUtils::JsonValue& deliveries);
QString func_AddRiderAssigned();
// A rider marker.
QString func_AddRider(const ApiUtils::JsonValue& marker);
QString func_AddRiderShare(const ApiUtils::JsonValue& marker);
QString func_RemoveRider(const ApiUtils::JsonValue& marker);
QString func_SetResize();

}  // namespace MapPageScripts
