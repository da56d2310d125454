#pragma once
// The statistics totals: the search records of the per-party totals, the
// deposit ledger totals and the employment-insurance report, their answers,
// and the methods that turn a row's raw counts, amounts and seconds into the
// sums and averages of the statistics grids. Field names are the JSON keys.

#include <QList>
#include <QString>
#include <cmath>

#include "core/CustomDataTypeDto.h"
#include "dto/CompanyDto.h"

namespace TotalDto {

// numerator / count; 0 when either is 0 or less.
inline double func_Average(double numerator, qint64 count) {
  if (numerator <= 0 || count <= 0) return 0;
  return numerator / static_cast<double>(count);
}
// The same cut to a whole number toward zero.
inline double func_TruncatedAverage(double numerator, qint64 count) {
  return std::trunc(func_Average(numerator, count));
}

}  // namespace TotalDto

// ---------------------------------------------------------------------------
// Searches (sent as they are, without header and body)

struct TTotalCompanyPartnerSearchDto {
  qint32 no = 0;  // not sent
  QString searchFromDate;
  QString searchToDate;
  bool sumYn = false;
  qint32 companyNo = 0;
  TArgOfString partnerCodes;
  QString partnerCode;  // not sent
};

struct TTotalStaffSearchDto {
  qint32 no = 0;  // not sent
  QString searchFromDate;
  QString searchToDate;
  bool sumYn = false;
  qint32 companyNo = 0;
  qint32 staffNo = 0;
};

struct TTotalShopSearchDto {
  qint32 no = 0;  // not sent
  QString searchFromDate;
  QString searchToDate;
  bool sumYn = false;
  qint32 companyNo = 0;
  qint32 shopNo = 0;
};

struct TTotalDepositSearchDto {
  qint32 no = 0;
  QString searchFromDate;
  QString searchToDate;
  bool sumYn = false;
  qint32 tranCompanyNo = 0;
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  TArgOfString kindCodes;
};

// ---------------------------------------------------------------------------
// Rows

// Completed orders and fees of a company (with its partner).
struct TTotalCompanyPartnerDto {
  QString date;
  qint32 companyNo = 0;
  QString partnerCode;
  QString companyName;
  qint32 orderCount = 0;
  qint32 assignCount = 0;
  qint32 unassignCount = 0;
  qint32 completeCount = 0;
  qint32 completeInnerCount = 0;
  qint32 completeShareCount = 0;
  qint32 cancelCompanyCount = 0;
  qint32 cancelShopCount = 0;
  double completeInnerDeliveryFee = 0;
  double completeShareDeliveryFee = 0;

  // The partner's name is read from the cache: TotalService::func_PartnerName.
  qint32 viewSumCompleteCount() const { return completeInnerCount + completeShareCount; }
  qint32 viewSumCancelCount() const { return cancelCompanyCount + cancelShopCount; }
  double viewSumCompleteDeliveryFee() const { return completeInnerDeliveryFee + completeShareDeliveryFee; }
  double viewAvgCompleteDeliveryFee() const {
    return TotalDto::func_Average(viewSumCompleteDeliveryFee(), viewSumCompleteCount());
  }
};
using TTotalCompanyPartners = QList<TTotalCompanyPartnerDto>;

// Completed orders, payments, times and fees of a rider.
struct TTotalStaffDto {
  QString date;
  qint32 staffNo = 0;
  qint32 companyNo = 0;
  QString companyName;  // not read
  QString staffName;
  qint32 orderCount = 0;
  qint32 assignCount = 0;
  qint32 unassignCount = 0;
  qint32 completeInnerCount = 0;
  qint32 completeShareCount = 0;
  qint32 advanceCount = 0;
  double advancePrice = 0;
  qint32 cardCount = 0;
  double cardPrice = 0;
  qint32 cashCount = 0;
  double cashPrice = 0;
  qint32 couponCount = 0;
  double couponPrice = 0;
  qint32 completeDistance = 0;
  double completeInnerDeliveryFee = 0;
  double completeShareDeliveryFee = 0;
  double completeInnerDeliveryNetFee = 0;
  double completeShareDeliveryNetFee = 0;
  qint32 assignPickupSeconds = 0;
  qint32 pickupCompleteSeconds = 0;
  qint32 deliveryCompleteSeconds = 0;

