// Every box a manager may tick, as the manager ticks it: each window of the
// table is opened against the demo agency, and in each of its grids on screen
// every shown column whose boxes are the user's to tick takes a click at the
// box's cell and then Space; a shown box column that only displays a flag
// takes neither. The table names the box columns each window must have, so a
// grid that loses its box column's ticks fails here.
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>
#include <set>

#include "GridTestSupport.h"
#include "DemoWindowsFixture.h"
#include "ui/company/RentCreateFrm.h"
#include "ui/shopstaff/ShopCreateFrm.h"
#include "ui/shopstaff/StaffCreateFrm.h"
#include "ui/shopstaff/StaffListFrm.h"

namespace {

// A grid's column as "grid/column"; an unnamed column by its index.
std::string columnKey(const ColumnGrid& g, int col) {
  const QString name = g.columnName(col).isEmpty() ? QString::number(col) : g.columnName(col);
  return (g.objectName() + QLatin1Char('/') + name).toStdString();
}

struct TBoxWalk {
  std::set<std::string> ticked;  // box columns that took a click and Space
  std::set<std::string> locked;  // box columns that took neither
};

// Every grid of the window on screen: its shown box columns clicked and
// pressed Space on, in a data row (a column the user may tick but that holds
// no box yet gets one in its first data row, as a new line gets it).
void walkBoxes(QWidget& window, TBoxWalk& walk) {
  for (ColumnGrid* g : window.findChildren<ColumnGrid*>()) {
    GridTest::showGrid(*g);
    if (!g->isVisible() || g->dataRowCount() == 0) continue;
    for (int col = 0; col < g->colCount(); ++col) {
      if (g->colWidth(col) <= 0 || g->isColumnHidden(col)) continue;
      int row = -1;
      for (int r = g->firstDataRow(); r < g->footerStart() && row < 0; ++r)
        if (g->hasCheckBox(col, r) && !g->isRowHidden(r - g->headerRows())) row = r;
      if (row < 0 && g->columnTicks(col)) {
        row = g->firstDataRow();
        g->addCheckBox(col, row, false);
      }
      if (row < 0) continue;
      SCOPED_TRACE(columnKey(*g, col));
      const bool before = g->checkBoxState(col, row);
      GridTest::clickBox(*g, col, row);
      const bool clicked = g->checkBoxState(col, row);
      GridTest::spaceBox(*g, col, row);
      const bool spaced = g->checkBoxState(col, row);
      if (g->columnTicks(col)) {
        EXPECT_NE(clicked, before) << "a click does not tick it";
        EXPECT_EQ(spaced, before) << "Space does not tick it";
        walk.ticked.insert(columnKey(*g, col));
      } else {
        EXPECT_EQ(clicked, before) << "a flag shown as a box changed by a click";
        EXPECT_EQ(spaced, before) << "a flag shown as a box changed by Space";
        walk.locked.insert(columnKey(*g, col));
      }
    }
  }
}

class BoxColumnsTest : public DemoWindowsTest::DemoWindowsFixture {};

struct TWindowCase {
  const char* what;
  const char* shot;
  const char* kind;
  qint32 companyNo;
  std::function<std::unique_ptr<QWidget>()> open;
  std::set<std::string> ticks;   // must be among the ticked columns
  std::set<std::string> locked;  // flags shown as boxes
};

TEST_F(BoxColumnsTest, EveryBoxColumnOfEveryWindowTakesTheUsersClickAndSpace) {
  const TWindowCase cases[] = {
      {"the head office in a branch's company settings", "boxes-company-setting", "Q", 100,
       [] { return std::unique_ptr<QWidget>(DemoWindowsTest::openSettings()); },
       {"cg_amounts/checkbox", "cg_manageAccDetails/checkbox", "cg_distanceDetails/checkbox",
        "cg_manageCallDetails/checkbox", "cg_partnerCodes/checkbox", "cg_jusoCompanies/checkbox"},
       {}},
      {"a shop of 역삼지점", "boxes-shop", "A", 300,
       [] { return std::unique_ptr<QWidget>(DemoWindowsTest::openRecord<TShopCreateF>(1001)); },
       {"cg_preferOrderStaffs/checkbox", "cg_blockOrderStaffs/checkbox", "cg_partnerShops/0", "cg_amountFee/0"},
       {"cg_shopRegion/fixFeeYn", "cg_shopRegion/reject", "cg_shopRegion/orderDeliverCompanyFeeUnit"}},
      {"a rider of 역삼지점", "boxes-rider", "A", 300,
       [] { return std::unique_ptr<QWidget>(DemoWindowsTest::openRecord<TStaffCreateF>(21)); },
       {"cg_manageFeeDates/checkbox", "cg_blockOrderShopNos/checkbox", "cg_partnerCodes/checkbox"},
       {}},
      {"the rider list of 역삼지점: the rights it searches by", "boxes-rider-list", "A", 300,
       [] {
         auto w = std::make_unique<TStaffListF>();
         w->show();
         return std::unique_ptr<QWidget>(std::move(w));
       },
       {"cg_searchRoles/0"},
       {}},
      {"a new rent of 역삼지점: its set days", "boxes-rent", "A", 300,
       [] {
         auto w = std::make_unique<TRentCreateF>(nullptr);
         w->show();
         w->rb_base->click();
         return std::unique_ptr<QWidget>(std::move(w));
       },
       {"cg_baseDates/checkbox"},
       {}},
  };
  for (const TWindowCase& c : cases) {
    SCOPED_TRACE(c.what);
    login(c.kind, c.companyNo);
    std::unique_ptr<QWidget> window = c.open();
    settle();
    ASSERT_TRUE(window->isVisible()) << "the window closed on its load";
    DemoWindowsTest::shotPages(*window, c.shot);
    TBoxWalk walk;
    walkBoxes(*window, walk);
    for (const std::string& key : c.ticks) EXPECT_TRUE(walk.ticked.count(key)) << key << " was not ticked";
    for (const std::string& key : c.locked) EXPECT_TRUE(walk.locked.count(key)) << key << " is not a shown flag";
    window->close();
  }
}

}  // namespace
