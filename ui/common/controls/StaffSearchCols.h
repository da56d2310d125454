#pragma once
// The column indices of a rider grid (the docked and the map's rider lists,
// the messaging window's rider list, the rider management window): one
// member per column key, -1 while the grid has no column of that key. Every
// cell of a rider row is read and written through it.
//
//   proc_BindStaffSearchCols(*cg_deliverList, m_deliverCols);
//   if (m_deliverCols.name >= 0) name = grid.cells(m_deliverCols.name, row);

#include <span>

#include "widgets/ColumnGridLayout.h"

struct TStaffSearchCols {
  int checkbox = -1;
  int no = -1;
  int companyNo = -1;
  int companyName = -1;
  int quarterNo = -1;
  int quarterName = -1;
  int branchNo = -1;
  int branchName = -1;
  int id = -1;
  int bossName = -1;
  int businessName = -1;
  int name = -1;
  int juminName = -1;
  int juminDt = -1;
  int telNo = -1;
  int cellNo = -1;
  int statusCode = -1;
  int restYn = -1;
  int connectedYn = -1;
  int lng = -1;
  int lat = -1;
  int roles = -1;
  int viewRoles = -1;
  int groupNo = -1;
  int groupName = -1;
  int groupExposeDelaySeconds = -1;
  int groupColor = -1;
  int orderGroupNo = -1;
  int orderGroupName = -1;
  int contractDate = -1;
  int manageFeeDates = -1;
  int minExposeShopDistance = -1;
  int maxDeliverAssign = -1;
  int minDepositPrice = -1;
  int manageDayFee = -1;
  int manageBaseFee = -1;
  int orderDeliverCompanyFee = -1;
  int orderDeliverCompanyTax = -1;
  int maxMonthDeliveryNetFee = -1;
  int employmentInsuranceYn = -1;
  int industrialInsuranceYn = -1;
  int memo = -1;
  int totalPrice = -1;
  int readyManagePrice = -1;
  int readyManageTax = -1;
  int processCount = -1;
  int dayCompleteCount = -1;
  int lastAcceptDt = -1;
  int lastCompleteDt = -1;
  int lastConnectedDt = -1;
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
  int createdDt = -1;
  int modifiedDt = -1;
};

// The column keys ("company.quarter.name", "data.waitingTime", ...) and their members.
std::span<const TColumnField<TStaffSearchCols>> func_StaffSearchColFields();

// Every member -1, then the index of the grid's column of its key.
void proc_BindStaffSearchCols(const ColumnGrid& grid, TStaffSearchCols& cols);
