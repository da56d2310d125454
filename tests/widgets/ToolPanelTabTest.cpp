// Tool panels: tabs open and roll in, the pin reports the user's lock and
// unlock with its hints, the open width follows the panel.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QSignalSpy>

#include "support/EventWait.h"
#include "widgets/ToolPanelTab.h"

namespace {

// Gives each test a tab with two panels, 300 and 200 wide. The panels come from addPanel and
// belong to the tab, so the fixture keeps plain pointers and deletes nothing.
class ToolPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    staff = tab.addPanel(QStringLiteral("tp_staffList"), QStringLiteral(" 직원현황"));
    staff->setLockHint(QStringLiteral("창 고정"));
    staff->setUnlockHint(QStringLiteral("창고정 해제"));
    staff->setOpenWidth(300);
    quick = tab.addPanel(QStringLiteral("AdvToolPanel1"), QStringLiteral(" 빠른 메뉴"));
    quick->setOpenWidth(200);
  }
  ToolPanelTab tab;
  ToolPanel* staff = nullptr;
  ToolPanel* quick = nullptr;
};

TEST_F(ToolPanels, TheFirstPanelIsOpenAtItsWidth) {
  EXPECT_EQ(tab.activePanel(), staff);
  EXPECT_FALSE(tab.isRolled());
  EXPECT_FALSE(staff->isHidden());
  EXPECT_TRUE(quick->isHidden());
  // The part of the tab beside the panel is measured rather than fixed, so the check holds
  // whatever the font makes of the strip: widening the panel to 350 must widen the tab by the same
  // 50.
  const int strip = tab.width() - staff->openWidth();
  staff->setOpenWidth(350);
  EXPECT_EQ(tab.width(), strip + 350);
  EXPECT_EQ(tab.tabOf(quick)->text(), " 빠른 메뉴");
  EXPECT_EQ(tab.panel(QStringLiteral("AdvToolPanel1")), quick);
}

TEST_F(ToolPanels, ATabOpensItsPanelAndTheOpenPanelsTabRollsItIn) {
  tab.tabOf(quick)->click();
  EXPECT_EQ(tab.activePanel(), quick);
  EXPECT_FALSE(quick->isHidden());
  EXPECT_TRUE(staff->isHidden());

  // The same tab clicked a second time closes its panel. A click on another panel's tab would
  // switch to that panel instead.
  tab.tabOf(quick)->click();
  EXPECT_TRUE(tab.isRolled());
  EXPECT_TRUE(quick->isHidden());
  const int rolledWidth = tab.width();
  EXPECT_LT(rolledWidth, quick->openWidth());

  tab.tabOf(staff)->click();
  EXPECT_FALSE(tab.isRolled());
  EXPECT_EQ(tab.activePanel(), staff);
  // Opening from the rolled state adds the panel's own width, 300 here, and 4 more.
  EXPECT_EQ(tab.width(), rolledWidth + staff->openWidth() + 4);
}

TEST_F(ToolPanels, APinnedPanelStaysOpenOnItsOwnTab) {
  QSignalSpy locked(staff, &ToolPanel::locked);
  QSignalSpy unlocked(staff, &ToolPanel::unlocked);
  EXPECT_EQ(staff->pinButton()->toolTip(), "창 고정");

  staff->pinButton()->click();
  EXPECT_TRUE(staff->isLocked());
  EXPECT_EQ(locked.count(), 1);
  EXPECT_EQ(staff->pinButton()->toolTip(), "창고정 해제");
  // On an unpinned panel this click would roll the tab in; the lock makes it do nothing.
  tab.tabOf(staff)->click();
  EXPECT_FALSE(tab.isRolled());

  staff->pinButton()->click();
  EXPECT_FALSE(staff->isLocked());
  EXPECT_EQ(unlocked.count(), 1);
  EXPECT_EQ(staff->pinButton()->toolTip(), "창 고정");
}

TEST_F(ToolPanels, LockingFromCodeSendsNoSignal) {
  QSignalSpy locked(staff, &ToolPanel::locked);
  // The pin button follows the lock, yet the signal stays silent, so listeners hear of the user's
  // clicks and not of a state restored by code.
  staff->setLocked(true);
  EXPECT_TRUE(staff->isLocked());
  EXPECT_TRUE(staff->pinButton()->isChecked());
  EXPECT_EQ(locked.count(), 0);
}

TEST_F(ToolPanels, ACaptionChangeReachesItsTab) {
  staff->setCaption(QStringLiteral("업체목록"));
  EXPECT_EQ(tab.tabOf(staff)->text(), "업체목록");
}

TEST_F(ToolPanels, AnUnpinnedPanelRollsInWhenThePointerLeavesAndAPinnedOneStays) {
  QCursor::setPos(0, 0);
  tab.move(400, 300);  // away from the pointer
  tab.show();
  QEvent leave(QEvent::Leave);
  // The leave event is sent by hand, since the pointer never was over the tab.
  QCoreApplication::sendEvent(&tab, &leave);
  EXPECT_TRUE(TestWait::func_Until([&] { return tab.isRolled(); }));

  // The first half left the tab rolled in, so the panel has to be opened again before the lock can
  // be tested.
  tab.openPanel(staff);
  staff->setLocked(true);
  QCoreApplication::sendEvent(&tab, &leave);
  // The roll-in timer would have fired by then.
  TestWait::proc_TimersDue(3 * ToolPanelTab::rollInDelayMs);
  EXPECT_FALSE(tab.isRolled());
}

TEST_F(ToolPanels, DraggingTheInnerEdgeWidensTheOpenPanel) {
  tab.show();
  QWidget* grip = tab.findChild<QWidget*>(QStringLiteral("grip"));
  ASSERT_NE(grip, nullptr);
  const QPointF at(2, 10);
  const QPointF global = grip->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(grip, &press);
  // The strip stands on the right: moving the edge to the left widens the panel.
  QMouseEvent move(QEvent::MouseMove, at - QPointF(50, 0), global - QPointF(50, 0), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(grip, &move);
  // 50 to the left of the press: 300 + 50 = 350.
  EXPECT_EQ(staff->openWidth(), 350);
  QMouseEvent far(QEvent::MouseMove, at + QPointF(1000, 0), global + QPointF(1000, 0), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
  QCoreApplication::sendEvent(grip, &far);
  // 1000 to the right of the press would give 300 - 1000 = -700, so the width stops at the
  // minimum.
  EXPECT_EQ(staff->openWidth(), ToolPanelTab::minOpenWidth);
}

}  // namespace
