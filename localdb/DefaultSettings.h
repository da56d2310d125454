#pragma once
// The defaults written into t_local_setting at every start: the settings rows
// and code tables, then the default column layout of every list grid, each
// layout in one transaction with its own write mode and version, and the map
// default. The list windows' "목록 설정 초기화" deletes their layout and writes
// the defaults again through func_ResetGridLayout.

#include <QString>

struct TDefaultLayout;

namespace DataSchemaService {

// Makes proc_InitSetLocalDb the step the data module runs after each schema
// build. Called once at program start, before the data module is created.
void proc_InstallInitSetLocalDb();

// The whole start-up run: the settings batch, then the layout and code
// routines in six groups; stops before a group once AppFlags::dbError() is set.
void proc_InitSetLocalDb();

// One default layout each.
void proc_SetDbShopList4000();
void proc_SetDbMapShopList();  // also deletes the retired ("shopList", 4001) layout
void proc_SetDbShopMiniList();
void proc_SetDbStaffList6000();
void proc_SetDbStaffList6010();
void proc_SetDbStaffList6020();
void proc_SetDbStaffMiniList();
void proc_SetDbMainOrderList();
void proc_SetDbOrderList7011();
void proc_SetDbGridTotalCompany();
void proc_SetDbGridTotalCompanyDays();
void proc_SetDbGridTotalStaff();
void proc_SetDbGridTotalStaffDays();
void proc_SetDbGridTotalShop();
void proc_SetDbGridTotalShopDays();
void proc_SetDbOrderList7004();
void proc_SetDbTotalDepositLog();
void proc_SetDbDepositList7006();
void proc_SetDbGridTotalTaxBill();
void proc_SetDbCompanyList();
void proc_SetDbCompanyList8001();
void proc_SetDbCompanyMiniList();
void proc_SetDbCompanyParentChange();
void proc_SetDbCompanyList8010();
void proc_SetDbRentManage();
void proc_SetDbRentLog();
void proc_SetDbCostManage();
void proc_SetDbCostLog();

// The default map-settings row ("manager", "1100", "0"), rewritten every start.
void proc_SetDbMapControl();
// The virtual-account bank and bank code tables.
void proc_SetDbBackCode();
// The shop fee-type, management-fee-type and cash-settlement code tables.
void proc_SetDbShopSettingCode();

// Writes the default layout of a list name and purpose code with its write
// mode; false when there is no such layout or the batch failed.
bool func_SetDbGridLayout(const QString& listName, int purposeCode);
bool func_SetDbGridLayout(const TDefaultLayout& layout);

// The grid reset: deletes every row of the list name and purpose code (also
// columns the defaults do not have), then writes the defaults back. False
// when there is no such layout or a statement failed.
bool func_ResetGridLayout(const QString& listName, int purposeCode);

}  // namespace DataSchemaService
