#pragma once
// The shop service: the server half of the shop family (read, create, edit
// and remove a shop, the paged search) and the readers of shop objects in
// replies and pushes. The combo fills are in ui/common/ShopFills.h.
//
// Phones and the account number travel through the field cipher. Every
// routine reports its own errors under "ShopService" and its name, except
// where said otherwise.

#include "dto/ShopDto.h"
#include "net/ApiUtils.h"

namespace ShopService {

// ---------------------------------------------------------------------------
// Requests

// "SHOP_INFO_REQUEST": no; refused for 0 ("필수 정보가 없습니다.(no)").
void proc_GetRestShopInfo(const TShopInfoRequest& request, TShopInfoResponse& response);
// The same request for the deposit window, without the test: the answer's
// header into reply.header, the shop on "0000". Silent.
void proc_GetRestShopDetail(qint32 shopNo, TShopDetailReply& reply);
// "SHOP_CREATE_REQUEST": every member, registrationSubNo only when its digits
// read above 0, the five store codes only for a staff member with the right
// "MV".
void proc_SaveRestShopCreate(const TShopCreateRequest& request, TShopCreateResponse& response);
// "SHOP_EDIT_REQUEST" with every field: no in place of companyNo, no id; the
// store codes only for a company of kind "Q" and the right "MV".
void proc_SaveRestShopEdit(const TShopEditRequest& request, TShopEditResponse& response);
// "SHOP_EDIT_REQUEST" with no and statusCode only; refused for 0
// ("필수정보가 없습니다.[매장번호]").
void proc_SaveRestShopRemove(const TShopEditRequest& request, TShopEditResponse& response);
// "SHOP_SEARCH_REQUEST": the set criteria; items by proc_GetShopSearch.
void proc_GetRestShopSearch(const TShopSearchRequest& request, TShopSearchResponse& response);

// ---------------------------------------------------------------------------
// Readers; each does nothing for an absent object.

// The full shop. Silent: the record keeps what was read.
void proc_GetShopDetailDto(const ApiUtils::JsonObject& object, TShopDetailDto& target);
// One search item: the shop's own fields without the agreement dates and
// memos, the company, groups, short settings, deposit and counts.
void proc_GetShopSearch(const ApiUtils::JsonObject& object, TShopSearchDto& target);
// no, name, orderDelaySeconds, color.
void proc_GetShopGroupSummary(const ApiUtils::JsonObject& object, TShopGroupSummaryDto& target);
void proc_GetDataShopInfo(const ApiUtils::JsonObject& object, TDataShopDto& target);
// The short reference to a shop: no (widened), id, name.
void proc_GetShopAbbr(const ApiUtils::JsonObject& object, TShopAbbrDto& target);
// no, partnerCode, partnerName, partnerShopCode.
void proc_GetShopPartner(const ApiUtils::JsonObject& object, TShopPartnerDto& target);
// The five card-network store codes of an order's shop.
void proc_GetOrderSummaryShop(const ApiUtils::JsonObject& object, TOrderSummaryShopDto& target);

// The label of a management-fee type: "일관리비", "건당관리비", "누적관리비", else "".
QString func_GetManageTypeName(const QString& manageTypeCode);

}  // namespace ShopService
