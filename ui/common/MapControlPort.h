#pragma once
// What the order desk asks of the map window: centre the page on a point and
// show a rider's assigned deliveries. The map window (TMapControlF) implements
// it; callers reach it only while such a window is open.

#include <QString>

#include "dto/RegionDto.h"

class IMapControl {
 public:
  virtual ~IMapControl() = default;
  virtual void proc_SetCenter(const TPointDto& point) = 0;
  virtual void proc_SetUIRiderAssigned(const QString& json) = 0;
};

// The open map window, nullptr when none is open.
IMapControl* func_MapControl();

// A rider's last position from the staff cache; 0/0 when he is not cached.
TPointDto func_StaffPoint(qint32 staffNo);
