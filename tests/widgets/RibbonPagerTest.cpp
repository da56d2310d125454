// The ribbon: named pages, toolbars and buttons, hidden by name.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QToolButton>

#include "widgets/RibbonPager.h"

namespace {

// Gives each test the same small ribbon: two pages, a toolbar on each and a button on each
// toolbar. SetUp has to go in that order, because a toolbar is added to a page by name and a
// button to a toolbar by name, and an unknown name adds nothing.
class Ribbon : public ::testing::Test {
 protected:
  void SetUp() override {
    pager.addPage(QStringLiteral("AdvPage1"), QStringLiteral("주 문"));
    pager.addPage(QStringLiteral("AdvPage2"), QStringLiteral("설 정"));
    pager.addToolBar(QStringLiteral("AdvPage1"), QStringLiteral("tb_order"));
    pager.addToolBar(QStringLiteral("AdvPage2"), QStringLiteral("tb_company_setting"), QStringLiteral("설정"));
    pager.addButton(QStringLiteral("tb_order"), QStringLiteral("btn_mapView"), QStringLiteral("지도관제"));
    pager.addButton(QStringLiteral("tb_company_setting"), QStringLiteral("btn_companySetting"),
                    QStringLiteral("환경설정"));
  }
  RibbonPager pager;
};

TEST_F(Ribbon, PagesToolbarsAndButtonsCarryTheirNamesAndCaptions) {
  ASSERT_EQ(pager.count(), 2);
  EXPECT_EQ(pager.tabText(0), "주 문");
  EXPECT_EQ(pager.widget(1)->objectName(), "AdvPage2");
  QToolButton* button = pager.findChild<QToolButton*>(QStringLiteral("btn_companySetting"));
  // An ASSERT, since the following lines use the pointer.
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "환경설정");
  EXPECT_EQ(button->parentWidget(), pager.toolBar(QStringLiteral("tb_company_setting")));
  EXPECT_TRUE(pager.page(QStringLiteral("AdvPage2"))->isAncestorOf(button));
  EXPECT_EQ(pager.toolBar(QStringLiteral("tb_company_setting"))->caption(), "설정");

  // The button is found again by name alone, and the click must reach a handler connected to that
  // same object.
  QSignalSpy clicked(pager.button(QStringLiteral("btn_mapView")), &QToolButton::clicked);
  pager.button(QStringLiteral("btn_mapView"))->click();
  EXPECT_EQ(clicked.count(), 1);
}

TEST_F(Ribbon, UnknownPagesAndToolbarsTakeNothingAndNamesStayUnique) {
  EXPECT_EQ(pager.addToolBar(QStringLiteral("nope"), QStringLiteral("tb_x")), nullptr);
  EXPECT_EQ(pager.addButton(QStringLiteral("nope"), QStringLiteral("btn_x"), QStringLiteral("x")), nullptr);
  // A name already in use gives back the existing button unchanged: its text stays "지도관제" and does
  // not become "again".
  EXPECT_EQ(pager.addButton(QStringLiteral("tb_order"), QStringLiteral("btn_mapView"), QStringLiteral("again")),
            pager.button(QStringLiteral("btn_mapView")));
  EXPECT_EQ(pager.button(QStringLiteral("btn_mapView"))->text(), "지도관제");
  EXPECT_FALSE(pager.setItemVisible(QStringLiteral("nope"), false));
  // An unknown name reads as not visible, just like a hidden item; only the false from
  // setItemVisible tells the two apart.
  EXPECT_FALSE(pager.isItemVisible(QStringLiteral("nope")));
}

TEST_F(Ribbon, AnyItemHidesAndShowsByName) {
  // One page, one toolbar and one button, all through the same two calls. The pager itself is
  // never shown in this test, so isItemVisible has to report the item's own setting and not
  // whether it is on screen.
  for (const char* name : {"AdvPage2", "tb_order", "btn_companySetting"}) {
    const QString n = QString::fromLatin1(name);
    EXPECT_TRUE(pager.isItemVisible(n)) << name;
    EXPECT_TRUE(pager.setItemVisible(n, false)) << name;
    EXPECT_FALSE(pager.isItemVisible(n)) << name;
    pager.setItemVisible(n, true);
    EXPECT_TRUE(pager.isItemVisible(n)) << name;
  }
  // Hiding a page must take its tab away as well; "AdvPage2" was added second, so its tab is
  // number 1.
  pager.setItemVisible(QStringLiteral("AdvPage2"), false);
  EXPECT_FALSE(pager.isTabVisible(1));
}

TEST_F(Ribbon, TheActivePageIsChosenByItsPlace) {
  pager.setActivePage(1);
  EXPECT_EQ(pager.activePage(), 1);
  // With two pages only 0 and 1 are valid; 7 is ignored and page 1 stays active.
  pager.setActivePage(7);
  EXPECT_EQ(pager.activePage(), 1);
  pager.setActivePage(0);
  EXPECT_EQ(pager.currentWidget()->objectName(), "AdvPage1");
}

TEST_F(Ribbon, APageHostsOtherControlsAfterItsToolbars) {
  // Created without a parent: the page becomes its parent when it is added and from then on
  // deletes it.
  auto* host = new QWidget;
  host->setObjectName(QStringLiteral("pnl_shopGroups"));
  EXPECT_TRUE(pager.addPageWidget(QStringLiteral("AdvPage1"), host, 1));
  EXPECT_EQ(host->parentWidget(), pager.page(QStringLiteral("AdvPage1")));
  // A refused widget is not taken over, so this one gets the pager as its parent from the start
  // and is deleted with it.
  EXPECT_FALSE(pager.addPageWidget(QStringLiteral("nope"), new QWidget(&pager)));
}

}  // namespace
