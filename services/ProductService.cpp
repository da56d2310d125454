/*
 * Sends product and product order requests and reads the answers into the caller's response. Calls
 * that depend on a record number, an owner, a name or a password check these first; if one is
 * missing they write a refusal into the response header and return without sending. Otherwise
 * proc_Post, or proc_PostList for the two searches, gets a lambda that fills the body and a reader
 * for the answer. proc_GetProduct and proc_GetProductOrder are the shared readers, and create and
 * edit finish by checking the number of the saved product.
 */
#include "services/ProductService.h"

#include "services/CompanyService.h"
#include "services/PartnerService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceFrameSaved.h"
#include "services/ShopService.h"
#include "services/StaffService.h"

using namespace ServiceFrame;
using ApiUtils::JsonObject;

namespace ProductService {

namespace {

constexpr const char* productUnit = "ProductService";

bool hasOwner(const QString& partnerCode, qint32 companyNo, qint32 staffNo, qint32 shopNo) {
  return !partnerCode.isEmpty() || companyNo != 0 || staffNo != 0 || shopNo != 0;
}

// The message is decoded as UTF-8 because the callers pass Korean literals, which Latin-1 would
// garble; the answer code is plain ASCII. Callers pass the name of the answer, ending in
// _RESPONSE, not that of the request.
void refuse(THeader& header, const char* answerCode, const char* message) {
  proc_Refuse(header, QString::fromLatin1(answerCode), QString::fromUtf8(message));
}

// Adds the address keys for a new order and an order change. It passes no TSend, so the body's
// default decides about empty values; both callers set Always beforehand, and empty texts and zero
// coordinates are sent too. The five texts and the two coordinates have matching types, so swapped
// arguments would compile without a warning: keep lng before lat.
void sendAddress(TBody& body, const QString& address, const QString& bunji, const QString& detail,
                 const QString& street, const QString& building, double lng, double lat) {
  body.text("address", address)
      .text("addressBunji", bunji)
      .text("addressDetail", detail)
      .text("addressStreet", street)
      .text("addressBuilding", building)
      .amount("lng", lng)
      .amount("lat", lat);
}

}  // namespace

void proc_GetRestProductInfo(const TProductInfoRequest& request, TProductInfoResponse& response) {
  // 0 stands for no number, here and in the other checks of this unit.
  if (request.body.no == 0)
    return refuse(response.header, "PRODUCT_INFO_RESPONSE", "필수정보가 없습니다.[상품등록번호]");
  // The answer's body is itself the product, so it goes straight to proc_GetProduct without a
  // nested key.
  proc_Post({productUnit, "proc_GetRestProductInfo"}, QStringLiteral("PRODUCT_INFO_REQUEST"),
            [&](TBody& body) { body.integer("no", request.body.no, TSend::Always); }, response.header,
            [&](const JsonObject& body) { proc_GetProduct(body, response.body); });
}

void proc_GetRestProductSearch(const TProductSearchRequest& request, TProductSearchResponse& response) {
  const TProductSearchParams& p = request.body;
  proc_PostList({productUnit, "proc_GetRestProductSearch"}, QStringLiteral("PRODUCT_SEARCH_REQUEST"),
                [&](TBody& body) {
                  // The page goes out as given, while a size of 0 is replaced by 999, so a caller
                  // that sets no size asks for up to 999 products. The filters below use the
                  // body's default sending rule, as no TSend is given.
                  body.page(p.page, TPage::AsGiven)
                      .size(p.size, TSize::zeroAs(999))
                      .pair("order", p.order, "direction", p.direction)
                      .integer("no", p.no)
                      .text("name", p.name)
                      .text("partnerCode", p.partnerCode)
                      .integer("companyNo", p.companyNo)
                      .integer("staffNo", p.staffNo)
                      .integer("shopNo", p.shopNo)
                      .flag("enabledYn", p.enabledYn);
                },
                response.header, response.body, proc_GetProduct);
}

void proc_SaveRestProductCreate(const TProductCreateRequest& request, TProductCreateResponse& response) {
  const TProductCreateForm& f = request.body;
  // Needs an owner and a name. The price is not checked, so 0 is accepted and sent.
  if (!hasOwner(f.partnerCode, f.companyNo, f.staffNo, f.shopNo) || f.name.isEmpty())
    return refuse(response.header, "PRODUCT_CREATE_RESPONSE", "필수정보가 없습니다.[등록자정보, 상품명]");
  proc_Post({productUnit, "proc_SaveRestProductCreate"}, QStringLiteral("PRODUCT_CREATE_REQUEST"),
            [&](TBody& body) {
              // Must come before the fields, which rely on it: with Always a price of 0 is still
              // part of the request.
              body.setDefaultSend(TSend::Always);
              // hasOwner lets several owners through, so PartnerFirst settles which one counts
              // when a partner code comes with other numbers.
              body.owner(f.companyNo, f.staffNo, f.shopNo, f.partnerCode, TOwnerRule::PartnerFirst)
                  .text("name", f.name)
                  .amount("price", f.price)
                  .flag("taxYn", f.taxYn)
                  .flag("enabledYn", f.enabledYn);
            },
            response.header, [&](const JsonObject& body) { proc_GetProduct(body, response.body); });
  // Runs after the post because the reader fills response.body.no there. The expected number is 0,
  // since a new product has none before the server assigns it.
  func_CheckSavedRecord({productUnit, "proc_SaveRestProductCreate"}, response.header, 0, response.body.no);
}

void proc_SaveRestProductEdit(const TProductEditRequest& request, TProductEditResponse& response) {
  const TProductEditForm& f = request.body;
  // The owner is neither checked nor sent here; the product number alone identifies the record.
  if (f.no == 0 || f.name.isEmpty())
    return refuse(response.header, "PRODUCT_EDIT_RESPONSE", "필수정보가 없습니다.[상품번호, 상품명]");
  proc_Post({productUnit, "proc_SaveRestProductEdit"}, QStringLiteral("PRODUCT_EDIT_REQUEST"),
            [&](TBody& body) {
              // The edit sends the complete set of fields, including empty ones and a price of 0.
              // Fill the form from the current product before changing a single value.
              body.setDefaultSend(TSend::Always);
              body.integer("no", f.no)
                  .text("name", f.name)
                  .amount("price", f.price)
                  .flag("taxYn", f.taxYn)
                  .flag("enabledYn", f.enabledYn);
            },
            response.header, [&](const JsonObject& body) { proc_GetProduct(body, response.body); });
  // Unlike create, the number is known beforehand, so the requested number is passed along with
  // the one in the answer.
  func_CheckSavedRecord({productUnit, "proc_SaveRestProductEdit"}, response.header, f.no, response.body.no);
}

void proc_GetRestProductOrderInfo(const TProductOrderInfoRequest& request, TProductOrderInfoResponse& response) {
  // The number meant here is that of the order, not of the product.
  if (request.body.no == 0)
    return refuse(response.header, "PRODUCT_ORDER_INFO_RESPONSE", "필수정보가 없습니다.[주문번호]");
  proc_Post({productUnit, "proc_GetRestProductOrderInfo"}, QStringLiteral("PRODUCT_ORDER_INFO_REQUEST"),
            [&](TBody& body) { body.integer("no", request.body.no, TSend::Always); }, response.header,
            [&](const JsonObject& body) { proc_GetProductOrder(body, response.body); });
}

void proc_GetRestProductOrderSearch(const TProductOrderSearchRequest& request, TProductOrderSearchResponse& response) {
  const TProductOrderSearchParams& p = request.body;
  proc_PostList({productUnit, "proc_GetRestProductOrderSearch"}, QStringLiteral("PRODUCT_ORDER_SEARCH_REQUEST"),
                [&](TBody& body) {
                  // Page and size follow the same rules as the product search. The two dates are
                  // marked Always, so they are sent even when empty, while the other filters
                  // follow the body's default.
                  body.page(p.page, TPage::AsGiven)
                      .size(p.size, TSize::zeroAs(999))
                      .pair("order", p.order, "direction", p.direction)
                      .text("searchFromDt", p.searchFromDt, TSend::Always)
                      .text("searchToDt", p.searchToDt, TSend::Always)
                      .integer("no", p.no)
                      .flag("sellYn", p.sellYn)
                      .text("name", p.name)
                      .text("partnerCode", p.partnerCode)
                      .integer("companyNo", p.companyNo)
                      .integer("staffNo", p.staffNo)
                      .integer("shopNo", p.shopNo)
                      .text("invoiceNo", p.invoiceNo);
                },
                response.header, response.body, proc_GetProductOrder);
}

void proc_SaveRestProductOrder(const TProductOrderRequest& request, TProductOrderResponse& response) {
  const TProductOrderForm& f = request.body;
  // Checks the buyer, the product, the deposit password and the OTP number, where an empty text or
  // 0 counts as missing. Quantity, price and address are not part of the check and are sent as the
  // form holds them.
  if (!hasOwner(f.partnerCode, f.companyNo, f.staffNo, f.shopNo) || f.productNo == 0 || f.depositPwd.isEmpty() ||
      f.otpVerificationNo == 0)
    return refuse(response.header, "PRODUCT_ORDER_RESPONSE",
                  "필수정보가 없습니다.[주문자정보, 상품정보, 예치금비밀번호, OTP인증번호]");
  proc_Post({productUnit, "proc_SaveRestProductOrder"}, QStringLiteral("PRODUCT_ORDER_REQUEST"),
            [&](TBody& body) {
              // Applies to sendAddress as well, which gives no sending rule of its own.
              body.setDefaultSend(TSend::Always);
              body.owner(f.companyNo, f.staffNo, f.shopNo, f.partnerCode, TOwnerRule::PartnerFirst)
                  .integer("productNo", f.productNo)
                  .integer("ea", f.ea)
                  .amount("payPrice", f.payPrice);
              // The chain stops here because the helper takes the body itself; it resumes below on
              // the same body, so the address keys land between payPrice and memo.
              sendAddress(body, f.address, f.addressBunji, f.addressDetail, f.addressStreet, f.addressBuilding, f.lng,
                          f.lat);
              // The password is added with personal instead of text, as in the cancel request.
              // Keep that call when fields are moved or copied.
              body.text("memo", f.memo)
                  .personal("depositPwd", f.depositPwd)
                  .integer("otpVerificationNo", f.otpVerificationNo);
            },
            response.header, [&](const JsonObject& body) { proc_GetProductOrder(body, response.body); });
}

void proc_SaveRestProductOrderChange(const TProductOrderChangeRequest& request, TProductOrderChangeResponse& response) {
  const TProductOrderChangeForm& f = request.body;
  // The order number is the one required value; the remaining fields may be empty.
  if (f.no == 0) return refuse(response.header, "PRODUCT_ORDER_CHANGE_RESPONSE", "필수정보가 없습니다.[주문정보]");
  proc_Post({productUnit, "proc_SaveRestProductOrderChange"}, QStringLiteral("PRODUCT_ORDER_CHANGE_REQUEST"),
            [&](TBody& body) {
              body.setDefaultSend(TSend::Always);
              // The form holds the shipping flag as text and the request carries a boolean. Only
              // an exact "Y" becomes true; "N", "y" and an empty text become false. As the field
              // is sent every time, an unset flag reaches the server as false and not as
              // unchanged.
              body.integer("no", f.no)
                  .boolean("shipYn", f.shipYn == QLatin1String("Y"))
                  .text("invoiceNo", f.invoiceNo);
              // The address is sent even if only the memo or invoice number changes, so the form
              // should start from the order's current values.
              sendAddress(body, f.address, f.addressBunji, f.addressDetail, f.addressStreet, f.addressBuilding, f.lng,
                          f.lat);
              body.text("memo", f.memo);
            },
            response.header, [&](const JsonObject& body) { proc_GetProductOrder(body, response.body); });
}

void proc_SaveRestProductOrderCancel(const TProductOrderCancelRequest& request, TProductOrderCancelResponse& response) {
  const TProductOrderCancelForm& f = request.body;
  // Cancelling asks for the deposit password and OTP number again, as ordering does, while a
  // change needs just the order number.
  if (f.no == 0 || f.depositPwd.isEmpty() || f.otpVerificationNo == 0)
    return refuse(response.header, "PRODUCT_ORDER_CANCEL_RESPONSE",
                  "필수정보가 없습니다.[주문정보, 예치금비밀번호, OTP인증번호]");
  proc_Post({productUnit, "proc_SaveRestProductOrderCancel"}, QStringLiteral("PRODUCT_ORDER_CANCEL_REQUEST"),
            [&](TBody& body) {
              body.setDefaultSend(TSend::Always);
              body.integer("no", f.no)
                  .personal("depositPwd", f.depositPwd)
                  .integer("otpVerificationNo", f.otpVerificationNo);
            },
            response.header, [&](const JsonObject& body) { proc_GetProductOrder(body, response.body); });
}

// Reads a product for info, search, create and edit, so a changed key affects those four answers.
// The owner arrives as four nested objects, each read by the service it belongs to, whereas the
// create form names an owner by code or number.
void proc_GetProduct(const JsonObject& object, TProductDto& target) {
  proc_Read(object, {productUnit, "proc_GetProduct"}, [&](TReader& r) {
    r.integer("no", target.no)
        .text("name", target.name)
        .amount("price", target.price)
        .boolean("taxYn", target.taxYn)
        .boolean("enabledYn", target.enabledYn)
        .object("partner", target.partner, PartnerService::proc_GetPartnerAbbr)
        .object("company", target.company, CompanyService::proc_GetCompanyAbbr)
        .object("staff", target.staff, StaffService::proc_GetStaffAbbr)
        .object("shop", target.shop, ShopService::proc_GetShopAbbr);
  });
}

// Reads an order for info, search, order, change and cancel. Seller and buyer each have a partner
// code, three numbers and a name; the sell and buy keys are alike except for the prefix, so check
// that key and target agree when editing. The pay, ship and cancel times stay text and are not
// parsed here.
void proc_GetProductOrder(const JsonObject& object, TProductOrderDto& target) {
  proc_Read(object, {productUnit, "proc_GetProductOrder"}, [&](TReader& r) {
    r.integer("no", target.no)
        .text("sellPartnerCode", target.sellPartnerCode)
        .integer("sellCompanyNo", target.sellCompanyNo)
        .integer("sellStaffNo", target.sellStaffNo)
        .integer("sellShopNo", target.sellShopNo)
        .text("sellName", target.sellName)
        .text("buyPartnerCode", target.buyPartnerCode)
        .integer("buyCompanyNo", target.buyCompanyNo)
        .integer("buyStaffNo", target.buyStaffNo)
        .integer("buyShopNo", target.buyShopNo)
        .text("buyName", target.buyName)
        .integer("productNo", target.productNo)
        .text("productName", target.productName)
        .integer("ea", target.ea)
        .amount("price", target.price)
        .amount("tax", target.tax)
        .amount("totalPrice", target.totalPrice)
        .amount("totalTax", target.totalTax)
        .text("payDt", target.payDt)
        .text("shipDt", target.shipDt)
        .text("cancelDt", target.cancelDt)
        .text("invoiceNo", target.invoiceNo)
        .text("address", target.address)
        .text("addressBunji", target.addressBunji)
        .text("addressDetail", target.addressDetail)
        .text("addressStreet", target.addressStreet)
        .text("addressBuilding", target.addressBuilding)
        .amount("lng", target.lng)
        .amount("lat", target.lat)
        .text("memo", target.memo);
  });
}

}  // namespace ProductService
