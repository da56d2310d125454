// The windows at 1366 x 768 in the console's font, against the demo agency:
// each window fits the screen; in each of its grids on screen every shown
// header reads whole (on one line, or wrapped only at a space, never cut),
// the grids that hold a few columns show all of them without scrolling
// sideways, and the values the console writes (dates) fit their columns.
// The company search of the shop and rider windows lists numbers and names
// only, the names whole; a read-only amount looks read-only; the borderless
// dialogs move with a drag of their header. With TARSEL_DIALOG_SHOT set (a
// folder) every page of every window is saved there.
#include <QAbstractSpinBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTextLayout>
#include <QTest>
#include <functional>
#include <vector>
#include <memory>
#include <set>

#include "DemoWindowsFixture.h"
#include "GridTestSupport.h"
#include "SaveAnswersSupport.h"
#include "platform/PrivateFonts.h"
#include "ui/maps/FindZoneFrm.h"
#include "ui/company/RentCreateFrm.h"
#include "ui/orderdesk/MessageFrm.h"
#include "ui/orderdesk/MessageRequestFrm.h"
#include "ui/orderdesk/PickupDelayDtFrm.h"
#include "ui/shopstaff/ProductListFrm.h"
#include "ui/shopstaff/StaffCreateFrm.h"
#include "ui/shopstaff/StaffMiniFrm.h"
#include "ui/statistics/TotalFrm.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnGridPaint.h"
#include "widgets/SearchEdit.h"

