// How the order grids read: the board's and the panel's colour rules over
// small grids named by the layout keys, the sort keys of both grids, one
// refreshed row placed as a full stable sort would, the yellow marks of a
// rider's or a shop's orders, the layout menu's hidden column and reset.
#include <QLabel>
#include <QMenu>
#include <random>

#include "localdb/DefaultLayouts.h"
#include "ui/OrderBoardFixture.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/common/controls/GridLayoutMenu.h"
#include "ui/orderdesk/OrderGridLook.h"

using namespace OrderGridLook;

namespace {

// Key i names column i + 1, so "no" is column 1 and "pickupName", the last of 25, is column 25.
// The name has to match exactly, since columns are found by name and not by position.
const char* const keys[] = {"no",          "shopNo",          "staffNo",          "staffCompanyNo",  "companyNo",
                            "staffCellNo", "processStatusCode", "requestPaymentCodes", "cookStatusCode",
                            "pickupRequestDt", "pickupDelayDt", "pickupAddress",    "deliveryAddress", "saleNo",
                            "amount",      "viewAssignName",  "viewAssignExpiredTime", "viewMinutes", "viewPickupTime",
                            "viewPickupName", "viewPickupAddress", "viewDeliveryAddress", "viewCookStatusCode",
                            "viewDeliveryName", "pickupName"};

// A grid with one column per key above (column 0 unnamed) and `rows` data rows.
struct SmallGrid {
  ColumnGrid grid;
  TOrderSummaryCols cols;

  explicit SmallGrid(int rows) {
    // The extra column is the unnamed column 0 and the extra row is the header, row 0. Data rows
    // therefore run from 1 to `rows`, and the loops of the tests start at 1.
    grid.setColCount(int(std::size(keys)) + 1);
    for (int i = 0; i < int(std::size(keys)); ++i) grid.setColumnName(i + 1, QString::fromLatin1(keys[i]));
    grid.setRowCount(rows + 1);
    // Binding comes last because it looks columns up by the names set above. Bound earlier, `cols`
    // would not point at them.
    proc_BindOrderSummaryCols(grid, cols);
  }
  // One order: its number, status, payments and minutes; the pickup not shifted.
  void order(int row, int no, const char* status, const char* payments = "", const char* minutes = "0") {
    grid.setCells(cols.no, row, QString::number(no));
    grid.setCells(cols.processStatusCode, row, QString::fromLatin1(status));
    grid.setCells(cols.requestPaymentCodes, row, QString::fromLatin1(payments));
    grid.setCells(cols.viewMinutes, row, QString::fromLatin1(minutes));
    // Equal request and delay times mean an unshifted pickup. Each call writes both again, so a
    // test that wants another pickup time must set pickupDelayDt after order(), not before.
    // Columns not written here, such as companyNo or staffCellNo, keep what a test put there.
    grid.setCells(cols.pickupRequestDt, row, QStringLiteral("2026-03-10 12:30:00"));
    grid.setCells(cols.pickupDelayDt, row, QStringLiteral("2026-03-10 12:30:00"));
  }
  // Taking a pointer to a member of the column record lets a case table name a column before any
  // grid exists; `cols.*col` turns it into this grid's column number. The colour starts out fresh
  // on each call, so nothing carries over from a cell asked for earlier.
  QColor board(int TOrderSummaryCols::*col, int row = 1) {
    TCellColor color;
    proc_BoardCellColor(grid, cols, cols.*col, row, color);
    return color.background;
  }
  // 300 is the company the panel looks from. A row whose company columns hold another number, such
  // as 400, is a foreign one to the panel's rules.
  QColor panel(int TOrderSummaryCols::*col, int row = 1) {
    TCellColor color;
    proc_PanelCellColor(grid, cols, 300, cols.*col, row, color);
    return color.background;
  }
  // Gives the order numbers from the top data row down. As each test row has its own number, the
  // list shows exactly how a sort moved the rows.
  QList<int> order() const {
    QList<int> out;
    for (int r = 1; r < grid.rowCount(); ++r) out << grid.cells(cols.no, r).toInt();
    return out;
  }
};

// Board colours are written blue first, red last: 0x0000FF is red and 0xF0CAA6 is red 166, green
// 202, blue 240, the same light blue the panel test writes as QColor(166, 202, 240).
QColor bgr(quint32 value) { return func_BgrColor(value); }
using C = TOrderSummaryCols;

}  // namespace

