#pragma once
// The company picker "업체 검색": the companies of the logged-in company's
// part of the hierarchy, searched on the server (one search at a time, the
// picker held while it is out). On "선 택" the chosen
// company's number, name and balance go straight into the controls of the
// window that opened it, told by the picker's Tag, and the picker closes.
// Opened modally by the deposit, cost and allowance windows; it frees itself
// on close.

#include <QDialog>

#include "dto/CompanyDto.h"
#include "ui/common/controls/CompanyTreeGrid.h"
#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnGrid;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class TCompanyMiniF : public QDialog, public TTaggedForm<TCompanyMiniF> {
  Q_OBJECT

 public:
  static constexpr const char* formName = "CompanyMiniF";
  static constexpr int gridNo = 8000;
  explicit TCompanyMiniF(QWidget* owner = nullptr);

 private:
  TFormRegistration m_registration{this};

 public:
  QLineEdit* edt_searchValue = nullptr;
  QPushButton* btn_search = nullptr;
  QPushButton* btn_selected = nullptr;
  QPushButton* btn_close = nullptr;
  ColumnGrid* cg_companyList = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  // The grid's column indexes of the keys the picker writes (-1: no column).
  TCompanySummaryCols companySearchCols;
  int FTimeOut = 0;

  void proc_Init();
  void proc_SetUIGrid();
  void proc_GetCompanySearch();
  void proc_SetCompanySearch(const TCompanySummaries& list);

  void btn_searchClick();
  void btn_selectedClick();
  void cg_companyListDblClickCell(int row, int col);
  void tm_progressTimer();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TRequestTurn m_searchTurn;
};
