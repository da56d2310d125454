#pragma once
// The rider picker "직원조회": a paged server search, on a worker, of the staff
// in status "Y" of the user's company tree. On "선 택" the chosen staff
// member goes into the window that opened it, told by the picker's Tag,
// through the pickers' write-back table. Opened modally by the shop window,
// the statistics, rent, cost and deposit windows, which free it.

#include <QDialog>
#include <QList>

#include "dto/StaffDto.h"
#include "ui/common/controls/StaffSearchCols.h"
#include "ui/shopstaff/PickerParts.h"
#include "widgets/FormRegistry.h"
#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormTag.h"

class ColumnGrid;
class QComboBox;
class QPushButton;
class QWidget;

class TStaffMiniF : public QDialog, public TTaggedForm<TStaffMiniF>, public TPickerControls {
  Q_OBJECT

 public:
  static constexpr const char* formName = "StaffMiniF";
  static constexpr int gridNo = 6030;
  explicit TStaffMiniF(QWidget* owner = nullptr);

  const TPickerPager& staffPager() const { return m_pager; }
  const TStaffSearchCols& staffSearchCols() const { return m_cols; }

  TFormRegistration m_registration{this};

  QWidget* pnl_search = nullptr;
  QPushButton* btn_search = nullptr;  // Tag 1 while a search runs
  QComboBox* cbb_staffPagerSize = nullptr;
  QComboBox* cbb_staffPagerPage = nullptr;
  QPushButton* btn_staffPagerNext = nullptr;
  ColumnGrid* cg_staffList = nullptr;

  void btn_searchClick();
  void btn_selectedClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void proc_SetUIGrid();
  void proc_GetStaffSearch();
  void proc_SetUIStaffSearch(const TStaffSearchResponse& response);

  TStaffSearchCols m_cols;
  TPickerPager m_pager;
  TRequestTurn m_searchTurn;       // only the latest search's answer is applied
  int FTimeOut = 0;
};