namespace {

constexpr int screenWidth = 1366;
constexpr int freeHeight = 768 - 40 - 30;  // less a task bar and a title bar
constexpr int cellInsets = 7;  // the text's room in a cell is its width less these

std::string key(const ColumnGrid& g, int col) {
  return (g.objectName() + QLatin1Char('/') + g.columnName(col)).toStdString();
}

// A column of a pixel or two keeps a value out of sight as a hidden one does.
bool shown(const ColumnGrid& g, int col) { return g.colWidth(col) > 2 && !g.isColumnHidden(col); }

// The lines a header's text wraps onto in a width: at spaces, and between
// Korean syllables where a line must break.
QStringList wrappedLines(const QFont& font, const QString& text, int width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

// Every shown header of the grid whole: not cut, and on one line unless it
// wraps with no line left a single character ("출금회원구" over "분").
void expectHeadersWhole(ColumnGrid& g) {
  auto* header = qobject_cast<ColumnGridHeader*>(g.horizontalHeader());
  ASSERT_NE(header, nullptr);
  for (int col = 0; col < g.colCount(); ++col) {
    const QString text = g.columnHeader(col);
    if (!shown(g, col) || text.isEmpty() || text.contains(QLatin1Char('<'))) continue;
    SCOPED_TRACE(key(g, col) + " \"" + text.toStdString() + "\"");
    EXPECT_FALSE(header->headerCut(col)) << "cut";
    if (header->headerLines(col) == 1) continue;
    for (const QString& line : wrappedLines(g.headerFont(col), text, g.colWidth(col) - cellInsets))
      EXPECT_GT(line.size(), 1) << "a character left alone on a line: \"" << line.toStdString() << "\"";
  }
}

// The grid's shown columns all in view without scrolling sideways.
void expectColumnsInView(ColumnGrid& g) {
  int width = 0;
  for (int col = 0; col < g.colCount(); ++col)
    if (shown(g, col)) width += g.colWidth(col);
  EXPECT_LE(width, g.viewport()->width()) << g.objectName().toStdString() << " scrolls sideways";
  EXPECT_EQ(g.horizontalScrollBar()->maximum(), 0) << g.objectName().toStdString();
}

// Every data cell of the named columns shows its whole text.
void expectValuesWhole(ColumnGrid& g, const std::vector<const char*>& columns) {
  const QFontMetrics metrics(g.font());
  for (const char* name : columns) {
    const int col = g.columnByName(QString::fromLatin1(name));
    ASSERT_GE(col, 0) << name;
    int filled = 0;
    for (int row = g.firstDataRow(); row < g.footerStart(); ++row) {
      const QString text = g.displayText(col, row);
      if (text.isEmpty()) continue;
      ++filled;
      EXPECT_LE(metrics.horizontalAdvance(text), g.colWidth(col) - cellInsets) << key(g, col) << " " << text.toStdString();
    }
    EXPECT_GT(filled, 0) << key(g, col) << " holds no value to measure";
  }
}

struct TGridRule {
  const char* grid;
  bool allInView;                           // a few columns that all show at once
  // Columns whose values must fit. A vector: the rules are copied into their
  // case, and a copied initializer_list would point at an array gone by then.
  std::vector<const char*> values;
};

struct TScreenCase {
  const char* what;
  const char* shot;
  const char* kind;
  qint32 companyNo;
  std::function<std::unique_ptr<QWidget>()> open;
  std::vector<TGridRule> grids;  // must be among the window's grids
};

class ReadableWindowsTest : public DemoWindowsTest::DemoWindowsFixture {
 protected:
  void SetUp() override {
    DemoWindowsFixture::SetUp();
    font_ = QGuiApplication::font();
    PrivateFonts::proc_SetConsoleFont();  // as the program starts
  }
  void TearDown() override {
    QGuiApplication::setFont(font_);
    DemoWindowsFixture::TearDown();
  }
  QFont font_;
};

template <class Form>
std::unique_ptr<QWidget> shownForm() {
  auto w = std::make_unique<Form>();
  w->show();
  return w;
}

TEST_F(ReadableWindowsTest, EveryWindowFitsTheScreenAndItsGridsReadWhole) {
  const TScreenCase cases[] = {
      {"a branch's company settings, by the head office", "readable-company-setting", "Q", 100,
       [] { return std::unique_ptr<QWidget>(DemoWindowsTest::openSettings()); },
       {{"cg_distanceDetails", true, {}}, {"cg_jusoCompanies", true, {}}}},
      {"a shop of 역삼지점", "readable-shop", "A", 300,
       [] { return std::unique_ptr<QWidget>(DemoWindowsTest::openRecord<TShopCreateF>(1001)); },
       {{"cg_shopRegion", true, {}}, {"cg_partnerShops", true, {}}}},
      {"a rider of 역삼지점", "readable-rider", "A", 300,
       [] { return std::unique_ptr<QWidget>(DemoWindowsTest::openRecord<TStaffCreateF>(21)); },
       {{"cg_manageFeeDates", true, {}}, {"cg_blockOrderShopNos", true, {}}, {"cg_partnerCodes", true, {}}}},
      {"the products of 역삼지점", "readable-products", "A", 300, [] { return shownForm<TProductListF>(); },
       {{"cg_productOrderBuy", false, {"payDt"}}, {"cg_product", true, {}}}},
      {"the statistics of the head office", "readable-statistics", "Q", 100, [] { return shownForm<TTotalF>(); },
       {{"cg_totalDepositLog", false, {}},
        {"cg_InsuranceDirectShare", true, {}},
        {"cg_InsuranceBranchShare", true, {}}}},
  };
  for (const TScreenCase& c : cases) {
    SCOPED_TRACE(c.what);
    login(c.kind, c.companyNo);
    std::unique_ptr<QWidget> window = c.open();
    settle();
    ASSERT_TRUE(window->isVisible()) << "the window closed on its load";
    // As wide as it opens, and no taller at the least than the screen's free
    // area (the program shrinks a taller one to it).
    EXPECT_LE(window->frameGeometry().width(), screenWidth);
    EXPECT_LE(window->minimumSizeHint().width(), screenWidth);
    EXPECT_LE(window->minimumSizeHint().height(), freeHeight);
    DemoWindowsTest::shotPages(*window, c.shot);
    std::set<std::string> seen;
    for (ColumnGrid* g : window->findChildren<ColumnGrid*>()) {
      GridTest::showGrid(*g);
      if (!g->isVisible()) continue;
      QCoreApplication::processEvents();
      seen.insert(g->objectName().toStdString());
      expectHeadersWhole(*g);
      for (const TGridRule& rule : c.grids) {
        if (g->objectName() != QLatin1String(rule.grid)) continue;
        if (rule.allInView) expectColumnsInView(*g);
        if (rule.values.size() > 0) expectValuesWhole(*g, rule.values);
      }
    }
    for (const TGridRule& rule : c.grids) EXPECT_TRUE(seen.count(rule.grid)) << rule.grid << " was not on screen";
    window->close();
  }
}

}  // namespace

namespace {

// The list's shown captions of a column, row by row.
QStringList listTexts(const QTableView* list, int col) {
  QStringList out;
  for (int row = 0; row < list->model()->rowCount(); ++row) out << list->model()->index(row, col).data().toString();
  return out;
}

TEST_F(ReadableWindowsTest, TheCompanySearchOfTheShopAndRiderWindowsListsNumbersAndWholeNames) {
  login("Q", 100);
  exec(TDbStatement(QStringLiteral("insert into t_company (no, name, kind_code, status_code, quarter_no, branch_no) "
                                   "values (310, '역삼1동 테헤란로 지점', 'A', 'Y', 100, 200)")));
  const struct {
    const char* what;
    std::function<std::unique_ptr<QWidget>()> open;
  } cases[] = {
      {"a new shop", [] { return std::unique_ptr<QWidget>(DemoWindowsTest::openRecord<TShopCreateF>(0)); }},
      {"a new rider", [] { return std::unique_ptr<QWidget>(DemoWindowsTest::openRecord<TStaffCreateF>(0)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<QWidget> window = c.open();
    settle();
    auto* search = window->findChild<SearchEdit*>(QStringLiteral("se_companies"));
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(search->isVisible());
    QApplication::setActiveWindow(window.get());
    search->setFocus();
    SaveAnswersTest::keyChars(search, QStringLiteral("역삼"));
    QTableView* list = search->listView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
    QStringList names = listTexts(list, 1);
    names.sort();
    ASSERT_EQ(names, (QStringList{"역삼1동 테헤란로 지점", "역삼지점"}));
    EXPECT_EQ(list->columnWidth(0), 60);
    EXPECT_GE(list->columnWidth(1), 200);
    EXPECT_TRUE(list->isColumnHidden(2)) << "the kind";
    EXPECT_TRUE(list->isColumnHidden(3)) << "the status";
    const QFontMetrics metrics(list->font());
    for (const QString& name : listTexts(list, 1))
      EXPECT_LE(metrics.horizontalAdvance(name), list->columnWidth(1) - cellInsets) << name.toStdString();
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    EXPECT_LE(list->viewport()->width(), list->columnWidth(0) + list->columnWidth(1) + list->verticalScrollBar()->width());
    AlertTest::shot(*list, (std::string("readable-company-search-") + (window->objectName().toStdString()) + ".png").c_str());
    list->hide();
    window->close();
  }
}

TEST_F(ReadableWindowsTest, TheBranchsDepositLimitIsReadOnlyAndLooksIt) {
  const struct {
    const char* kind;
    qint32 companyNo;
    bool readOnly;
  } cases[] = {{"B", 200, true}, {"Q", 100, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    login(c.kind, c.companyNo);
    std::unique_ptr<TCompanySettingF> window = DemoWindowsTest::openSettings();
    settle();
    AmountEdit* limit = window->edt_minDepositPrice;
    EXPECT_EQ(limit->isReadOnly(), c.readOnly);
    const QColor base = limit->palette().color(QPalette::Base);
    if (c.readOnly) {
      EXPECT_EQ(base, QColor(234, 234, 234));
      EXPECT_EQ(limit->focusPolicy(), Qt::ClickFocus) << "Tab passes it by";
    } else {
      EXPECT_NE(base, QColor(234, 234, 234));
    }
    window->close();
  }
}

TEST_F(ReadableWindowsTest, TheBorderlessDialogsMoveWithADragOfTheirHeader) {
  login("A", 300);
  const struct {
    const char* what;
    std::function<std::unique_ptr<QWidget>()> open;
    const char* header;
  } cases[] = {
      {"the zone picker", [] { return std::unique_ptr<QWidget>(std::make_unique<TFindZoneF>()); }, "pnl_header"},
      {"the pickup time", [] { return std::unique_ptr<QWidget>(std::make_unique<TPickupDelayDtF>()); }, "lb_caption"},
      {"a message to a shop",
       [] {
         auto w = std::make_unique<TMessageRequestF>();
         w->setTag(1241);
         return std::unique_ptr<QWidget>(std::move(w));
       },
       "lb_header"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<QWidget> dialog = c.open();
    dialog->move(200, 150);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    auto* header = dialog->findChild<QWidget*>(QString::fromLatin1(c.header));
    ASSERT_NE(header, nullptr);
    const QPoint before = dialog->pos();
    const QPoint grip(header->width() / 3, header->height() / 2);
    QTest::mousePress(header, Qt::LeftButton, {}, grip);
    QTest::mouseMove(header, grip + QPoint(40, 30));
    QTest::mouseRelease(header, Qt::LeftButton, {}, grip + QPoint(40, 30));
    EXPECT_EQ(dialog->pos(), before + QPoint(40, 30));
    // A move without the button held leaves it where it is.
    const QPoint dropped = dialog->pos();
    QTest::mouseMove(header, grip + QPoint(5, 5));
    EXPECT_EQ(dialog->pos(), dropped);
    dialog->hide();
  }
}

}  // namespace

namespace {

// Texts that had room and were cut: the message window's shop addresses get
// the list's room beside the other columns; the rider picker's "업체상태"
// reads on one line; the set-day grids keep their change marks out of sight
// (a sliver column showed ":").
TEST_F(ReadableWindowsTest, TextsWithRoomShowWhole) {
  login("A", 300);
  {
    TMessageF w;
    w.resize(1260, 740);
    w.show();
    settle();
    ColumnGrid& g = *w.cg_shopList;
    const int address = g.colCount() - 1;
    ASSERT_EQ(g.columnHeader(address), "주소");
    int right = 0;
    for (int col = 0; col <= address; ++col) right += g.colWidth(col);
    EXPECT_GT(g.colWidth(address), 100);
    EXPECT_EQ(right, g.viewport()->width()) << "room left beside the addresses";
  }
  {
    TStaffMiniF w;
    w.show();
    settle();
    ColumnGrid& g = *w.cg_staffList;
    auto* header = qobject_cast<ColumnGridHeader*>(g.horizontalHeader());
    ASSERT_NE(header, nullptr);
    int col = 0;
    while (col < g.colCount() && g.columnHeader(col) != QStringLiteral("업체상태")) ++col;
    ASSERT_LT(col, g.colCount());
    EXPECT_FALSE(header->headerCut(col));
    EXPECT_EQ(header->headerLines(col), 1);
  }
  auto rider = DemoWindowsTest::openRecord<TStaffCreateF>(21);
  auto rent = std::make_unique<TRentCreateF>();
  rent->show();
  settle();
  for (ColumnGrid* g : {rider->cg_manageFeeDates, rent->cg_baseDates}) {
    SCOPED_TRACE(g->objectName().toStdString());
    ASSERT_EQ(g->colCount(), 3);
    EXPECT_TRUE(g->colWidth(2) == 0 || g->isColumnHidden(2)) << "a sliver of " << g->colWidth(2) << " px shows";
  }
}

}  // namespace