TEST(OrderGridLookTest, BoardColoursLaterRulesOverrideEarlierOnes) {
  struct Case {
    const char* what;
    const char* status;
    // Payment codes separated by commas. A "C" anywhere in the list makes a card row, so "A,C" is
    // coloured as card although "A" alone gives the advance colour.
    const char* payments;
    // Minutes relative to the due time: "-3" is three minutes left, "12" is twelve minutes late,
    // and an empty text leaves the elapsed rule without a value.
    const char* minutes;
    int C::*col;
    quint32 expected;
  };
  // Each case pits rules against each other, and the expected colour is that of the rule applied
  // last. For SO, -3 and 12 give 0x9A9AE9, -8 gives yellow and -15 gives white, even on a card row
  // whose other cells are light blue. DA and DP rows ignore the elapsed minutes: at 12 the first
  // stays white and the second keeps its row colour. A change in the order of the rules shows up
  // here first.
  const Case cases[] = {
      {"plain cell", "DA", "", "0", &C::viewDeliveryName, 0xFFFFFF},
      {"card row", "SO", "C,N", "-20", &C::viewDeliveryName, 0xF0CAA6},
      {"card before advance", "SO", "A,C", "-20", &C::viewDeliveryName, 0xF0CAA6},
      {"advance row", "SO", "A", "-20", &C::viewDeliveryName, 0xE1F2E3},
      {"card in DP", "DP", "C", "0", &C::viewDeliveryName, 0x7ACCE7},
      {"DC row", "DC", "", "0", &C::viewDeliveryName, 0xEAA4C5},
      {"DB row", "DB", "C", "0", &C::viewPickupName, 0xAFE9FF},
      {"DT name without minutes", "DT", "", "", &C::viewAssignName, 0x00FFFF},
      {"DT name, elapsed rule after it", "DT", "", "-20", &C::viewAssignName, 0xFFFFFF},
      {"DT other cell", "DT", "", "-20", &C::viewDeliveryName, 0xFFFFFF},
      {"SR name", "SR", "", "-3", &C::viewAssignName, 0x4080FF},
      {"CR name", "CR", "C", "12", &C::viewAssignName, 0x4080FF},
      {"due in 3", "SO", "C", "-3", &C::viewMinutes, 0x9A9AE9},
      {"due in 3 name", "SO", "", "-3", &C::viewAssignName, 0x9A9AE9},
      {"overdue", "SO", "", "12", &C::viewMinutes, 0x9A9AE9},
      {"due in 8", "CC", "", "-8", &C::viewMinutes, 0x00FFFF},
      {"due in 15", "SO", "C", "-15", &C::viewMinutes, 0xFFFFFF},
      {"DA overdue", "DA", "", "12", &C::viewMinutes, 0xFFFFFF},
      {"DP overdue", "DP", "", "12", &C::viewAssignName, 0x7ACCE7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallGrid g(1);
    g.order(1, 7, c.status, c.payments, c.minutes);
    EXPECT_EQ(g.board(c.col), bgr(c.expected));
  }
  // Two data rows, of which only the first is filled. Row 2 stays without a number for the last
  // check of this test.
  SmallGrid g(2);
  g.order(1, 7, "DP", "C");
  // 12:45 against the requested 12:30 makes the pickup shifted. Just the pickup time cell turns
  // red; the delivery name beside it keeps the DP colour.
  g.grid.setCells(g.cols.pickupDelayDt, 1, QStringLiteral("2026-03-10 12:45:00"));
  EXPECT_EQ(g.board(&C::viewPickupTime), bgr(0x0000FF));  // shifted pickup
  EXPECT_EQ(g.board(&C::viewDeliveryName), bgr(0x7ACCE7));
  // The first entry spells out std::pair so that the braced entries after it take its type. Read
  // blue first, the colours are red for P, blue for Y and black for no code, each winning over the
  // DP colour of the row.
  for (const auto& [cook, colour] : {std::pair{"P", 0x0000FFu}, {"Y", 0xFF0000u}, {"", 0x000000u}}) {
    g.grid.setCells(g.cols.cookStatusCode, 1, QString::fromLatin1(cook));
    EXPECT_EQ(g.board(&C::viewCookStatusCode), bgr(colour)) << cook;
  }
  // A row without an order number keeps the grid's own colours.
  TCellColor none;
  proc_BoardCellColor(g.grid, g.cols, g.cols.viewMinutes, 2, none);
  EXPECT_FALSE(none.background.isValid());
}

TEST(OrderGridLookTest, PanelColoursAreRgbWithoutElapsedColours) {
  SmallGrid g(1);
  g.order(1, 7, "DA", "A,C", "-3");
  // order() does not write companyNo, so 300 stays in place through all the order() calls below
  // and the row counts as the panel's own until the last step.
  g.grid.setCells(g.cols.companyNo, 1, QStringLiteral("300"));
  EXPECT_EQ(g.panel(&C::viewMinutes), QColor(166, 202, 240));  // card and advance: light blue
  g.order(1, 7, "DB", "C", "-3");
  // Three minutes before the due time the minutes cell still shows the DB row colour, which also
  // wins over card. It is the board's 0xAFE9FF read as RGB: 0xFF is 255, 0xE9 is 233 and 0xAF is
  // 175.
  EXPECT_EQ(g.panel(&C::viewMinutes), QColor(255, 233, 175));
  g.order(1, 7, "DC", "A");
  EXPECT_EQ(g.panel(&C::viewAssignName), QColor(197, 164, 234));
  g.order(1, 7, "DP", "A");
  EXPECT_EQ(g.panel(&C::viewAssignName), QColor(231, 204, 122));
  g.order(1, 7, "DA", "A");
  EXPECT_EQ(g.panel(&C::viewAssignName), QColor(227, 242, 225));
  // Set after order(), which would have written 12:30 back. The shift reddens the time cell and
  // leaves the delivery address in the advance colour.
  g.grid.setCells(g.cols.pickupDelayDt, 1, QStringLiteral("2026-03-10 12:45:00"));
  EXPECT_EQ(g.panel(&C::viewPickupTime), QColor(255, 0, 0));
  EXPECT_EQ(g.panel(&C::viewDeliveryAddress), QColor(227, 242, 225));
  g.grid.setCells(g.cols.staffCompanyNo, 1, QStringLiteral("400"));  // another company's rider
  EXPECT_EQ(g.panel(&C::viewDeliveryAddress), QColor(213, 193, 223));
  EXPECT_EQ(g.panel(&C::viewPickupName), QColor(227, 242, 225));
  // With the rider's company alone set to 400, the delivery address changed and the pickup name
  // kept the row colour. The pickup cell follows the order's own company, so it changes only now.
  g.grid.setCells(g.cols.companyNo, 1, QStringLiteral("400"));  // another company's order
  EXPECT_EQ(g.panel(&C::viewPickupName), QColor(213, 193, 223));
}

TEST(OrderGridLookTest, HintIsTheRiderPhoneInRiderStatuses) {
  SmallGrid g(1);
  g.order(1, 7, "DD");
  // order() leaves this cell alone, so the phone is still there when the status becomes SO below.
  // The empty hint then comes from the status and not from an empty cell.
  g.grid.setCells(g.cols.staffCellNo, 1, QStringLiteral("01022220021"));
  EXPECT_EQ(func_BoardHint(g.grid, g.cols, g.cols.viewAssignName, 1), "01022220021");
  EXPECT_EQ(func_BoardHint(g.grid, g.cols, g.cols.viewMinutes, 1), "");
  g.order(1, 7, "SO");
  EXPECT_EQ(func_BoardHint(g.grid, g.cols, g.cols.viewAssignName, 1), "");
}

TEST(OrderGridLookTest, SortKeysOfTheBoardAndThePanel) {
  SmallGrid g(4);
  // Zero-padded, so comparing as text or as numbers gives the same order. Descending, 0010, 0003,
  // 0002 and 0001 belong to orders 2, 1, 4 and 3.
  const char* sale[] = {"0003", "0010", "0001", "0002"};
  const char* address[] = {"서울 강남구 역삼동", "서울 강남구 도곡동", "서울 강남구 역삼동", "서울 강남구 도곡동"};
  const char* pickup[] = {"2026-03-10 12:10:00", "2026-03-10 12:20:00", "2026-03-10 12:30:00", "2026-03-10 12:40:00"};
  for (int i = 0; i < 4; ++i) {
    // order() has to come first: it resets pickupDelayDt to 12:30, which would wipe out the time
    // set at the end of this loop.
    g.order(i + 1, i + 1, "SO");
    g.grid.setCells(g.cols.saleNo, i + 1, QString::fromUtf8(sale[i]));
    g.grid.setCells(g.cols.pickupAddress, i + 1, QString::fromUtf8(address[i]));
    g.grid.setCells(g.cols.pickupDelayDt, i + 1, QString::fromLatin1(pickup[i]));
  }
  // Passed by reference: func_SortKeys writes back the column it really sorts by, so the caller
  // can tell when its choice was replaced. A sortable column such as saleNo comes back unchanged.
  int sortIdx = g.cols.saleNo;
  g.grid.sortByKeys(func_SortKeys(g.cols, TOrderGridKind::Board, sortIdx, true));  // 역순정렬
  EXPECT_EQ(g.order(), (QList<int>{2, 1, 4, 3}));
  EXPECT_EQ(sortIdx, g.cols.saleNo);

  // The reverse flag turns the pickup time around but not the address. Orders 2 and 4 share the
  // first address, and 4 leads with 12:40 against 12:20; then 3 at 12:30 precedes 1 at 12:10.
  sortIdx = g.cols.viewPickupAddress;
  g.grid.sortByKeys(func_SortKeys(g.cols, TOrderGridKind::Board, sortIdx, true));
  EXPECT_EQ(g.order(), (QList<int>{4, 2, 3, 1}));  // 도곡동 before 역삼동, later pickups first

  sortIdx = g.cols.amount;  // no keys of its own
  g.grid.sortByKeys(func_SortKeys(g.cols, TOrderGridKind::Board, sortIdx, false));
  EXPECT_EQ(sortIdx, g.cols.viewPickupTime);
  EXPECT_EQ(g.order(), (QList<int>{1, 2, 3, 4}));

  // The panel sorts no sale numbers and marks the elapsed minutes instead.
  sortIdx = g.cols.saleNo;
  // The returned keys are not needed here; the call is made for what it does to sortIdx.
  func_SortKeys(g.cols, TOrderGridKind::Panel, sortIdx, false);
  EXPECT_EQ(sortIdx, g.cols.viewPickupTime);
  EXPECT_EQ(func_SortMarkColumn(g.cols, TOrderGridKind::Panel, g.cols.amount), g.cols.viewMinutes);
  EXPECT_EQ(func_SortMarkColumn(g.cols, TOrderGridKind::Panel, g.cols.viewPickupName), g.cols.viewPickupName);
  // The board marks the column that was asked for even if sorting falls back to the pickup time,
  // as it did for amount above.
  EXPECT_EQ(func_SortMarkColumn(g.cols, TOrderGridKind::Board, g.cols.amount), g.cols.amount);
}

// The layouts are data of their own: the board's and the rider's orders'
// default layouts hold every declared member of the order that has a cell
// (the rider's orders leave the cooking status out) and their display
// columns, and every column is bound to a member of the column record that
// the row writer fills, but the shop's tax code, which no order carries.
TEST(OrderGridLookTest, EveryColumnOfTheOrderLayoutsHasACellWriter) {
  // The names in the column record, that is, the columns the row writer can reach.
  QSet<QString> bound;
  for (const TColumnField<TOrderSummaryCols>& f : func_OrderSummaryColFields()) bound.insert(QLatin1String(f.name));
  QStringList cells;
  // The check works both ways: a member with a cell must be bound, and one declared NoCell must
  // not be. `cells` collects the first kind in declaration order for the comparison with the
  // layouts.
  for (const TMemberDecl<TOrderSummaryDto>& m : func_OrderMembers()) {
    EXPECT_EQ(bound.contains(QLatin1String(m.member)), m.use != TMemberUse::NoCell) << m.member;
    if (m.use != TMemberUse::NoCell) cells << QLatin1String(m.member);
  }
  const QStringList display{"checkbox", "viewAssignName", "viewStatusCode", "viewMinutes", "viewPickupTime",
                            "viewAssignExpiredTime", "viewPickupCompleteTime", "viewDeliveyCompleteTime",
                            "viewDeliveryRequestTime", "viewPickupName", "viewPickupAddress", "viewDeliveryName",
                            "viewDeliveryAddress", "shopDeliverTaxCode", "viewRequestPaymentCodes",
                            "viewCompletePaymentCodes"};
  // One entry per layout purpose. Purpose 7010 adds two display columns to the shared list and
  // leaves out no member; 7011 has the shared list alone and lacks cookStatusCode.
  const struct {
    int purpose;
    QStringList display;  // besides the declared members
    QStringList leftOut;  // declared members with a cell that the layout has not
  } cases[] = {
      {7010, display + QStringList{"viewRequestMinutes", "viewCookStatusCode"}, {}},
      {7011, display, {"cookStatusCode"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.purpose);
    const TDefaultLayout* layout = DefaultLayouts::func_FindLayout(QStringLiteral("orderList"), c.purpose);
    ASSERT_NE(layout, nullptr);
    QStringList unbound, members, others;
    // The inner `c` is a layout column and hides the case `c` within this loop. The case's lists
    // are read again only after it ends.
    for (const TDefaultColumn& c : layout->cols()) {
      const QString name = QLatin1String(c.name);
      if (!bound.contains(name)) unbound << name;
      (cells.contains(name) ? members : others) << name;
    }
    // Comparing whole lists makes a failure print the names, so a column added to a layout without
    // a writer is named at once.
    EXPECT_EQ(unbound, QStringList{QStringLiteral("shopDeliverTaxCode")});
    QStringList missing;
    for (const QString& member : cells)
      if (!members.contains(member)) missing << member;
    EXPECT_EQ(missing, c.leftOut);
    QStringList expectedOthers = c.display;
    // Layout order and the order of the list above differ, and list equality depends on order, so
    // both sides are sorted first.
    expectedOthers.sort();
    others.sort();
    EXPECT_EQ(others, expectedOthers);
    // The stored count must equal the number of columns just walked through, since each went into
    // exactly one of the two lists.
    EXPECT_EQ(layout->columnCount, members.size() + others.size());
  }
}

TEST(OrderGridLookTest, OneRowIsPlacedWhereAFullStableSortPutsIt) {
  // A fixed seed makes a failing round repeatable. The engine's sequence is set by the C++
  // standard, and taking remainders avoids the distributions, whose results may differ between
  // libraries.
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    // Both grids get the same data throughout. `g` has its changed row placed by func_PlaceRow,
    // while `reference` is sorted in full and gives the expected order.
    SmallGrid g(30), reference(30);
    for (SmallGrid* grid : {&g, &reference})
      for (int r = 1; r <= 30; ++r) {
        grid->order(r, r, "SO");
        grid->grid.setCells(grid->cols.viewAssignName, r, QStringLiteral("기사%1").arg(r % 4));
      }
    int sortIdx = g.cols.viewPickupTime;
    // Odd rounds sort in reverse. The keys come from g's columns but serve both grids, as both are
    // built with the same columns in the same places.
    const QList<TSortKey> sortKeys = func_SortKeys(g.cols, TOrderGridKind::Board, sortIdx, round % 2 == 1);
    // Only six times are possible, 12:00 to 12:50, so thirty rows are sure to hold ties. Ties are
    // what tell a stable placement from one that is merely sorted. The padding turns 0 into "00".
    auto timeOf = [&] { return QStringLiteral("2026-03-10 12:%1:00").arg(int(random() % 6) * 10, 2, 10, QChar('0')); };
    for (int r = 1; r <= 30; ++r) {
      const QString t = timeOf();
      g.grid.setCells(g.cols.pickupDelayDt, r, t);
      reference.grid.setCells(reference.cols.pickupDelayDt, r, t);
    }
    g.grid.sortByKeys(sortKeys);
    reference.grid.sortByKeys(sortKeys);
    // Both grids are in the same order at this point, so one row number means the same order in
    // each.
    const int row = 1 + int(random() % 30);
    const QString changed = timeOf();
    g.grid.setCells(g.cols.pickupDelayDt, row, changed);
    reference.grid.setCells(reference.cols.pickupDelayDt, row, changed);
    // Naming the changed row leaves it out of the check: it may be out of place, but the rest must
    // be in order before func_PlaceRow can find its position.
    ASSERT_TRUE(func_IsSorted(g.grid, sortKeys, row));
    func_PlaceRow(g.grid, sortKeys, row);
    // Where a full stable sort puts the row among equal keys depends on where it came from: ahead
    // of them if it stood above, behind them if it stood below. func_PlaceRow has to give the same
    // result.
    reference.grid.sortByKeys(sortKeys);
    EXPECT_EQ(g.order(), reference.order()) << "round " << round;
    EXPECT_TRUE(func_IsSorted(g.grid, sortKeys));
  }
}

TEST(OrderGridLookTest, MarksOfOneRidersOrOneShopsOrders) {
  SmallGrid g(4);
  // Row by row: DA, rider 21, shop 1001; DP, rider 21, shop 1002; DA, rider 22, shop 1001; SO,
  // rider 21, shop 1001. Row 4 is the telling one, with the right rider in a status outside the
  // rider statuses.
  const char* status[] = {"DA", "DP", "DA", "SO"};
  const int rider[] = {21, 21, 22, 21};
  const int shop[] = {1001, 1002, 1001, 1001};
  for (int i = 0; i < 4; ++i) {
    g.order(i + 1, 100 + i, status[i]);
    g.grid.setCells(g.cols.staffNo, i + 1, QString::number(rider[i]));
    g.grid.setCells(g.cols.shopNo, i + 1, QString::number(shop[i]));
  }
  const QColor yellow = bgr(0x00FFFF);
  const QStringList riderStatuses{"CO", "DO", "DA", "DC", "DB", "DP"};
  // Collects the data rows whose cell in this column has a colour set on the grid, whatever that
  // colour is.
  auto marked = [&](int C::*col) {
    QList<int> rows;
    for (int r = 1; r <= 4; ++r)
      if (g.grid.colorsTo(g.cols.*col, r).isValid()) rows << r;
    return rows;
  };
  proc_GridOrderColor(g.grid, g.cols, QStringLiteral("viewAssignName"), 100, riderStatuses, yellow);
  EXPECT_EQ(marked(&C::viewAssignName), (QList<int>{1, 2}));  // rider 21 in rider statuses
  EXPECT_EQ(marked(&C::viewAssignExpiredTime), (QList<int>{1, 2}));
  EXPECT_EQ(g.grid.colorsTo(g.cols.viewAssignName, 1), yellow);
  // Order 100 belongs to shop 1001, as do rows 3 and 4. The status does not count for a shop, so
  // the SO row is marked too, and the rider marks of the call before are gone.
  proc_GridOrderColor(g.grid, g.cols, QStringLiteral("viewPickupName"), 100, riderStatuses, yellow);
  EXPECT_EQ(marked(&C::viewPickupName), (QList<int>{1, 3, 4}));
  EXPECT_TRUE(marked(&C::viewAssignName).isEmpty());
  // A column that stands for neither rider nor shop marks nothing, yet the call still clears the
  // earlier marks.
  proc_GridOrderColor(g.grid, g.cols, QStringLiteral("amount"), 100, riderStatuses, yellow);
  EXPECT_TRUE(marked(&C::viewPickupName).isEmpty());
  // An order without a rider status marks nobody.
  proc_GridOrderColor(g.grid, g.cols, QStringLiteral("viewAssignName"), 103, riderStatuses, yellow);
  EXPECT_TRUE(marked(&C::viewAssignName).isEmpty());
}

class OrderGridLayoutTest : public BoardTest::OrderBoardFixture {};

TEST_F(OrderGridLayoutTest, HiddenColumnSavedAndReadIsFixedWithWidthZeroAndResetRestoresIt) {
  TMainOrderListF& b = board();
  ColumnGrid* grid = b.cg_orderList;
  // A column number holds only for the layout now applied. Saving and resetting apply a layout
  // again, so the tests below ask orderCols() anew instead of reusing this one.
  const int col = b.orderCols().viewStatusCode;
  ASSERT_GT(col, 0);
  ASSERT_GT(grid->colWidth(col), 0);
  auto action = [&](const char* name) { return b.pm_SetGrid->findChild<QAction*>(QString::fromLatin1(name)); };
  ASSERT_NE(action("mi_columnHidden"), nullptr);
  // One data row is needed for a current cell to exist, and the hide action works on the column of
  // the current cell.
  grid->setRowCount(2);
  grid->setCurrentCell(col, 1);
  action("mi_columnHidden")->trigger();
  // Tag 1 stands for unsaved layout changes and goes with the toast that asks for saving. The save
  // below sets it back to 0 and hides the toast.
  EXPECT_EQ(grid->tag(), 1);
  EXPECT_EQ(b.lb_Toast->text(),
            "변경된 정보가 있습니다. 여기를 클릭하거나 오른쪽 마우스 클릭 후 사용자 설정 저장하세요.");
  action("mi_gridCustomSetting")->trigger();
  EXPECT_EQ(grid->tag(), 0);
  EXPECT_TRUE(b.lb_Toast->isHidden());
  const int after = b.orderCols().viewStatusCode;
  EXPECT_EQ(grid->colWidth(after), 0);
  EXPECT_TRUE(grid->columnFixed(after));
  // Looks at the stored layout as well as the grid: the width is kept as the text "0" and the
  // fixed flag as "True".
  for (const TGridLayoutRow& row : CustomGridUtils::func_GetDbGridLayoutRows(QStringLiteral("orderList"), 7010))
    if (row.key_03 == QLatin1String("viewStatusCode")) {
      EXPECT_EQ(row.value_03, "0");
      EXPECT_EQ(row.value_04, "True");
    }

  action("mi_gridReset")->trigger();
  // 70 is the column's default width, so the reset has overridden the saved zero.
  EXPECT_EQ(grid->colWidth(b.orderCols().viewStatusCode), 70);
}
