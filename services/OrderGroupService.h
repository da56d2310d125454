#pragma once
// Order groups: a company's dispatch areas on the server, the groups of the
// console's companies kept as (company number, "orderGroup", group number)
// rows of the local settings, and the readers of the order group that shop
// and rider records carry.

#include "dto/OrderGroupDto.h"
#include "localdb/MemTable.h"
#include "net/ApiUtils.h"
#include "services/ServiceFrameRoutine.h"

namespace OrderGroupService {

// "ORDER_GROUPS_INFO_REQUEST": companyNo, shareCompanyNos when not empty;
// groups and shareGroups read on "0000". Refused locally for company 0.
void proc_GetRestOrderGroupsInfo(TOrderGroupsInfoRequest request, TOrderGroupsInfoResponse& response);
// "ORDER_GROUPS_EDIT_REQUEST", always sent: companyNo and every group's no
// and name, the array also when empty.
void proc_SaveRestOrderGroupsEdit(TOrderGroupsEditRequest request, TOrderGroupsEditResponse& response);
// Asks the server for the company's groups and those of its share partners
// and, on "0000", writes them under each group's company in one transaction;
// for a logged-in company of a kind other than "H" and "Q" the company's old
// rows go in the same transaction. Nothing for 0; another answer changes
// nothing.
void proc_GetRestOrderGroup(qint32 companyNo);
// A pushed group: mode "REMOVE" deletes the logged-in company's row of the
// group's number; any other mode writes it with both flags "Y". An absent
// object does nothing.
void proc_SaveDbOrderGroup(const ApiUtils::JsonObject& object, const QString& mode);

// no, companyNo, name, the riders and shops (no, id, name each) and the two
// arrays' compact texts.
void proc_GetOrderGroup(const ApiUtils::JsonObject& object, TOrderGroupDto& target);
// companyNo, companyName and the groups (no, name each).
void proc_GetShareOrderGroup(const ApiUtils::JsonObject& object, TShareOrderGroupDto& target);
// The order group inside a shop or rider record: no and name.
void proc_GetOrderGroupSummary(const ApiUtils::JsonObject& object, TOrderGroupSummaryDto& target);
// no from order_group_no and name from order_group_name of the current row
// (0 and "" when a column is missing).
void proc_GetDsOrderGroupSummary(const MemTable& table, TOrderGroupSummaryDto& target);

// The one summary reading behind the summary readers of both units; errors
// by the routine's policy.
void proc_ReadOrderGroupSummary(const ApiUtils::JsonObject& object, TOrderGroupSummaryDto& target,
                                const ServiceFrame::TRoutine& routine);

}  // namespace OrderGroupService
