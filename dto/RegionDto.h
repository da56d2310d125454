#pragma once
// Delivery regions: a company region is a polygon drawn on the map with a
// surcharge, the company's share and blocking flags; a shop region is a
// shop's own fee for one company region. Field names are the JSON keys.

#include <QList>
#include <QString>

#include "core/CustomDataTypeDto.h"

// One corner of a polygon, in degrees.
struct TPointDto {
  double lng = 0;
  double lat = 0;
};
// The corners in drawing order.
using TPoints = QList<TPointDto>;

// A company region.
struct TCompanyRegionDto {
  qint32 companyNo = 0;
  qint32 no = 0;
  QString name;
  TPoints points;
  double fee = 0;  // the region's surcharge
  bool reject = false;  // orders into the region are refused
  QString orderDeliverCompanyFeeUnit;  // "P" percentage, "F" fixed amount
  double orderDeliverCompanyFee = 0;  // the company's share
  bool rejectRain = false;  // refused while the company's flood block is on
  bool rejectSnow = false;  // refused while its ice block is on
  bool fixFeeYn = false;
  QString strPoints;  // the points as the JSON text of "points"
};
using TCompanyRegions = QList<TCompanyRegionDto>;

// A shop's fee for one company region.
struct TShopRegionDto {
  // The company region it refines, as a shop region carries it.
  struct TCompanyRegionDto {
    qint64 no = 0;
    QString name;
    double fee = 0;
    bool reject = false;
    bool fixFeeYn = false;
    QString orderDeliverCompanyFeeUnit;
    double orderDeliverCompanyFee = 0;
  };

  qint64 no = 0;
  double fee = 0;
  bool reject = false;
  bool fixFeeYn = false;
  QString orderDeliverCompanyFeeUnit;
  double orderDeliverCompanyFee = 0;
  TCompanyRegionDto companyRegion;
};
using TShopRegions = QList<TShopRegionDto>;

struct TCompanyRegionsInfoRequest {
  THeader header;
  struct {
    qint32 companyNo = 0;
  } body;
};
struct TCompanyRegionsInfoResponse {
  THeader header;
  struct {
    TCompanyRegions regions;
  } body;
};

struct TCompanyRegionEditRequest {
  THeader header;
  TCompanyRegionDto body;
};
struct TCompanyRegionEditResponse {
  THeader header;
  TCompanyRegionDto body;
};

struct TCompanyRegionRemoveRequest {
  THeader header;
  struct {
    qint32 no = 0;
    QString name;
  } body;
};
using TCompanyRegionRemoveResponse = TCompanyRegionEditResponse;

struct TShopRegionsInfoRequest {
  THeader header;
  struct {
    qint32 shopNo = 0;
  } body;
};
struct TShopRegionsInfoResponse {
  THeader header;
  struct {
    TShopRegions regions;
  } body;
};

struct TShopRegionsEditRequest {
  THeader header;
  struct {
    qint32 shopNo = 0;
    TShopRegions regions;
  } body;
};
using TShopRegionsEditResponse = TShopRegionsInfoResponse;
