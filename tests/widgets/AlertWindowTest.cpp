/*
 * Checks the alert window from its text to its disappearance. func_AlertHtml() builds the escaped
 * markup, proc_ShowAlert() hands it to the window with a display time, a fade step, a fade time
 * and a hover flag, and the window then hides by its timers or along with its owner. Tests with
 * short times wait on the event loop for the window to go; those that check something else use
 * long times so that it stays.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <functional>
#include <memory>

#include "support/EventWait.h"
#include "widgets/AlertWindow.h"

namespace {

// The form owns the alert as its Qt parent and deletes it, hence the plain pointer. form has to
// stay declared first, since alert is built from it.
struct AlertFixture : ::testing::Test {
  std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
  AlertWindow* alert = new AlertWindow(form.get());
  QLabel* label() const { return alert->findChild<QLabel*>(QStringLiteral("lb_alertMessage")); }
};

}  // namespace

TEST(AlertHtml, TitleInBracketsTwoBreaksTextOneBreakAfterAnEmptyCentredParagraph) {
  EXPECT_EQ(func_AlertHtml(QStringLiteral("알림"), QStringLiteral("정상 처리되었습니다.")),
            QStringLiteral("<P align=\"center\"></P>[알림]<br/><br/>정상 처리되었습니다.<br/>"));
  // Empty title and text keep the brackets and all the breaks.
  EXPECT_EQ(func_AlertHtml(QString(), QString()), QStringLiteral("<P align=\"center\"></P>[]<br/><br/><br/>"));
}

TEST(AlertHtml, ServerTextCannotInjectMarkup) {
  EXPECT_EQ(func_AlertHtml(QStringLiteral("<b>제목</b>"), QStringLiteral("a<img src=x>&\"b\"")),
            QStringLiteral("<P align=\"center\"></P>[&lt;b&gt;제목&lt;/b&gt;]<br/><br/>"
                           "a&lt;img src=x&gt;&amp;&quot;b&quot;<br/>"));
}

TEST_F(AlertFixture, ShowsOneMessageFramelessOnTopWithTheGivenTimes) {
  EXPECT_EQ(alert->objectName(), QStringLiteral("Alert"));
  EXPECT_FALSE(alert->isVisible());
  proc_ShowAlert(alert, QStringLiteral("알림"), QStringLiteral("저장되었습니다."), 1000, 2, 0, false);

  EXPECT_TRUE(alert->isVisible());
  EXPECT_TRUE(alert->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(alert->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(alert->displayTime(), 1000);
  EXPECT_EQ(alert->fadeStep(), 2);
  EXPECT_EQ(alert->fadeTime(), 0);
  EXPECT_FALSE(alert->hover());
  EXPECT_EQ(alert->alpha(), 255);
  const QString html = QStringLiteral("<P align=\"center\"></P>[알림]<br/><br/>저장되었습니다.<br/>");
  EXPECT_EQ(alert->messages(), QStringList{html});
  EXPECT_EQ(label()->text(), html);
}

// The second message replaces the first in the list as well as in the label; nothing is queued. It
// goes through proc_ShowAlertWindow() to cover that entry too.
TEST_F(AlertFixture, ASecondAlertReplacesTheFirst) {
  proc_ShowAlert(alert, QStringLiteral("알림"), QStringLiteral("첫번째"));
  proc_ShowAlertWindow(alert, QStringLiteral("오류"), QStringLiteral("두번째"), 1000, 2, 0, false);
  const QString second = func_AlertHtml(QStringLiteral("오류"), QStringLiteral("두번째"));
  EXPECT_EQ(alert->messages(), QStringList{second});
  EXPECT_EQ(label()->text(), second);
  EXPECT_TRUE(alert->isVisible());
}

TEST_F(AlertFixture, HidesAfterTheDisplayTimeWithoutFadeTime) {
  proc_ShowAlert(alert, QStringLiteral("알림"), QStringLiteral("정상"), 20, 2, 0, false);
  EXPECT_TRUE(alert->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !alert->isVisible(); }, 5000));
}

TEST_F(AlertFixture, FadesByItsStepAfterTheDisplayTime) {
  // The alpha falls by 100 every 20 ms: 255, 155, 55, then 0.
  proc_ShowAlert(alert, QStringLiteral("알림"), QStringLiteral("정상"), 0, 100, 20, false);
  EXPECT_TRUE(QTest::qWaitFor([&] { return alert->alpha() < 255; }, 5000));
  // Whole steps only: 155 gives 100 and 55 gives 200, both without remainder.
  EXPECT_EQ((255 - alert->alpha()) % 100, 0) << alert->alpha();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !alert->isVisible(); }, 5000));
  // The last step stops at 0 and does not go to -45.
  EXPECT_EQ(alert->alpha(), 0);

  // Shown again, it starts opaque.
  proc_ShowAlert(alert, QStringLiteral("알림"), QStringLiteral("다시"), 10000, 2, 0, false);
  EXPECT_EQ(alert->alpha(), 255);
  EXPECT_TRUE(alert->isVisible());
}

// The enter and leave events are sent by hand, so the result does not depend on where the real
// pointer is.
TEST_F(AlertFixture, HoverKeepsItShownUntilThePointerLeaves) {
  proc_ShowAlert(alert, QStringLiteral("알림"), QStringLiteral("정상"), 10, 2, 0, true);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(alert, &enter);
  // The display time is 10 ms, so without the hover flag the window would be gone by now.
  TestWait::proc_TimersDue(60);  // past its time and its fade
  EXPECT_TRUE(alert->isVisible());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(alert, &leave);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !alert->isVisible(); }, 5000));
}

TEST_F(AlertFixture, WithoutHoverThePointerDoesNotHoldIt) {
  proc_ShowAlert(alert, QStringLiteral("알림"), QStringLiteral("정상"), 10, 2, 0, false);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(alert, &enter);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !alert->isVisible(); }, 5000));
}

TEST_F(AlertFixture, ALongMessageStaysWithinTheLargestSize) {
  QString text;
  for (int i = 0; i < 400; ++i) text += QStringLiteral("배달 최대제한 거리를 초과하였습니다. ");
  proc_ShowAlert(alert, QStringLiteral("오류"), text, 1000, 2, 0, false);
  EXPECT_LE(alert->width(), AlertWindow::maxWidth);
  EXPECT_LE(alert->height(), AlertWindow::maxHeight);
  // Guards against a narrow, clipped column: the long text has to use the width it may have.
  EXPECT_GT(alert->width(), 600);  // wrapped at the largest width, not squeezed

  // The size is worked out anew for each message, so the short one shrinks the window again.
  proc_ShowAlert(alert, QStringLiteral("알림"), QStringLiteral("짧은 글"), 1000, 2, 0, false);
  EXPECT_LT(alert->width(), 600);
  EXPECT_LT(alert->height(), 300);
}

TEST_F(AlertFixture, AnAlertFromAWorkerThreadIsShownOnTheMainThread) {
  std::unique_ptr<QThread> worker(QThread::create([this] {
    proc_ShowAlert(alert, QStringLiteral("알림"), QStringLiteral("작업 완료"), 10000, 2, 0, false);
  }));
  worker->start();
  // The main thread is blocked here without a limit, so the worker's call must return without
  // waiting for it. The window can appear only when the wait below runs the event loop.
  worker->wait();
  EXPECT_TRUE(QTest::qWaitFor([&] { return alert->isVisible(); }, 5000));
  EXPECT_EQ(alert->messages(), QStringList{func_AlertHtml(QStringLiteral("알림"), QStringLiteral("작업 완료"))});
}

TEST(Alert, WithoutAnAlertWindowNothingHappens) { proc_ShowAlert(nullptr, QStringLiteral("알림"), QStringLiteral("x")); }

// "\r\n", "\n" and a lone "\r" each give one break. Escaping has to come first, or the inserted
// <br/> would be escaped as well.
TEST(AlertHtml, LineBreaksOfTheTextShowAsBreaksAfterEscaping) {
  EXPECT_EQ(func_AlertHtml(QStringLiteral("알림\n"), QStringLiteral("첫 줄\n둘째 줄\r\n셋째 <b>\r끝")),
            QStringLiteral("<P align=\"center\"></P>[알림<br/>]<br/><br/>"
                           "첫 줄<br/>둘째 줄<br/>셋째 &lt;b&gt;<br/>끝<br/>"));
}

TEST_F(AlertFixture, HidesWhenItsOwnerWindowIsHiddenOrClosed) {
  const struct {
    const char* what;
    std::function<void(QWidget&)> leave;
  } cases[] = {
      {"hidden", [](QWidget& w) { w.hide(); }},
      {"closed", [](QWidget& w) { w.close(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before hid the form, so it is shown again.
    form->show();
    // After 60 s of display time only the owner can be the reason for hiding.
    proc_ShowAlert(alert, QStringLiteral("알림"), QStringLiteral("저장되었습니다."), 60000);
    ASSERT_TRUE(alert->isVisible());
    c.leave(*form);
    EXPECT_FALSE(alert->isVisible());
  }
  // An owner inside a window: the window going hides it too.
  QWidget window;
  auto* page = new QWidget(&window);
  auto* inner = new AlertWindow(page, QStringLiteral("errAlert"));
  window.show();
  proc_ShowAlert(inner, QStringLiteral("오류"), QStringLiteral("실패"), 60000);
  ASSERT_TRUE(inner->isVisible());
  // The alert's owner is the page, which is not hidden by itself but goes with its window.
  window.hide();
  EXPECT_FALSE(inner->isVisible());
}
