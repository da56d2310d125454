#pragma once
// Company records: the business part that opens every company, shop and
// rider record, a company's operation settings, the company as lists and
// other records carry it, the whole company, its default shop fee settings
// and amount steps; the request forms and packets of the company and
// company-setting requests. Field names are the JSON keys.

#include <QList>
#include <QString>
#include <span>
#include <string_view>

#include "core/CustomDataTypeDto.h"
#include "dto/BankDto.h"
#include "dto/CompanyFeeDto.h"
#include "dto/CompanyMembers.h"
#include "dto/DepositDto.h"

// The business part: registration, representative, contact, address, bank
// account, card-network store codes, position and dates.
struct TBaseBusinessDto {
  QString businessName;
  QString businessType;
  QString businessClass;
  QString contactName;
  QString bossName;
  QString email;
  QString telNo;
  QString cellNo;
  QString registrationNo;
  QString registrationSubNo;
  QString address;
  QString addressBunji;
  QString addressDetail;
  QString addressStreet;
  QString addressBuilding;
  QString bankCode;
  QString bankAccountNo;
  QString bankAccountOwner;
  QString vanSStoreCode;
  QString vanKStoreCode;
  QString vanIStoreCode;
  QString vanCStoreCode;
  QString vanNStoreCode;
  double lng = 0;
  double lat = 0;
  QString createdDt;
  QString modifiedDt;
};

// The quarter or branch of a company.
struct TCompanyBusinessDto : TBaseBusinessDto {
  qint32 no = 0;
  QString name;
};

struct TCompanyAbbrDto {
  qint32 no = 0;
  QString name;
};
using TCompanyAbbrs = QList<TCompanyAbbrDto>;

struct TCompanyAbbrExDto {
  qint32 no = 0;
  QString name;
  double orderParentFee = 0;
};

// A company's operation settings.
struct TCompanySettingDto {
  qint32 quarterNo = 0;
  qint32 branchNo = 0;
  qint32 childNo1 = 0;
  qint32 childNo2 = 0;
  qint32 childNo3 = 0;
  qint32 childNo4 = 0;
  qint32 companyNo = 0;
  bool taxToQuarterYn = false;  // VAT and withholding tax handled by the quarter
  bool insuranceToQuarterYn = false;
  bool taxFeeToQuarterYn = false;
  bool taxSendYn = false;  // invoices and cash receipts issued automatically
  QString contractDate;
  TArgOfString partnerCodes;  // the order channels the company works with
  TArgOfInteger shareCompanyNos;
  QString fromBlockTime;  // "HH:NN:SS": working hours
  QString toBlockTime;
  qint32 exposeBeforeSeconds = 0;
  qint32 exposeOutsideBeforeSeconds = 0;
  qint32 exposeUnassignSeconds = 0;
  bool exposeOrderGroupBlockYn = false;
  qint32 exposeOrderGroupDelaySeconds = 0;
  bool exposeShareYn = false;
  TArgOfString exposeSharePartnerCodes;
  bool deliverAssignYn = false;
  bool deliverCancelYn = false;
  bool deliverRejectYn = false;
  bool deliverEditPaymentYn = false;
  bool deliverEditPriceYn = false;
  qint32 deliverAssignForUnassignSeconds = 0;
  qint32 deliverAssignDelaySeconds = 0;
  qint32 deliverAssignCancelSeconds = 0;
  qint32 maxDeliverAssign = 0;
  bool bundleAutoYn = false;
  qint32 deliverTouchLockSeconds = 0;
  bool messageShopDeliverYn = false;
  bool shopRejectUnassignYn = false;
  bool shopUnassignYn = false;
  bool shopAssignYn = false;
  QString orderTaxFeeUnit;  // "P" percent, "F" amount
  double orderTaxFee = 0;
  double orderShareFee = 0;
  double orderParentFee = 0;  // the platform fee
  double orderCompanyQuarterLoan = 0;
  double bankInFeeFreePrice = 0;
  bool depositChildrenYn = false;
  TArgOfInteger depositOutDates;
  double minDepositPrice = 0;
  double minOrderCompanyDepositPrice = 0;
  double companyMaxMovePrice = 0;
  double companyMaxOutPrice = 0;
  double staffMaxMovePrice = 0;
  double staffMaxOutPrice = 0;
  double shopMaxMovePrice = 0;
  double shopMaxOutPrice = 0;
  bool rainYn = false;
  bool snowYn = false;
  bool holidayYn = false;
  bool rejectRainYn = false;
  bool rejectSnowYn = false;
  QString deliverNotice;
  QString shopNotice;
  TOptionValues optionValues;
  TCompanyAbbrs shareCompanies;
};

