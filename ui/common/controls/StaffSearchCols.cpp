#include "ui/common/controls/StaffSearchCols.h"

namespace {

using C = TStaffSearchCols;

const TColumnField<C> fields[] = {
    {"checkbox", &C::checkbox},
    {"no", &C::no},
    {"company.no", &C::companyNo},
    {"company.name", &C::companyName},
    {"company.quarter.no", &C::quarterNo},
    {"company.quarter.name", &C::quarterName},
    {"company.branch.no", &C::branchNo},
    {"company.branch.name", &C::branchName},
    {"id", &C::id},
    {"bossName", &C::bossName},
    {"businessName", &C::businessName},
    {"name", &C::name},
    {"juminName", &C::juminName},
    {"juminDt", &C::juminDt},
    {"telNo", &C::telNo},
    {"cellNo", &C::cellNo},
    {"statusCode", &C::statusCode},
    {"restYn", &C::restYn},
    {"connectedYn", &C::connectedYn},
    {"lng", &C::lng},
    {"lat", &C::lat},
    {"roles", &C::roles},
    {"viewRoles", &C::viewRoles},
    {"group.no", &C::groupNo},
    {"group.name", &C::groupName},
    {"group.exposeDelaySeconds", &C::groupExposeDelaySeconds},
    {"group.color", &C::groupColor},
    {"orderGroup.no", &C::orderGroupNo},
    {"orderGroup.name", &C::orderGroupName},
    {"setting.contractDate", &C::contractDate},
    {"setting.manageFeeDates", &C::manageFeeDates},
    {"setting.minExposeShopDistance", &C::minExposeShopDistance},
    {"setting.maxDeliverAssign", &C::maxDeliverAssign},
    {"setting.minDepositPrice", &C::minDepositPrice},
    {"setting.manageDayFee", &C::manageDayFee},
    {"setting.manageBaseFee", &C::manageBaseFee},
    {"setting.orderDeliverCompanyFee", &C::orderDeliverCompanyFee},
    {"setting.orderDeliverCompanyTax", &C::orderDeliverCompanyTax},
    {"setting.maxMonthDeliveryNetFee", &C::maxMonthDeliveryNetFee},
    {"setting.employmentInsuranceYn", &C::employmentInsuranceYn},
    {"setting.industrialInsuranceYn", &C::industrialInsuranceYn},
    {"setting.memo", &C::memo},
    {"deposit.totalPrice", &C::totalPrice},
    {"deposit.readyManagePrice", &C::readyManagePrice},
    {"deposit.readyManageTax", &C::readyManageTax},
    {"data.processCount", &C::processCount},
    {"data.dayCompleteCount", &C::dayCompleteCount},
    {"data.lastAcceptDt", &C::lastAcceptDt},
    {"data.lastCompleteDt", &C::lastCompleteDt},
    {"data.lastConnectedDt", &C::lastConnectedDt},
    {"data.waitingTime", &C::waitingTime},
    {"viewStatusCode", &C::viewStatusCode},
    {"kindCodes", &C::kindCodes},
    {"viewKindCodes", &C::viewKindCodes},
    {"bankCode", &C::bankCode},
    {"viewBankCode", &C::viewBankCode},
    {"company.kindCode", &C::companyKindCode},
    {"company.statusCode", &C::companyStatusCode},
    {"company.viewKindCode", &C::companyViewKindCode},
    {"company.viewStatusCode", &C::companyViewStatusCode},
    {"createdDt", &C::createdDt},
    {"modifiedDt", &C::modifiedDt},
};

}  // namespace

std::span<const TColumnField<TStaffSearchCols>> func_StaffSearchColFields() { return fields; }

void proc_BindStaffSearchCols(const ColumnGrid& grid, TStaffSearchCols& cols) {
  cols = TStaffSearchCols();
  proc_BindColumnIndex(grid, cols, func_StaffSearchColFields());
}
