// Headers that do not fit their column, and numbers in their default
// columns, in the console's font: the shop list's default layout.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>

#include "CacheFixture.h"
#include "localdb/DefaultSettings.h"
#include "platform/PrivateFonts.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridPaint.h"

namespace {

// Gives each test the default settings in a local database and the console's font, on which all
// text widths measured below depend.
class GridHeaderTextTest : public WidgetCacheFixture {
 protected:
  void SetUp() override {
    WidgetCacheFixture::SetUp();
    DataSchemaService::proc_InitSetLocalDb();
    // The font belongs to the whole application, so it is kept here and set back in TearDown();
    // otherwise later tests in the same run would measure with the console's font.
    before_ = QGuiApplication::font();
    PrivateFonts::proc_SetConsoleFont();
  }
  void TearDown() override {
    QGuiApplication::setFont(before_);
    WidgetCacheFixture::TearDown();
  }
  static ColumnGridHeader* header(ColumnGrid& grid) {
    // Gives null when the grid's header is of another class, so a test should check it before use.
    return qobject_cast<ColumnGridHeader*>(grid.horizontalHeader());
  }
  QFont before_;
};

// The shop list as its window shows it, with two shops.
void fillShops(ColumnGrid& grid) {
  // The row count includes the header rows, so the two shops land in rows fixedRows() and
  // fixedRows() + 1.
  grid.setRowCount(grid.fixedRows() + 2);
  const struct {
    const char* name;
    const char* first;
    const char* second;
  } cells[] = {
      {"no", "1024", "1025"},
      {"name", "행복한 치킨 본점", "바다횟집"},
      {"registrationNo", "123-45-67890", "220-81-62517"},
      {"telNo", "010-1234-5678", "02-1234-5678"},
      {"cellNo", "010-9876-5432", "010-5555-0000"},
      {"contactTelNo", "031-123-4567", "010-1111-2222"},
      {"data.dayOrderCount", "12", "3"},
      {"data.dayCompleteCount", "11", "3"},
      {"data.monthOrderCount", "342", "88"},
      {"data.monthCompleteCount", "340", "87"},
      {"createdDt", "2026-01-05 10:12:00", "2026-02-01 09:00:00"},
  };
  for (const auto& c : cells) {
    // Columns are looked up by name, so the sample data does not depend on their order in the
    // default layout.
    const int col = grid.columnByName(QString::fromLatin1(c.name));
    grid.setCells(col, grid.fixedRows(), QString::fromUtf8(c.first));
    grid.setCells(col, grid.fixedRows() + 1, QString::fromUtf8(c.second));
  }
}

}  // namespace