// The company as lists, searches, the cache and the other families carry it.
struct TCompanySummaryDto : TBaseBusinessDto {
  qint32 no = 0;
  QString kindCode;
  QString statusCode;
  QString name;
  QString centerAddress;
  QString centerAddressBunji;
  QString centerAddressDetail;
  QString centerAddressStreet;
  QString centerAddressBuilding;
  double centerLng = 0;
  double centerLat = 0;
  bool quarterTaxYn = false;
  bool branchImageYn = false;
  QString registrationVerificationDt;
  QString taxLinkDt;
  QString taxCertExpireDt;
  QString employmentInsuranceNo;
  bool connectedYn = false;
  TCompanyBusinessDto quarter;
  TCompanyBusinessDto branch;
  TCompanyAbbrDto child1;
  TCompanyAbbrDto child2;
  TCompanyAbbrDto child3;
  TCompanyAbbrDto child4;
  TDepositDto deposit;
  // Labels of statusCode and kindCode, set by the summary readers.
  QString viewStatusCode;
  QString viewKindCode;
};
using TCompanySummaries = QList<TCompanySummaryDto>;

// The quarter or branch with its settings and virtual account.
struct TParentCompanyDetailDto : TCompanySummaryDto {
  TCompanySettingDto setting;
  TVbankDto vbank;
};

// The whole company.
struct TCompanyDetailDto : TCompanySummaryDto {
  TParentCompanyDetailDto quarterInfo;
  TParentCompanyDetailDto branchInfo;
  TCompanyAbbrExDto childInfo1;
  TCompanyAbbrExDto childInfo2;
  TCompanyAbbrExDto childInfo3;
  TCompanyAbbrExDto childInfo4;
  TCompanySettingDto setting;
  TVbankDto vbank;
};

// The fee settings of a shop, from the management-fee type to the cash
// payment type: shared by the settings record and its edit form.
struct TShopSettingFees {
  QString manageTypeCode;  // "D" daily, "C" per order, "A" accumulated
  QString fromBlockTime;   // business hours
  QString toBlockTime;
  qint32 requestPickupSeconds = 0;
  QString distanceKind;
  double maxFee = 0;
  qint32 maxDistance = 0;
  double amountOverFeePer = 0;
  double amountOverFee = 0;
  double manageBaseFee = 0;
  double manageDayFee = 0;
  bool freeTimeFeeExcludeWeekend = false;
  bool distanceFeeExcludeRegion = false;
  bool regionFeeInclude = false;
  QString saturdayFeeUnit;  // surcharge units: "P" percent, "F" amount
  double saturdayFee = 0;
  QString sundayFeeUnit;
  double sundayFee = 0;
  QString holidayFeeUnit;
  double holidayFee = 0;
  bool weekendFeeExcludeWeather = false;
  QString rainFeeUnit;
  double rainFee = 0;
  QString snowFeeUnit;
  double snowFee = 0;
  bool weatherFeeExcludeRegion = false;
  QString nightFeeUnit;
  double nightFee = 0;
  QString nightFeeFromTime;
  QString nightFeeToTime;
  bool nightFeeExcludeWeekend = false;
  QString busyTimeFeeUnit;
  double busyTimeFee = 0;
  QString busyTimeFeeFromTime;
  QString busyTimeFeeToTime;
  QString bundleFeeUnit;
  double bundleFee = 0;
  bool bundleFeeExcludeWeekend = false;
  QString freeTimeFeeUnit;
  double freeTimeFee = 0;
  QString freeTimeFeeFromTime;
  QString freeTimeFeeToTime;
  QString feeTypeCode;
  QString amountTypeCode;
  QString paymentCashTypeCode;
};

