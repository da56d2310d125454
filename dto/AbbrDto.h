#pragma once
// The short references to a staff member and a shop that many records carry.
// Field names are the JSON keys.

#include <QList>
#include <QString>

// The short reference to a staff member.
struct TStaffAbbrDto {
  qint64 no = 0;
  QString id;
  QString name;
  bool connectedYn = false;
  qint32 connectedCount = 0;
};
using TStaffAbbrs = QList<TStaffAbbrDto>;

// The short reference to a shop.
struct TShopAbbrDto {
  qint64 no = 0;
  QString id;
  QString name;
  qint32 connectedCount = 0;  // live connections of the shop's order program
};
using TShopAbbrs = QList<TShopAbbrDto>;
