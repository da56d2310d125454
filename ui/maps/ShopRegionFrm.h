#pragma once
// A shop's own terms for the delivery regions of its company "매장 구역 설정":
// the company's regions on the left, the shop's settings on the right (its
// surcharge, fixed-fee and block flags and the branch's share, an amount or
// a percentage). "추 가" attaches the ticked company regions, "입 력" saves
// the whole list; the answer becomes the list and goes back to an open shop
// editor. The shop editor writes the shop's name, telephone, address and its
// company and shop numbers in and shows it modally; no map is involved.

#include <QDialog>

#include "dto/RegionDto.h"
#include "ui/common/requests/RequestTurn.h"
#include "ui/maps/RegionGrids.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnGrid;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class TShopRegionF : public QDialog, public TTaggedForm<TShopRegionF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "ShopRegionF";
  explicit TShopRegionF(QWidget* owner = nullptr);

  QLineEdit* edt_name = nullptr;
  QLineEdit* edt_telNo = nullptr;
  QLineEdit* edt_address = nullptr;
  QLineEdit* edt_companyNo = nullptr;  // hidden
  QLineEdit* edt_shopNo = nullptr;     // hidden
  ColumnGrid* cg_companyRegion = nullptr;
  ColumnGrid* cg_shopRegion = nullptr;
  QPushButton* btn_regionAdd = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_close = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  const TCompanyRegionCols& companyRegionCols() const { return m_companyCols; }
  const TShopRegionCols& shopRegionCols() const { return m_shopCols; }

  void btn_regionAddClick();
  void btn_saveClick();
  void btn_closeClick();
  void cb_companyRegionAllClick(bool state);
  void cb_shopRegionAllClick(bool state);
  void cg_companyRegionDblClickCell(int row);
  // The check of an edited shop cell: false refuses the text.
  bool cg_shopRegionCellValidate(int col, int row, const QString& text);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void proc_ClearInput();
  void proc_SetUIGrid();
  // The company's regions and then the shop's, one after the other on a
  // worker; each answer fills its grid or shows its failure.
  void proc_GetRegionsInfo();
  void proc_SetUICompanyRegionsInfo(const TCompanyRegions& regions);
  void proc_SetUIShopRegionsInfo(const TShopRegions& regions);
  void proc_SaveShopRegions();
  void proc_MissingNumbers();

  TCompanyRegionCols m_companyCols;
  TShopRegionCols m_shopCols;
  bool m_shown = false;
  int FTimeOut = 0;
  TRequestTurn m_loadTurn;  // both lists, the window held meanwhile
  TRequestTurn m_saveTurn;
};
