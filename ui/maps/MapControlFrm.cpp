/*
 * Holds the map window's behaviour: it builds the controls and side panels, restores the user's
 * stored settings, loads the map page and turns calls from other windows into page scripts. Those
 * calls mostly pass through run, which logs an exception instead of letting it out. Rider pushes
 * take a slower path: proc_TcpCallbacks notes the number, and proc_RiderMarkers later reads the
 * noted riders together and lets func_RiderCall pick the page call for each. FStrMapType and
 * markers_ are shared between loading and saving, so a change of map type must be saved before the
 * page is reloaded.
 */
#include "ui/maps/MapControlFrm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <exception>

#include "core/DomainType.h"
#include "core/LogUtils.h"
#include "localdb/LocalSetting.h"
#include "net/ApiUtils.h"
#include "net/Session.h"
#include "services/CompanyService.h"
#include "services/OrderService.h"
#include "services/StaffService.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/maps/CompanyRegionPanel.h"
#include "ui/maps/MapPageHost.h"
#include "ui/maps/MapPageScripts.h"
#include "widgets/ToolPanelTab.h"

using namespace ApiUtils;

namespace MapControl {

namespace {

// The eight keys of the marker settings, in the stored order.
struct TMarkerKey {
  // The JSON name and the member it belongs to, paired so that func_MarkerText and
  // func_ReadMarkerText walk the same table and cannot disagree about a key.
  const char* key;
  QString TMarkerSettings::*field;
};
// func_MarkerText adds the keys in this order. A new marker setting needs a row here as well as
// its field, or it is neither stored nor read back.
constexpr TMarkerKey markerKeys[] = {
    {"staffMarkerSize", &TMarkerSettings::staffMarkerSize}, {"staffFontColor", &TMarkerSettings::staffFontColor},
    {"staffFontSize", &TMarkerSettings::staffFontSize},     {"staffFontWeight", &TMarkerSettings::staffFontWeight},
    {"shopMarkerSize", &TMarkerSettings::shopMarkerSize},   {"shopFontColor", &TMarkerSettings::shopFontColor},
    {"shopFontSize", &TMarkerSettings::shopFontSize},       {"shopFontWeight", &TMarkerSettings::shopFontWeight},
};

// A rider who qualifies but is not connected gets RemoveRider rather than None, so that a marker
// drawn earlier goes away when he disconnects.
TRiderCall shownOrRemoved(bool shown, bool connected, TRiderCall call) {
  return shown && connected ? call : TRiderCall::RemoveRider;
}

}  // namespace

// The tests run from the strongest rule to the weakest and the first match decides. For companyNo
// 7, a connected rider of company 7 gives AddRider whatever the options say; a connected rider of
// company 9 gives AddRiderShare if an option lets him through, otherwise RemoveRider.
TRiderCall func_RiderCall(const TRiderView& view, qint32 riderNo, qint32 riderCompanyNo, bool connected) {
  if (view.upperLevel) {
    // None sends nothing to the page, so a push for a rider outside the selection neither draws
    // nor removes a marker.
    if (!view.selection.contains(riderCompanyNo)) return TRiderCall::None;
    return shownOrRemoved(true, connected, TRiderCall::AddRider);
  }
  if (riderCompanyNo == view.companyNo) return shownOrRemoved(true, connected, TRiderCall::AddRider);
  const bool carrying = view.carryingRiders.contains(riderNo);
  // This option is tested before viewShare and returns at once. With both on, a partner's rider
  // who carries none of the company's orders is removed, even if his company is in
  // visiblePartners.
  if (view.viewOrderAssignShare) return shownOrRemoved(carrying, connected, TRiderCall::AddRiderShare);
  if (view.viewShare)
    return shownOrRemoved(carrying || view.visiblePartners.contains(riderCompanyNo), connected,
                          TRiderCall::AddRiderShare);
  // With both options off, a rider of another company is removed even when he is connected.
  return TRiderCall::RemoveRider;
}

QString func_MarkerText(const TMarkerSettings& markers) {
  const JsonObject json = JsonObject::create();
  for (const TMarkerKey& k : markerKeys) jAddString(json, k.key, markers.*k.field);
  return json.toJsonText();
}

bool func_ReadMarkerText(const QString& text, TMarkerSettings& markers) {
  const JsonObject json = jParse(text).toObject();
  // Returning before the first write is what leaves the caller's settings whole when the text
  // cannot be used.
  if (!json) return false;
  const TMarkerSettings defaults;
  for (const TMarkerKey& k : markerKeys) {
    const QString value = jValueToString(json, k.key);
    // An empty value cannot be told from a missing key, so a field stored as empty comes back as
    // its default; an empty staffFontSize, for example, is read as "12".
    markers.*k.field = value.isEmpty() ? defaults.*k.field : value;
  }
  return true;
}

}  // namespace MapControl

