#pragma once
// What the windows the company hierarchy window (TCompanyListF) opens ask of
// it: that its list is out of date, so that it fetches the list again when
// they return. The hierarchy window implements it.
//
//   func_MarkCompanyListOutOfDate();  // after a save that changes the hierarchy

class ICompanyListRefresh {
 public:
  virtual ~ICompanyListRefresh() = default;
  // The list no longer matches the server (the grid's state flag 2).
  virtual void proc_MarkListOutOfDate() = 0;
};

// Marks the open hierarchy window's list out of date; false when none is open.
bool func_MarkCompanyListOutOfDate();
