#pragma once
// A company's fee tables: distance tariffs, monthly accumulated management-fee
// tables and per-order management-fee tables, each a named list of steps;
// their edit forms, requests and responses. Field names are the JSON keys.

#include <QList>
#include <QString>

#include "core/CustomDataTypeDto.h"

// One step of a distance tariff.
struct TCompanyDistanceDetailDto {
  qint64 no = 0;
  qint32 toDistance = 0;  // the distance up to which the step applies
  qint32 perDistance = 0;
  double fee = 0;
};
using TCompanyDistanceDetails = QList<TCompanyDistanceDetailDto>;

// One distance tariff.
struct TCompanyDistanceDto {
  qint64 no = 0;
  QString name;
  qint32 maxDistance = 0;
  TCompanyDistanceDetails details;
  QString viewDetails;  // the steps as the JSON text of "details", for the grid
};
using TCompanyDistances = QList<TCompanyDistanceDto>;

// One step of a management-fee table (accumulated or per order).
struct TCompanyManageDetailDto {
  qint64 no = 0;
  qint32 toCall = 0;  // the order count up to which the step applies
  double fee = 0;
};
using TCompanyManageDetails = QList<TCompanyManageDetailDto>;

// The fields of both management-fee tables.
struct TCompanyManageFeeDto {
  qint64 no = 0;
  QString name;
  qint32 maxCall = 0;
  TCompanyManageDetails details;
  QString viewDetails;
};

// Management fee by the orders a shop accumulated in the month.
struct TCompanyManageAccDto : TCompanyManageFeeDto {};
using TCompanyManageAccs = QList<TCompanyManageAccDto>;

// Management fee per order.
struct TCompanyManageCallDto : TCompanyManageFeeDto {};
using TCompanyManageCalls = QList<TCompanyManageCallDto>;

// A table as a shop's short settings view names it.
struct TCompanyFeeTableAbbrDto {
  qint32 no = 0;
  QString name;
};
struct TCompanyDistanceAbbrDto : TCompanyFeeTableAbbrDto {};
struct TCompanyManageAccAbbrDto : TCompanyFeeTableAbbrDto {};
struct TCompanyManageCallAbbrDto : TCompanyFeeTableAbbrDto {};

// Edit bodies. A table without `no` is a new table.
struct TCompanyDistanceEditForm {
  qint32 companyNo = 0;
  qint32 no = 0;
  QString name;
  qint32 maxDistance = 0;
  TCompanyDistanceDetails details;
};
struct TCompanyManageAccEditForm {
  qint32 companyNo = 0;
  qint32 no = 0;
  QString name;
  qint32 maxCall = 0;  // not sent
  TCompanyManageDetails details;
};
struct TCompanyManageCallEditForm {
  qint32 companyNo = 0;
  qint32 no = 0;
  QString name;
  TCompanyManageDetails details;
};

// Bare bodies of the list and remove requests.
struct TCompanyFeeTablesInfoParams {
  qint32 companyNo = 0;
};
struct TCompanyFeeTableRemoveParams {
  qint32 no = 0;
};

struct TCompanyDistancesInfoRequest {
  THeader header;
  TCompanyFeeTablesInfoParams body;
};
struct TCompanyDistancesInfoResponse {
  THeader header;
  struct {
    TCompanyDistances distances;
  } body;
};
struct TCompanyDistanceEditRequest {
  THeader header;
  TCompanyDistanceEditForm body;
};
struct TCompanyDistanceEditResponse {
  THeader header;
  TCompanyDistanceDto body;
};
struct TCompanyDistanceRemoveRequest {
  THeader header;
  TCompanyFeeTableRemoveParams body;
};
using TCompanyDistanceRemoveResponse = TCompanyDistanceEditResponse;

struct TCompanyManageAccsInfoRequest {
  THeader header;
  TCompanyFeeTablesInfoParams body;
};
struct TCompanyManageAccsInfoResponse {
  THeader header;
  struct {
    TCompanyManageAccs manageAccs;
  } body;
};
struct TCompanyManageAccEditRequest {
  THeader header;
  TCompanyManageAccEditForm body;
};
struct TCompanyManageAccEditResponse {
  THeader header;
  TCompanyManageAccDto body;
};
struct TCompanyManageAccRemoveRequest {
  THeader header;
  TCompanyFeeTableRemoveParams body;
};
using TCompanyManageAccRemoveResponse = TCompanyManageAccEditResponse;

struct TCompanyManageCallsInfoRequest {
  THeader header;
  TCompanyFeeTablesInfoParams body;
};
struct TCompanyManageCallsInfoResponse {
  THeader header;
  struct {
    TCompanyManageCalls manageCalls;
  } body;
};
struct TCompanyManageCallEditRequest {
  THeader header;
  TCompanyManageCallEditForm body;
};
struct TCompanyManageCallEditResponse {
  THeader header;
  TCompanyManageCallDto body;
};
struct TCompanyManageCallRemoveRequest {
  THeader header;
  TCompanyFeeTableRemoveParams body;
};
using TCompanyManageCallRemoveResponse = TCompanyManageCallEditResponse;
