#pragma once
// The company regions "업체구역설정", docked in the map window's " 구역설정"
// panel (Tag 1102): the regions of a company of the logged-in tree, each a
// polygon on the map with a surcharge, the company's share (an amount or a
// percentage), a fixed-fee flag and three block flags. A row click opens the
// region in the editor and on the page; "입 력" asks the page for the drawn
// polygon and saves the region with it; "삭 제" removes it. Drawing is
// allowed only while the panel is pinned (the map window says so through
// ICompanyRegionPanel). Every page call goes through func_MapControl() and is
// skipped while no map window is open.

#include <QWidget>

#include "dto/RegionDto.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/common/requests/RequestTurn.h"
#include "ui/maps/CompanyRegionPanel.h"
#include "ui/maps/RegionGrids.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class AmountEdit;
class ColumnComboBox;
class ColumnGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class TCompanyRegionF : public QWidget,
                        public TTaggedForm<TCompanyRegionF>,
                        public IRegionPointsReceiver,
                        public ICompanyRegionPanel {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "CompanyRegionF";
  explicit TCompanyRegionF(QWidget* owner = nullptr);

  // IRegionPointsReceiver: the points grid from a points text (nothing for
  // an empty one); type 1 then saves the region.
  void proc_SetPoints(const QString& points, int type) override;
  // ICompanyRegionPanel
  void proc_MapTypeChanged() override;
  void proc_SetDrawingAllowed(bool allowed) override;

  // The save of the region in the editor with the kept points of the
  // points grid (the page's polygon answer runs it).
  void proc_SaveCompanyRegionEdit();
  // Every row as the page's region list ("no" and "fee" as texts); [] with
  // no region.
  ApiUtils::JsonArray func_GetCompanyRegionAll() const;
  const TCompanyRegionCols& regionCols() const { return m_cols; }
  const TGridPointCols& pointCols() const { return m_pointCols; }

  QWidget* pnl_company = nullptr;
  ColumnComboBox* ccbb_companies = nullptr;
  QCheckBox* cb_companyRegionPolygonAll = nullptr;
  QCheckBox* cb_companyRegionEditYn = nullptr;
  ColumnGrid* cg_companyRegion = nullptr;
  ColumnGrid* cg_points = nullptr;
  QLineEdit* edt_no = nullptr;
  QLineEdit* edt_name = nullptr;
  AmountEdit* edt_fee = nullptr;
  AmountEdit* edt_orderDeliveryCompannyFee = nullptr;
  QCheckBox* cb_orderDeliveryCompannyFeeUnit = nullptr;
  QCheckBox* cb_fixFeeYn = nullptr;
  QCheckBox* cb_reject = nullptr;
  QCheckBox* cb_rejectRain = nullptr;
  QCheckBox* cb_rejectSnow = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_cancel = nullptr;
  QPushButton* btn_edit = nullptr;
  QPushButton* btn_remove = nullptr;
  QLabel* lb_note = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  void ccbb_companiesChange();
  void cg_companyRegionClickCell(int row);
  void cb_companyRegionPolygonAllClick();
  void cb_companyRegionEditYnClick();
  void cb_orderDeliveryCompannyFeeUnitClick();
  void btn_saveClick();
  void btn_editClick();
  void btn_cancelClick();
  void btn_removeClick();

 protected:
  // The window starts when it is first shown to its parent: docked in a
  // panel that is rolled in, it has its list before the panel opens.
  bool event(QEvent* event) override;

 private:
  void proc_Init();
  void proc_ClearInput();
  void proc_ClearPoints();
  void proc_UntickBoxes();
  void proc_GetCompanyRegionsInfo();
  void proc_SetUICompanyRegionsInfo(const TCompanyRegions& regions);
  void proc_GetCompanyRegionInfo(int type);
  void proc_SetUICompanyRegionInfo(const TCompanyRegionDto& region);
  void proc_SetMapRegionPolygon(const TCompanyRegionDto& region);
  void proc_SetHints();

  TCompanyRegionCols m_cols;
  TGridPointCols m_pointCols;
  bool m_shown = false;
  int FTimeOut = 0;
  TRequestTurn m_listTurn;  // the company's list; another company's drops it
  TRequestTurn m_saveTurn;  // a region saved or removed
};
