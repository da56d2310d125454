// Which of the user's column moves and resizes show the layout menu's notice:
// the shop list's rule (moves above position 7, resizes from 7 on), the rider
// list's (moves above 7, every resize) and the default (every move, no resize),
// through the grid's own header as a drag does.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QMenu>

#include "ui/common/controls/GridLayoutMenu.h"
#include "widgets/ColumnGrid.h"

namespace {

struct MenuGrid {
  ColumnGrid grid;
  QMenu menu;
  QLabel toast;
  TGridLayoutMenu setup;

  MenuGrid(int moveAbove, int resizeFrom, int firstMovable) {
    grid.setColCount(14);
    for (int c = 1; c < 14; ++c) {
      grid.setColumnName(c, QStringLiteral("c%1").arg(c));
      grid.setColWidth(c, 60);
      // Columns 1 to 6 are fixed and 7 to 13 are free; with the NotFixed sizing below, a fixed one
      // keeps its width of 60.
      grid.setColumnFixed(c, c < 7);
    }
    grid.setFirstMovableColumn(firstMovable);
    grid.setColumnSizing(ColumnGrid::TColumnSizing::NotFixed);
    toast.hide();
    setup.grid = &grid;
    setup.menu = &menu;
    setup.toast = &toast;
    setup.notice = QStringLiteral("변경된 정보가 있습니다. 사용자 설정 저장하세요.");
    setup.moveNoticeAbove = moveAbove;
    setup.resizeNoticeFrom = resizeFrom;
    // Installed last: the widths set above are resizes too, and nothing but the test's own move or
    // resize should be able to raise the notice.
    GridLayoutMenu::proc_Install(setup);
  }
  bool noticed() const { return grid.tag() == 1 && !toast.isHidden(); }
};

struct TMoveCase {
  const char* what;
  int moveAbove, resizeFrom, firstMovable;
  int from, to;
  bool moved, notice;
};

TEST(GridLayoutMenuTest, MovesShowTheNoticeByTheListsRule) {
  const TMoveCase cases[] = {
      {"shop list: above 7 to above 7", 7, 7, 7, 9, 11, true, true},
      {"shop list: from 7 is allowed but silent", 7, 7, 7, 7, 10, true, false},
      {"shop list: onto 7 is allowed but silent", 7, 7, 7, 10, 7, true, false},
      {"shop list: a fixed position cannot be dragged", 7, 7, 7, 3, 9, false, false},
      {"shop list: nothing goes below 7", 7, 7, 7, 9, 2, false, false},
      {"rider list: below 8 cannot be dragged", 7, 0, 8, 7, 10, false, false},
      {"rider list: above 7 to above 7", 7, 0, 8, 8, 12, true, true},
      {"default: every move", -1, -1, 1, 2, 5, true, true},
  };
  for (const TMoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    MenuGrid g(c.moveAbove, c.resizeFrom, c.firstMovable);
    // moveSection takes positions, so the column at `from` is remembered by its logical index and
    // looked up again after the move. For 9 to 11 it has to stand at 11; for the refused 3 to 9 it
    // has to be at 3 still.
    const int logical = g.grid.visualColumnOrder().at(c.from);
    g.grid.horizontalHeader()->moveSection(c.from, c.to);
    EXPECT_EQ(g.grid.visualColumnOrder().indexOf(logical), c.moved ? c.to : c.from);
    EXPECT_EQ(g.noticed(), c.notice);
    // The rule is also asked directly, but just for moves that were carried out; for a refused one
    // its own answer is left open.
    if (c.moved) {
      EXPECT_EQ(GridLayoutMenu::func_MoveShowsNotice(g.setup, c.from, c.to), c.notice);
    }
  }
}

struct TResizeCase {
  const char* what;
  int moveAbove, resizeFrom;
  int position;
  bool resized, notice;
};

TEST(GridLayoutMenuTest, ResizesShowTheNoticeByTheListsRuleAndFixedColumnsKeepTheirWidth) {
  const TResizeCase cases[] = {
      {"shop list: at 7", 7, 7, 7, true, true},
      {"shop list: further right", 7, 7, 12, true, true},
      {"shop list: a fixed column keeps its width", 7, 7, 4, false, false},
      {"rider list: every resize", 7, 0, 9, true, true},
      {"default: no resize shows it", -1, -1, 9, true, false},
  };
  for (const TResizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    MenuGrid g(c.moveAbove, c.resizeFrom, 7);
    const int logical = g.grid.visualColumnOrder().at(c.position);
    // resizeSection takes a logical index, unlike moveSection. A column starts 60 wide, so 95
    // shows that the resize went through and 60 that it was refused.
    g.grid.horizontalHeader()->resizeSection(logical, 95);
    EXPECT_EQ(g.grid.colWidth(logical), c.resized ? 95 : 60);
    EXPECT_EQ(g.noticed(), c.notice);
  }
  // A moved column is judged by where it stands now.
  MenuGrid g(7, 7, 7);
  g.grid.horizontalHeader()->moveSection(12, 8);
  // The move from 12 to 8 is above position 7 at both ends and raises the notice itself, so tag
  // and toast are reset; what noticed() finds below comes from the resize.
  g.grid.setTag(0);
  g.toast.hide();
  g.grid.horizontalHeader()->resizeSection(12, 90);  // logical 12, now at position 8
  EXPECT_TRUE(g.noticed());
}

}  // namespace
