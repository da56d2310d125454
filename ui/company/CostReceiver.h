#pragma once
// What the cost and allowance management windows take from their register
// window: the saved cost, added to or updated in their grid.

#include "dto/CostDto.h"

class ICostReceiver {
 public:
  virtual ~ICostReceiver() = default;
  virtual void proc_SetUICost(const TCostDto& cost) = 0;
};
