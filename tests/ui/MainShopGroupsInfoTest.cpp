// The docked shop delay-group panel on a small cache of "shopGroup" rows of
// company 300: the host's width by the number of groups, the cell texts and
// colours by the delay, names with markup characters, the empty panel, and
// the double click that opens the group window (a recording fake here)
// non-modally, reused and told it was opened again; plus the window
// factory's non-modal opener in its own table.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "net/Session.h"
#include "services/CacheWriterSettings.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "ui/common/ports/FormOpenedAgain.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/shopstaff/MainShopGroupsInfoFrm.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridHtml.h"
#include "widgets/FormTag.h"

namespace {

// The group window as the panel meets it: the three company fields and a
// count of the openings again.
class FakeGroupList : public QWidget, public IFormOpenedAgain {
 public:
  // The constructor builds by object name the controls that the opener fills: three edits, a label
  // and a tab widget. field() looks the edits up by the same names, so a name changed here must
  // change in the tests too.
  explicit FakeGroupList(QWidget* owner) : QWidget(owner) {
    // A QWidget with a parent is otherwise embedded in it as a child; this flag makes the fake a
    // top-level window that still belongs to its owner.
    setWindowFlag(Qt::Window);
    for (const char* name : {"edt_companyNo", "edt_companyName", "edt_companyKindCode"}) {
      auto* edit = new QLineEdit(this);
      edit->setObjectName(QString::fromLatin1(name));
    }
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("lb_caption"));
    auto* pager = new QTabWidget(this);
    pager->setObjectName(QStringLiteral("pgr_groups"));
    // Three pages give the indexes 0 to 2, so the field value "2" used below is a valid page and
    // differs from the initial page 0.
    for (int i = 0; i < 3; ++i) pager->addTab(new QWidget(pager), QString::number(i));
    ++made;
  }
  void proc_FormOpenedAgain() override { ++openedAgain; }
  QString field(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name))->text(); }

  // Static, so it counts across instances and outlives them; SetUp sets it back to 0 for each
  // test. A reused window leaves it unchanged and raises openedAgain instead.
  static inline int made = 0;
  int openedAgain = 0;

 private:
  // Registers the fake under the kind of TGroupListF, which is how func_FindFormOf<TGroupListF>()
  // comes to return it. The tests cast that result to FakeGroupList, which holds as long as the
  // creator set in SetUp makes the window.
  TFormRegistration m_registration{this, func_FormKind<TGroupListF>()};
};

class MainShopGroupsInfoTest : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    loginStaff.edit([](TStaffDetailDto& s) {
      s.company.no = 300;
      s.company.name = QStringLiteral("역삼지점");
      s.company.kindCode = QStringLiteral("A");
    });
    host_ = std::make_unique<QWidget>();
    host_->setObjectName(QStringLiteral("pnl_shopGroups"));
    // Wider than the 144 that one group needs. A widget can't be resized below its minimum, so the
    // panel has to lower this as well as set the width.
    host_->setMinimumWidth(300);
    auto* layout = new QVBoxLayout(host_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    FakeGroupList::made = 0;
    WindowFactory::proc_SetCreator<TGroupListF>([](QWidget* owner) { return new FakeGroupList(owner); });
  }
  void TearDown() override {
    // The creator is shared beyond this fixture, so it is emptied here; otherwise later tests
    // would still get the fake.
    WindowFactory::proc_SetCreator<TGroupListF>({});
    // The docked panel is a child of the host and goes with it, while the base fixture is still
    // set up.
    host_.reset();
    StandInCacheFixture::TearDown();
  }
  // Stores the groups of company 300 (name, seconds), numbered from 1.
  static void store(const QList<std::pair<QString, int>>& groups) {
    // Keys run from 1, so the first group is removed by key "1". The stored colour is the same
    // white for every group, so the differing cell colours the tests expect come from the delay.
    // Rows from an earlier call with higher numbers stay until deleted.
    for (int i = 0; i < groups.size(); ++i)
      ASSERT_TRUE(CacheWriter::func_SaveSetting(
          {QStringLiteral("300"), QStringLiteral("shopGroup"), QString::number(i + 1),
           {groups[i].first, QString::number(groups[i].second), QStringLiteral("#FFFFFF")}}));
  }
  // The panel belongs to the host; a test may delete it sooner, which also takes it out of the
  // layout.
  TMainShopGroupsInfoF* dock() {
    auto* panel = new TMainShopGroupsInfoF(host_.get());
    host_->layout()->addWidget(panel);
    host_->show();
    panel->show();
    return panel;
  }

  std::unique_ptr<QWidget> host_;
};

QString cellText(const TMainShopGroupsInfoF& p, int col) {
  // The grid takes the column first, then the row. Parsing turns the markup back into what the
  // user reads, with the line break as "\n" and escaped characters restored.
  return func_ParseCellHtml(p.cg_shopGroups->cells(col, 0)).plainText();
}

