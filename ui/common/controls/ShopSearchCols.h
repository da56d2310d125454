#pragma once
// The column indices of a shop grid (the map's shop list, the shop picker,
// the shop list window, the messaging window's shop list): one member per
// column key, -1 while the grid has no column of that key; and how each key
// is shown and where the cache keeps it. Generated data, reviewed; change it
// here.
//
//   proc_BindShopSearchCols(*cg_shopList, m_cols);
//   if (m_cols.telNo >= 0) grid->setCells(m_cols.telNo, row, telNo);

#include <span>

#include "widgets/ColumnGridLayout.h"

struct TShopSearchCols {
  int businessName = -1;
  int businessClass = -1;
  int businessType = -1;
  int contactName = -1;
  int bossName = -1;
  int email = -1;
  int telNo = -1;
  int cellNo = -1;
  int registrationNo = -1;
  int registrationSubNo = -1;
  int address = -1;
  int addressBunji = -1;
  int addressDetail = -1;
  int addressStreet = -1;
  int addressBuilding = -1;
  int bankCode = -1;
  int bankAccountNo = -1;
  int bankAccountOwner = -1;
  int vanSStoreCode = -1;
  int vanKStoreCode = -1;
  int vanIStoreCode = -1;
  int vanCStoreCode = -1;
  int vanNStoreCode = -1;
  int lng = -1;
  int lat = -1;
  int createdDt = -1;
  int modifiedDt = -1;
  int checkbox = -1;
  int viewBankCode = -1;
  int no = -1;
  int statusCode = -1;
  int name = -1;
  int telNoConfirm = -1;
  int addressConfirm = -1;
  int registrationVerificationDt = -1;
  int connectedYn = -1;
  int id = -1;
  int contactTelNo = -1;
  int companyBusinessName = -1;
  int companyBusinessClass = -1;
  int companyBusinessType = -1;
  int companyContactName = -1;
  int companyBossName = -1;
  int companyEmail = -1;
  int companyTelNo = -1;
  int companyCellNo = -1;
  int companyRegistrationNo = -1;
  int companyRegistrationSubNo = -1;
  int companyAddress = -1;
  int companyAddressBunji = -1;
  int companyAddressDetail = -1;
  int companyAddressStreet = -1;
  int companyAddressBuilding = -1;
  int companyBankCode = -1;
  int companyBankAccountNo = -1;
  int companyBankAccountOwner = -1;
  int companyVanSStoreCode = -1;
  int companyVanKStoreCode = -1;
  int companyVanIStoreCode = -1;
  int companyVanCStoreCode = -1;
  int companyVanNStoreCode = -1;
  int companyLng = -1;
  int companyLat = -1;
  int companyCreatedDt = -1;
  int companyModifiedDt = -1;
  int companyQuarterBusinessName = -1;
  int companyQuarterBusinessClass = -1;
  int companyQuarterBusinessType = -1;
  int companyQuarterContactName = -1;
  int companyQuarterBossName = -1;
  int companyQuarterEmail = -1;
  int companyQuarterTelNo = -1;
  int companyQuarterCellNo = -1;
  int companyQuarterRegistrationNo = -1;
  int companyQuarterRegistrationSubNo = -1;
  int companyQuarterAddress = -1;
  int companyQuarterAddressBunji = -1;
  int companyQuarterAddressDetail = -1;
  int companyQuarterAddressStreet = -1;
  int companyQuarterAddressBuilding = -1;
  int companyQuarterBankCode = -1;
  int companyQuarterBankAccountNo = -1;
  int companyQuarterBankAccountOwner = -1;
  int companyQuarterVanSStoreCode = -1;
  int companyQuarterVanKStoreCode = -1;
  int companyQuarterVanIStoreCode = -1;
  int companyQuarterVanCStoreCode = -1;
  int companyQuarterVanNStoreCode = -1;
  int companyQuarterLng = -1;
  int companyQuarterLat = -1;
  int companyQuarterCreatedDt = -1;
  int companyQuarterModifiedDt = -1;
  int companyBranchBusinessName = -1;
  int companyBranchBusinessClass = -1;
  int companyBranchBusinessType = -1;
  int companyBranchContactName = -1;
  int companyBranchBossName = -1;
  int companyBranchEmail = -1;
  int companyBranchTelNo = -1;
  int companyBranchCellNo = -1;
  int companyBranchRegistrationNo = -1;
  int companyBranchRegistrationSubNo = -1;
  int companyBranchAddress = -1;
  int companyBranchAddressBunji = -1;
  int companyBranchAddressDetail = -1;
  int companyBranchAddressStreet = -1;
  int companyBranchAddressBuilding = -1;
  int companyBranchBankCode = -1;
  int companyBranchBankAccountNo = -1;
  int companyBranchBankAccountOwner = -1;
  int companyBranchVanSStoreCode = -1;
  int companyBranchVanKStoreCode = -1;
  int companyBranchVanIStoreCode = -1;
  int companyBranchVanCStoreCode = -1;
  int companyBranchVanNStoreCode = -1;
  int companyBranchLng = -1;
  int companyBranchLat = -1;
  int companyBranchCreatedDt = -1;
  int companyBranchModifiedDt = -1;
  int companyNo = -1;
  int companyKindCode = -1;
  int companyViewKindCode = -1;
  int companyName = -1;
  int companyQuarterTaxYn = -1;
  int companyBranchImageYn = -1;
  int companyRegistrationVerificationDt = -1;
  int companyTaxLinkDt = -1;
  int companyTaxCertExpireDt = -1;
  int companyConnectedYn = -1;
  int companyQuarterNo = -1;
  int companyQuarterName = -1;
  int companyBranchNo = -1;
  int companyBranchName = -1;
  int depositPartnerCode = -1;
  int depositCompanyNo = -1;
  int depositStaffNo = -1;
  int depositShopNo = -1;
  int depositTotalPrice = -1;
  int depositReadyManagePrice = -1;
  int depositReadyOutPrice = -1;
  int depositReadyOutFee = -1;
  int depositReadyManageTax = -1;
  int companyDepositPartnerCode = -1;
  int companyDepositCompanyNo = -1;
  int companyDepositStaffNo = -1;
  int companyDepositShopNo = -1;
  int companyDepositTotalPrice = -1;
  int companyDepositReadyManagePrice = -1;
  int companyDepositReadyOutPrice = -1;
  int companyDepositReadyOutFee = -1;
  int dataDayOrderCount = -1;
  int dataDayCompleteCount = -1;
  int dataMonthOrderCount = -1;
  int dataMonthCompleteCount = -1;
  int settingManageTypeCode = -1;
  int settingManageBaseFee = -1;
  int settingManageDayFee = -1;
  int settingContractDate = -1;
  int settingManageFeeDate = -1;
  int settingMessageBlockYn = -1;
  int settingOrderBlockYn = -1;
  int settingOptionValues = -1;
  int settingMemo = -1;
  int settingViewManageTypeCode = -1;
  int settingOwnerid = -1;
  int settingDistanceNo = -1;
  int settingDistanceName = -1;
  int settingManageAccNo = -1;
  int settingManageAccName = -1;
  int settingManageCallNo = -1;
  int settingManageCallName = -1;
  int groupNo = -1;
  int groupName = -1;
  int orderGroupNo = -1;
  int orderGroupName = -1;
};

// How a key's value is shown: texts as they are, numbers as decimal texts,
// "Y"/"N", coordinates the shortest decimal, money "#,##0" (the shortest
// decimal where money is shown plain), a check box ticked by a "Y" flag, and
// the labels of a bank code, a company kind and a manage type.
enum class TShopCellKind { Text, Integer, YesNo, Decimal, Money, Box, BankName, CompanyKind, ManageType };

struct TShopColumnSpec {
  const char* key;                // the column key, a path into a shop item
  int TShopSearchCols::*member;
  const char* cacheColumn;        // its t_shop column, nullptr when the cache has none
  TShopCellKind kind;
};

// Every key, in the record's order.
std::span<const TShopColumnSpec> func_ShopColumnSpecs();

// Every member -1, then the index of the grid's column of its key.
void proc_BindShopSearchCols(const ColumnGrid& grid, TShopSearchCols& cols);
