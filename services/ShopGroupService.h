#pragma once
// Shop delay groups: a company's groups on the server, and the groups of the
// console's companies kept as (company number, "shopGroup", group number)
// rows of the local settings.

#include "dto/ShopGroupDto.h"
#include "net/ApiUtils.h"

namespace ServiceFrame {
class TReader;
}

namespace ShopGroupService {

// "SHOP_GROUPS_INFO_REQUEST": companyNo; groups read with proc_GetShopGroup.
void proc_GetRestShopGroupsInfo(TShopGroupsInfoRequest request, TShopGroupsInfoResponse& response);
// "SHOP_GROUPS_EDIT_REQUEST": companyNo and every group (no, name,
// orderDelaySeconds, color), the array also when empty.
void proc_SaveRestShopGroupsEdit(TShopGroupsEditRequest request, TShopGroupsEditResponse& response);
// Asks the server for the groups of the company (0: the logged-in company)
// and, on "0000", replaces that company's stored groups in one transaction.
// Another answer changes nothing.
void proc_GetRestShopGroup(qint32 companyNo);
// The stored groups of body.companyNo by name; 0 leaves the response as it was.
void proc_GetDbShopGroup(TShopGroupsInfoRequest request, TShopGroupsInfoResponse& response);
// One group stored or removed under the logged-in company, whatever company
// the group belongs to.
void proc_SaveDbShopGroup(const TShopGroupDto& group);
void proc_DeleteDbShopGroup(const TShopGroupDto& group);

void proc_GetShopGroup(const ApiUtils::JsonObject& object, TShopGroupDto& target);
void proc_GetShopGroupSummary(const ApiUtils::JsonObject& object, TShopGroupSummaryDto& target);
// The summary's keys (no, name, orderDelaySeconds, color) read by a reader
// whose errors go to its caller; the shop readers share it.
void proc_ReadShopGroupSummary(ServiceFrame::TReader& reader, TShopGroupSummaryDto& target);

}  // namespace ShopGroupService
