#pragma once
// The address-region copy "업체 주소 복사": one road-address region of
// another company of the tree (the address-providing company), with its
// address points, copied to the company the opener names (edt_companyNo,
// edt_companyName). The copied region goes at once to the end of the open
// company settings window's region list. A tool window, modal; the opener
// frees it. The copy stays open for the next region.

#include <QDialog>

#include "dto/JusoDto.h"
#include "ui/common/controls/JusoGrids.h"
#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnDropDown;
class ColumnGrid;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class TJusoCompanyCopyF : public QDialog, public TTaggedForm<TJusoCompanyCopyF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "JusoCompanyCopyF";
  explicit TJusoCompanyCopyF(QWidget* owner = nullptr);

  QWidget* pnl_company = nullptr;
  QLineEdit* edt_companyName = nullptr;
  QLineEdit* edt_companyNo = nullptr;
  ColumnDropDown* mcdd_fromCompanies = nullptr;
  ColumnGrid* cg_jusoCompanyRegions = nullptr;
  ColumnGrid* cg_jusoCompanies = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_close = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  const TJusoCompanyRegionCols& jusoCompanyRegionCols() const { return jusoCompanyRegionCols_; }
  const TJusoCompanyCols& jusoCompanyCols() const { return jusoCompanyCols_; }
  // The source region whose points the point grid holds; 0 for none.
  qint32 pointsRegionNo() const { return m_pointsRegionNo; }

  void mcdd_fromCompaniesChange();
  void cg_jusoCompanyRegionsClickCell(int row);
  void btn_saveClick();
  void btn_closeClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void proc_Init();
  void proc_SetUIGrid();
  void proc_GetJusoCompanyRegionsInfo(qint32 companyNo);
  void proc_SetJusoCompanyRegionsInfo(const TJusoCompanyRegions& regions);
  void proc_GetJusoCompanySearch(qint32 regionNo);
  void proc_SetUIJusoCompanySearch(qint32 regionNo, const TJusoCompanies& points);
  void proc_SaveJusoCompanyRegionsEdit();
  void proc_SaveJusoCompaniesEdit(qint32 regionNo, qint32 sourceRegionNo);
  void proc_SendJusoCompanies(qint32 regionNo, TJusoCompanies points);
  // The source company chosen in the drop-down; 0 for none.
  qint32 func_SourceCompanyNo() const;

  TJusoCompanyRegionCols jusoCompanyRegionCols_;
  TJusoCompanyCols jusoCompanyCols_;
  qint32 m_pointsRegionNo = 0;
  int FTimeOut = 0;
  TRequestTurn m_regionsTurn;  // the source company's regions
  TRequestTurn m_pointsTurn;   // the points of a source region
  TRequestTurn m_copyTurn;     // the copy: the region, then its points
};
