// The map window on a fresh cache with a page that records what it is sent:
// the stored map type and marker settings, storing the box and the radio,
// centring, the docked forms, the pins of the rider and region panels, and
// which rider pushes draw, share or remove a rider.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "support/FrameWait.h"
#include "localdb/DataUtils.h"
#include "localdb/LocalSetting.h"
#include "ui/MapPageFakes.h"
#include "ui/OrderBoardFixture.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/maps/CompanyRegionPanel.h"
#include "ui/maps/MapControlFrm.h"
#include "ui/maps/MapPageHost.h"
#include "ui/maps/MapWindows.h"
#include "widgets/FormTag.h"
#include "widgets/ToolPanelTab.h"

using namespace BoardTest;

namespace {

using FakePage = MapPageTest::RecordingPage;

// Registers itself under the kind of TCompanyRegionF, so a lookup for the region panel finds this
// recorder instead. It has to be alive when the map window makes its call, which is why tests
// create it before clicking.
class FakeRegions : public QWidget, public ICompanyRegionPanel {
 public:
  void proc_MapTypeChanged() override { calls << QStringLiteral("typeChanged"); }
  void proc_SetDrawingAllowed(bool allowed) override {
    calls << (allowed ? QStringLiteral("drawing on") : QStringLiteral("drawing off"));
  }
  QStringList calls;
  TFormRegistration registration{this, func_FormKind<TCompanyRegionF>()};
};

// Takes the place of the docked rider list in form lookups and notes the rider numbers it is asked
// to refresh. The drawing tests need it, because without a registered rider list a rider push
// draws nothing.
class FakeRiderList : public QWidget, public IStaffListPush {
 public:
  void proc_GetDbStaffSearch(int staffNo) override { rows << staffNo; }
  QList<int> rows;
  TFormRegistration registration{this, func_FormKind<TMapStaffListF>()};
};

class FakeShopList : public QWidget, public IMapShopListPush {
 public:
  void proc_GetDbShopSearch(int purpose, int shopNo, const QString& a, const QString& b) override {
    // The two texts are filled in by one arg() call, so a percent sign in the first is not taken
    // for a placeholder. Purpose 4020, shop 1001 and two empty texts give "4020/1001//".
    rows << QStringLiteral("%1/%2/%3/%4").arg(purpose).arg(shopNo).arg(a, b);
  }
  QStringList rows;
  TFormRegistration registration{this, func_FormKind<TMapShopListF>()};
};

class MapControlTest : public OrderBoardFixture {
 protected:
  void SetUp() override {
    OrderBoardFixture::SetUp();
    MapWindows::proc_RegisterWindows();
    // The page is expected to load centred on these coordinates, so the load checks below repeat
    // them.
    loginStaff.edit([](TStaffDetailDto& s) {
      s.company.centerLng = 127.0276;
      s.company.centerLat = 37.4979;
    });
  }
  void TearDown() override {
    map_.reset();
    OrderBoardFixture::TearDown();
  }

  // Builds the window on the first call and returns the same one afterwards. The constructor
  // already reads the stored settings and loads the page, so rows a test wants read at opening
  // must be written before this call. page_ is only an observing pointer to the page handed to the
  // window.
  TMapControlF& map() {
    if (!map_) {
      page_ = new FakePage;
      map_ = std::make_unique<TMapControlF>(nullptr, page_);
    }
    return *map_;
  }
  // The old window is destroyed first, so map() sees an empty pointer and builds a new one with a
  // new page. References, panel pointers and page_ values taken before this call are no longer
  // valid.
  void reopen() {
    map_.reset();
    map();
  }
  // The owner is the user's number, such as "13", or "0" for the shared row. The key "1100" is the
  // same number as the map window's form tag.
  static void mapRow(const char* owner, const QString& type, const QString& markers) {
    exec(TDbStatement(QStringLiteral("insert or replace into t_local_setting (key_01, key_02, key_03, value_01, "
                                     "value_02, value_03) values ('manager', '1100', ?, ?, ?, 'N')"),
                      {QString::fromLatin1(owner), type, markers}));
  }
  // Each row comes back as one string with its columns joined by "|", for example
  // "tp_staffList|300|<height>|Y", sorted by key_03.
  static QStringList settingRows(const char* key01, const char* key02) {
    return rows(TDbStatement(QStringLiteral("select key_03, value_01, value_02, value_03 from t_local_setting "
                                            "where key_01 = ? and key_02 = ? order by key_03"),
                             {QString::fromLatin1(key01), QString::fromLatin1(key02)}));
  }
  // A company with its share list and whether it shows its riders.
  static void shareCompany(qint32 no, const char* shareNos, const char* showsRiders = "N") {
    // The share list is comma-separated company numbers, such as "400,500".
    exec(TDbStatement(QStringLiteral("insert or replace into t_company (no, name, kind_code, status_code, "
                                     "share_company_nos, deliver_share_view_yn) values (?, ?, 'A', 'Y', ?, ?)"),
                      {no, QStringLiteral("업체%1").arg(no), QString::fromLatin1(shareNos),
                       QString::fromLatin1(showsRiders)}));
  }
  // Name and position are the same for each rider, so the cases differ by number, company and
  // connection. A process count above zero shows up in the drawn name, as in "(3)".
  static void rider(qint32 no, qint32 company, const char* connected, int processCount = 0) {
    exec(TDbStatement(
        QStringLiteral("insert or replace into t_staff (no, company_no, name, roles, status_code, connected_yn, "
                       "process_count, lng, lat) values (?, ?, ?, 'D', 'Y', ?, ?, 127.031, 37.499)"),
        {no, company, QStringLiteral("김배달"), QString::fromLatin1(connected), processCount}));
  }