  qint32 viewSumCompleteCount() const { return completeInnerCount + completeShareCount; }
  qint32 assignToCompleteSeconds() const { return assignPickupSeconds + deliveryCompleteSeconds; }
  // A rider's averages keep their fraction.
  double viewAvgAssignPickupSeconds() const { return TotalDto::func_Average(assignPickupSeconds, viewSumCompleteCount()); }
  double viewAvgPickupCompleteSeconds() const {
    return TotalDto::func_Average(pickupCompleteSeconds, viewSumCompleteCount());
  }
  double viewAvgDeliveryCompleteSeconds() const {
    return TotalDto::func_Average(deliveryCompleteSeconds, viewSumCompleteCount());
  }
  double viewAvgAssignToCompleteSeconds() const {
    return TotalDto::func_Average(assignToCompleteSeconds(), viewSumCompleteCount());
  }
  double viewAvgCompleteDistance() const { return TotalDto::func_Average(completeDistance, viewSumCompleteCount()); }
  double viewSumCompleteDeliveryNetFee() const { return completeInnerDeliveryNetFee + completeShareDeliveryNetFee; }
  double viewSumCompleteDeliveryFee() const { return completeInnerDeliveryFee + completeShareDeliveryFee; }
  // What the company keeps of the rider's fees; negative when the rider earns more.
  double viewDeliverCompanyFee() const { return viewSumCompleteDeliveryNetFee() - viewSumCompleteDeliveryFee(); }
  double viewAvgCompleteDeliveryNetFee() const {
    return TotalDto::func_TruncatedAverage(viewSumCompleteDeliveryNetFee(), viewSumCompleteCount());
  }
};
using TTotalStaffs = QList<TTotalStaffDto>;

// Orders, payments, times and fees of a shop.
struct TTotalShopDto {
  QString date;
  qint32 shopNo = 0;
  qint32 companyNo = 0;
  QString companyName;  // not read
  QString shopName;
  qint32 orderCount = 0;
  qint32 assignCount = 0;
  qint32 unassignCount = 0;
  qint32 completeInnerCount = 0;
  qint32 completeShareCount = 0;
  qint32 cancelCompanyCount = 0;
  qint32 cancelShopCount = 0;
  double amountPrice = 0;  // not read
  double totalPrice = 0;   // not read
  qint32 advanceCount = 0;
  double advancePrice = 0;
  qint32 cardCount = 0;
  double cardPrice = 0;
  qint32 cashCount = 0;
  double cashPrice = 0;
  qint32 couponCount = 0;
  double couponPrice = 0;
  qint32 assignPickupSeconds = 0;
  qint32 pickupCompleteSeconds = 0;
  qint32 deliveryCompleteSeconds = 0;
  qint32 completeDistance = 0;
  double completeInnerDeliveryFee = 0;
  double completeShareDeliveryFee = 0;

  qint32 viewSumCompleteCount() const { return completeInnerCount + completeShareCount; }
  qint32 viewSumCancelCount() const { return cancelCompanyCount + cancelShopCount; }
  qint32 assignToCompleteSeconds() const { return assignPickupSeconds + deliveryCompleteSeconds; }
  // A shop's time and distance averages are whole numbers.
  double viewAvgAssignPickupSeconds() const {
    return TotalDto::func_TruncatedAverage(assignPickupSeconds, viewSumCompleteCount());
  }
  double viewAvgPickupCompleteSeconds() const {
    return TotalDto::func_TruncatedAverage(pickupCompleteSeconds, viewSumCompleteCount());
  }
  double viewAvgDeliveryCompleteSeconds() const {
    return TotalDto::func_TruncatedAverage(deliveryCompleteSeconds, viewSumCompleteCount());
  }
  double viewAvgAssignToCompleteSeconds() const {
    return TotalDto::func_TruncatedAverage(assignToCompleteSeconds(), viewSumCompleteCount());
  }
  double viewAvgCompleteDistance() const {
    return TotalDto::func_TruncatedAverage(completeDistance, viewSumCompleteCount());
  }
  double viewSumCompleteDeliveryFee() const { return completeInnerDeliveryFee + completeShareDeliveryFee; }
  double viewAvgCompleteDeliveryFee() const {
    return TotalDto::func_Average(viewSumCompleteDeliveryFee(), viewSumCompleteCount());
  }
};
using TTotalShops = QList<TTotalShopDto>;