// A company's default fee settings for its shops (also a shop's own
// settings), with the chosen fee tables.
struct TBaseShopSettingDto : TShopSettingFees {
  TCompanyDistanceDto distance;
  TCompanyManageAccDto manageAcc;
  TCompanyManageCallDto manageCall;
};

struct TCompanyShopSettingDto : TBaseShopSettingDto {
  qint32 companyNo = 0;
};

// One amount fee step.
struct TAmountDto {
  qint64 no = 0;
  double toAmount = 0;  // the order amount up to which the step applies
  double fee = 0;
  QString countFeeUnit;  // "P" or "F"
  double countFee = 0;
};
using TAmounts = QList<TAmountDto>;

// One element of the share-settings answer: the settings and who they are.
struct TCompanySettingDetailDto : TCompanySettingDto {
  QString kindCode;
  QString statusCode;
  QString name;
  QString telNo;
  QString cellNo;
};
using TCompanySettingDetails = QList<TCompanySettingDetailDto>;

// The declared members of a company (dto/CompanyMembers.h): the cache's
// columns, the company's own as data of a summary or a detail, the setting's
// as data of a setting, and the company members a setting (a share company's
// setting) carries under its own names.
inline constexpr TMemberColumnDecl kCompanyColumns[] = {
    TARSEL_COMPANY_MEMBERS(TARSEL_MEMBER_COLUMN_DECL, TARSEL_MEMBER_COLUMN_DECL)};

consteval TMemberColumnDecl func_CompanyColumn(std::string_view member) {
  for (const TMemberColumnDecl& c : kCompanyColumns)
    if (member == c.member) return c;
  throw "no company member of that name";
}

template <class Record>
using TCompanyMemberDecl = TMemberPathDecl<Record, TOptionValues, TCompanyAbbrs>;

template <class Record>
std::span<const TCompanyMemberDecl<Record>> func_CompanyMembers() {
  static const TCompanyMemberDecl<Record> members[] = {
      TARSEL_COMPANY_MEMBERS(TARSEL_MEMBER_PATH_DECL, TARSEL_MEMBER_SKIP)};
  return members;
}

template <class Record>
std::span<const TCompanyMemberDecl<Record>> func_CompanySettingMembers() {
  static const TCompanyMemberDecl<Record> members[] = {
      TARSEL_COMPANY_MEMBERS(TARSEL_MEMBER_SKIP, TARSEL_MEMBER_PATH_DECL)};
  return members;
}

