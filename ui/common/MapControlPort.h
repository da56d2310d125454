#pragma once
// What the order desk asks of the map window: centre the page on a point and
// show a rider's assigned deliveries. The map window (TMapControlF) implements
// it; callers reach it only while such a window is open. Beside it, what the
// map hands back to the windows that use it.

#include <QString>

#include "dto/RegionDto.h"

class IMapControl {
 public:
  virtual ~IMapControl() = default;
  virtual void proc_SetCenter(const TPointDto& point) = 0;
  virtual void proc_SetUIRiderAssigned(const QString& json) = 0;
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
