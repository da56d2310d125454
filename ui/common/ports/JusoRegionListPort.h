#pragma once
// The region list of the company settings window's address page, as the
// zone picker and the address-region copy use it: the four names of every
// region row, a reload of the list from the server, and one region appended
// at its end. The settings window (TCompanySettingF) implements it; callers
// reach it only through func_JusoRegionList(), while such a window is open.
//
//   if (IJusoRegionList* list = func_JusoRegionList()) list->proc_AddJusoCompanyRegion(region);

#include <QList>

#include "dto/JusoDto.h"

class IJusoRegionList {
 public:
  virtual ~IJusoRegionList() = default;
  // The names of every region row, in grid order, trimmed.
  virtual QList<TJusoRegionDto> func_JusoRegionNames() const = 0;
  virtual void proc_GetJusoCompanyRegionsInfo() = 0;
  // A region the server saved, as the last row of the list.
  virtual void proc_AddJusoCompanyRegion(const TJusoCompanyRegionDto& region) = 0;
};

// The open company settings window's region list; nullptr when none is open.
IJusoRegionList* func_JusoRegionList();
