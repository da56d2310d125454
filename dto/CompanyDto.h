#pragma once
// Company records: the business part that opens every company, shop and
// rider record, the company as lists and other records carry it, and the
// whole company. Field names are the JSON keys.
//
// Still to come with the company settings: `setting` (TCompanySettingDto)
// and `vbank` (TVbankDto, dto/BankDto.h) of TParentCompanyDetailDto and
// TCompanyDetailDto.

#include <QList>
#include <QString>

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
struct TParentCompanyDetailDto : TCompanySummaryDto {};

// The whole company.
struct TCompanyDetailDto : TCompanySummaryDto {
  TParentCompanyDetailDto quarterInfo;
  TParentCompanyDetailDto branchInfo;
  TCompanyAbbrExDto childInfo1;
  TCompanyAbbrExDto childInfo2;
  TCompanyAbbrExDto childInfo3;
  TCompanyAbbrExDto childInfo4;
};
