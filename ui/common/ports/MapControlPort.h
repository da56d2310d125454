#pragma once
// What other windows ask of the map window: centre the page on a point, show
// a rider's assigned deliveries, draw and remove shops and regions, ask for
// the centre and the drawn polygon. The map window (TMapControlF) implements
// it; callers reach it only through func_MapControl(), while such a window is
// open. Each routine is one page call; JSON arguments are values, written by
// the JSON writer into the script. Beside it, what the map hands back to the
// windows that use it.
//
//   if (IMapControl* map = func_MapControl()) map->proc_SetCenter(point);

#include <QString>

#include "dto/RegionDto.h"
#include "net/ApiUtils.h"

class IMapControl {
 public:
  virtual ~IMapControl() = default;
  // Only with the pointer-move box ticked and both coordinates above 0.
  virtual void proc_SetCenter(const TPointDto& point) = 0;
  // A rider's deliveries as JSON text; an empty text sends no argument.
  virtual void proc_SetUIRiderAssigned(const QString& json) = 0;
  // A shop list.
  virtual void proc_SetUIAddShopAll(const ApiUtils::JsonValue&) {}
  virtual void proc_SetUIShopRemoveAll() {}
  // The page answers with its centre (to the address points).
  virtual void proc_GetCenter() {}
  // The page answers with the drawn polygon (to the company regions).
  virtual void proc_GetRegionPolygon() {}
  virtual void proc_GetRegionPolygonRemove(qint64) {}
  virtual void proc_GetRegionPolygonRemoveMarker() {}
  // A region object.
  virtual void proc_SaveRegionPolygonEdit(const ApiUtils::JsonValue&) {}
  virtual void proc_SetRegionPolygonEdit(const ApiUtils::JsonValue&) {}
  virtual void proc_SetRegionPolygonSelected(const ApiUtils::JsonValue&) {}
  // "1" drawing on, any other text off.
  virtual void proc_SetRegionPolylineMode(const QString&) {}
  // A region list.
  virtual void proc_SetUIRegionPolygonAll(const ApiUtils::JsonValue&) {}
  virtual void proc_SetUIRegionPolygonAllRemove() {}
};

// What the map page's answers reach: windows that take a point of the map
// (the address points, the shop editor), the drawn polygon (the company
// regions) and a shop's own terms for its company's regions (the shop
// editor). A window without the interface is skipped.
class IMapCenterReceiver {
 public:
  virtual ~IMapCenterReceiver() = default;
  virtual void proc_GetMapCenter(const TPointDto& point) = 0;
};

class IRegionPointsReceiver {
 public:
  virtual ~IRegionPointsReceiver() = default;
  // The points array text; type 1 also saves the region.
  virtual void proc_SetPoints(const QString& points, int type) = 0;
};

class IShopRegionsReceiver {
 public:
  virtual ~IShopRegionsReceiver() = default;
  virtual void proc_SetUIShopRegionsInfo(const TShopRegions& regions) = 0;
};

// The open map window, nullptr when none is open.
IMapControl* func_MapControl();

// A rider's last position from the staff cache; 0/0 when he is not cached.
TPointDto func_StaffPoint(qint32 staffNo);