using MapControl::TRiderCall;

namespace {

constexpr int mapShopListPurpose = 4020;

QString unit() { return QString::fromLatin1(TMapControlF::formName); }

void logError(const char* routine, const std::exception& e) {
  proc_WriteLog(unit(), QString::fromLatin1(routine), QString::fromUtf8(e.what()));
}

// Looked up at each use instead of being kept, since the panel may not exist yet; callers test the
// result for null.
ICompanyRegionPanel* regionsPanel() {
  return func_FindFormAs<TCompanyRegionF, ICompanyRegionPanel>();
}

// The company centre of the logged-in staff member, its own place when no
// centre is set.
TPointDto companyCentre() {
  // The reference c below points into this snapshot, so staff has to stay in scope for as long as
  // c is used.
  const auto staff = loginStaff.snapshot();
  const TCompanySummaryDto& c = staff->company;
  // Both coordinates must be set. A centre with lng 127 and lat 0 counts as none, and the
  // company's own place is used.
  if (c.centerLng > 0 && c.centerLat > 0) return {c.centerLng, c.centerLat};
  return {c.lng, c.lat};
}

}  // namespace

TMapControlF::TMapControlF(QWidget* owner, TMapPageBase* page) : QWidget(nullptr), owner_(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("지도 관제"));
  setWindowFlag(Qt::Window);
  resize(1264, 729);
  // The window has no Qt parent to delete it, so this connection ties its life to the owner.
  // Passing this as the context drops the connection if the window is destroyed first.
  if (owner) connect(owner, &QObject::destroyed, this, [this] { delete this; });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  AdvPanel1 = new QWidget(this);
  AdvPanel1->setObjectName(QStringLiteral("AdvPanel1"));
  AdvPanel1->setFixedHeight(50);
  auto* top = new QHBoxLayout(AdvPanel1);
  top->setContentsMargins(8, 2, 8, 2);
  rdg_mapType = new QGroupBox(AdvPanel1);
  rdg_mapType->setObjectName(QStringLiteral("rdg_mapType"));
  auto* radios = new QHBoxLayout(rdg_mapType);
  radios->setContentsMargins(8, 2, 8, 2);
  rdg_mapTypeGroup = new QButtonGroup(rdg_mapType);
  const QString items[] = {QStringLiteral("네이버지도"), QStringLiteral("카카오지도")};
  for (int i = 0; i < 2; ++i) {
    auto* radio = new QRadioButton(items[i], rdg_mapType);
    radio->setObjectName(QStringLiteral("rdg_mapType_%1").arg(i));
    // The ids follow the order of items: 0 and 1 are the numbers that rdg_mapTypeClick receives
    // and proc_MapReload uses to pick a button.
    rdg_mapTypeGroup->addButton(radio, i);
    radios->addWidget(radio);
  }
  rdg_mapType->setFixedWidth(240);
  cbx_PointMove = new QCheckBox(QStringLiteral(" 포인터이동"), AdvPanel1);
  cbx_PointMove->setObjectName(QStringLiteral("cbx_PointMove"));
  top->addWidget(rdg_mapType);
  top->addSpacing(12);
  top->addWidget(cbx_PointMove);
  top->addStretch(1);
  layout->addWidget(AdvPanel1);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  layout->addLayout(body, 1);

  AdvToolPanelTab1 = new ToolPanelTab(this, ToolPanelTab::TSide::Left);
  AdvToolPanelTab1->setObjectName(QStringLiteral("AdvToolPanelTab1"));
  AdvToolPanelTab1->setTabWidth(30);
  auto panel = [this](const char* name, const QString& caption, int width) {
    ToolPanel* p = AdvToolPanelTab1->addPanel(QString::fromLatin1(name), caption);
    p->setOpenWidth(width);
    // proc_FormShow adds the docked window through host()->layout(), so each host needs its layout
    // from here on.
    auto* hostLayout = new QVBoxLayout(p->host());
    hostLayout->setContentsMargins(0, 0, 0, 0);
    return p;
  };
  tp_staffList = panel("tp_staffList", QStringLiteral(" 직원관제"), 300);
  tp_staffList->setResizable(false);
  tp_staffList->setLockHint(QStringLiteral("Lock panel"));
  tp_staffList->setUnlockHint(QStringLiteral("Unlock panel"));
  tp_companyRegion = panel("tp_companyRegion", QStringLiteral(" 구역설정"), 410);
  tp_companyRegion->setLockHint(QStringLiteral("고정 후 설정"));
  tp_companyRegion->setUnlockHint(QStringLiteral("클릭하여 고정 후 설정"));
  tp_shopList = panel("tp_shopList", QStringLiteral("매장관제"), 300);
  tp_companyLocation = panel("tp_companyLocation", QStringLiteral("임의 주소 등록"), 410);
  body->addWidget(AdvToolPanelTab1);

  pnl_Map = new QWidget(this);
  pnl_Map->setObjectName(QStringLiteral("pnl_Map"));
  auto* mapLayout = new QVBoxLayout(pnl_Map);
  mapLayout->setContentsMargins(0, 0, 0, 0);
  page_ = page ? page : new TMapPageHost;
  // Taking the page as a child of pnl_Map passes ownership to the window, for a page handed in as
  // well as for one made here.
  page_->setParent(pnl_Map);
  mapLayout->addWidget(page_);
  body->addWidget(pnl_Map, 1);
  // Installed after page_ is set, because a resize of pnl_Map leads straight to a script call on
  // it.
  pnl_Map->installEventFilter(this);

  // The clicked signals answer the user and not setChecked, so the defaults set below do not write
  // the settings back.
  connect(cbx_PointMove, &QCheckBox::clicked, this, &TMapControlF::cbx_PointMoveClick);
  connect(rdg_mapTypeGroup, &QButtonGroup::idClicked, this, &TMapControlF::rdg_mapTypeClick);
  connect(tp_staffList, &ToolPanel::locked, this, &TMapControlF::tp_staffListLock);
  connect(tp_staffList, &ToolPanel::unlocked, this, &TMapControlF::tp_staffListUnlock);
  connect(tp_companyRegion, &ToolPanel::locked, this, &TMapControlF::tp_companyRegionLock);
  connect(tp_companyRegion, &ToolPanel::unlocked, this, &TMapControlF::tp_companyRegionUnlock);

  // FormCreate: the defaults, the rider panel as last pinned, the page.
  try {
    cbx_PointMove->setChecked(true);
    rdg_mapTypeGroup->button(0)->setChecked(true);
    const LocalSetting::TStaffListPanel stored = LocalSetting::func_GetStaffListPanel(purposeCode);
    // Without a stored row the panel keeps the width of 300 given above and is not opened here.
    if (stored.stored) {
      tp_staffList->setOpenWidth(stored.width);
      if (stored.locked) {
        AdvToolPanelTab1->openPanel(tp_staffList);
        tp_staffList->setLocked(true);
      }
    }
    proc_MapReload();
  } catch (const std::exception&) {
  }
  m_pushedRiders.proc_Setup(this, [this](const QList<qint32>& staffNos) { proc_RiderMarkers(staffNos); }, {});
  m_pushedRiders.proc_SetReadAhead(PushTargets::func_ReadAheadKey<IMapControlPush>());
  // The same statement builder that proc_RiderMarkers passes to func_Select. Keep the two
  // together, so that what is read ahead is what the frame asks for.
  m_pushedRiders.proc_SetReadAheadStatement(StaffService::func_DbStaffDetailsStatement);
}

