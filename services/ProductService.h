#pragma once
// The product catalogue between the agency's parties and the product
// orders: read, search, create and edit a product; read, search, place,
// change and cancel an order. The deposit password goes out enciphered and
// is never logged. Nothing is cached.
//
// A request that names one owner (create, order) sends the first set of
// partnerCode, companyNo, staffNo, shopNo; the searches send every party key
// that is set.

#include "dto/ProductDto.h"
#include "net/ApiUtils.h"

namespace ProductService {

void proc_GetRestProductInfo(const TProductInfoRequest& request, TProductInfoResponse& response);
void proc_GetRestProductSearch(const TProductSearchRequest& request, TProductSearchResponse& response);
void proc_SaveRestProductCreate(const TProductCreateRequest& request, TProductCreateResponse& response);
void proc_SaveRestProductEdit(const TProductEditRequest& request, TProductEditResponse& response);
void proc_GetRestProductOrderInfo(const TProductOrderInfoRequest& request, TProductOrderInfoResponse& response);
void proc_GetRestProductOrderSearch(const TProductOrderSearchRequest& request, TProductOrderSearchResponse& response);
void proc_SaveRestProductOrder(const TProductOrderRequest& request, TProductOrderResponse& response);
void proc_SaveRestProductOrderChange(const TProductOrderChangeRequest& request, TProductOrderChangeResponse& response);
void proc_SaveRestProductOrderCancel(const TProductOrderCancelRequest& request, TProductOrderCancelResponse& response);

// The seller objects by their own readers; an absent object leaves its
// reference as it was.
void proc_GetProduct(const ApiUtils::JsonObject& object, TProductDto& target);
void proc_GetProductOrder(const ApiUtils::JsonObject& object, TProductOrderDto& target);

}  // namespace ProductService
