/*
 * Opens the modal message dialogs and checks what they show and which number they return. The show
 * functions block until the dialog is answered, so each test calls answerWhenShown first; its
 * timer then fires inside the dialog's own event loop, fills a SeenDialog and answers. The fixture
 * registers the dialog before a test and takes it out again afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>
#include <set>

#include "widgets/MessageDialog.h"

namespace {

// Holds copies of what the box showed, because the box is already closed when the test compares
// them. `shown` stays false if no dialog was answered, and `format` starts as AutoText so that an
// unfilled record cannot pass the plain-text check.
struct SeenDialog {
  bool shown = false;
  QString title;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  std::set<QString> buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool hasPixmap = false;
  bool onTop = false;
};

// Waits for the modal task dialog, notes what it shows and answers it by
// clicking `answer` (or pressing Escape when `answer` is NoButton).
void answerWhenShown(QMessageBox::StandardButton answer, SeenDialog* seen) {
  // The timer polls until a box is visible and writes through `seen`, so the caller's record must
  // live until the dialog has been answered.
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, answer, seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    // Stopped before the answer is given, so no later tick can answer a second dialog. Everything
    // is noted before the click too, since the click closes the box.
    timer->stop();
    timer->deleteLater();
    seen->shown = true;
    seen->title = box->windowTitle();
    seen->text = box->text();
    seen->format = box->textFormat();
    for (QAbstractButton* b : box->buttons()) seen->buttons.insert(b->text());
    seen->icon = box->icon();
    seen->hasPixmap = !box->iconPixmap().isNull();
    seen->onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (answer == QMessageBox::NoButton)
      QTest::keyClick(box, Qt::Key_Escape);
    else
      box->button(answer)->click();
  });
  timer->start();
}

struct MessageDialogFixture : ::testing::Test {
  void SetUp() override { proc_InitMessageDialog(); }
  void TearDown() override { proc_SetMessageDialog(nullptr); }
};

}  // namespace

TEST_F(MessageDialogFixture, EveryKindShowsItsIconAndButtonsAndReturnsTheAnswer) {
  const QString ok = QStringLiteral("확인"), cancel = QStringLiteral("취소"), no = QStringLiteral("아니요");
  // The answers come back as 1 for OK, 2 for Cancel and 7 for No. Kind 6 has no standard icon but
  // draws its own, which `drawnIcon` marks; kinds 7 and 0 give a plain OK box without any icon.
  const struct {
    int kind;
    QMessageBox::Icon icon;
    bool drawnIcon;
    std::set<QString> buttons;
    QMessageBox::StandardButton answer;
    int result;
  } cases[] = {
      {1, QMessageBox::Information, false, {ok}, QMessageBox::Ok, 1},
      {2, QMessageBox::Warning, false, {ok}, QMessageBox::Ok, 1},
      {3, QMessageBox::Critical, false, {ok}, QMessageBox::Ok, 1},
      {4, QMessageBox::Information, false, {ok, cancel}, QMessageBox::Ok, 1},
      {4, QMessageBox::Information, false, {ok, cancel}, QMessageBox::Cancel, 2},
      {5, QMessageBox::Question, false, {ok, cancel}, QMessageBox::Cancel, 2},
      {6, QMessageBox::NoIcon, true, {ok, no}, QMessageBox::No, 7},
      {6, QMessageBox::NoIcon, true, {ok, no}, QMessageBox::Ok, 1},
      {7, QMessageBox::NoIcon, false, {ok}, QMessageBox::Ok, 1},
      {0, QMessageBox::NoIcon, false, {ok}, QMessageBox::Ok, 1},
  };
  for (const auto& c : cases) {
    SeenDialog seen;
    answerWhenShown(c.answer, &seen);
    const int result = func_ShowMessageDialog(QStringLiteral("확인"), c.kind, QStringLiteral("삭제하시겠습니까?"));
    SCOPED_TRACE(c.kind);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.icon, c.icon);
    // A picture is due for a standard icon or a drawn one: kind 6 has NoIcon but `drawnIcon`, so
    // it must have a pixmap, while kind 7 has neither and must not.
    EXPECT_EQ(seen.hasPixmap, c.icon != QMessageBox::NoIcon || c.drawnIcon);
    EXPECT_EQ(seen.title, QStringLiteral("확인"));
    EXPECT_EQ(seen.text, QStringLiteral("삭제하시겠습니까?"));
    EXPECT_TRUE(seen.onTop);
  }
}

TEST_F(MessageDialogFixture, EscapeCancelsAQuestionAndSaysNoToAShieldDialog) {
  // Kind 1 has a single button, which QMessageBox also takes as the answer to Escape, so it still
  // returns 1.
  const struct {
    int kind;
    int result;
  } cases[] = {{1, 1}, {4, 2}, {5, 2}, {6, 7}};
  for (const auto& c : cases) {
    SeenDialog seen;
    answerWhenShown(QMessageBox::NoButton, &seen);
    EXPECT_EQ(func_ShowTaskDialog(QStringLiteral("알림"), c.kind, QStringLiteral("계속하시겠습니까?")), c.result)
        << c.kind;
    EXPECT_TRUE(seen.shown);
  }
}

TEST_F(MessageDialogFixture, ServerTextIsShownAsPlainText) {
  SeenDialog seen;
  answerWhenShown(QMessageBox::Ok, &seen);
  func_ShowMessageDialog(QStringLiteral("<i>오류</i>"), 3, QStringLiteral("<b>자료가 없습니다.</b>"));
  // text() gives back the raw string in either format, so only the format tells that the tags are
  // shown as written and not rendered as bold.
  EXPECT_EQ(seen.format, Qt::PlainText);
  EXPECT_EQ(seen.text, QStringLiteral("<b>자료가 없습니다.</b>"));
  EXPECT_EQ(seen.title, QStringLiteral("<i>오류</i>"));
}

TEST_F(MessageDialogFixture, AQuestionFromAWorkerThreadIsAskedOnTheMainThread) {
  SeenDialog seen;
  answerWhenShown(QMessageBox::Cancel, &seen);
  int result = 0;
  std::unique_ptr<QThread> worker(QThread::create([&result] {
    result = func_ShowMessageDialog(QStringLiteral("확인"), 4, QStringLiteral("전송하시겠습니까?"));
  }));
  worker->start();
  // The worker blocks until the main thread has shown the dialog and got its answer, so the main
  // thread must keep handling events here. A bare wait() would leave both threads waiting for each
  // other. `result` is read only after the worker has ended.
  EXPECT_TRUE(QTest::qWaitFor([&] { return worker->isFinished(); }, 10000));
  worker->wait();
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(result, 2);
}
