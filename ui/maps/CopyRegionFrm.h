#pragma once
// Region copy "구역 복사": the delivery regions of a source company copied to
// a target company (Tag 8016, opened from the company list with the target),
// or the region settings of a source shop merged into another shop of its
// company (Tag 8017, opened from the shop list with the source). Two pages
// with hidden tabs; "입 력" copies and "삭 제" removes from the target, by
// page. The opener's party stays fixed; the other one is picked here.

#include <QDialog>

#include "dto/RegionDto.h"
#include "ui/common/controls/CompanyTreeGrid.h"
#include "ui/common/requests/RequestTurn.h"
#include "ui/common/controls/ShopSearchCols.h"
#include "ui/maps/RegionGrids.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnComboBox;
class ColumnGrid;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTabWidget;

class TCopyRegionF : public QDialog, public TTaggedForm<TCopyRegionF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "CopyRegionF";
  explicit TCopyRegionF(QWidget* owner = nullptr);

  QTabWidget* pc_copyRegion = nullptr;
  QWidget* ts_companyRegion = nullptr;
  QWidget* ts_shopRegion = nullptr;

  // Company page
  QLabel* lb_fromCompanyName = nullptr;
  QLabel* lb_fromCompanyTelNo = nullptr;
  QLabel* lb_fromCompanyNo = nullptr;
  QLabel* lb_toCompanyName = nullptr;
  QLabel* lb_toCompanyTelNo = nullptr;
  QLabel* lb_toCompanyNo = nullptr;
  ColumnComboBox* ccbb_companySearchStatusCode = nullptr;
  QLineEdit* edt_companySearchValue = nullptr;
  QPushButton* btn_companySearch = nullptr;
  ColumnGrid* cg_companyList = nullptr;
  ColumnGrid* cg_fromCompanyRegion = nullptr;
  ColumnGrid* cg_toCompanyRegion = nullptr;

  // Shop page
  QLabel* lb_fromShopName = nullptr;
  QLabel* lb_fromShopTelNo = nullptr;
  QLabel* lb_fromShopNo = nullptr;
  QLabel* lb_fromShopCompanyNo = nullptr;  // hidden
  QLabel* lb_toShopName = nullptr;
  QLabel* lb_toShopTelNo = nullptr;
  QLabel* lb_toShopNo = nullptr;
  QLabel* lb_toShopCompanyNo = nullptr;  // hidden
  ColumnComboBox* ccbb_shopSearchStatusCode = nullptr;
  QLineEdit* edt_shopSearchValue = nullptr;
  QPushButton* btn_shopSearch = nullptr;
  ColumnGrid* cg_shopList = nullptr;
  ColumnGrid* cg_fromShopRegion = nullptr;
  ColumnGrid* cg_toShopRegion = nullptr;

  QPushButton* btn_regionSave = nullptr;
  QPushButton* btn_regionRemove = nullptr;
  QPushButton* btn_close = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  const TCompanySummaryCols& companySearchCols() const { return m_companySearchCols; }
  const TShopSearchCols& shopSearchCols() const { return m_shopSearchCols; }
  const TCompanyRegionCols& companyRegionCols() const { return m_companyRegionCols; }
  const TShopRegionCols& shopRegionCols() const { return m_shopRegionCols; }

  void btn_companySearchClick();
  void btn_shopSearchClick();
  void btn_regionSaveClick();
  void btn_regionRemoveClick();
  void btn_closeClick();
  void cg_companyListClickCell(int row);
  void cg_shopListClickCell(int row);
  void cb_companyRegionAllClick(bool state);
  void cb_fromShopRegionAllClick(bool state);
  void cb_toShopRegionAllClick(bool state);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void proc_Init();
  void proc_SetUIGrid();
  void proc_GetCompanies();
  void proc_SetUICompanies(const TCompanySummaries& list, bool nodes);
  void proc_GetDbShopSearch();
  void proc_GetCompanyRegionsInfo(const QString& side);
  void proc_SetUICompanyRegionsInfo(const QString& side, const TCompanyRegions& regions);
  void proc_GetShopRegionsInfo(const QString& side);
  void proc_SetUIShopRegionsInfo(const QString& side, const TShopRegions& regions);
  void proc_SaveCompanyRegionEdit();
  void proc_SaveCompanyRegionsRemove();
  void proc_SaveShopRegionsEdit();
  void proc_SaveShopRegionsRemove();
  // The target's kept settings (the "삭제" box unticked, both numbers set).
  void proc_AddKeptTargetSettings(TShopRegions& list) const;
  bool func_ShopPage() const;

  TCompanySummaryCols m_companySearchCols;
  TShopSearchCols m_shopSearchCols;
  TCompanyRegionCols m_companyRegionCols;
  TShopRegionCols m_shopRegionCols;
  bool m_shown = false;
  int FTimeOut = 0;
  // One turn per kind of request; a side's list is that side's own turn.
  TRequestTurn m_companySearchTurn;
  TRequestTurn m_toRegionsTurn;
  TRequestTurn m_fromRegionsTurn;
  TRequestTurn m_saveTurn;  // a copy or a removal
};