// Failures are logged under the calling routine's name and go no further, so a caller carries on
// as if the script had run.
void TMapControlF::run(const char* routine, const QString& script) {
  try {
    page_->runScript(script);
  } catch (const std::exception& e) {
    logError(routine, e);
  }
}

void TMapControlF::proc_MapReload() {
  try {
    // A user without a stored row keeps the current map type and marker settings; the page is
    // loaded either way.
    if (const auto row = LocalSetting::func_GetMapSetting(loginStaff->no)) {
      const JsonObject type = jParse(row->mapTypeText).toObject();
      if (type) {
        const QString value = jValueToString(type, "mapType");
        FStrMapType = value.isEmpty() ? QStringLiteral("ncp") : value;
        // Ticking a button makes its group emit toggle signals; the blocker keeps this
        // programmatic change from reaching a listener of the group.
        const QSignalBlocker blocker(rdg_mapTypeGroup);
        // A stored value other than "kakao" ticks the first button, but FStrMapType keeps the
        // value as read and that is what the page is loaded with.
        rdg_mapTypeGroup->button(FStrMapType == QLatin1String("kakao") ? 1 : 0)->setChecked(true);
      }
      // The result can be ignored because unreadable text leaves markers_ as it was.
      MapControl::func_ReadMarkerText(row->markerText, markers_);
    }
    page_->load(FStrMapType, companyCentre());
  } catch (const std::exception& e) {
    logError("proc_MapReload", e);
  }
}