// Deposit bookings of one party and kind.
struct TTotalDepositDto {
  QString date;
  qint32 tranCompanyNo = 0;
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  QString name;
  QString kindCode;
  double fromPrice = 0;
  double toPrice = 0;
  double defaultFee = 0;
  // Filled by the statistics window, not by the reader.
  QString viewTranCompanyName;
  QString viewCompanyName;
  QString viewStaffName;
  QString viewShopName;
};
using TTotalDeposits = QList<TTotalDepositDto>;

// A line of the deposit statistics list.
struct TTotalDepositLogDto {
  QString date;
  QString fromPartnerCode;
  qint32 fromCompanyNo = 0;
  qint32 fromStaffNo = 0;
  qint32 fromShopNo = 0;
  QString fromRegistrationNo;
  QString fromRegistrationSubNo;
  QString fromBusinessName;
  QString fromName;
  QString fromJuminNo;  // resident number: kept in memory only
  QString fromJuminName;
  QString toPartnerCode;
  qint32 toCompanyNo = 0;
  qint32 toStaffNo = 0;
  qint32 toShopNo = 0;
  QString toRegistrationNo;
  QString toRegistrationSubNo;
  QString toBusinessName;
  QString toName;
  QString toJuminNo;  // resident number: kept in memory only
  QString toJuminName;
  QString kindCode;
  double price = 0;
  double supplyCost = 0;
  qint32 count = 0;
  // Set by the reader.
  QString viewFromKind;
  QString viewFromNo;
  QString viewToKind;
  QString viewToNo;
  QString viewKindCode;
};
using TTotalDepositLogs = QList<TTotalDepositLogDto>;

// A rider of the employment-insurance report.
struct TInsuranceEmploymentDto {
  QString employmentInsuranceNo;
  QString name;
  QString juminNo;  // resident number: kept in memory only
  QString cellNo;
  QString joinDate;
  QString days;
  qint32 dayCount = 0;
  double pay = 0;
  double fee = 0;
};
using TInsuranceEmploymentList = QList<TInsuranceEmploymentDto>;

// ---------------------------------------------------------------------------
// Answers and the requests with header and body

struct TTotalCompanyPartnerPacketDto {
  THeader header;
  struct {
    TTotalCompanyPartners list;
  } body;
};
struct TTotalStaffPacketDto {
  THeader header;
  struct {
    TTotalStaffs list;
  } body;
};
struct TTotalShopPacketDto {
  THeader header;
  struct {
    TTotalShops list;
  } body;
};
struct TTotalDepositPacketDto {
  THeader header;
  struct {
    TTotalDeposits list;
  } body;
};

struct TTotalDepositLogParams {
  QString searchFromDate;
  QString searchToDate;
  bool sumYn = false;
  bool sumKindYn = false;
  QString partnerCode;
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  TArgOfString kindCodes;
};
struct TTotalDepositLogListRequest {
  THeader header;
  TTotalDepositLogParams body;
};
struct TTotalDepositLogListResponse {
  THeader header;
  TTotalDepositLogs list;
};

struct TInsuranceParams {
  qint32 year = 0;
  qint32 month = 0;
  qint32 quarterNo = 0;
  bool includeNoTaxYn = false;
};
struct TInsuranceListRequest {
  THeader header;
  TInsuranceParams body;
};
using TInsuranceSendRequest = TInsuranceListRequest;

struct TInsuranceListResponse {
  THeader header;
  struct {
    TCompanySummaryDto quarter;
    TInsuranceEmploymentList directList;
    TInsuranceEmploymentList directShareList;
    TInsuranceEmploymentList branchList;
    TInsuranceEmploymentList branchShareList;
  } body;
};
struct TInsuranceSendResponse {
  THeader header;
};