TEST_F(MainShopGroupsInfoTest, TheHostIsAsWideAsTheCellsUpToThreeAndThenFixed) {
  // Up to three groups each column adds 132: 144, 276, 408. From four on the width stays at 537,
  // and with no group it is 145, one more than for a single group.
  const struct {
    int groups;
    int width;
  } cases[] = {{0, 145}, {1, 144}, {2, 276}, {3, 408}, {4, 537}, {6, 537}};
  for (const auto& c : cases) {
    // Clears the previous case's rows, so the number of groups is exactly c.groups whatever the
    // order of the cases.
    exec(TDbStatement(QStringLiteral("delete from t_local_setting where key_02 = 'shopGroup'")));
    QList<std::pair<QString, int>> groups;
    for (int i = 0; i < c.groups; ++i) groups.append({QStringLiteral("그룹%1").arg(i), 60});
    store(groups);
    TMainShopGroupsInfoF* panel = dock();
    EXPECT_EQ(host_->width(), c.width) << c.groups;
    EXPECT_EQ(host_->minimumWidth(), c.width) << c.groups;
    // With no groups the grid still keeps one column, hence the max with 1.
    EXPECT_EQ(panel->cg_shopGroups->colCount(), std::max(1, c.groups)) << c.groups;
    EXPECT_EQ(panel->cg_shopGroups->rowCount(), 1);
    delete panel;
  }
}

TEST_F(MainShopGroupsInfoTest, EachCellShowsItsNameAndMinutesColouredByTheDelay) {
  // The cases sit on the limits: 0 is white, up to 20 minutes yellow, above that up to 45 magenta,
  // beyond it red. 1200 seconds is still yellow while 1201 is magenta. A zero delay shows the name
  // without a minutes line.
  const struct {
    const char* name;
    int seconds;
    const char* text;
    QColor color;
  } cases[] = {
      {"대기없음", 0, "대기없음", Qt::white},      {"1분", 60, "1분\n1분", Qt::yellow},
      {"90초", 90, "90초\n1.5분", Qt::yellow},      {"20분", 1200, "20분\n20분", Qt::yellow},
      {"20분1초", 1201, "20분1초\n20.0166666666667분", Qt::magenta},
      {"45분", 2700, "45분\n45분", Qt::magenta},    {"46분", 2760, "46분\n46분", Qt::red},
      {"<b>A&B</b>", 30, "<b>A&B</b>\n0.5분", Qt::yellow},
  };
  QList<std::pair<QString, int>> groups;
  for (const auto& c : cases) groups.append({QString::fromUtf8(c.name), c.seconds});
  store(groups);
  TMainShopGroupsInfoF* panel = dock();
  const ColumnGrid& g = *panel->cg_shopGroups;
  ASSERT_EQ(g.colCount(), static_cast<int>(std::size(cases)));
  // The cells come by name, as the cache gives them; the minutes stand on a line of their own.
  QStringList shown;
  for (int c = 0; c < g.colCount(); ++c) shown << cellText(*panel, c);
  for (const auto& c : cases) {
    const int col = static_cast<int>(shown.indexOf(QString::fromUtf8(c.text)));
    ASSERT_GE(col, 0) << c.name << " in " << shown.join(u',').toStdString();
    // Dividing by 60.0 keeps the fraction: 1201 seconds gives 20.0167 and so magenta, where
    // whole-number division would give 20 and yellow.
    EXPECT_EQ(TMainShopGroupsInfoF::func_DelayColor(c.seconds / 60.0), c.color) << c.name;
    EXPECT_EQ(panel->func_CellColor(col), c.color) << c.name;
    EXPECT_EQ(g.colWidth(col), 130);
  }
  const int marked = static_cast<int>(shown.indexOf(QStringLiteral("<b>A&B</b>\n0.5분")));
  EXPECT_TRUE(g.cells(marked, 0).contains(QStringLiteral("&lt;b&gt;A&amp;B&lt;/b&gt;"))) << "escaped in the markup";
  EXPECT_FALSE(g.showSelection());
  EXPECT_EQ(g.toolTip(), QStringLiteral("그룹을 더블클릭하면 그룹을 수정할 수 있습니다."));
}

TEST_F(MainShopGroupsInfoTest, RemovingTheLastGroupLeavesOneEmptyWhiteCell) {
  store({{QStringLiteral("역삼권"), 3000}});
  TMainShopGroupsInfoF* panel = dock();
  EXPECT_EQ(cellText(*panel, 0), QStringLiteral("역삼권\n50분"));
  EXPECT_EQ(panel->func_CellColor(0), QColor(Qt::red));
  ASSERT_TRUE(CacheWriter::func_RemoveSetting(QStringLiteral("300"), QStringLiteral("shopGroup"), QStringLiteral("1")));
  // The panel is redrawn by hand after the removal. The cell was red for 3000 seconds, or 50
  // minutes, so white afterwards shows that the old colour is not kept.
  panel->proc_SetUIShopGrops();
  EXPECT_EQ(panel->cg_shopGroups->colCount(), 1);
  EXPECT_EQ(panel->cg_shopGroups->cells(0, 0), QString());
  EXPECT_EQ(panel->func_CellColor(0), QColor(Qt::white));
  EXPECT_EQ(host_->width(), 145);
}

