#pragma once
// The share-company picker of the operation status window, which makes it
// with its company's number and name: the active branches of the manager's
// business headquarters searched by name, the companies already shared
// ticked, the status window's own company without a box. The ticked ones go
// to the status window's share grid; the picker returns nothing.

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

class TShareCompanyListF : public QDialog, public TTaggedForm<TShareCompanyListF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "ShareCompanyListF";
  static constexpr int gridNo = 8001;
  explicit TShareCompanyListF(QWidget* owner = nullptr);

  QLineEdit* edt_companyNo = nullptr;    // hidden
  QLineEdit* edt_companyName = nullptr;  // hidden
  QLineEdit* edt_searchValue = nullptr;
  ColumnGrid* cg_companyList = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  QPushButton* btn_search = nullptr;
  QPushButton* btn_shareCompanySelect = nullptr;
  QPushButton* btn_close = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  const TCompanySummaryCols& companySearchCols() const { return m_cols; }

  void btn_searchClick();
  void btn_shareCompanySelectClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void proc_Init();
  void proc_SetUIGrid();
  void proc_GetCompanies();
  void proc_SetUICompanies(const TCompanySummaries& list);
  void tm_progressTimer();

  TCompanySummaryCols m_cols;
  int FTimeOut = 0;
  TRequestTurn m_searchTurn;  // the latest search; older answers are dropped
  bool m_shown = false;
};