void TMapControlF::proc_SaveMapSetting() {
  try {
    // The row is written whole from the window's state, so a click on either control also stores
    // markers_ again. Markers not read beforehand would be replaced by the defaults.
    LocalSetting::func_SaveMapSetting(loginStaff->no, FStrMapType, cbx_PointMove->isChecked(),
                                      MapControl::func_MarkerText(markers_));
  } catch (const std::exception&) {
  }
}

void TMapControlF::cbx_PointMoveClick() { proc_SaveMapSetting(); }

void TMapControlF::rdg_mapTypeClick(int item) {
  FStrMapType = item == 1 ? QStringLiteral("kakao") : QStringLiteral("ncp");
  // The save has to come before proc_MapReload, which reads the map type back from the stored row
  // and would otherwise return to the previous one.
  proc_SaveMapSetting();
  if (ICompanyRegionPanel* regions = regionsPanel()) regions->proc_MapTypeChanged();
  proc_MapReload();
}

void TMapControlF::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored, and need neither placing nor docking again.
  if (event->spontaneous()) return;
  // Centred once, so that a window the user has moved stays there when it is hidden and shown
  // again.
  if (!centred_) {
    centred_ = true;
    const QRect around = owner_ && owner_->isVisible() ? owner_->frameGeometry()
                         : screen()                    ? screen()->availableGeometry()
                                                       : QRect();
    // With the window at 1264 by 729, rect().center() is (631, 364); around an owner centred on
    // (960, 540) the window moves to (329, 176). With neither owner nor screen the rectangle is
    // invalid and the window is not moved.
    if (around.isValid()) move(around.center() - rect().center());
  }
  proc_FormShow();
}

// Runs at each show made by the program, so it must cope with windows that are already docked: it
// finds or creates each one, moves it into its panel if it is elsewhere, and shows it.
void TMapControlF::proc_FormShow() {
  setTag(purposeCode);
  struct TDocked {
    TFormKind window;
    int code;
    ToolPanel* panel;
  };
  const TDocked docked[] = {{func_FormKind<TMapStaffListF>(), 6020, tp_staffList},
                            {func_FormKind<TMapShopListF>(), mapShopListPurpose, tp_shopList},
                            {func_FormKind<TCompanyAddressLocationF>(), 1101, tp_companyLocation},
                            {func_FormKind<TCompanyRegionF>(), 1102, tp_companyRegion}};
  for (const TDocked& d : docked) {
    // The try stands inside the loop so that one window that fails to open does not keep the
    // others from being docked.
    try {
      QWidget* form = func_FindForm(d.window);
      // An existing window is reused and docked here, instead of a second one being made beside
      // it.
      if (!form) form = WindowFactory::func_CreateForm(d.window, this);
      if (!form) continue;
      proc_SetFormTag(form, d.code);
      QWidget* host = d.panel->host();
      if (form->parentWidget() != host) {
        // Qt::Widget clears the window flags, so that the form becomes an ordinary child. Changing
        // the parent also hides a widget, which is why show() has to follow.
        form->setParent(host, Qt::Widget);
        host->layout()->addWidget(form);
      }
      form->show();
    } catch (const std::exception& e) {
      logError("FormShow", e);
    }
  }
  proc_GetCenter();
}