  std::unique_ptr<TMapControlF> map_;
  FakePage* page_ = nullptr;
};

TEST_F(MapControlTest, StoredSettingsChooseTheTypeAndTheMarkers) {
  // An empty marker object gives the full default text, which is what the cases below fall back
  // to.
  const QString defaults = MapControl::func_MarkerText({});
  EXPECT_EQ(defaults, QString::fromLatin1(LocalSettingKey::kDefaultMarkerText));
  // Marker keys that are absent or empty are filled from the defaults: a row with just
  // staffMarkerSize "40" yields 40 plus seven default values, and an empty shopFontWeight yields
  // the default text. Text that is not JSON counts as nothing stored, so the type becomes "ncp"
  // and the markers the defaults.
  const struct {
    const char* name;
    QString mine;     // the user's row (13); empty: none
    QString shared;   // the row "0"; empty: none
    QString markers;  // value_02 of the row read
    const char* type;
    int item;
    QString markerText;
  } cases[] = {
      {"no row", {}, {}, {}, "ncp", 0, defaults},
      {"kakao, pointer move N", R"({"mapType":"kakao","pointMove":"N"})", {}, defaults, "kakao", 1, defaults},
      {"empty type", R"({"mapType":"","pointMove":"Y"})", {}, defaults, "ncp", 0, defaults},
      {"own row before 0", R"({"mapType":"kakao","pointMove":"Y"})", R"({"mapType":"ncp","pointMove":"Y"})",
       R"({"staffMarkerSize":"40"})", "kakao", 1,
       R"({"staffMarkerSize":"40","staffFontColor":"blue","staffFontSize":"12","staffFontWeight":"bold",)"
       R"("shopMarkerSize":"18","shopFontColor":"black","shopFontSize":"9","shopFontWeight":"normal"})"},
      {"shared row alone", {}, R"({"mapType":"kakao"})", R"({"shopFontWeight":""})", "kakao", 1, defaults},
      {"no JSON", "kakao", {}, "not json", "ncp", 0, defaults},
  };
  for (const auto& c : cases) {
    // Rows left by the previous case would otherwise be read again, for instance by a case that
    // expects no row of the user's own.
    exec(TDbStatement(QStringLiteral("delete from t_local_setting where key_01 = 'manager' and key_02 = '1100'")));
    if (!c.mine.isEmpty()) mapRow("13", c.mine, c.markers);
    // When both rows exist the shared one gets the default markers, so the size 40 expected in
    // "own row before 0" can come only from the user's row.
    if (!c.shared.isEmpty()) mapRow("0", c.shared, c.mine.isEmpty() ? c.markers : defaults);
    reopen();
    // An assertion, not an expectation, because the next lines index loads[0].
    ASSERT_EQ(page_->loads.size(), 1u) << c.name;
    EXPECT_EQ(page_->loads[0].mapType, QString::fromLatin1(c.type)) << c.name;
    EXPECT_DOUBLE_EQ(page_->loads[0].centre.lng, 127.0276) << c.name;
    EXPECT_DOUBLE_EQ(page_->loads[0].centre.lat, 37.4979) << c.name;
    EXPECT_EQ(map().rdg_mapTypeGroup->checkedId(), c.item) << c.name;
    // Holds for the row with "pointMove":"N" as well: the stored value does not untick the box at
    // opening.
    EXPECT_TRUE(map().cbx_PointMove->isChecked()) << c.name;
    EXPECT_EQ(MapControl::func_MarkerText(map().markers()), c.markerText) << c.name;
    // Nothing is drawn after a load.
    EXPECT_TRUE(page_->calls().isEmpty()) << c.name;
  }
  EXPECT_EQ(map().findChild<QRadioButton*>("rdg_mapType_1")->text(), "카카오지도");
}

TEST_F(MapControlTest, ATypeChangeStoresUnticksTheRegionBoxesAndReloads) {
  FakeRegions regions;
  map().findChild<QRadioButton*>("rdg_mapType_1")->click();
  // There was no row before, so the click creates one under the user's number 13, with the box's
  // state and the default markers beside the new type.
  EXPECT_EQ(settingRows("manager", "1100"),
            QStringList{QStringLiteral("13|{\"mapType\":\"kakao\",\"pointMove\":\"Y\"}|") +
                        QString::fromLatin1(LocalSettingKey::kDefaultMarkerText) + QStringLiteral("|N")});
  EXPECT_EQ(regions.calls, QStringList{"typeChanged"});
  // loads[0] is from opening the window and loads[1] from the click; the reload keeps the
  // company's centre.
  ASSERT_EQ(page_->loads.size(), 2u);
  EXPECT_EQ(page_->loads[1].mapType, "kakao");
  EXPECT_DOUBLE_EQ(page_->loads[1].centre.lng, 127.0276);

  map().findChild<QRadioButton*>("rdg_mapType_0")->click();
  ASSERT_EQ(page_->loads.size(), 3u);
  EXPECT_EQ(page_->loads[2].mapType, "ncp");
  // One notice to the region panel for each of the two changes.
  EXPECT_EQ(regions.calls.size(), 2);
}

TEST_F(MapControlTest, PointerMoveGatesCentringAndIsStoredAtOnce) {
  map();
  // The lookup returns the interface, and its address must equal the window's; the first centring
  // goes through it, the later ones straight to the window.
  ASSERT_EQ(func_MapControl(), &map()) << "the board's lookup reaches the map window";
  func_MapControl()->proc_SetCenter({127.05, 37.51});
  EXPECT_EQ(page_->calls(), QStringList{R"(var json=JSON.stringify({"lng":127.05,"lat":37.51}); setCenterPoint(json);)"});

  // The page keeps adding to its record, so it is emptied here to make sure that what follows is
  // checked alone.
  page_->scripts.clear();
  map().cbx_PointMove->click();
  ASSERT_FALSE(map().cbx_PointMove->isChecked());
  // Only the start of the row is compared, up to the marker column, which this click is not about.
  EXPECT_TRUE(settingRows("manager", "1100").value(0).startsWith(R"(13|{"mapType":"ncp","pointMove":"N"}|)"));
  map().proc_SetCenter({127.05, 37.51});
  EXPECT_TRUE(page_->calls().isEmpty());

  map().cbx_PointMove->click();
  EXPECT_TRUE(settingRows("manager", "1100").value(0).startsWith(R"(13|{"mapType":"ncp","pointMove":"Y"}|)"));
  // The box is ticked again, so it is the points that are refused: a longitude of 0, a latitude of
  // 0 and a longitude of -1. The valid point after them is sent, which shows centring itself
  // works.
  for (const TPointDto p : {TPointDto{0, 37.5}, TPointDto{127.0, 0}, TPointDto{-1, 37.5}}) map().proc_SetCenter(p);
  EXPECT_TRUE(page_->calls().isEmpty());
  map().proc_SetCenter({127.06, 37.52});
  EXPECT_EQ(page_->calls().size(), 1);
  // The box starts ticked whatever was stored.
  reopen();
  EXPECT_TRUE(map().cbx_PointMove->isChecked());
}

TEST_F(MapControlTest, ShowDocksTheFourFormsOnceWithTheirTags) {
  map().show();
  // The tag is the number a form carries once docked, and the panel is looked up by its object
  // name in the map window.
  const struct {
    TFormKind window;
    int tag;
    const char* panel;
  } docked[] = {{func_FormKind<TMapStaffListF>(), 6020, "tp_staffList"},
                {func_FormKind<TMapShopListF>(), 4020, "tp_shopList"},
                {func_FormKind<TCompanyAddressLocationF>(), 1101, "tp_companyLocation"},
                {func_FormKind<TCompanyRegionF>(), 1102, "tp_companyRegion"}};
  QList<QWidget*> forms;
  for (const auto& d : docked) {
    QWidget* form = func_FindForm(d.window);
    ASSERT_NE(form, nullptr) << d.window.className;
    forms << form;
    EXPECT_EQ(func_FormTag(form), d.tag) << d.window.className;
    // A docked form is a child widget, not a top-level window, and its parent is the host area
    // inside the panel rather than the panel itself.
    EXPECT_FALSE(form->isWindow()) << d.window.className;
    EXPECT_EQ(form->parentWidget(), map().findChild<ToolPanel*>(d.panel)->host()) << d.window.className;
  }
  EXPECT_EQ(map().tag(), 1100);
  // Showing the window also asks the page for its centre: the script reads the element "xycenter"
  // and hands its value to app.getCenter.
  EXPECT_TRUE(page_->calls().contains(QStringLiteral(
      "var latlng;function getpath(n){latlng = document.getElementById(\"xycenter\").value;return latlng;};"
      "app.getCenter(getpath(\"getCenter\"));")));

  // Closing hides the window but keeps it and its forms, so the second show must reuse them
  // instead of docking new ones.
  map().close();
  EXPECT_FALSE(map().isVisible());
  map().show();
  for (int i = 0; i < forms.size(); ++i) {
    EXPECT_EQ(func_FindForm(docked[i].window), forms[i]);
    // isHidden() is used because a form inside a closed panel is not visible even though nobody
    // hid the form itself.
    EXPECT_FALSE(forms[i]->isHidden()) << docked[i].window.className;
  }
  // func_FindForm would return one form even if a second had been made, so the registry is counted
  // by class name.
  int staffLists = 0;
  for (QWidget* f : FormRegistry::func_Forms())
    if (FormRegistry::func_ClassNameOf(f) == QLatin1String("TMapStaffListF")) ++staffLists;
  EXPECT_EQ(staffLists, 1);
  map_.reset();  // the docked forms go with the window
  EXPECT_EQ(func_FindFormOf<TCompanyRegionF>(), nullptr);
}

TEST_F(MapControlTest, TheRiderPanelPinIsStoredBetween100And600AndComesBack) {
  ToolPanel* panel = map().tp_staffList;
  EXPECT_EQ(panel->caption(), " 직원관제");
  EXPECT_FALSE(panel->isResizable());
  EXPECT_EQ(panel->pinButton()->toolTip(), "Lock panel");
  // A row with the same panel name under another window key, "1000". Pinning here must neither
  // read it as the map's own nor overwrite it, which is checked after the store.
  exec(TDbStatement(QStringLiteral("insert or replace into t_local_setting (key_01, key_02, key_03, value_01, "
                                   "value_02, value_03) values ('panel', '1000', 'tp_staffList', '250', '700', 'N')")));
  // The limits themselves are outside the accepted range: 100 and 600 store nothing, 300 does. The
  // second click unpins the panel again, so the next round starts from the same state.
  for (int width : {100, 600}) {
    panel->setOpenWidth(width);
    panel->pinButton()->click();
    panel->pinButton()->click();
    EXPECT_TRUE(settingRows("panel", "1100").isEmpty()) << width;
  }
  panel->setOpenWidth(300);
  panel->pinButton()->click();
  // The columns are the panel's name, its open width, its height and Y for pinned.
  ASSERT_EQ(settingRows("panel", "1100"), QStringList{QStringLiteral("tp_staffList|300|%1|Y").arg(panel->height())});
  EXPECT_EQ(panel->pinButton()->toolTip(), "Unlock panel");
  EXPECT_EQ(settingRows("panel", "1000"), QStringList{"tp_staffList|250|700|N"});

  // Changed behind the window's back, so a width of 320 after reopening can have come only from
  // the stored row and not from the 300 set above.
  exec(TDbStatement(QStringLiteral("update t_local_setting set value_01 = '320' where key_01 = 'panel' and "
                                   "key_02 = '1100'")));
  reopen();
  // The panel is fetched afresh, as the pointer above belonged to the window that reopen()
  // destroyed. A panel stored as pinned comes back locked, with its width, as the active one.
  EXPECT_EQ(map().tp_staffList->openWidth(), 320);
  EXPECT_TRUE(map().tp_staffList->isLocked());
  EXPECT_EQ(map().AdvToolPanelTab1->activePanel(), map().tp_staffList);
  map().tp_staffList->pinButton()->click();
  // Unpinning keeps the row and turns its last column to N.
  EXPECT_TRUE(settingRows("panel", "1100").value(0).endsWith("|N"));
}

TEST_F(MapControlTest, TheRegionPanelPinAllowsDrawing) {
  FakeRegions regions;
  ToolPanel* panel = map().tp_companyRegion;
  EXPECT_EQ(panel->pinButton()->toolTip(), "고정 후 설정");
  // Drops whatever opening the window recorded, so the pin's single call can be compared exactly.
  page_->scripts.clear();
  panel->pinButton()->click();
  // Pinning clears the region marker on the page and tells the region panel that drawing is
  // allowed; unpinning sets polygon mode 0 and withdraws it.
  EXPECT_EQ(page_->calls(), QStringList{"removeRegionMarker();"});
  EXPECT_EQ(regions.calls, QStringList{"drawing on"});
  panel->pinButton()->click();
  EXPECT_EQ(page_->calls().last(), R"(var json=JSON.stringify({"polygonMode":0}); setRegionPolygonMode(json);)");
  EXPECT_EQ(regions.calls.last(), "drawing off");
}

TEST_F(MapControlTest, EachRoutineIsOnePageCall) {
  IMapControl& m = map();
  page_->scripts.clear();
  // The key order matters, because the expected script repeats this object as text.
  const auto region = ApiUtils::jParse(QStringLiteral(R"({"no":7,"name":"역삼","fee":500,"fixFeeYn":false,"regions":[]})"));
  m.proc_SetRegionPolylineMode(QStringLiteral("1"));
  m.proc_SetRegionPolygonSelected(region);
  m.proc_GetRegionPolygonRemove(7);
  m.proc_GetRegionPolygon();
  // An empty text is accepted and ends up as JSON.stringify() without an argument, whereas text
  // that is not JSON sends nothing. That is why seven routines give six entries.
  m.proc_SetUIRiderAssigned(QString());
  m.proc_SetUIRiderAssigned(QStringLiteral("not json"));  // refused, logged
  m.proc_SetUIShopRemoveAll();
  EXPECT_EQ(page_->calls(),
            (QStringList{R"(var json=JSON.stringify({"polygonMode":1}); setRegionPolygonMode(json);)",
                         R"(var json = JSON.stringify({"no":7,"name":"역삼","fee":500,"fixFeeYn":false,"regions":[]}); )"
                         R"(setRegionPolygonSelected(json);)",
                         R"(var json=JSON.stringify({"no":7}); removeRegionPolygon(json);)", "<polygon asked>",
                         "var json = JSON.stringify(); addRiderAssigned(json);", "removeShopAll();"}));
  // The refused text leaves a trace in the error log under the routine's name.
  EXPECT_TRUE(ServiceTest::errorLog().contains("proc_SetUIRiderAssigned"));
}

TEST_F(MapControlTest, RiderPushesDrawShareOrRemoveByTheCompanysView) {
  // Company 300 ("A"); 400 shares with it and shows its riders, 500 lists it
  // but shows none; 700 is the quarter's other branch.
  shareCompany(300, "400,500");
  shareCompany(400, "300", "Y");
  shareCompany(500, "300", "N");
  rider(21, 300, "Y", 3);  // own, three orders in progress
  rider(22, 300, "N");     // own, not connected
  rider(41, 400, "Y");     // of a partner showing its riders
  rider(51, 500, "Y");     // of a partner showing none, carrying an order of 300
  rider(52, 500, "Y");     // of that partner, carrying nothing
  rider(71, 700, "Y");
  // The order belongs to company 300 but is carried by rider 51 of company 500, which is what
  // makes him visible under either share setting.
  TOrderSummaryDto carried = order(9001, 300, "DA", "2026-03-10 11:00:00");
  carried.staffNo = 51;
  carried.staffCompanyNo = 500;
  save({carried});
  FakeRiderList riders;

  // The cases compare only the end of the script, which names the page function; the full text of
  // one call is checked after the loop.
  const QString add = "); addRider(json);", share = "); addRiderShare(json);", remove = "); removeRider(json);";
  // With the assign setting on, a partner's rider is drawn only if he carries an order of 300, so
  // 51 is shared and 41 removed, even with the view setting on too. With the view setting alone,
  // 41 is shared because 400 shows its riders and 51 because of his order, while 52 and 71 are
  // removed. Rider 99 is in no row and is removed too.
  const struct {
    const char* kind;
    bool assignShare;
    bool viewShare;
    int rider;
    QString call;  // empty: nothing sent
  } cases[] = {
      {"A", false, false, 21, add},     {"A", false, false, 22, remove}, {"A", false, false, 41, remove},
      {"A", false, false, 51, remove},  {"A", true, false, 51, share},   {"A", true, false, 41, remove},
      {"A", true, true, 41, remove},    {"A", false, true, 41, share},   {"A", false, true, 51, share},
      {"A", false, true, 52, remove},   {"A", false, true, 71, remove},  {"B", false, false, 21, add},
      {"Q", false, false, 21, add},     {"Q", false, false, 22, remove}, {"Q", false, false, 71, {}},
      {"H", true, true, 41, {}},        {"A", false, false, 99, remove},
  };
  // The companies chosen by user 13 are just 300, so the "Q" login draws rider 21 but sends
  // nothing for rider 71 of company 700.
  LocalSetting::func_SaveCompanySelected(13, {300});
  // Both settings and the kind are set anew in each round, so no case inherits them. The window is
  // built in the first round and then reused, so the changes must take effect at the push, not at
  // opening.
  for (const auto& c : cases) {
    loginStaff.edit([&](TStaffDetailDto& s) { s.company.kindCode = QString::fromLatin1(c.kind); });
    localSetting.edit([&](TLocalSettingDto& s) {
      s.viewMapOrderAssignShareStaffYn = c.assignShare;
      s.viewMapShareStaffYn = c.viewShare;
    });
    map();
    page_->scripts.clear();
    riders.rows.clear();
    map().proc_TcpCallbacks(10001, c.rider, 0);
    // The push is not handled in full when the call returns, so the records are read after this
    // wait.
    ASSERT_TRUE(TestWait::func_Frame());
    const std::string label = std::string(c.kind) + (c.assignShare ? " assign" : "") + (c.viewShare ? " share" : "") +
                              " rider " + std::to_string(c.rider);
    // The rider list is asked to refresh his row in every case, also when nothing is sent to the
    // page or the rider is unknown.
    EXPECT_EQ(riders.rows, QList<int>{c.rider}) << label;
    if (c.call.isEmpty()) {
      EXPECT_TRUE(page_->calls().isEmpty()) << label;
      continue;
    }
    // Exactly one call, which also makes the index below valid.
    ASSERT_EQ(page_->calls().size(), 1) << label;
    EXPECT_TRUE(page_->calls()[0].endsWith(c.call)) << label << " " << page_->calls()[0].toStdString();
  }
  loginStaff.edit([](TStaffDetailDto& s) { s.company.kindCode = QStringLiteral("A"); });
  page_->scripts.clear();
  map().proc_TcpCallbacks(10001, 21, 0);
  ASSERT_TRUE(TestWait::func_Frame());
  // The name carries the three orders in progress as "(3)". The raw string needs its own delimiter
  // J, since the text holds a bracket followed by a quote, which would end a plain one.
  EXPECT_EQ(page_->calls(),
            QStringList{R"J(var json=JSON.stringify({"staffNo":21,"name":"김배달(3)","lng":127.031,"lat":37.499}); )J"
                        R"J(addRider(json);)J"});
}

TEST_F(MapControlTest, WithoutTheMapRiderListNothingIsDrawnAndShopsOnlyRefreshTheirRow) {
  // A connected rider of the login's own company, drawn in the test above; here it is the absence
  // of a registered rider list that keeps him off the map.
  rider(21, 300, "Y");
  map();
  page_->scripts.clear();
  map().proc_TcpCallbacks(10001, 21, 0);
  // Neither a rider nor a shop number: nothing is sent.
  map().proc_TcpCallbacks(10001, 0, 0);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_TRUE(page_->calls().isEmpty());

  // Registered after the window was built, yet reached by the next push, so the lists are looked
  // up when a push arrives.
  FakeShopList shops;
  FakeRiderList riders;
  map().proc_TcpCallbacks(10001, 0, 1001);
  ASSERT_TRUE(TestWait::func_Frame());
  // A shop push refreshes the shop's row with purpose 4020, the number the docked shop list has as
  // its tag, and leaves the rider list and the page alone.
  EXPECT_EQ(shops.rows, QStringList{"4020/1001//"});
  EXPECT_TRUE(riders.rows.isEmpty());
  EXPECT_TRUE(page_->calls().isEmpty());
}

}  // namespace
