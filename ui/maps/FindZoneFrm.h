#pragma once
// The zone picker "지역추가": the road-address zones of a province found by
// a district's name (in Sejong by a town's), ticked and added to the regions
// of the company the opener names (edt_companyNo, edt_companyName, Tag
// 4100). Zones already in the company settings window's region list are
// left out; after an addition that list is reloaded and each added zone is
// confirmed on its own. Borderless and modal; the opener frees it.

#include <QDialog>

#include "dto/JusoDto.h"
#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// The column indexes of the zone grid.
struct TJusoRegionCols {
  int checkbox = -1, siNm = -1, sggNm = -1, emdNm = -1, liNm = -1;
};

class TFindZoneF : public QDialog, public TTaggedForm<TFindZoneF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "FindZoneF";
  explicit TFindZoneF(QWidget* owner = nullptr);

  QComboBox* cbb_siNm = nullptr;
  QLineEdit* edt_keyword = nullptr;
  QPushButton* btn_search = nullptr;
  QPushButton* btn_save = nullptr;
  QCheckBox* cb_all = nullptr;
  ColumnGrid* cg_address = nullptr;
  QPushButton* btn_close = nullptr;
  QWidget* pnl_company = nullptr;
  QLineEdit* edt_companyName = nullptr;
  QLineEdit* edt_companyNo = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  const TJusoRegionCols& jusoRegionCols() const { return jusoRegionCols_; }

  void btn_searchClick();
  void btn_saveClick();
  void cb_allClick();
  void btn_closeClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void proc_SetUIGrid();
  void proc_GetRegionsInfo();
  void proc_SetUIRegionsInfo(const TJusoRegions& regions);
  void proc_SaveJusoCompanyRegionsEdit();
  // The notice of each added region ("JUSO_COMPANY_SEARCH_REQUEST"), one
  // after the other, on the addition's turn.
  void proc_GetJusoCompanySearch(const QList<qint32>& regionNos);

  TJusoRegionCols jusoRegionCols_;
  int FTimeOut = 0;
  TRequestTurn m_searchTurn;
  TRequestTurn m_saveTurn;  // the addition and its notices
};
