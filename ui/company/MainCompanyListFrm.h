#pragma once
// The company list docked in the main window's company panel (Tag 8010): the
// companies of the console's company selection that are active in the cache,
// by name. It never asks the server; only the company hierarchy window has
// it rebuilt, after the selection changed. A click only makes a row current;
// its boxes store nothing.

#include <QWidget>

#include "ui/common/ports/CompanySelectionPort.h"
#include "ui/common/controls/CompanyTreeGrid.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnGrid;
class QLabel;
class QMenu;

class TMainCompanyListF : public QWidget, public TTaggedForm<TMainCompanyListF>, public ICompanySelectionList {
  Q_OBJECT

 public:
  static constexpr const char* formName = "MainCompanyListF";
  static constexpr int gridNo = 8010;
  explicit TMainCompanyListF(QWidget* owner = nullptr);

  // 0 rebuilds the list from the cache; a company number does the same.
  void proc_CompanySearch(int ACompanyNo) override;

  // Its own keys ("quarterNo", "totalPrice") in the company grids' record.
  const TCompanySummaryCols& companyCols() const { return m_cols; }

  ColumnGrid* cg_companyList = nullptr;
  QLabel* lb_Toast = nullptr;
  QMenu* pm_SetGrid = nullptr;  // not opened: the panel offers no layout commands
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void proc_SetUIGrid();

  TFormRegistration m_registration{this};
  TCompanySummaryCols m_cols;
};
