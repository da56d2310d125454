#pragma once
// The parent change window: moves one company under another parent. The
// company hierarchy window fills the current parent's and the company's
// number, name and kind in, shows it modally and frees it afterwards. The
// companies below the logged-in one are listed as the hierarchy's tree with
// the current parent ticked; one tick at most, the ticked row being the new
// parent. The change sends the company's and the new parent's numbers only.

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

class TCompanyParentChangeF : public QDialog, public TTaggedForm<TCompanyParentChangeF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "CompanyParentChangeF";
  static constexpr int gridNo = 8004;
  explicit TCompanyParentChangeF(QWidget* owner = nullptr);

  QLineEdit* edt_parentCompanyName = nullptr;
  QLineEdit* edt_parentCompanyNo = nullptr;  // hidden
  QLineEdit* edt_parentKindCode = nullptr;   // hidden: "C4" .. "C1", "B" or "Q"
  QLineEdit* edt_companyName = nullptr;
  QLineEdit* edt_companyNo = nullptr;  // hidden
  QLineEdit* edt_kindCode = nullptr;   // hidden
  ColumnGrid* cg_companyList = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_close = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  const TCompanySummaryCols& companySearchCols() const { return m_cols; }

  void btn_saveClick();
  void cg_companyListCheckBoxClick(int col, int row, bool state);
  // Untick every row; with N > 0 tick the first row of company N.
  void proc_SetUISelected(qint32 N);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void proc_SetUIGrid();
  void proc_GetCompanies();
  void proc_SetUICompanies(const TCompanySummaries& list);
  void proc_SaveCompanyParentChange();
  void proc_Saved(const TCompanyEditResponse& response);
  void tm_progressTimer();

  TCompanySummaryCols m_cols;
  int FTimeOut = 0;
  bool m_shown = false;
  TRequestTurn m_searchTurn;  // the list, the window held meanwhile
  TRequestTurn m_saveTurn;
};