bool TMapControlF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pnl_Map && event->type() == QEvent::Resize) pnl_MapResize();
  // The resize is watched and not consumed: the event goes on to the base class, and pnl_Map still
  // lays out its page.
  return QWidget::eventFilter(watched, event);
}

void TMapControlF::pnl_MapResize() {
  try {
    page_->runScript(MapPageScripts::func_SetResize());
  } catch (const std::exception&) {
  }
}

void TMapControlF::proc_SaveStaffListPanel(const char* routine, bool locked) {
  try {
    LocalSetting::func_SaveStaffListPanel(purposeCode, tp_staffList->openWidth(), tp_staffList->height(), locked);
  } catch (const std::exception& e) {
    logError(routine, e);
  }
}

void TMapControlF::tp_staffListLock() { proc_SaveStaffListPanel("tp_staffListLock", true); }
void TMapControlF::tp_staffListUnlock() { proc_SaveStaffListPanel("tp_staffListUnlock", false); }

void TMapControlF::tp_companyRegionLock() {
  try {
    // If this script throws, the catch skips the next statement and the panel's drawing permission
    // is left unchanged.
    page_->runScript(MapPageScripts::func_RemoveRegionMarker());
    if (ICompanyRegionPanel* regions = regionsPanel()) regions->proc_SetDrawingAllowed(true);
  } catch (const std::exception&) {
  }
}

void TMapControlF::tp_companyRegionUnlock() {
  try {
    // Drawing mode is ended on the page before the panel's permission is withdrawn. This call
    // handles its own exceptions, so a failed script does not prevent the permission from being
    // withdrawn.
    proc_SetRegionPolylineMode(QStringLiteral("0"));
    if (ICompanyRegionPanel* regions = regionsPanel()) regions->proc_SetDrawingAllowed(false);
  } catch (const std::exception&) {
  }
}

// ---------------------------------------------------------------------------
// The routines of other windows

void TMapControlF::proc_SetCenter(const TPointDto& point) {
  // An unticked box makes calls from other windows do nothing. The form !(x > 0) also turns away a
  // NaN coordinate, which x <= 0 would let through.
  if (!cbx_PointMove->isChecked() || !(point.lng > 0) || !(point.lat > 0)) return;
  run("proc_SetCenter", MapPageScripts::func_SetCenterPoint(point));
}

void TMapControlF::proc_SetUIRiderAssigned(const QString& json) {
  try {
    // Blank text is a valid request and runs the script without a value; it is kept apart from
    // text that fails to parse, which is logged and leaves the page alone.
    if (json.trimmed().isEmpty()) {
      page_->runScript(MapPageScripts::func_AddRiderAssigned());
      return;
    }
    QString error;
    const JsonValue value = jParse(json, &error);
    if (!value) throw std::runtime_error("not JSON: " + error.toStdString());
    page_->runScript(MapPageScripts::func_AddRiderAssigned(value));
  } catch (const std::exception& e) {
    logError("proc_SetUIRiderAssigned", e);
  }
}

void TMapControlF::proc_SetUIAddShopAll(const JsonValue& shops) {
  run("proc_SetUIAddShopAll", MapPageScripts::func_AddShopAll(shops));
}

void TMapControlF::proc_SetUIShopRemoveAll() { run("proc_SetUIShopRemoveAll", MapPageScripts::func_RemoveShopAll()); }

