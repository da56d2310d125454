#pragma once
// The shop service: the server half of the shop family (read, create, edit
// and remove a shop, the paged search) and the readers of shop objects in
// replies and pushes. The combo fills are in ui/common/fills/ShopFills.h.
//
// Phones and the account number travel through the field cipher. Every
// routine reports its own errors under "ShopService" and its name, except
// where said otherwise.

#include <QStringList>
#include <functional>

#include "dto/ShopDto.h"
#include "localdb/DbStatement.h"
#include "net/ApiUtils.h"
#include "services/CacheWriter.h"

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
// "SHOP_AMOUNTS_EDIT_REQUEST": shopNo and every step (no, toAmount, fee,
// countFee, countFeeUnit), all sent; the answer's amounts on "0000". Refused
// for shop 0 ("필수정보가 없습니다.[매장번호]").
void proc_SaveRestShopAmountsEdit(const TShopAmountsEditRequest& request, TShopAmountsEditResponse& response);

// How the status edit shows its outcome: an alert with a title and a text,
// given by the window side (ui/common/fills/ShopFills.h).
using TShopStatusAlert = std::function<void(const QString& title, const QString& text)>;
// "SHOP_STATUS_EDIT_REQUEST" with the body {"statusList": data} (one object
// per shop: shopNo, orderBlockYn, messageBlockYn), sent on a worker; the
// array belongs to the request from then on. Back on the main thread: a reply
// that is not a packet ends it; a refusal shows "매장 상태" with the server's
// message; "0000" stores the blocks of the answer's statusList in one batch
// and shows "매장 상태" / "완료되었습니다". Nothing for a null array; silent.
// `answered` runs on the main thread once it is over, whatever the outcome.
void proc_SaveShopStatus(ApiUtils::JsonArray data, TShopStatusAlert alert, std::function<void()> answered = {});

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

// ---------------------------------------------------------------------------
// Cache (t_shop). Values are bound and stored as the readers left them:
// personal fields in clear, flags "Y"/"N". Writers answer true when their
// statement was committed.

// The columns of the detail write (every column) and of the list writes
// (without tax_yn and distance_kind), in the table's order.
QStringList func_DbDetailColumns();
QStringList func_DbListColumns();
// Insert or replace of the shop's row from the detail, only when the
// company, its quarter and the shop number are all non-zero. Errors under
// "proc_SaveDbDetail".
bool proc_SaveDbDetail(const TShopDetailDto& shop);
// The same for a pushed shop: a new row whole, a present row only the
// columns of the members the push carried.
bool proc_SaveDbDetail(const TShopDetailDto& shop, const CacheWriter::TCarried& carried);
// The same for one search item, with the list columns. Errors under
// "proc_SaveDbShopSearch".
bool proc_SaveDbShopSearchItem(const TShopSearchDto& shop);
// Every item, without the condition, in one transaction; an empty list runs
// nothing.
bool proc_SaveDbShopSearch(const TShopSearchs& shops);
// The cached shops of a scope replaced by a list: the rows with `no` above 0
// and `column` equal to `value` deleted, then every item written, in one
// transaction, so a failed write keeps the old rows. Errors under
// "proc_SaveDbShopSearch".
bool proc_ReplaceDbShopSearch(const QString& column, qint32 value, const TShopSearchs& shops);
// connected_yn "Y" when connectedCount is above 0, else "N"; nothing for
// shop 0. Silent.
void proc_SaveDbShopConnectedYn(const TShopAbbrDto& shop);
// The update of one row's order and message blocks ("Y"/"N"), for a batch.
TDbStatement func_DbShopStatusUpdate(qint32 shopNo, const QString& orderBlockYn, const QString& messageBlockYn);
// The cached shops (no above 0) matching the set criteria (name exactly, no,
// companyNo, statusCodes, groupNos, orderGroupNos, connectedYn), ordered by
// name; setting.optionValues holds the one "ownerId" pair. Silent: a failure
// keeps the rows read so far.
void proc_GetDbShopSearch(const TShopLocalSearchDto& criteria, TShopSearchs& shops);
// no and name of the cached shop; the record as it was for 0 or no row.
// Errors under "proc_GetDbShopAbbr".
void proc_GetDbShopAbbr(qint64 shopNo, TShopAbbrDto& shop);

// The label of a management-fee type: "일관리비", "건당관리비", "누적관리비", else "".
QString func_GetManageTypeName(const QString& manageTypeCode);

}  // namespace ShopService
