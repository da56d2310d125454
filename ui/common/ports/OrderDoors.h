#pragma once
// The doors of other windows (the statistics window, the order board) to
// the order detail and the change history, through the window factory: the
// window of that class is made with `owner` unless one is open, given the
// order and shown. A class without a creator shows nothing (false).
//
//   OrderDoors::func_ShowOrderDetail(this, no, QStringLiteral("0"));

#include <QString>

class QWidget;

namespace OrderDoors {

// The detail of order `no`, modal, freed afterwards; `viewYn` "1" reads an
// order older than the last 7 days, "0" a recent one.
bool func_ShowOrderDetail(QWidget* owner, qint64 no, const QString& viewYn);

// The change history of order `no`, modal, freed afterwards, headed by the
// order's pickup name (func_PickupNameText).
bool func_ShowOrderTransaction(QWidget* owner, qint64 no, const QString& pickupName, const QString& shopName);

// The name the history shows for an order: the trimmed pickup name, or the
// trimmed shop name when the pickup name is empty.
QString func_PickupNameText(const QString& pickupName, const QString& shopName);

}  // namespace OrderDoors
