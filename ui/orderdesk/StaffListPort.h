#pragma once
// What the order board asks of the rider list (TMainStaffListF): the rider of
// its current row, whom a dispatch goes to. The rider list implements it;
// the board reads it only while such a panel is open.

#include <QString>

struct TSelectedRider {
  qint32 no = 0;
  QString name;
  QString connectedYn;
};

class IStaffListSelection {
 public:
  virtual ~IStaffListSelection() = default;
  // The no, name and connectedYn cells of the current row; number 0 without one.
  virtual TSelectedRider func_CurrentRider() const = 0;
};

// The open rider list's current rider; number 0 when no rider list is open.
TSelectedRider func_SelectedRider();
