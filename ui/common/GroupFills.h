#pragma once
// Group choices in column combos: a company's order groups and staff delay
// groups asked from the server, and the staff groups of the stored copy.
// Main thread only. Given `filled`, a server combo gets its blank item at
// once and the groups when the answer comes (asked on a worker; a newer fill
// of the combo drops an older answer, a combo gone drops it); the group
// chosen meanwhile, or the number in the combo's Tag (widgets/FormTag.h), is
// chosen again, and then `filled()` runs. Without it the fill waits for the
// answer in line: that form serves the callers not yet moved to workers (the
// shop and rider windows) and goes once they are.
//
//   OrderService::proc_SetRestOrderGroupCombo(ccbb_orderGroup, companyNo, [this] { ... });

#include <QtGlobal>
#include <functional>

class ColumnComboBox;

namespace OrderService {

// One item of two blanks, then, for a company of 1 or more, one item per
// group of ORDER_GROUPS_INFO_REQUEST without share partners (number as text,
// name); item 0 selected. Errors under "OrderService".
void proc_SetRestOrderGroupCombo(ColumnComboBox* combo, qint32 companyNo, std::function<void()> filled);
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
void proc_SetRestGroupCombo(ColumnComboBox* combo, qint32 companyNo, std::function<void()> filled);
void proc_SetRestGroupCombo(ColumnComboBox* combo, qint32 companyNo);

}  // namespace StaffService
