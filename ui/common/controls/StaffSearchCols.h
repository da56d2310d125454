#pragma once
// The column indices of a rider grid (the docked and the map's rider lists,
// the messaging window's rider list, the rider management window): one
// member per column key, -1 while the grid has no column of that key: the
// check box, the rider's declared members (dto/StaffMembers.h), then the
// display columns. Every cell of a rider row is read and written through it.
//
//   proc_BindStaffSearchCols(*cg_deliverList, m_deliverCols);
//   if (m_deliverCols.name >= 0) name = grid.cells(m_deliverCols.name, row);

#include <span>

#include "dto/StaffMembers.h"
#include "widgets/ColumnGridLayout.h"

struct TStaffSearchCols {
  int checkbox = -1;
  TARSEL_STAFF_MEMBERS(TARSEL_MEMBER_PATH_COL)
  int viewRoles = -1;
  int waitingTime = -1;
  int viewStatusCode = -1;
  int kindCodes = -1;
  int viewKindCodes = -1;
  int bankCode = -1;
  int viewBankCode = -1;
  int companyKindCode = -1;
  int companyStatusCode = -1;
  int companyViewKindCode = -1;
  int companyViewStatusCode = -1;
};

// The column keys ("company.quarter.name", "data.waitingTime", ...) and their members.
std::span<const TColumnField<TStaffSearchCols>> func_StaffSearchColFields();

// Every member -1, then the index of the grid's column of its key.
void proc_BindStaffSearchCols(const ColumnGrid& grid, TStaffSearchCols& cols);
