#pragma once
// The map window "지도 관제": a top-level window of its own (its own taskbar
// entry, one per run, only hidden when closed) that shows the map page at the
// company's centre with the user's map type, docks the map rider list, the
// map shop list, the address points and the company regions into four
// pinnable panels of its side bar, centres on what other windows click, and
// keeps each visible rider's marker current from the pushes.
//
// The map type and the marker settings are the user's map settings row
// (LocalSetting::func_GetMapSetting); the pointer-move choice is stored but
// the box always starts ticked. Page calls are the builders of
// MapPageScripts.h, run through the page (MapPageHost.h).

#include <QString>
#include <QWidget>

#include "core/CustomDataTypeDto.h"
#include "services/PushTargets.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/common/requests/PushedRows.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class TMapPageBase;
struct TStaffDetailDto;
class ToolPanel;
class ToolPanelTab;

namespace MapControl {

// The page call of a rider push.
enum class TRiderCall { None, AddRider, AddRiderShare, RemoveRider };

// What decides which riders the user's company sees on the map.
struct TRiderView {
  bool upperLevel = false;           // the company is of kind "H" or "Q"
  TArgOfInteger selection;           // upper level: the stored company selection
  qint32 companyNo = 0;              // the logged-in company
  bool viewOrderAssignShare = false;  // viewMapOrderAssignShareStaffYn
  bool viewShare = false;             // viewMapShareStaffYn
  TArgOfInteger visiblePartners;     // partners showing their riders to it
  TArgOfInteger carryingRiders;      // other companies' riders with its active orders
};

// The call for a rider of `riderCompanyNo`: upper levels draw the riders of
// the selection only; others their own riders, then by the two options the
// riders carrying their orders and those of partners showing theirs (as
// shared riders); a rider not connected, or not to be shown, is removed.
TRiderCall func_RiderCall(const TRiderView& view, qint32 riderNo, qint32 riderCompanyNo, bool connected);

// The marker settings, in the stored order.
struct TMarkerSettings {
  QString staffMarkerSize = QStringLiteral("34");
  QString staffFontColor = QStringLiteral("blue");
  QString staffFontSize = QStringLiteral("12");
  QString staffFontWeight = QStringLiteral("bold");
  QString shopMarkerSize = QStringLiteral("18");
  QString shopFontColor = QStringLiteral("black");
  QString shopFontSize = QStringLiteral("9");
  QString shopFontWeight = QStringLiteral("normal");
};
// The stored text of the eight settings.
QString func_MarkerText(const TMarkerSettings& markers);
// A stored text into the settings: each key sets its field, a missing or
// empty one the default; false, with the settings left, when the text is no
// JSON object.
bool func_ReadMarkerText(const QString& text, TMarkerSettings& markers);

}  // namespace MapControl

class TMapControlF : public QWidget, public TTaggedForm<TMapControlF>, public IMapControl, public IMapControlPush {
  Q_OBJECT

 public:
  static constexpr const char* formName = "MapControlF";
  static constexpr int purposeCode = 1100;

  // `page` replaces the web page host (tests record scripts with it); the
  // window takes it. The window has no parent, so it stands on its own: it
  // goes with its owner.
  explicit TMapControlF(QWidget* owner = nullptr, TMapPageBase* page = nullptr);

  // IMapControl
  void proc_SetCenter(const TPointDto& point) override;
  void proc_SetUIRiderAssigned(const QString& json) override;
  void proc_SetUIAddShopAll(const ApiUtils::JsonValue& shops) override;
  void proc_SetUIShopRemoveAll() override;
  void proc_GetCenter() override;
  void proc_GetRegionPolygon() override;
  void proc_GetRegionPolygonRemove(qint64 no) override;
  void proc_GetRegionPolygonRemoveMarker() override;
  void proc_SaveRegionPolygonEdit(const ApiUtils::JsonValue& region) override;
  void proc_SetRegionPolygonEdit(const ApiUtils::JsonValue& region) override;
  void proc_SetRegionPolygonSelected(const ApiUtils::JsonValue& region) override;
  void proc_SetRegionPolylineMode(const QString& mode) override;
  void proc_SetUIRegionPolygonAll(const ApiUtils::JsonValue& regions) override;
  void proc_SetUIRegionPolygonAllRemove() override;

  // IMapControlPush: a rider's marker, or a shop's row in the map shop list.
  void proc_TcpCallbacks(int kind, int staffNo, int shopNo) override;

  QString mapType() const { return FStrMapType; }
  const MapControl::TMarkerSettings& markers() const { return markers_; }
  TMapPageBase* page() const { return page_; }

  // Controls
  QWidget* AdvPanel1 = nullptr;
  QGroupBox* rdg_mapType = nullptr;
  QButtonGroup* rdg_mapTypeGroup = nullptr;
  QCheckBox* cbx_PointMove = nullptr;
  ToolPanelTab* AdvToolPanelTab1 = nullptr;
  ToolPanel* tp_staffList = nullptr;
  ToolPanel* tp_companyRegion = nullptr;
  ToolPanel* tp_shopList = nullptr;
  ToolPanel* tp_companyLocation = nullptr;
  QWidget* pnl_Map = nullptr;

  // Handlers
  void cbx_PointMoveClick();
  void rdg_mapTypeClick(int item);
  void tp_staffListLock();
  void tp_staffListUnlock();
  void tp_companyRegionLock();
  void tp_companyRegionUnlock();
  void pnl_MapResize();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void proc_MapReload();
  void proc_SaveMapSetting();
  void proc_FormShow();
  void proc_SaveStaffListPanel(const char* routine, bool locked);
  // The markers of the riders pushed since the last frame, from their cached rows.
  void proc_RiderMarkers(const QList<qint32>& staffNos);
  void proc_RiderMarker(const MapControl::TRiderView& view, qint32 staffNo, const TStaffDetailDto& rider);
  void run(const char* routine, const QString& script);

  TFormRegistration registration_{this};
  TTargets<IMapControlPush> m_pushTargets{this};
  TMapPageBase* page_ = nullptr;
  QString FStrMapType = QStringLiteral("ncp");
  MapControl::TMarkerSettings markers_;
  bool centred_ = false;  // centred on its owner at the first show
  QWidget* owner_ = nullptr;
  TPushedRows m_pushedRiders;  // the riders pushed since the last frame
};
