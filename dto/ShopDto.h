#pragma once
// Shop records. Field names are the JSON keys.
//
// Still to come with the shop requests: the shop summary and detail, the
// search item and the request forms.

#include <QList>
#include <QString>

// A shop's order counts.
struct TDataShopDto {
  qint32 dayOrderCount = 0;
  qint32 dayCompleteCount = 0;
  qint32 monthOrderCount = 0;
  qint32 monthCompleteCount = 0;
};

// The card-network store codes of an order's shop.
struct TOrderSummaryShopDto {
  QString vanSStoreCode;
  QString vanKStoreCode;
  QString vanIStoreCode;
  QString vanCStoreCode;
  QString vanNStoreCode;
};

// The short reference to a shop.
struct TShopAbbrDto {
  qint64 no = 0;
  QString id;
  QString name;
  qint32 connectedCount = 0;  // live connections of the shop's order program
};
using TShopAbbrs = QList<TShopAbbrDto>;

// A shop delay group: its orders are held back by orderDelaySeconds.
struct TShopGroupSummaryDto {
  qint64 no = 0;
  QString name;
  qint32 orderDelaySeconds = 0;
  QString color;
};
