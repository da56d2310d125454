#pragma once
// Company choices filled from the company cache into combos, drop-downs and
// search edits, the fee-table combos and the partner grid. Main thread only.
// Each fill reports its failure under "CompanyService" and its own name and
// leaves what it had put in (the blank items).
//
// The company choices are the cached companies of status "Y" (number, name,
// kind code, status code), ordered by quarter number descending, then name,
// in one of three modes:
// - share: the company itself and its mutual share partners (in its share
//   list and listing it back);
// - selected: the stored selection within the quarter (none without one);
// - tree: the logged-in company and every company naming it as quarter,
//   branch or child level.

#include <QString>

class ColumnComboBox;
class ColumnDropDown;
class ColumnGrid;
class SearchEdit;

namespace CompanyService {

// Blank items (" " from firstColumn to the last column), then share mode when
// companyNo is above 0 and shareOnly is set, else selected mode when quarterNo
// is above 0 and selectedOnly is set, else tree mode; each row's field i in
// column i from firstColumn on; item 0 selected.
void proc_SetDbCompanyCombo(ColumnComboBox* combo, int firstColumn, int blankRows, qint32 companyNo, bool shareOnly,
                            qint32 quarterNo, bool selectedOnly);
// Tree mode, all four fields per item; nothing selected.
void proc_SetDbCompanyDropDown(ColumnDropDown* dropDown);
// The mode as the combo's; selected mode first adds "0", "전 체", "Q", "Y"
// (category 0); each row an item of its four fields with its number as
// category, filtered on the name; nothing selected.
void proc_SetDbCompanySearchEdit(SearchEdit* edit, qint32 companyNo, bool shareOnly, qint32 quarterNo,
                                 bool selectedOnly);

// Blank items, then key_03, value_01, value_02 of the company's "manageAccs",
// "manageCalls" or "distances" rows (ordered by key_01, key_02, value_01),
// same-index fill; item 0 selected.
void proc_SetDbManageAccsCombo(ColumnComboBox* combo, qint32 companyNo, int firstColumn, int blankRows);
void proc_SetDbManageCallsCombo(ColumnComboBox* combo, qint32 companyNo, int firstColumn, int blankRows);
void proc_SetDbDistancesCombo(ColumnComboBox* combo, qint32 companyNo, int firstColumn, int blankRows);

// Empties the normal cells; for the company's partner codes, one row per
// stored partner ordered by name from firstRow: "", code, name, shop kind in
// columns 0 to columnCount - 1, column 0 an unticked box when checkBox is set.
// A company without codes leaves the grid empty.
void proc_SetCompanyPartnerCodeGrid(ColumnGrid* grid, qint32 companyNo, bool checkBox, int columnCount, int firstRow);

}  // namespace CompanyService
