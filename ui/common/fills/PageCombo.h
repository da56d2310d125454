#pragma once
// The page combo of a paged list: the numbers "1" to the page count with the
// current page chosen, only "1" for a count of 0 or less. Filling it runs no
// search (the combo's signals are held).
//
//   proc_SetPageCombo(cbb_shopPagerPage, response.body.pages, m_pager.page);

class QComboBox;

void proc_SetPageCombo(QComboBox* combo, int pages, int currentPage);
