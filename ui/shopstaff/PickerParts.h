#pragma once
// What the shop and rider pickers share: the pager state, the company combo
// of the user's company tree and the paging steps.

#include <QtGlobal>

class ColumnComboBox;
class QWidget;

// 1-based current page, the last answer's total and page count.
struct TPickerPager {
  int total = 0;
  int pages = 0;
  int page = 1;
};

// The company combo "ccbb_companies": the number hidden, the name 240 px.
ColumnComboBox* func_NewPickerCompanyCombo(QWidget* parent);

// The companies of the user's tree in status "Y": kinds "H"/"Q" one blank
// item first, selected; others no blank item and the company of the combo's
// Tag when it is 1 or more (a number not listed leaves item 0), else the
// own one, the Tag then the selected number. Runs no search.
void proc_SetPickerCompanies(ColumnComboBox* combo);

// The chosen item's number, 0 for the blank item.
qint32 func_PickerCompanyNo(const ColumnComboBox* combo);

// The page "◀" (step -1) or "▶" (step 1) moves to, 0 when it may not.
int func_PagerStep(const TPickerPager& pager, int step);