#define TARSEL_COMPANY_KEY_DECL(name, path)                                                                   \
  {#name,                                                                                                      \
   func_CompanyColumn(#name).kind,                                                                             \
   func_CompanyColumn(#name).use,                                                                              \
   +[](const Record& r) -> const auto& { return r.path; },                                                     \
   func_CompanyColumn(#name).column,                                                                           \
   #path},

template <class Record>
std::span<const TCompanyMemberDecl<Record>> func_CompanySettingKeys() {
  static const TCompanyMemberDecl<Record> members[] = {TARSEL_COMPANY_SETTING_KEYS(TARSEL_COMPANY_KEY_DECL)};
  return members;
}

inline std::span<const TCompanyMemberDecl<TCompanySettingDetailDto>> func_CompanyShareKeys() {
  using Record = TCompanySettingDetailDto;
  static const TCompanyMemberDecl<Record> members[] = {TARSEL_COMPANY_SHARE_KEYS(TARSEL_COMPANY_KEY_DECL)};
  return members;
}

// ---------------------------------------------------------------------------
// Request forms

// The business part of the rider create and edit bodies.
struct TBaseBusinessForm {
  QString businessName;
  QString businessClass;
  QString businessType;
  QString contactName;
  QString bossName;
  QString email;
  QString telNo;
  QString registrationNo;
  QString reserved;  // sent by no request
  QString address;
  QString addressBunji;
  QString addressDetail;
  QString addressStreet;
  QString addressBuilding;
  QString vanSStoreCode;
  QString vanKStoreCode;
  QString vanIStoreCode;
  QString vanCStoreCode;
  QString vanNStoreCode;
  double reservedLng = 0;  // sent by no request
  double reservedLat = 0;
};

// What the create and edit forms share after the business part.
struct TCompanyFormFields : TBaseBusinessDto {
  qint32 parentNo = 0;  // the company to create it under, or to move it to
  QString statusCode;
  QString name;
  QString centerAddress;  // the office (work) address and point
  QString centerAddressBunji;
  QString centerAddressDetail;
  QString centerAddressStreet;
  QString centerAddressBuilding;
  double centerLng = 0;
  double centerLat = 0;
  QString employmentInsuranceNo;
};

struct TCompanyCreateForm : TCompanyFormFields {
  QString id;  // login id of the company's staff account
};

struct TCompanyEditForm : TCompanyFormFields {
  qint32 no = 0;
};

// The paging part of a search.
struct TSearchParams {
  qint32 page = 0;
  qint32 size = 0;
  QString order;
  QString direction;
};

struct TBaseCompanyParentSearchParams : TSearchParams {
  qint32 quarterNo = 0;
  qint32 branchNo = 0;
};

struct TCompanySearchParams : TBaseCompanyParentSearchParams {
  qint32 no = 0;
  QString searchValue;
  TArgOfString kindCodes;
  TArgOfString statusCodes;
  QString name;
  QString bankCode;
  QString bankAccountNo;
  QString connectedYn;  // "Y"/"N", empty = any
};

// The operation settings a manager edits; flags of the tax part and
// depositChildrenYn are "Y"/"N" texts (empty: not sent).
struct TCompanySettingEditForm {
  qint32 companyNo = 0;
  QString taxToQuarterYn;
  QString insuranceToQuarterYn;
  QString taxFeeToQuarterYn;
  QString taxSendYn;
  QString contractDate;
  TArgOfString partnerCodes;
  QString fromBlockTime;
  QString toBlockTime;
  qint32 exposeBeforeSeconds = 0;
  qint32 exposeOutsideBeforeSeconds = 0;
  qint32 exposeUnassignSeconds = 0;
  bool deliverCancelYn = false;
  bool deliverRejectYn = false;
  bool deliverEditPaymentYn = false;
  bool deliverEditPriceYn = false;
  qint32 deliverAssignForUnassignSeconds = 0;
  qint32 deliverAssignDelaySeconds = 0;
  qint32 deliverAssignCancelSeconds = 0;
  qint32 maxDeliverAssign = 0;
  bool bundleAutoYn = false;
  qint32 deliverTouchLockSeconds = 0;
  bool messageShopDeliverYn = false;
  bool shopRejectUnassignYn = false;
  bool shopUnassignYn = false;
  bool shopAssignYn = false;
  QString orderTaxFeeUnit;
  double orderTaxFee = 0;  // amounts of -1 or less are not sent
  double orderShareFee = 0;
  double orderParentFee = 0;
  double orderCompanyQuarterLoan = 0;
  double bankInFeeFreePrice = 0;
  QString depositChildrenYn;
  TArgOfInteger depositOutDates;
  double minDepositPrice = 0;
  double minOrderCompanyDepositPrice = 0;
  double companyMaxMovePrice = 0;
  double companyMaxOutPrice = 0;
  double staffMaxMovePrice = 0;
  double staffMaxOutPrice = 0;
  double shopMaxMovePrice = 0;
  double shopMaxOutPrice = 0;
  TOptionValues optionValues;
};

// Body of "COMPANY_STATUS_EDIT_REQUEST"; flags are "Y"/"N" texts.
struct TCompanyStatusEditForm {
  qint32 companyNo = 0;
  QString exposeOrderGroupBlockYn;
  qint32 exposeOrderGroupDelaySeconds = 0;
  TArgOfInteger shareCompanyNos;
  TArgOfString exposeSharePartnerCodes;
  QString exposeShareYn;
  QString deliverAssignYn;
  QString rainYn;
  QString snowYn;
  QString holidayYn;
  QString rejectRainYn;
  QString rejectSnowYn;
  QString deliverNotice;
  QString shopNotice;
};

// The shop fee settings as an edit sends them: the chosen tables by number.
struct TBaseShopSettingForm : TShopSettingFees {
  qint32 distanceNo = 0;
  qint32 manageAccNo = 0;
  qint32 manageCallNo = 0;
};

struct TCompanyShopSettingForm : TBaseShopSettingForm {
  qint32 companyNo = 0;
};

// ---------------------------------------------------------------------------
// Packets

struct TCompanyCreateRequest {
  THeader header;
  TCompanyCreateForm body;
};
struct TCompanyCreateResponse {
  THeader header;
  TCompanySummaryDto body;
};

struct TCompanyEditRequest {
  THeader header;
  TCompanyEditForm body;
};
struct TCompanyEditResponse {
  THeader header;
  TCompanySummaryDto body;
};

struct TCompanyInfoRequest {
  THeader header;
  struct {
    qint32 no = 0;
  } body;
};
struct TCompanyInfoResponse {
  THeader header;
  TCompanyDetailDto body;
};

struct TCompanySearchRequest {
  THeader header;
  TCompanySearchParams body;
};
struct TCompanySearchListDto {
  qint32 total = 0;
  qint32 pages = 0;
  TCompanySummaries list;
};
struct TCompanySearchResponse {
  THeader header;
  TCompanySearchListDto body;
};

// The bare body of the setting, shop-default and amount reads.
struct TCompanyNoBody {
  qint32 companyNo = 0;
};

struct TCompanySettingInfoRequest {
  THeader header;
  TCompanyNoBody body;
};
struct TCompanySettingInfoResponse {
  THeader header;
  TCompanySettingDto body;
};

struct TCompanySettingSharesInfoRequest {
  THeader header;
  TCompanyNoBody body;
};
struct TCompanySettingSharesInfoResponse {
  THeader header;
  struct {
    TCompanySettingDetails settings;
  } body;
};

struct TCompanySettingEditRequest {
  THeader header;
  TCompanySettingEditForm body;
};
struct TCompanySettingEditResponse {
  THeader header;
  TCompanySettingDto body;
};

struct TCompanyStatusEditRequest {
  THeader header;
  TCompanyStatusEditForm body;
};
struct TCompanyStatusEditResponse {
  THeader header;
  TCompanySettingDto body;
};

struct TCompanyShopSettingInfoRequest {
  THeader header;
  TCompanyNoBody body;
};
struct TCompanyShopSettingInfoResponse {
  THeader header;
  TCompanyShopSettingDto body;
};

struct TCompanyShopSettingEditRequest {
  THeader header;
  TCompanyShopSettingForm body;
};
struct TCompanyShopSettingEditResponse {
  THeader header;
  TCompanyShopSettingDto body;
};

struct TCompanyAmountsInfoRequest {
  THeader header;
  TCompanyNoBody body;
};
struct TCompanyAmountsBody {
  TAmounts amounts;
};
struct TCompanyAmountsInfoResponse {
  THeader header;
  TCompanyAmountsBody body;
};

struct TCompanyAmountsEditRequest {
  THeader header;
  struct {
    qint32 companyNo = 0;
    TAmounts amounts;
  } body;
};
struct TCompanyAmountsEditResponse {
  THeader header;
  TCompanyAmountsBody body;
};
