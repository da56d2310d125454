#pragma once
// What the shop and rider pickers share: the pager state, the company combo
// of the user's company tree, the paging steps and how a search shows while
// it is out.
//
//   proc_FinishPicker(this, *this, btn_search, paging, cg_list, m_pager, m_turn, FTimeOut, 100, {search, page, pick});

#include <QtGlobal>
#include <functional>

class AlertWindow;
class ColumnComboBox;
class ColumnGrid;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;
class TRequestTurn;
struct TPick;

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

// A picker's paging controls: "◀", "▶", the page combo and the size combo.
struct TPickerPagerControls {
  QPushButton* prev = nullptr;
  QPushButton* next = nullptr;
  QComboBox* page = nullptr;
  QComboBox* size = nullptr;
};

// The controls every picker holds under the same names.
struct TPickerControls {
  ColumnComboBox* ccbb_companies = nullptr;
  QLineEdit* edt_searchValue = nullptr;
  QProgressBar* spb_progress = nullptr;
  QPushButton* btn_staffPagerPrev = nullptr;
  QPushButton* btn_selected = nullptr;
  QPushButton* btn_close = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;
};

// The search bar made in `parent`: the company combo, "edt_searchValue", the
// search button "조 회" named `searchName` and the hidden busy bar.
QPushButton* func_NewPickerSearchBar(QWidget* parent, TPickerControls& c, const char* searchName);

// The paging and closing controls made in `parent`: the size combo
// "20"/"50"/"100", "◀", the page combo, "▶", "선 택" and "닫 기".
TPickerPagerControls func_NewPickerPagerBar(QWidget* parent, TPickerControls& c, const char* sizeName,
                                            const char* pageName, const char* nextName);

// What a picker runs on its controls.
struct TPickerActions {
  std::function<void()> search;    // "조 회", Enter, a company chosen
  std::function<void()> page;      // a paging move
  std::function<void()> selected;  // "선 택", a data row double-clicked
};

// The busy timer (every `tickMs`, six ticks a bar step), the two alerts, and
// every control wired to its action; a company chosen becomes the combo's Tag
// first. The search's running mark and busy bar follow `turn`.
void proc_FinishPicker(QWidget* owner, TPickerControls& c, QPushButton* search, const TPickerPagerControls& paging,
                       ColumnGrid* grid, TPickerPager& pager, TRequestTurn& turn, int& timeOut, int tickMs,
                       const TPickerActions& on);

// Wires the paging controls to `pager`: "◀" and "▶" move one page when they
// may, a page chosen in the combo goes there (page 1 at least), a size chosen
// goes back to page 1; each move then runs `search`, with `owner` as context.
void proc_ConnectPager(QWidget* owner, TPickerPager& pager, const TPickerPagerControls& controls,
                       std::function<void()> search);

// The current data row's number and name into the pick: its row, or -1 when
// the row is not a data row or holds no number.
int func_PickCurrentRow(const ColumnGrid& grid, int noCol, int nameCol, TPick& pick);

// While the picker's search turn is out: every input but "닫 기" held, the
// search button's running mark (its Tag) 1 and the busy bar on (its tick
// counter from 0); its answer gives them back.
void proc_SetPickerSearchShow(TRequestTurn& turn, QWidget* picker, QPushButton* search, QPushButton* close,
                              int& timeOut, QProgressBar* bar, QTimer* timer);