TEST_F(GridHeaderTextTest, EveryHeaderOfTheShopListStartsReadableAndNumbersFitTheirColumns) {
  ColumnGrid grid;
  ASSERT_TRUE(CustomGridUtils::func_GetGrid(4000, &grid, QStringLiteral("shopList")));
  // The pixel widths below hold for this font only. With a fallback font they would say nothing,
  // so the test stops here.
  ASSERT_EQ(grid.font().family(), QStringLiteral("NanumGothic"));
  ASSERT_EQ(grid.font().pointSize(), 8);
  fillShops(grid);
  grid.resize(1580, 400);
  grid.show();
  ColumnGridHeader* h = header(grid);
  ASSERT_TRUE(h);

  int wrapped = 0;
  int cut = 0;
  for (int col = 1; col < grid.colCount(); ++col) {
    const QString text = grid.columnHeader(col);
    // Hidden columns and those without a header have nothing to read.
    if (grid.colWidth(col) == 0 || text.isEmpty()) continue;
    SCOPED_TRACE(text.toStdString());
    // Text counts as fitting with 7 pixels of the column to spare: a column 40 wide takes a header
    // of up to 33 pixels on one line.
    const bool fits = QFontMetrics(grid.font()).horizontalAdvance(text) <= grid.colWidth(col) - 7;
    if (fits) {
      EXPECT_EQ(h->headerLines(col), 1);
      EXPECT_FALSE(h->headerCut(col));
    } else if (h->headerCut(col)) {
      ++cut;
      EXPECT_EQ(h->headerHint(col), text);  // the whole header as its hint
    } else {
      ++wrapped;
      // A wrapped header is whole on screen, so it needs no hint; only a cut one has text to make
      // up for.
      EXPECT_GE(h->headerLines(col), 2);
      EXPECT_TRUE(h->headerHint(col).isEmpty());
    }
  }
  // The four count columns (40 wide) wrap onto two lines and tell apart.
  for (const char* name : {"data.dayOrderCount", "data.dayCompleteCount", "data.monthOrderCount",
                           "data.monthCompleteCount"}) {
    SCOPED_TRACE(name);
    const int col = grid.columnByName(QString::fromLatin1(name));
    EXPECT_EQ(h->headerLines(col), 2);
    EXPECT_FALSE(h->headerCut(col));
  }
  // Makes sure the wrapping branch above really ran for some column.
  EXPECT_GT(wrapped, 0);
  // Business and phone numbers are whole in their default widths (within the
  // cell's line; the business number takes 75 of its 80 pixels).
  const QFontMetrics metrics(grid.font());
  for (const char* name : {"registrationNo", "telNo", "cellNo", "contactTelNo", "createdDt"}) {
    const int col = grid.columnByName(QString::fromLatin1(name));
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
      const QString cell = grid.cells(col, row);
      // One pixel of the width goes to the cell's line, so an 80 wide column has 79 for its text.
      EXPECT_LE(metrics.horizontalAdvance(cell), grid.colWidth(col) - 1) << name << " " << cell.toStdString();
    }
  }
  // Pictures are saved only when this variable names a folder; a normal run skips the block.
  const QString shot = qEnvironmentVariable("TARSEL_SCREENSHOT_DIR");
  if (!shot.isEmpty()) {
    grid.grab(QRect(0, 0, 1580, 120)).save(shot + QStringLiteral("/shopList4000-left.png"));
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    // Lets the scrolled view settle before the second picture is taken.
    QCoreApplication::processEvents();
    grid.grab(QRect(0, 0, 1580, 120)).save(shot + QStringLiteral("/shopList4000-right.png"));
  }
  // In the default layout every header must fit or wrap. The branch for cut headers above
  // therefore counts only failures, and the next test covers cutting itself.
  EXPECT_EQ(cut, 0);
}

TEST_F(GridHeaderTextTest, AHeaderTooLongEvenOnTwoLinesIsCutAtTheRightWithItsHint) {
  ColumnGrid grid;
  grid.setColCount(3);
  grid.setColumnName(1, QStringLiteral("memo"));
  grid.setColumnHeader(1, QStringLiteral("매장관리메모와 배송요청사항 및 기타 전달사항"));
  // Too narrow for this long text even when wrapped, while the second column leaves ample room for
  // its two characters, so one grid shows both outcomes.
  grid.setColWidth(1, 40);
  grid.setColumnName(2, QStringLiteral("name"));
  grid.setColumnHeader(2, QStringLiteral("상호"));
  grid.setColWidth(2, 80);
  grid.resize(300, 120);
  grid.show();
  ColumnGridHeader* h = header(grid);
  EXPECT_TRUE(h->headerCut(1));
  EXPECT_EQ(h->headerHint(1), grid.columnHeader(1));
  EXPECT_FALSE(h->headerCut(2));
  EXPECT_TRUE(h->headerHint(2).isEmpty());
  // A header row of one line cuts what would otherwise wrap.
  grid.setColumnHeader(1, QStringLiteral("당일주문"));
  // Four characters are too wide for one line of 40 pixels but fit on two, so nothing is cut yet.
  EXPECT_FALSE(h->headerCut(1));
  // Leaves room for a single line, so the same text in the same width is now cut. The header must
  // answer from its current height, not from an earlier layout.
  grid.setHeaderHeight(16);
  EXPECT_TRUE(h->headerCut(1));
}