void TMapControlF::proc_GetCenter() { run("proc_GetCenter", MapPageScripts::func_GetCenter()); }

void TMapControlF::proc_GetRegionPolygon() {
  try {
    page_->proc_GetRegionPolygon();
  } catch (const std::exception& e) {
    logError("proc_GetRegionPolygon", e);
  }
}

void TMapControlF::proc_GetRegionPolygonRemove(qint64 no) {
  // This call, the marker removal, the selection and the mode change have the page forget its
  // region polygon before their script runs. The calls that save or edit a region leave it in
  // place.
  if (page_) page_->proc_ForgetRegionPolygon();
  run("proc_GetRegionPolygonRemove", MapPageScripts::func_RemoveRegionPolygon(no));
}

void TMapControlF::proc_GetRegionPolygonRemoveMarker() {
  if (page_) page_->proc_ForgetRegionPolygon();
  run("proc_GetRegionPolygonRemoveMarker", MapPageScripts::func_RemoveRegionMarker());
}

void TMapControlF::proc_SaveRegionPolygonEdit(const JsonValue& region) {
  run("proc_SaveRegionPolygonEdit", MapPageScripts::func_SaveRegionPolygonEdit(region));
}

void TMapControlF::proc_SetRegionPolygonEdit(const JsonValue& region) {
  run("proc_SetRegionPolygonEdit", MapPageScripts::func_AddRegionEdit(region));
}

void TMapControlF::proc_SetRegionPolygonSelected(const JsonValue& region) {
  if (page_) page_->proc_ForgetRegionPolygon();
  run("proc_SetRegionPolygonSelected", MapPageScripts::func_SetRegionPolygonSelected(region));
}

void TMapControlF::proc_SetRegionPolylineMode(const QString& mode) {
  if (page_) page_->proc_ForgetRegionPolygon();
  // Anything but the exact text "1" means mode 0, including an empty string.
  run("proc_SetRegionPolylineMode", MapPageScripts::func_SetRegionPolygonMode(mode == QLatin1String("1") ? 1 : 0));
}

void TMapControlF::proc_SetUIRegionPolygonAll(const JsonValue& regions) {
  run("proc_SetUIRegionPolygonAll", MapPageScripts::func_AddRegionPolygonAll(regions));
}

void TMapControlF::proc_SetUIRegionPolygonAllRemove() {
  run("proc_SetUIRegionPolygonAllRemove", MapPageScripts::func_RemoveRegionPolygonAll());
}

// ---------------------------------------------------------------------------
// Pushes

void TMapControlF::proc_TcpCallbacks(int, int staffNo, int shopNo) {
  try {
    // The rider number is tested first: a push with both numbers updates the rider alone, and one
    // with neither does nothing.
    if (staffNo > 0) {
      // The rider's marker at the next display frame, from his cached row
      // then; his row in the map's list in the same frame.
      if (auto* list = func_FindFormAs<TMapStaffListF, IStaffListPush>())
        list->proc_GetDbStaffSearch(staffNo);
      // Noting is all that happens here; the marker is drawn when m_pushedRiders calls
      // proc_RiderMarkers with the numbers noted.
      m_pushedRiders.proc_Note(staffNo);
    } else if (shopNo > 0) {
      if (auto* list = func_FindFormAs<TMapShopListF, IMapShopListPush>())
        list->proc_GetDbShopSearch(mapShopListPurpose, shopNo, QString(), QString());
    }
  } catch (const std::exception& e) {
    logError("proc_TcpCallbacks,", e);
  }
}

