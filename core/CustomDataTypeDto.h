#pragma once
// Small records that travel with every packet and helper.

#include <QList>
#include <QString>

// The header of every request and response packet.
struct THeader {
  QString token;
  QString traceNo;
  QString serviceCode;
  QString partnerCode;
  QString brandCode;
  QString resultCode;
  QString resultMessage;
  QString resultParams;
  QString errorMessage;
};

// One code and its label.
struct TKeyValue {
  QString key;
  QString value;

  bool operator==(const TKeyValue&) const = default;
};

// Code and label pairs; on the wire one JSON object whose members are the pairs.
using TOptionValues = QList<TKeyValue>;

using TArgOfString = QList<QString>;
using TArgOfInteger = QList<qint32>;
