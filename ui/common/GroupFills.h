#pragma once
// Group choices in column combos: a company's order groups and staff delay
// groups asked from the server, and the staff groups of the stored copy.
// Main thread only; the server combos block until the answer has come (the
// sender's time-outs bound the wait).
//
//   OrderService::proc_SetRestOrderGroupCombo(ccbb_orderGroup, companyNo);

#include <QtGlobal>

class ColumnComboBox;

namespace OrderService {

// One item of two blanks, then, for a company of 1 or more, one item per
// group of ORDER_GROUPS_INFO_REQUEST without share partners (number as text,
// name); item 0 selected. Errors under "OrderService".
void proc_SetRestOrderGroupCombo(ColumnComboBox* combo, qint32 companyNo);

}  // namespace OrderService

namespace StaffService {

// Blank items, then key_03, value_01, value_02 of the company's "staffGroup"
// rows ordered by the delay as text, same-index fill from firstColumn; item 0
// selected. Errors under "StaffService".
void proc_SetDbStaffGroupCombo(ColumnComboBox* combo, qint32 companyNo, int firstColumn, int blankRows);
// One item of two blanks, then, for a company above 0, one item per group of
// STAFF_GROUPS_INFO_REQUEST (number, name); item 0 selected. Errors under
// "StaffService".
void proc_SetRestGroupCombo(ColumnComboBox* combo, qint32 companyNo);

}  // namespace StaffService
