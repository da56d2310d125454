#pragma once
// Partners, the outside order channels: the partner list from the server and
// its copy in the local settings ("partner", "partnerCodes", code rows), local
// lookups, a partner's shops, and the partner links of one shop.
//
// A partner's interface credentials (allowIp, allowHeader, apiUrl, apiHeader)
// are read into the record only: never cached, logged or shown.

#include <QString>

#include "dto/PartnerDto.h"
#include "net/ApiUtils.h"

namespace ServiceFrame {
class TReader;
}

namespace PartnerService {

// The platform's own partner, part of every list filtered by the order-app flag.
inline constexpr const char* ownPartnerCode = "TARSEL";

// "PARTNER_LIST_REQUEST" with the empty body {}; partners read with
// proc_GetPartner.
void proc_GetRestPartnerList(TPartnerListRequest request, TPartnerListResponse& response);

// Deletes every stored partner row.
void proc_DeleteDbPartnerList();
// Stores the partners ("insert or replace", one batch); an empty list writes
// nothing.
void proc_SaveDbPartnerList(const TPartners& partners);
// The stored list replaced by `partners` in one transaction: a failed write
// keeps the old rows. The start-up load uses this.
bool proc_ReplaceDbPartnerList(const TPartners& partners);
// The stored partners ordered by name; each filter applies when it is not
// empty: the code, the enabled flag text ("Y"/"N") and the order-app flag text
// (the partner "TARSEL" always passes that one). Fields that are not stored
// stay empty.
void proc_GetDbPartnerList(const QString& code, const QString& enabledYn, const QString& orderAppYn,
                           TPartners& partners);
// The stored partner of the code (value_01 to value_20; orderAppYn not read);
// an empty code or no row leaves the record as it was.
void proc_GetDbPartnerDetail(const QString& code, TPartnerDto& partner);

// A partner's shops under the caller's header.serviceCode; an empty code does
// nothing at all. partnerCode and name always, kindCode when set.
void proc_GetRestPartnerShopSearch(TPartnerShopSearchRequest request, TPartnerShopSearchResponse& response);
// "SHOP_PARTNERS_INFO_REQUEST": the links of body.shopNo.
void proc_GetRestShopPartnersInfo(TShopPartnersInfoRequest request, TShopPartnersInfoResponse& response);
// "SHOP_PARTNERS_EDIT_REQUEST": shopNo and every link (an empty list removes
// them all); the answer's partners and oldPartners are read.
void proc_SaveRestShopPartnersEdit(TShopPartnersEditRequest request, TShopPartnersEditResponse& response);

void proc_GetPartner(const ApiUtils::JsonObject& object, TPartnerDto& target);
void proc_GetPartnerAbbr(const ApiUtils::JsonObject& object, TPartnerAbbrDto& target);
void proc_GetPartnerShopInfo(const ApiUtils::JsonObject& object, TPartnerShopSearchDto& target);
void proc_GetShopPartner(const ApiUtils::JsonObject& object, TShopPartnerDto& target);
// The keys of one link (no, partnerCode, partnerName, partnerShopCode) read
// by a reader whose errors go to its caller; the shop readers share it.
void proc_ReadShopPartner(ServiceFrame::TReader& reader, TShopPartnerDto& target);

}  // namespace PartnerService