void TMapControlF::proc_RiderMarkers(const QList<qint32>& staffNos) {
  // Markers go with the map's rider list: without it the frame has none.
  if (!func_FindFormAs<TMapStaffListF, IStaffListPush>()) return;
  // Taken once, so that all riders of a frame are judged by the same company even if the login
  // data changes meanwhile.
  const auto staff = loginStaff.snapshot();
  MapControl::TRiderView view;
  view.companyNo = staff->company.no;
  view.upperLevel = func_UpperLevelKind(staff->company.kindCode);
  bool partnersRead = false;
  if (view.upperLevel) {
    // The two share options stay false for an upper level, because func_RiderCall decides by the
    // selection alone and returns before looking at them.
    CompanyService::proc_GetDbCompanySelected(view.selection);
  } else {
    view.viewShare = localSetting->viewMapShareStaffYn;
    view.viewOrderAssignShare = localSetting->viewMapOrderAssignShareStaffYn;
  }
  // One read for the frame's riders, which the push link may have made ahead of it.
  const auto table = m_pushedRiders.func_Select(StaffService::func_DbStaffDetailsStatement(staffNos));
  // A failed read ends the frame without any page call, so the markers stay as they were instead
  // of being removed.
  if (!table) {
    logError("proc_TcpCallbacks,", std::runtime_error("the riders could not be read"));
    return;
  }
  // Maps each rider's number to his record, so that neither the order of the rows nor a missing
  // row can pair a rider with someone else's data.
  const QHash<qint32, int> recordOf = func_RecordsByNo(*table);
  for (const qint32 staffNo : staffNos) {
    // One try for each rider: an error in one marker is logged and the remaining riders are still
    // drawn.
    try {
      // A rider without a row keeps this default record and still goes through func_RiderCall like
      // the others.
      TStaffDetailDto rider;
      if (const auto record = recordOf.constFind(staffNo); record != recordOf.constEnd()) {
        table->setRecNo(*record);
        StaffService::proc_ReadStaffDetail(*table, rider);
      }
      // Only another company's rider is shown by the partners and the orders
      // he carries; those reads scan the orders, so they are made once a
      // frame and only for such a rider.
      if (!view.upperLevel && !partnersRead && rider.company.no != view.companyNo &&
          (view.viewShare || view.viewOrderAssignShare)) {
        // Set before the reads, so that if one of them throws, the heavy queries are not tried
        // again for each further rider of the frame.
        partnersRead = true;
        OrderService::proc_GetDbOrderAssignShareStaff(view.companyNo, view.carryingRiders);
        // visiblePartners is filled only when it can matter: with viewOrderAssignShare on,
        // func_RiderCall decides by carryingRiders and never reaches the partners.
        if (!view.viewOrderAssignShare) {
          TArgOfInteger candidates;
          // The share partners are only candidates; the next call fills visiblePartners from them,
          // and that is the set func_RiderCall consults.
          CompanyService::proc_GetDbCompanyShareNos(view.companyNo, candidates);
          CompanyService::proc_GetDbDeliverShareCompanyNos(view.companyNo, candidates, view.visiblePartners);
        }
      }
      proc_RiderMarker(view, staffNo, rider);
    } catch (const std::exception& e) {
      logError("proc_TcpCallbacks,", e);
    }
  }
}

// Scripts run directly on the page here and not through run, so an exception reaches the handler
// around this rider in proc_RiderMarkers.
void TMapControlF::proc_RiderMarker(const MapControl::TRiderView& view, qint32 staffNo, const TStaffDetailDto& rider) {
  // The number is added only when it is above zero: a rider named A with a processCount of 3 is
  // labelled A(3), and with 0 just A.
  const QString name = rider.data.processCount > 0
                           ? QStringLiteral("%1(%2)").arg(rider.name).arg(rider.data.processCount)
                           : rider.name;
  const JsonObject marker = JsonObject::create();
  jAddInteger(marker, "staffNo", staffNo);
  jAddString(marker, "name", name);
  jAddFloat(marker, "lng", rider.lng);
  jAddFloat(marker, "lat", rider.lat);
  switch (MapControl::func_RiderCall(view, staffNo, rider.company.no, rider.connectedYn)) {
    case TRiderCall::AddRider:
      page_->runScript(MapPageScripts::func_AddRider(marker));
      break;
    case TRiderCall::AddRiderShare:
      page_->runScript(MapPageScripts::func_AddRiderShare(marker));
      break;
    case TRiderCall::RemoveRider:
      page_->runScript(MapPageScripts::func_RemoveRider(marker));
      break;
    // Nothing is sent, so whatever the page already shows for this rider remains.
    case TRiderCall::None:
      break;
  }
}
