/*
 * Checks that a window frame ends up inside the screen's available area, first by calling the
 * rectangle function with fixed numbers, then by installing the watcher on the application and
 * showing real dialogs. The second test takes its sizes from the primary screen, so it holds on a
 * screen of another size.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

#include "tests/support/EventWait.h"
#include "widgets/ScreenFit.h"

TEST(ScreenFit, AFrameIsMovedAndShrunkIntoTheArea) {
  const QRect area(0, 0, 1366, 728);
  struct TCase {
    const char* what;
    QRect frame, expected;
  } cases[] = {
      {"inside stays", QRect(100, 50, 800, 600), QRect(100, 50, 800, 600)},
      {"taller than the area", QRect(46, 20, 1280, 795), QRect(46, 0, 1280, 728)},
      {"past the bottom edge", QRect(62, 80, 1280, 700), QRect(62, 28, 1280, 700)},
      {"past the right edge", QRect(900, 10, 600, 400), QRect(766, 10, 600, 400)},
      {"above and left of it", QRect(-30, -10, 400, 300), QRect(0, 0, 400, 300)},
      {"larger both ways", QRect(-5, -5, 1500, 900), QRect(0, 0, 1366, 728)},
  };
  // A size that exceeds the area is cut first, then the frame is shifted: 80 + 700 = 780 passes
  // 728 by 52, so y becomes 28.
  for (const TCase& c : cases) EXPECT_EQ(ScreenFit::func_FittedFrame(c.frame, area), c.expected) << c.what;
  // An empty area leaves the frame as it was.
  EXPECT_EQ(ScreenFit::func_FittedFrame(QRect(5, 5, 10, 10), QRect()), QRect(5, 5, 10, 10));
}

TEST(ScreenFit, AShownWindowLargerThanTheScreenFitsItAndASmallOneKeepsItsSize) {
  const std::unique_ptr<QObject> watch(ScreenFit::func_Install(qApp));
  const QRect area = QApplication::primaryScreen()->availableGeometry();

  QDialog large;
  auto* layout = new QVBoxLayout(&large);
  layout->addStretch();
  large.resize(area.width() + 300, area.height() + 200);
  large.show();
  ASSERT_TRUE(TestWait::func_Until([&] { return area.contains(large.frameGeometry()); }, 3000))
      << "frame " << large.frameGeometry().width() << "x" << large.frameGeometry().height();

  QDialog small;
  small.resize(area.width() / 2, area.height() / 2);
  small.move(area.topLeft() + QPoint(10, 10));
  small.show();
  QCoreApplication::processEvents();
  // The second round runs what the first one queued, so a late resize would show.
  QCoreApplication::processEvents();
  EXPECT_EQ(small.size(), QSize(area.width() / 2, area.height() / 2));
}
