// The slow-server table of the region and address windows: every request
// they send, answered late by the stand-in (held 3 s), keeps the main thread
// free, is sent once however often the manager clicks meanwhile, and its
// answer arrives; a window closed while its request is out gets nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "GridTestSupport.h"
#include "SlowServerFixture.h"
#include "localdb/DataUtils.h"
#include "ui/maps/CompanyAddressLocationFrm.h"
#include "ui/maps/CompanyRegionFrm.h"
#include "ui/maps/CopyRegionFrm.h"
#include "ui/maps/FindZoneFrm.h"
#include "ui/maps/JusoCompanyCopyFrm.h"
#include "ui/maps/ShopRegionFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnDropDown.h"
#include "widgets/ColumnGrid.h"

namespace {

using SlowServer::TCase;
using SlowServer::TFixture;
using SlowServer::TRow;
using SlowServer::as;
using SlowServer::hasAlert;

// Finds the column by name at each call, so the checks below do not depend on column positions.
// Data rows count from 1. A load row calls `!cell(grid, "no", 1).isEmpty()`: false while the grid
// has no first row, true once the answer has filled it, which is how the table sees that the
// answer arrived.
QString cell(const ColumnGrid& g, const char* column, int row) {
  return g.cells(g.columnByName(QString::fromLatin1(column)), row);
}
// The manager's click on a data row (in a column the grid shows).
void clickRow(ColumnGrid& g, const char* column, int row) {
  GridTest::clickCell(g, g.columnByName(QString::fromLatin1(column)), row);
}
// Waits for the work started so far to finish, so that the next step of a window's preparation
// does not overlap it. The expectation is non-fatal because the helpers that call this must still
// return their window; a wait that fails is reported and the row goes on.
void settle() { EXPECT_TRUE(TestWait::func_Idle()); }

// --- company regions, shop regions and their copy ----------------------------------------

class SlowServerRegions : public TFixture {};
// The suite class adds nothing to TFixture; it gives the region cases a name of their own, which
// the instantiation below the `regions` table must repeat exactly.
SLOW_SERVER_TABLE(SlowServerRegions)

const char* const fourPoints =
    R"([{"lng":127.03,"lat":37.499},{"lng":127.037,"lat":37.499},{"lng":127.037,"lat":37.493},)"
    R"({"lng":127.03,"lat":37.493}])";

// Returned unshown on purpose: showing it is what sends the region list, so CompanyRegion_List
// needs it in this state. Rows that act on a loaded window wrap the call in `TFixture::shown`.
TCompanyRegionF* regionWindow() {
  auto* w = new TCompanyRegionF;
  w->resize(420, 700);
  return w;
}

// The company and shop numbers must be in the edits before the window is shown, because two rows
// use `show()` itself as the act that sends their load. A number written afterwards would come too
// late for those requests.
TShopRegionF* shopRegionWindow() {
  auto* w = new TShopRegionF;
  w->edt_companyNo->setText(QStringLiteral("300"));
  w->edt_shopNo->setText(QStringLiteral("1001"));
  return w;
}

// The target, company 200, is fixed here as an opener would write it; the source is left open and
// is picked later from `cg_companyList`. The shop page below works the other way round.
TCopyRegionF* companyCopy() {
  auto* w = new TCopyRegionF;
  // The tag decides which page the window is: 8016 gives the company page and 8017 the shop page.
  // It is set before the window is shown, together with the labels that page starts from.
  w->setTag(8016);
  w->lb_toCompanyName->setText(QStringLiteral("강남지사"));
  w->lb_toCompanyNo->setText(QStringLiteral("200"));
  return w;
}

// Here the source is fixed, shop 1001 of company 300, and the target is picked from `cg_shopList`.
// The window comes back unshown, since CopyRegion_ShopSource sends the source's settings by
// showing it.
TCopyRegionF* shopCopy() {
  auto* w = new TCopyRegionF;
  w->setTag(8017);
  w->lb_fromShopCompanyNo->setText(QStringLiteral("300"));
  w->lb_fromShopName->setText(QStringLiteral("역삼분식"));
  w->lb_fromShopNo->setText(QStringLiteral("1001"));
  return w;
}

// The company page with company 300 as the source, its regions in.
TCopyRegionF* companyCopyFrom300() {
  auto* w = TFixture::shown(companyCopy());
  const ColumnGrid& list = *w->cg_companyList;
  // The row is looked up by the number column but clicked in the name column, because a mouse
  // click needs a column the grid shows. Finding it by number keeps the choice on company 300
  // whatever order the list comes in.
  clickRow(*w->cg_companyList, "name", list.findRow(w->companySearchCols().no, QStringLiteral("300"), 1));
  settle();
  return w;
}

// The shop page with shop 1002 as the target, its settings in.
TCopyRegionF* shopCopyTo1002() {
  auto* w = TFixture::shown(shopCopy());
  clickRow(*w->cg_shopList, "name", w->cg_shopList->findRow(w->shopSearchCols().no, QStringLiteral("1002"), 1));
  // Without this wait the target's settings could still be on their way when the row clicks copy
  // or remove, and that click would no longer be the only thing going on in the window.
  settle();
  return w;
}

// The cached shops of the source's company, as the shop list window leaves them.
void cacheShops(TFixture& f) {
  // Runs one insert per shop, the source 1001 and the possible target 1002, both of company 300.
  // It has to run before the window is opened, so the cases call it while the row is being made,
  // ahead of `open`. The values go through fromUtf8 because they hold Hangul, which Latin-1 could
  // not carry.
  for (const char* values : {"(1001, 300, '최사장', '역삼분식', 'Y', 0, 0)", "(1002, 300, '윤사장', '테헤란치킨', 'Y', 0, 0)"})
    f.exec(TDbStatement(QStringLiteral("insert into t_shop (no, company_no, boss_name, name, status_code, group_no, "
                                       "order_group_no) values ") +
                        QString::fromUtf8(values)));
}

// Fills in the window name that the copy rows share. The three functions split a row: `open`
// prepares the window up to the moment before the request, `send` does the one act that sends it,
// and `answered` reads from the window whether the answer got in. Anything that `open` leaves
// unfinished would blur what `send` is being tested for.
TRow copyRow(const char* code, std::function<QWidget*()> open, std::function<void(QWidget*)> send,
             std::function<bool(QWidget*)> answered) {
  return TRow{"TCopyRegionF", code, std::move(open), std::move(send), std::move(answered)};
}

// Each case pairs a name with a maker that receives the fixture. The maker does the session work
// at once (login, cached shops) and returns a row whose functions run later, so the window is
// opened in a session that is already set up. The name has to tell cases apart, because the code
// does not: COMPANY_REGIONS_INFO_REQUEST alone stands in four cases here, sent by three windows.
const TCase regions[] = {
    {"CompanyRegion_List",
     [](TFixture& f) {
       f.loginBranch();
       return TRow{"TCompanyRegionF", "COMPANY_REGIONS_INFO_REQUEST", [] { return regionWindow(); },
                   [](QWidget* w) { w->show(); },
                   [](QWidget* w) { return !cell(*as<TCompanyRegionF>(w).cg_companyRegion, "no", 1).isEmpty(); }};
     }},
    {"CompanyRegion_Save",
     [](TFixture& f) {
       f.loginBranch();
       return TRow{"TCompanyRegionF", "COMPANY_REGION_EDIT_REQUEST",
                   [] {
                     auto* w = TFixture::shown(regionWindow());
                     // The name goes in before the polygon does. The polygon is the last input,
                     // and handing it over in `send` is what sends the new region, so everything
                     // else must be ready by now.
                     w->edt_name->setText(QStringLiteral("새 구역"));
                     return w;
                   },
                   // The map page's polygon, as the page reports it for "입 력".
                   [](QWidget* w) { as<TCompanyRegionF>(w).proc_SetPoints(QString::fromLatin1(fourPoints), 1); },
                   [](QWidget* w) { return hasAlert(as<TCompanyRegionF>(w).Alert); }};
     }},
    {"CompanyRegion_Remove",
     [](TFixture& f) {
       f.loginBranch();
       return TRow{"TCompanyRegionF", "COMPANY_REGION_REMOVE_REQUEST",
                   [] {
                     auto* w = TFixture::shown(regionWindow());
                     // Region 1 is selected through the grid's click handler instead of a mouse
                     // event. Removal works on the selected region, so this comes before the click
                     // on the remove button.
                     w->cg_companyRegionClickCell(1);
                     return w;
                   },
                   [](QWidget* w) { proc_Click(as<TCompanyRegionF>(w).btn_remove); },
                   [](QWidget* w) { return hasAlert(as<TCompanyRegionF>(w).Alert); }};
     }},
    {"ShopRegion_CompanyRegions",
     [](TFixture& f) {
       f.loginBranch();
       return TRow{"TShopRegionF", "COMPANY_REGIONS_INFO_REQUEST", [] { return shopRegionWindow(); },
                   [](QWidget* w) { w->show(); },
                   [](QWidget* w) { return !cell(*as<TShopRegionF>(w).cg_companyRegion, "no", 1).isEmpty(); }};
     }},
    {"ShopRegion_ShopRegions",
     [](TFixture& f) {
       f.loginBranch();
       // Showing this window sends both this request and the company regions of the case above. A
       // filled region grid is the sign for that other answer, so this case watches the save
       // button, which is given back when the shop's own regions are in.
       return TRow{"TShopRegionF", "SHOP_REGIONS_INFO_REQUEST", [] { return shopRegionWindow(); },
                   [](QWidget* w) { w->show(); },
                   [](QWidget* w) { return as<TShopRegionF>(w).btn_save->isEnabled(); }};
     }},
    {"ShopRegion_Save",
     [](TFixture& f) {
       f.loginBranch();
       return TRow{"TShopRegionF", "SHOP_REGIONS_EDIT_REQUEST", [] { return TFixture::shown(shopRegionWindow()); },
                   [](QWidget* w) { proc_Click(as<TShopRegionF>(w).btn_save); },
                   [](QWidget* w) { return hasAlert(as<TShopRegionF>(w).Alert); }};
     }},
    {"CopyRegion_CompanySearch",
     [](TFixture& f) {
       f.loginBranch();
       // The search button is both the sender and the sign: it is held while the search is out, so
       // finding it enabled after the click means the answer has been handled.
       return copyRow("COMPANY_SEARCH_REQUEST", [] { return TFixture::shown(companyCopy()); },
                      [](QWidget* w) { proc_Click(as<TCopyRegionF>(w).btn_companySearch); },
                      [](QWidget* w) { return as<TCopyRegionF>(w).btn_companySearch->isEnabled(); });
     }},
    {"CopyRegion_TargetRegions",
     [](TFixture& f) {
       f.loginBranch();
       // The window is opened unshown, since the regions of the target company 200 are asked for
       // by showing it. The next case holds the same request code for the source company instead.
       return copyRow("COMPANY_REGIONS_INFO_REQUEST", [] { return companyCopy(); }, [](QWidget* w) { w->show(); },
                      [](QWidget* w) { return !cell(*as<TCopyRegionF>(w).cg_toCompanyRegion, "no", 1).isEmpty(); });
     }},
    {"CopyRegion_SourceRegions",
     [](TFixture& f) {
       f.loginBranch();
       // The window is already shown here, so the target's request, which carries the same code,
       // has been sent before `send` runs. The request this row is about is then the one for
       // company 300, and the filled `cg_fromCompanyRegion` tells its answer from the target's.
       return copyRow("COMPANY_REGIONS_INFO_REQUEST", [] { return TFixture::shown(companyCopy()); },
                      [](QWidget* w) {
                        auto& c = as<TCopyRegionF>(w);
                        clickRow(*c.cg_companyList, "name",
                                 c.cg_companyList->findRow(c.companySearchCols().no, QStringLiteral("300"), 1));
                      },
                      [](QWidget* w) { return !cell(*as<TCopyRegionF>(w).cg_fromCompanyRegion, "no", 1).isEmpty(); });
     }},
    {"CopyRegion_Copy",
     [](TFixture& f) {
       f.loginBranch();
       return copyRow("COMPANY_REGION_EDIT_REQUEST",
                      [] {
                        auto* w = companyCopyFrom300();
                        // The tick chooses what is copied and also serves as the sign of the
                        // answer. It is on before the save, so `answered` gives false; the window
                        // clears it once the region has been copied, and `answered` turns true.
                        w->cg_fromCompanyRegion->setCheckBoxState(w->companyRegionCols().checkbox, 1, true);
                        return w;
                      },
                      [](QWidget* w) { proc_Click(as<TCopyRegionF>(w).btn_regionSave); },
                      [](QWidget* w) {
                        auto& c = as<TCopyRegionF>(w);
                        return !c.cg_fromCompanyRegion->checkBoxState(c.companyRegionCols().checkbox, 1);
                      });
     }},
    {"CopyRegion_Remove",
     [](TFixture& f) {
       f.loginBranch();
       return copyRow("COMPANY_REGION_REMOVE_REQUEST",
                      [] {
                        auto* w = TFixture::shown(companyCopy());
                        // The remove button works on the current row of the target grid, so a
                        // region must be current before the click. Row 1 is there because the
                        // window was shown first and its target regions loaded.
                        w->cg_toCompanyRegion->setCurrentRow(1);
                        return w;
                      },
                      [](QWidget* w) { proc_Click(as<TCopyRegionF>(w).btn_regionRemove); },
                      [](QWidget* w) { return hasAlert(as<TCopyRegionF>(w).Alert); });
     }},
    {"CopyRegion_ShopSource",
     [](TFixture& f) {
       f.loginBranch();
       cacheShops(f);
       return copyRow("SHOP_REGIONS_INFO_REQUEST", [] { return shopCopy(); }, [](QWidget* w) { w->show(); },
                      [](QWidget* w) {
                        return !cell(*as<TCopyRegionF>(w).cg_fromShopRegion, "companyRegion.name", 1).isEmpty();
                      });
     }},
    {"CopyRegion_ShopTarget",
     [](TFixture& f) {
       f.loginBranch();
       cacheShops(f);
       // Shown first, so the source's settings, sent under the same code, are asked for before the
       // click. The click on shop 1002 then sends the target's, and the target grid is the one
       // that is read.
       return copyRow("SHOP_REGIONS_INFO_REQUEST", [] { return TFixture::shown(shopCopy()); },
                      [](QWidget* w) {
                        auto& c = as<TCopyRegionF>(w);
                        clickRow(*c.cg_shopList, "name",
                                 c.cg_shopList->findRow(c.shopSearchCols().no, QStringLiteral("1002"), 1));
                      },
                      [](QWidget* w) {
                        return !cell(*as<TCopyRegionF>(w).cg_toShopRegion, "companyRegion.name", 1).isEmpty();
                      });
     }},
    {"CopyRegion_ShopCopy",
     [](TFixture& f) {
       f.loginBranch();
       cacheShops(f);
       return copyRow("SHOP_REGIONS_EDIT_REQUEST", [] { return shopCopyTo1002(); },
                      [](QWidget* w) { proc_Click(as<TCopyRegionF>(w).btn_regionSave); },
                      [](QWidget* w) { return as<TCopyRegionF>(w).btn_regionSave->isEnabled(); });
     }},
    {"CopyRegion_ShopRemove",
     [](TFixture& f) {
       f.loginBranch();
       cacheShops(f);
       // Removing a shop's regions goes out as SHOP_REGIONS_EDIT_REQUEST, the same code as the
       // copy above. The two cases differ in the button they click and in the button they expect
       // back.
       return copyRow("SHOP_REGIONS_EDIT_REQUEST", [] { return shopCopyTo1002(); },
                      [](QWidget* w) { proc_Click(as<TCopyRegionF>(w).btn_regionRemove); },
                      [](QWidget* w) { return as<TCopyRegionF>(w).btn_regionRemove->isEnabled(); });
     }},
};
// ValuesIn takes the whole array, so a new case needs an entry in the table and nothing here. The
// case names end up in the test names and must therefore be unique within the table.
INSTANTIATE_TEST_SUITE_P(Maps, SlowServerRegions, testing::ValuesIn(regions), SlowServer::func_CaseName);

// --- address points, the zone picker and the address-region copy ------------------------------

class SlowServerAddresses : public TFixture {};
SLOW_SERVER_TABLE(SlowServerAddresses)

// The address point window of branch 200, the cached companies of its combo.
TCompanyAddressLocationF* locationWindow() {
  // Kept unshown like the region window: showing it sends both the regions and the groups, and two
  // cases below use that as their `send`. The tag is set before that first showing.
  auto* w = new TCompanyAddressLocationF;
  w->setTag(1101);
  w->resize(420, 700);
  return w;
}
// The first region chosen and a new point typed.
TCompanyAddressLocationF* newPoint() {
  // The region comes first, and its points are waited for, before anything is typed. The later
  // click on save is then the only act under way. The typed lot number matters beyond the save
  // itself: both save cases take an emptied `edt_addressBunji` as the sign of the answer, so it
  // must hold text beforehand.
  auto* w = TFixture::shown(locationWindow());
  clickRow(*w->cg_jusoCompanyRegions, "viewAddress", 1);
  settle();
  w->edt_addressBunji->setText(QStringLiteral("1-1"));
  w->edt_addressStreet->setText(QStringLiteral("학동로"));
  w->edt_addressBuilding->setText(QStringLiteral("201"));
  w->edt_addressDetail->setText(QStringLiteral("새 위치"));
  // Gives the new point its position by handing the window a map centre directly, with no map page
  // involved. Longitude comes first, as the size of the numbers shows: 127.031 beside 37.512.
  w->proc_GetMapCenter({127.031, 37.512});
  return w;
}

TRow locationRow(const char* code, std::function<QWidget*()> open, std::function<void(QWidget*)> send,
                 std::function<bool(QWidget*)> answered) {
  return TRow{"TCompanyAddressLocationF", code, std::move(open), std::move(send), std::move(answered)};
}

// The company number is written before the window is shown, the search terms after it. The window
// is returned ready to search but not searched, because FindZone_Search uses the click on the
// search button as its `send`.
TFindZoneF* zoneWindow() {
  auto* w = new TFindZoneF;
  w->edt_companyNo->setText(QStringLiteral("300"));
  TFixture::shown(w);
  w->cbb_siNm->setEditText(QStringLiteral("세종특별자치시"));
  w->edt_keyword->setText(QStringLiteral("동"));
  return w;
}
// The zones found, the first ticked.
TFindZoneF* zoneTicked() {
  // Runs a real search and waits for it, so that there is a first row to tick. Both save cases
  // start from here, with the search answered and one zone chosen.
  auto* w = zoneWindow();
  proc_Click(w->btn_search);
  settle();
  w->cg_address->setCheckBoxState(w->jusoRegionCols().checkbox, 1, true);
  return w;
}

// Leaves company 300 picked in the drop-down but not confirmed. setItemIndex only prepares the
// choice; the Return key confirms it and sends the source's regions, which is what
// AddressCopy_SourceRegions uses as its `send`.
TJusoCompanyCopyF* copyWindow() {
  auto* w = new TJusoCompanyCopyF;
  w->edt_companyNo->setText(QStringLiteral("200"));
  w->edt_companyName->setText(QStringLiteral("강남지사"));
  TFixture::shown(w);
  ColumnDropDown& d = *w->mcdd_fromCompanies;
  d.setItemIndex(d.findColumnText(0, QStringLiteral("300")));
  return w;
}
// The source company 300 chosen, its regions and first points in.
TJusoCompanyCopyF* copyFrom300() {
  // Return confirms the company prepared by copyWindow. The wait after it covers the regions and
  // the points of the first one, so a row that starts from here finds both loaded.
  auto* w = copyWindow();
  QTest::keyClick(w->mcdd_fromCompanies, Qt::Key_Return);
  settle();
  return w;
}

TRow copyAddressRow(const char* code, std::function<QWidget*()> open, std::function<void(QWidget*)> send,
                    std::function<bool(QWidget*)> answered) {
  return TRow{"TJusoCompanyCopyF", code, std::move(open), std::move(send), std::move(answered)};
}

const TCase addresses[] = {
    {"AddressPoints_Regions",
     [](TFixture& f) {
       f.loginBranch();
       return locationRow("JUSO_COMPANY_REGIONS_INFO_REQUEST", [] { return locationWindow(); },
                          [](QWidget* w) { w->show(); },
                          [](QWidget* w) {
                            return !cell(*as<TCompanyAddressLocationF>(w).cg_jusoCompanyRegions, "no", 1).isEmpty();
                          });
     }},
    {"AddressPoints_Groups",
     [](TFixture& f) {
       f.loginBranch();
       // Two items are needed for a pass: a combo that holds a single entry does not count as
       // having its groups, so the check turns true only when the answer has added to it.
       return locationRow("JUSO_GROUPS_INFO_REQUEST", [] { return locationWindow(); }, [](QWidget* w) { w->show(); },
                          [](QWidget* w) { return as<TCompanyAddressLocationF>(w).ccbb_jusoGroup->itemCount() > 1; });
     }},
    {"AddressPoints_Points",
     [](TFixture& f) {
       f.loginBranch();
       // The region grid is held while the points of the clicked region are out, so that no second
       // region can be clicked meanwhile. Its being enabled again is the sign of the answer, which
       // also works for a region without points.
       return locationRow(
           "ADDRESS_LOCATION_SEARCH_REQUEST", [] { return TFixture::shown(locationWindow()); },
           [](QWidget* w) { clickRow(*as<TCompanyAddressLocationF>(w).cg_jusoCompanyRegions, "viewAddress", 1); },
           [](QWidget* w) { return as<TCompanyAddressLocationF>(w).cg_jusoCompanyRegions->isEnabled(); });
     }},
    {"AddressPoints_Save",
     [](TFixture& f) {
       f.loginBranch();
       return locationRow("ADDRESS_LOCATION_EDIT_REQUEST", [] { return newPoint(); },
                          [](QWidget* w) { proc_Click(as<TCompanyAddressLocationF>(w).btn_save); },
                          [](QWidget* w) { return as<TCompanyAddressLocationF>(w).edt_addressBunji->text().isEmpty(); });
     }},
    {"AddressPoints_AddressBook",
     [](TFixture& f) {
       f.loginBranch();
       // The same click as in the case above: saving a new point sends both the point's edit and
       // this address book edit. Each case holds one of the two, and both end with the lot number
       // emptied.
       return locationRow("JUSO_COMPANIES_EDIT_REQUEST", [] { return newPoint(); },
                          [](QWidget* w) { proc_Click(as<TCompanyAddressLocationF>(w).btn_save); },
                          [](QWidget* w) { return as<TCompanyAddressLocationF>(w).edt_addressBunji->text().isEmpty(); });
     }},
    {"AddressPoints_Remove",
     [](TFixture& f) {
       f.loginBranch();
       return locationRow("ADDRESS_LOCATION_REMOVE_REQUEST",
                          [] {
                            // Two choices in order: the region loads the points, and only after
                            // that wait is there a point row to click. The sign is isHidden, which
                            // reads the button's own hidden flag; isVisible would also be false
                            // when just the window around it was not shown.
                            auto* w = TFixture::shown(locationWindow());
                            clickRow(*w->cg_jusoCompanyRegions, "viewAddress", 1);
                            settle();
                            clickRow(*w->cg_companyAddressLocation, "addressBunji", 1);
                            return w;
                          },
                          [](QWidget* w) { proc_Click(as<TCompanyAddressLocationF>(w).btn_remove); },
                          [](QWidget* w) { return as<TCompanyAddressLocationF>(w).btn_remove->isHidden(); });
     }},
    {"FindZone_Search",
     [](TFixture& f) {
       f.login("A", 300, "역삼지점");
       return TRow{"TFindZoneF", "JUSO_REGIONS_INFO_REQUEST", [] { return zoneWindow(); },
                   [](QWidget* w) { proc_Click(as<TFindZoneF>(w).btn_search); },
                   [](QWidget* w) { return !cell(*as<TFindZoneF>(w).cg_address, "emdNm", 1).isEmpty(); }};
     }},
    {"FindZone_Add",
     [](TFixture& f) {
       f.login("A", 300, "역삼지점");
       return TRow{"TFindZoneF", "JUSO_COMPANY_REGIONS_EDIT_REQUEST", [] { return zoneTicked(); },
                   [](QWidget* w) { proc_Click(as<TFindZoneF>(w).btn_save); },
                   [](QWidget* w) { return hasAlert(as<TFindZoneF>(w).Alert); }};
     }},
    {"FindZone_Notice",
     [](TFixture& f) {
       f.login("A", 300, "역삼지점");
       // The same click on save as FindZone_Add, this time with the search request that belongs to
       // it held back. Both cases wait for the window's alert, so the alert has to come through
       // whichever of the two answers is late.
       return TRow{"TFindZoneF", "JUSO_COMPANY_SEARCH_REQUEST", [] { return zoneTicked(); },
                   [](QWidget* w) { proc_Click(as<TFindZoneF>(w).btn_save); },
                   [](QWidget* w) { return hasAlert(as<TFindZoneF>(w).Alert); }};
     }},
    {"AddressCopy_SourceRegions",
     [](TFixture& f) {
       f.loginBranch();
       return copyAddressRow(
           "JUSO_COMPANY_REGIONS_INFO_REQUEST", [] { return copyWindow(); },
           [](QWidget* w) { QTest::keyClick(as<TJusoCompanyCopyF>(w).mcdd_fromCompanies, Qt::Key_Return); },
           [](QWidget* w) { return !cell(*as<TJusoCompanyCopyF>(w).cg_jusoCompanyRegions, "no", 1).isEmpty(); });
     }},
    {"AddressCopy_SourcePoints",
     [](TFixture& f) {
       f.loginBranch();
       // The first region's points are already in from copyFrom300, so region 2 is clicked to send
       // a fresh request. The answer is recognised by the region the shown points belong to: the
       // check passes only when that number has become 2.
       return copyAddressRow(
           "JUSO_COMPANY_SEARCH_REQUEST", [] { return copyFrom300(); },
           [](QWidget* w) { clickRow(*as<TJusoCompanyCopyF>(w).cg_jusoCompanyRegions, "viewAddress", 2); },
           [](QWidget* w) { return as<TJusoCompanyCopyF>(w).pointsRegionNo() == 2; });
     }},
    {"AddressCopy_Copy",
     [](TFixture& f) {
       f.loginBranch();
       return copyAddressRow("JUSO_COMPANY_REGIONS_EDIT_REQUEST", [] { return copyFrom300(); },
                             [](QWidget* w) { proc_Click(as<TJusoCompanyCopyF>(w).btn_save); },
                             [](QWidget* w) { return hasAlert(as<TJusoCompanyCopyF>(w).Alert); });
     }},
    {"AddressCopy_CopyPoints",
     [](TFixture& f) {
       f.loginBranch();
       // One copy sends the regions and the points, each under its own code. This case holds the
       // points and the one above the regions; in both, the alert tells that the copy has ended.
       return copyAddressRow("JUSO_COMPANIES_EDIT_REQUEST", [] { return copyFrom300(); },
                             [](QWidget* w) { proc_Click(as<TJusoCompanyCopyF>(w).btn_save); },
                             [](QWidget* w) { return hasAlert(as<TJusoCompanyCopyF>(w).Alert); });
     }},
};
INSTANTIATE_TEST_SUITE_P(Maps, SlowServerAddresses, testing::ValuesIn(addresses), SlowServer::func_CaseName);

}  // namespace
