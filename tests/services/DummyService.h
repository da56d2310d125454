#pragma once
// A small service of the shape every data service has, built on the frame:
// a read with a required field, a list search with its serviceCode from the
// caller, a request that sends nothing when its guard fails, their readers,
// and a request whose body a test builds itself.

#include <QList>
#include <QString>
#include <functional>

#include "core/CustomDataTypeDto.h"
#include "services/ServiceFrame.h"

namespace DummyService {

struct TDummyItemDto {
  qint32 no = 0;
  QString name;
  double price = 0;
};

struct TDummyDto {
  qint32 no = 0;
  qint64 bigNo = 0;
  QString name;
  QString telNo;  // personal
  double lng = 0;
  bool testYn = false;
  QString shareYn;  // "Y"/"N"
  TArgOfString roles;
  TArgOfInteger groupNos;
  TOptionValues optionValues;
  TDummyItemDto best;
  QList<TDummyItemDto> items;
  QString strItems;
};

struct TDummyListBody {
  qint32 total = 0;
  qint32 pages = 0;
  QList<TDummyDto> list;
};

struct TDummyInfoRequest {
  THeader header;
  struct {
    qint32 no = 0;
  } body;
};
struct TDummyInfoResponse {
  THeader header;
  TDummyDto body;
};

struct TDummySearchParams {
  qint32 page = 0;
  qint32 size = 0;
  QString order;
  QString direction;
  qint32 companyNo = 0;
  QString name;
  TArgOfString statusCodes;
  QString connectedYn;
};
struct TDummySearchRequest {
  THeader header;  // serviceCode set by the caller
  TDummySearchParams body;
};
struct TDummySearchResponse {
  THeader header;
  TDummyListBody body;
};

// "DUMMY_INFO_REQUEST"; refused locally for no 0. Errors go to the error
// routine under "DummyService", "proc_GetRestDummyInfo".
void proc_GetRestDummyInfo(TDummyInfoRequest request, TDummyInfoResponse& response);
// The caller's serviceCode; refused locally when it is empty. Errors as log
// notes under "DummyService", "proc_GetRestDummySearch".
void proc_GetRestDummySearch(TDummySearchRequest request, TDummySearchResponse& response);
// "DUMMY_HISTORY_REQUEST" only when no is not 0, else nothing at all; errors
// dropped silently.
void proc_GetRestDummyHistory(qint32 no, TDummyInfoResponse& response);

// "DUMMY_BODY_REQUEST" with the body the builder makes; the answer's header
// only.
void proc_SaveRestDummyBody(const std::function<void(ServiceFrame::TBody&)>& build, THeader& header);

// Readers.
void proc_GetDummyDto(const ApiUtils::JsonObject& object, TDummyDto& target);
void proc_GetDummyItem(const ApiUtils::JsonObject& object, TDummyItemDto& target);

}  // namespace DummyService
