#pragma once
// The agency server's own address tables: administrative areas, the address
// point groups, a company's served areas, its address points and its free
// address points. Field names are the JSON keys. Area names by level: siNm
// (province or metropolitan city), sggNm (city, county or district), emdNm
// (town or neighbourhood), liNm (village).

#include <QList>
#include <QString>

#include "core/CustomDataTypeDto.h"

struct TJusoRegionDto {
  QString siNm;
  QString sggNm;
  QString emdNm;
  QString liNm;
};
using TJusoRegions = QList<TJusoRegionDto>;

// A group of address points; kakaoCode is its category at the Kakao search.
struct TJusoGroupDto {
  qint32 no = 0;
  QString name;
  QString kakaoCode;
};
using TJusoGroups = QList<TJusoGroupDto>;

// An area a company serves.
struct TJusoCompanyRegionDto {
  qint32 no = 0;
  QString siNm;
  QString sggNm;
  QString emdNm;
  QString liNm;
  QString viewAddress;  // set by the reader
};
using TJusoCompanyRegions = QList<TJusoCompanyRegionDto>;

// One address point of a company.
struct TJusoCompanyDto {
  qint32 no = 0;
  QString siNm;
  QString sggNm;
  QString emdNm;
  QString liNm;
  QString bunji;  // lot number
  QString detail;
  QString street;    // road name
  QString building;  // building number
  double lng = 0;
  double lat = 0;
  qint32 groupNo = 0;
  QString groupName;
  QString viewAddress;  // left to the windows
};
using TJusoCompanies = QList<TJusoCompanyDto>;

// One free address point of a company.
struct TAddressLocationDto {
  qint32 companyNo = 0;
  qint32 no = 0;
  QString address;
  QString addressBunji;
  QString addressDetail;
  QString addressStreet;
  QString addressBuilding;
  double lng = 0;
  double lat = 0;
};
using TAddressLocations = QList<TAddressLocationDto>;

struct TJusoRegionsInfoRequest {
  THeader header;
  struct {
    QString siNm;
    QString sggNm;
    QString emdNm;
  } body;
};
struct TJusoRegionsInfoResponse {
  THeader header;
  struct {
    TJusoRegions list;
  } body;
};

struct TJusoGroupsInfoRequest {
  THeader header;
};
struct TJusoGroupsInfoResponse {
  THeader header;
  struct {
    TJusoGroups groups;
  } body;
};

struct TJusoCompanyRegionsInfoRequest {
  THeader header;
  struct {
    qint32 companyNo = 0;
  } body;
};
struct TJusoCompanyRegionsInfoResponse {
  THeader header;
  struct {
    TJusoCompanyRegions regions;
  } body;
};

struct TJusoCompanyRegionsEditRequest {
  THeader header;
  struct {
    qint32 companyNo = 0;
    TJusoCompanyRegions regions;
  } body;
};
using TJusoCompanyRegionsEditResponse = TJusoCompanyRegionsInfoResponse;

struct TJusoCompanyRegionRemoveRequest {
  THeader header;
  struct {
    qint32 no = 0;
    qint32 companyNo = 0;
  } body;
};
struct TJusoCompanyRegionRemoveResponse {
  THeader header;
  TJusoCompanyRegionDto body;
};

struct TJusoCompanySearchRequest {
  THeader header;
  struct {
    qint32 page = 0;
    qint32 size = 0;
    qint32 companyNo = 0;  // not sent: the server takes the session's company
    qint32 regionNo = 0;
    qint32 groupNo = 0;
    QString order;
    QString direction;
  } body;
};
struct TJusoCompaniesListBody {
  qint32 total = 0;
  qint32 pages = 0;
  TJusoCompanies list;
};
struct TJusoCompanySearchResponse {
  THeader header;
  TJusoCompaniesListBody body;
};

struct TJusoCompaniesEditRequest {
  THeader header;
  struct {
    qint32 regionNo = 0;
    TJusoCompanies list;
  } body;
};
using TJusoCompaniesEditResponse = TJusoCompanySearchResponse;

struct TJusoCompaniesRemoveRequest {
  THeader header;
  struct {
    TArgOfInteger nos;
  } body;
};
struct TJusoCompaniesRemoveResponse {
  THeader header;
  struct {
    TJusoCompanies list;
  } body;
};

struct TAddressLocationSearchRequest {
  THeader header;
  struct {
    qint32 companyNo = 0;
    QString address;
  } body;
};
struct TAddressLocationSearchResponse {
  THeader header;
  struct {
    qint32 total = 0;
    qint32 pages = 0;
    TAddressLocations list;
  } body;
};

struct TAddressLocationEditRequest {
  THeader header;
  TAddressLocationDto body;
};
struct TAddressLocationEditResponse {
  THeader header;
  TAddressLocationDto body;
};

struct TAddressLocationRemoveRequest {
  THeader header;
  struct {
    qint32 no = 0;
  } body;
};
using TAddressLocationRemoveResponse = TAddressLocationEditResponse;
