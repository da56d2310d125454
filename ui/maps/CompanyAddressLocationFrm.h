#pragma once
// The address points "위치등록", docked in the map window's "임의 주소 등록"
// panel (Tag 1101): free named points inside one of a company's road-address
// regions. A region click lists its points; a point click loads it into the
// editor and centres the map on it; the map's centre fills the coordinates.
// "입력" saves the point (a new one also goes into the company's address book
// in the chosen group), "삭제" removes a loaded one.

#include <QWidget>

#include "dto/JusoDto.h"
#include "ui/common/controls/JusoGrids.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnComboBox;
class ColumnGrid;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class TCompanyAddressLocationF : public QWidget,
                                 public TTaggedForm<TCompanyAddressLocationF>,
                                 public IMapCenterReceiver {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "CompanyAddressLocationF";
  explicit TCompanyAddressLocationF(QWidget* owner = nullptr);

  // The point grid's column indexes by name, -1 when the grid has none.
  struct TAddessLocationCols {
    int checkbox = -1, no = -1, address = -1, addressBunji = -1, addressDetail = -1, addressStreet = -1,
        addressBuilding = -1, lng = -1, lat = -1;
  };
  const TJusoCompanyRegionCols& regionCols() const { return jusoCompanyRegionCols; }
  const TAddessLocationCols& locationCols() const { return addressLocationCols; }

  // IMapCenterReceiver: the map's centre as the point's coordinates.
  void proc_GetMapCenter(const TPointDto& point) override;

  QWidget* pnl_company = nullptr;
  ColumnComboBox* ccbb_companies = nullptr;
  ColumnGrid* cg_jusoCompanyRegions = nullptr;
  ColumnGrid* cg_companyAddressLocation = nullptr;
  QLineEdit* edt_address = nullptr;
  QLineEdit* edt_addressBunji = nullptr;
  QLineEdit* edt_addressStreet = nullptr;
  QLineEdit* edt_addressBuilding = nullptr;
  QLineEdit* edt_addressDetail = nullptr;
  QLineEdit* edt_lng = nullptr;
  QLineEdit* edt_lat = nullptr;
  ColumnComboBox* ccbb_jusoGroup = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_cancel = nullptr;
  QPushButton* btn_edit = nullptr;
  QPushButton* btn_remove = nullptr;
  QLineEdit* edt_no = nullptr;
  QLineEdit* edt_jusoCompanyRegionNo = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  void ccbb_companiesChange();
  void ccbb_jusoGroupChange();
  void cg_jusoCompanyRegionsClickCell(int row);
  void cg_companyAddressLocationClickCell(int row);
  void btn_editClick();
  void btn_saveClick();
  void btn_cancelClick();
  void btn_removeClick();

 protected:
  // Docked in a panel that may be rolled in, the window starts when it is
  // first shown to its parent.
  bool event(QEvent* event) override;

 private:
  void proc_Init();
  void proc_ClearInput(bool AKeepAddress);
  void proc_SetUIGrid();
  void proc_GetJusoGroupsInfo();
  void proc_SetUIJusoGroupsInfo(const TJusoGroups& groups);
  void proc_GetJusoCompanyRegionsInfo();
  void proc_SetUIJusoCompanyRegionsInfo(const TJusoCompanyRegions& regions);
  void proc_GetAddressLocationSearch();
  void proc_SetUIAddressLocationSearch(const TAddressLocations& list);
  void proc_SetUIAddressLocation(const TAddressLocationDto& point);
  // The address-book entry of a new point, for the chosen region and group.
  TJusoCompaniesEditRequest func_AddressBookEntry(const TAddressLocationDto& point) const;
  void proc_SelectWorkingCompany();

  TJusoCompanyRegionCols jusoCompanyRegionCols;
  TAddessLocationCols addressLocationCols;
  bool m_shown = false;
  // Only the latest list of each kind fills its grid; the lists and the
  // changes hold the form while out (the groups' combo holds nothing).
  TRequestTurn m_regionTurn;
  TRequestTurn m_pointTurn;
  TRequestTurn m_groupTurn;
  TRequestTurn m_saveTurn;
  int FTimeOut = 0;
};