TEST_F(MainShopGroupsInfoTest, ADoubleClickOpensTheGroupWindowOnItsShopPageAndReusesIt) {
  store({{QStringLiteral("역삼권"), 60}});
  QWidget owner;
  host_->setParent(&owner);
  TMainShopGroupsInfoF* panel = dock();
  owner.show();
  panel->cg_shopGroupsDblClickCell(0, 0);
  QPointer<FakeGroupList> w = static_cast<FakeGroupList*>(func_FindFormOf<TGroupListF>());
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->parentWidget(), &owner) << "owned by the main window";
  EXPECT_EQ(func_FormTag(w), 0);
  EXPECT_EQ(w->field("edt_companyNo"), "300");
  EXPECT_EQ(w->field("edt_companyName"), "역삼지점");
  EXPECT_EQ(w->field("edt_companyKindCode"), "A");
  EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_EQ(w->openedAgain, 0);
  // A value other than 0, so that the check after the second double click proves the panel writes
  // the Tag again on reuse.
  proc_SetFormTag(w, 2);
  panel->cg_shopGroupsDblClickCell(0, 0);
  EXPECT_EQ(FakeGroupList::made, 1);
  EXPECT_EQ(w->openedAgain, 1);
  EXPECT_EQ(func_FormTag(w), 0);
  w->close();
  // Deletion on close is deferred to the event loop, so the test waits for the QPointer to turn
  // null. The window must be gone before the loop below, which expects to find none.
  ASSERT_TRUE(TestWait::func_Until([&] { return w.isNull(); }, 5000));

  // For these company kinds the double click opens nothing, in lower case as well. The kind
  // changes after the panel was docked, so the click has to go by the current one.
  for (const char* kind : {"Q", "H", "q"}) {
    loginStaff.edit([kind](TStaffDetailDto& s) { s.company.kindCode = QString::fromLatin1(kind); });
    panel->cg_shopGroupsDblClickCell(0, 0);
    EXPECT_EQ(func_FindFormOf<TGroupListF>(), nullptr) << kind;
  }
  // host_ is held by the unique_ptr, yet owner would delete it as a child on leaving the scope;
  // detaching it first prevents a double deletion.
  host_->setParent(nullptr);
}

TEST_F(MainShopGroupsInfoTest, TheNonModalOpenerMakesOrReusesAndWritesFieldsByControl) {
  QWidget owner;
  // The third member, true for the first field, also puts the value in the control's tooltip. A
  // label takes the value as its text, a tab widget as its page index. The last field names no
  // control, and the opening still succeeds.
  const QList<WindowFactory::TFormField> fields{{QStringLiteral("edt_companyNo"), QStringLiteral("300"), true},
                                                {QStringLiteral("lb_caption"), QStringLiteral("제목")},
                                                {QStringLiteral("pgr_groups"), QStringLiteral("2")},
                                                {QStringLiteral("edt_none"), QStringLiteral("x")}};
  ASSERT_TRUE(WindowFactory::func_ShowForm<TGroupListF>(&owner, 7, fields));
  QPointer<FakeGroupList> w = static_cast<FakeGroupList*>(func_FindFormOf<TGroupListF>());
  ASSERT_TRUE(w);
  EXPECT_EQ(func_FormTag(w), 7);
  EXPECT_EQ(w->field("edt_companyNo"), "300");
  EXPECT_EQ(w->findChild<QLineEdit*>("edt_companyNo")->toolTip(), "300");
  EXPECT_EQ(w->findChild<QLabel*>("lb_caption")->text(), "제목");
  EXPECT_EQ(w->findChild<QTabWidget*>("pgr_groups")->currentIndex(), 2);
  // Found open: no Tag given keeps it; told it was opened again.
  ASSERT_TRUE(WindowFactory::func_ShowForm<TGroupListF>(&owner, std::nullopt));
  EXPECT_EQ(FakeGroupList::made, 1);
  EXPECT_EQ(func_FormTag(w), 7);
  EXPECT_EQ(w->openedAgain, 1);
  ASSERT_TRUE(WindowFactory::func_ShowForm<TGroupListF>(&owner, 0));
  EXPECT_EQ(func_FormTag(w), 0) << "a Tag of 0 is written too";
  // Deleted directly, so the next call has to make a new window instead of reusing this one.
  delete w.data();
  // Told to hide, it stays after closing.
  ASSERT_TRUE(WindowFactory::func_ShowForm<TGroupListF>(&owner, 0, {}, false));
  w = static_cast<FakeGroupList*>(func_FindFormOf<TGroupListF>());
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->testAttribute(Qt::WA_DeleteOnClose));
  // Without this the last check would find the earlier window and could not show that an opener
  // without a creator makes nothing.
  delete w.data();
  // No creator: false and nothing shown.
  WindowFactory::proc_SetCreator<TGroupListF>({});
  EXPECT_FALSE(WindowFactory::func_ShowForm<TGroupListF>(&owner, 0));
  EXPECT_EQ(func_FindFormOf<TGroupListF>(), nullptr);
}

}  // namespace
