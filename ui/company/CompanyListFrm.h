#pragma once
// The company hierarchy window "업체 관리": every company below the logged-in
// one as a tree of levels, fetched from the server at each showing and
// search. Its check boxes are the console's company selection, which the
// docked company list, the rider list and the order board follow. From here
// companies are created, edited, moved, configured and funded, each in its
// own modal window. Non-modal; it frees itself on close.

#include <QDialog>
#include <optional>

#include "dto/CompanyDto.h"
#include "ui/common/ports/CompanyListPort.h"
#include "ui/common/controls/CompanyTreeGrid.h"
#include "ui/common/controls/GridLayoutMenu.h"
#include "ui/common/requests/RequestTurn.h"
#include "ui/common/controls/ListWindowParts.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnComboBox;
class ColumnGrid;
class QAction;
class QLineEdit;
class QPushButton;

class TCompanyListF : public QDialog, public TTaggedForm<TCompanyListF>, public TListWindowControls,
                      public ICompanyListRefresh {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "CompanyListF";
  static constexpr int gridNo = 8000;
  explicit TCompanyListF(QWidget* owner = nullptr);

  // The list no longer matches the server: fetched again when the window
  // that said so returns.
  void proc_MarkListOutOfDate() override;

  QLineEdit* edt_searchValue = nullptr;
  ColumnComboBox* ccbb_searchStatusCode = nullptr;
  QPushButton* btn_search = nullptr;
  QPushButton* btn_companyCreate = nullptr;
  QPushButton* btn_companyEdit = nullptr;
  QPushButton* btn_companySetting = nullptr;
  QPushButton* btn_groups = nullptr;
  QPushButton* btn_companyStatus = nullptr;
  QPushButton* btn_depositMove = nullptr;
  QPushButton* btn_copyCompanyRegion = nullptr;
  QPushButton* btn_close = nullptr;
  ColumnGrid* cg_companyList = nullptr;
  QLabel* lb_guide = nullptr;
  QAction* mi_companyCreate = nullptr;
  QAction* mi_companyParentChange = nullptr;
  AlertWindow* Alert = nullptr;

  const TCompanySummaryCols& companySearchCols() const { return m_cols; }

  // Handlers.
  void btn_searchClick();
  void btn_companyCreateClick();
  void btn_companyEditClick();
  void mi_companyCreateClick();
  void mi_companyParentChangeClick();
  void btn_companySettingClick();
  void btn_companyStatusClick();
  void btn_groupsClick();
  void btn_depositMoveClick();
  void btn_copyCompanyRegionClick();
  void cg_companyListCheckBoxClick(int col, int row, bool state);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void proc_SetUIGrid();
  void proc_GetCompanies();
  void proc_SetUICompanies(const TCompanySummaries& list, bool nodes);
  void proc_SetUICompanySelected();
  void tm_progressTimer();
  // The create and edit window, modal; fetches again when the list was
  // marked out of date meanwhile.
  void proc_OpenCompanyCreate(const QString& parentName, qint32 parentNo, qint32 no,
                              const std::optional<QString>& kindCode);
  void proc_RefreshIfOutOfDate();

  TCompanySummaryCols m_cols;
  int FTimeOut = 0;
  bool m_centred = false;
  TRequestTurn m_searchTurn;  // one search at a time, the window held meanwhile
};
