/*
 * Plain records carry a product or a product order between the program and its server, with every
 * number starting at 0 and every flag at false. A request wraps one of the form or parameter
 * structs in TProductPacket. Info, create and edit answers bring back a whole TProductDto, the
 * order answers a whole TProductOrderDto, and the two searches a list body.
 */
#pragma once
// Products one party sells another and the orders placed for them. Field
// names are the JSON keys.

#include <QList>
#include <QString>

#include "core/CustomDataTypeDto.h"
#include "dto/CompanyDto.h"
#include "dto/PartnerDto.h"
#include "dto/ShopDto.h"
#include "dto/StaffDto.h"

struct TProductDto {
  qint32 no = 0;
  QString name;
  double price = 0;
  bool taxYn = false;
  bool enabledYn = false;
  // The seller: one of the four is filled.
  TPartnerAbbrDto partner;
  TCompanyAbbrDto company;
  TStaffAbbrDto staff;
  TShopAbbrDto shop;
};
using TProducts = QList<TProductDto>;

// Both parties are flattened into sell and buy keys, where TProductDto nests its seller in
// sub-records.
struct TProductOrderDto {
  qint32 no = 0;
  QString sellPartnerCode;
  qint32 sellCompanyNo = 0;
  qint32 sellStaffNo = 0;
  qint32 sellShopNo = 0;
  QString sellName;
  QString buyPartnerCode;
  qint32 buyCompanyNo = 0;
  qint32 buyStaffNo = 0;
  qint32 buyShopNo = 0;
  QString buyName;
  qint32 productNo = 0;
  QString productName;
  qint32 ea = 0;
  double price = 0;
  double tax = 0;
  double totalPrice = 0;
  double totalTax = 0;
  QString payDt;
  QString shipDt;
  QString cancelDt;
  QString invoiceNo;
  QString address;
  QString addressBunji;
  QString addressDetail;
  QString addressStreet;
  QString addressBuilding;
  double lng = 0;
  double lat = 0;
  QString memo;
};
using TProductOrders = QList<TProductOrderDto>;

// Body of the product info and order info requests.
struct TProductNoForm {
  qint32 no = 0;
};

struct TProductSearchParams {
  qint32 page = 0;
  qint32 size = 0;
  QString order;
  QString direction;
  qint32 no = 0;
  QString name;
  QString partnerCode;
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  // Text rather than the bool of TProductDto, since a bool has no third state for "any".
  QString enabledYn;  // "Y"/"N", empty: any
};

// The flags are text here but bool in TProductDto, so filling a form from a record needs a
// conversion.
struct TProductCreateForm {
  QString partnerCode;
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  QString name;
  double price = 0;
  QString taxYn;
  QString enabledYn;
};

// Without seller keys, an edit cannot name a new seller. A price left at 0 looks the same as a
// real price of 0.
struct TProductEditForm {
  qint32 no = 0;
  QString name;
  double price = 0;
  QString taxYn;
  QString enabledYn;
};

struct TProductOrderSearchParams {
  qint32 page = 0;
  qint32 size = 0;
  QString order;
  QString direction;
  QString searchFromDt;
  QString searchToDt;
  qint32 no = 0;
  QString partnerCode;
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  QString sellYn;  // "Y"/"N", empty: any
  QString name;
  QString invoiceNo;
};

// Only the buyer and the product number are named; the seller appears in the TProductOrderDto that
// answers.
struct TProductOrderForm {
  // The buyer: one of the four.
  QString partnerCode;
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  qint32 productNo = 0;
  qint32 ea = 0;
  double payPrice = 0;
  QString address;
  QString addressBunji;
  QString addressDetail;
  QString addressStreet;
  QString addressBuilding;
  double lng = 0;
  double lat = 0;
  QString memo;
  QString depositPwd;  // never logged; sent enciphered
  // Held as a number, so leading zeros are lost: 004512 becomes 4512.
  qint32 otpVerificationNo = 0;
  qint32 smsVerificationNo = 0;
};

// Product, buyer and price have no field here, so a change cannot carry them.
struct TProductOrderChangeForm {
  qint32 no = 0;
  QString shipYn;
  QString invoiceNo;
  QString address;
  QString addressBunji;
  QString addressDetail;
  QString addressStreet;
  QString addressBuilding;
  double lng = 0;
  double lat = 0;
  QString memo;
};

struct TProductOrderCancelForm {
  qint32 no = 0;
  QString depositPwd;  // never logged; sent enciphered
  qint32 otpVerificationNo = 0;
  qint32 smsVerificationNo = 0;
};

// The aliases below are not distinct types: TProductInfoRequest and TProductOrderInfoRequest are
// the same one, so overloads cannot tell them apart. A new Body must give its numbers defaults, or
// a packet declared without braces leaves them indeterminate.
template <class Body>
struct TProductPacket {
  THeader header;
  Body body;
};

// The search asks by page and size, so list.size() must not be taken for total.
struct TProductListBody {
  qint32 total = 0;
  qint32 pages = 0;
  TProducts list;
};
struct TProductOrderListBody {
  qint32 total = 0;
  qint32 pages = 0;
  TProductOrders list;
};

using TProductInfoRequest = TProductPacket<TProductNoForm>;
using TProductSearchRequest = TProductPacket<TProductSearchParams>;
using TProductCreateRequest = TProductPacket<TProductCreateForm>;
using TProductEditRequest = TProductPacket<TProductEditForm>;
using TProductOrderInfoRequest = TProductPacket<TProductNoForm>;
using TProductOrderSearchRequest = TProductPacket<TProductOrderSearchParams>;
using TProductOrderRequest = TProductPacket<TProductOrderForm>;
using TProductOrderChangeRequest = TProductPacket<TProductOrderChangeForm>;
using TProductOrderCancelRequest = TProductPacket<TProductOrderCancelForm>;

using TProductInfoResponse = TProductPacket<TProductDto>;
using TProductCreateResponse = TProductPacket<TProductDto>;
using TProductEditResponse = TProductPacket<TProductDto>;
using TProductSearchResponse = TProductPacket<TProductListBody>;
using TProductOrderInfoResponse = TProductPacket<TProductOrderDto>;
using TProductOrderResponse = TProductPacket<TProductOrderDto>;
using TProductOrderChangeResponse = TProductPacket<TProductOrderDto>;
using TProductOrderCancelResponse = TProductPacket<TProductOrderDto>;
using TProductOrderSearchResponse = TProductPacket<TProductOrderListBody>;
