/*
 * Checks LabelMessage, which shows a text in a label for a given time and then hides and empties
 * the label. The tests turn on its timing: a newer message outlives the older one's time, a label
 * deleted early is left alone, and a call from a worker thread takes effect once the main thread
 * handles its events.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QThread>
#include <memory>

#include "support/EventWait.h"
#include "widgets/LabelMessage.h"

TEST(LabelMessage, ShowsTheTextThenHidesAndEmptiesTheLabel) {
  QWidget form;
  auto* label = new QLabel(&form);
  label->hide();
  GlobalModule::LabelMessage(label, QStringLiteral("아이디를 입력하세요."), 30);
  EXPECT_FALSE(label->isHidden());
  EXPECT_EQ(label->text(), QStringLiteral("아이디를 입력하세요."));
  EXPECT_TRUE(QTest::qWaitFor([&] { return label->isHidden(); }, 5000));
  EXPECT_TRUE(label->text().isEmpty());
}

TEST(LabelMessage, ASecondMessageReplacesTheTextAndStartsTheTimeAgain) {
  QWidget form;
  auto* label = new QLabel(&form);
  GlobalModule::LabelMessage(label, QStringLiteral("첫번째"), 20);
  GlobalModule::LabelMessage(label, QStringLiteral("비밀번호를 입력하세요."), 60000);
  // The second message has 60000 to run, so a label hidden at this point could only come from the
  // first call's time still being in force.
  TestWait::proc_TimersDue(20);  // the first call's time has come
  EXPECT_FALSE(label->isHidden());
  EXPECT_EQ(label->text(), QStringLiteral("비밀번호를 입력하세요."));

  GlobalModule::LabelMessage(label, QStringLiteral("세번째"), 10);
  EXPECT_TRUE(QTest::qWaitFor([&] { return label->isHidden(); }, 5000));
  EXPECT_TRUE(label->text().isEmpty());
}

TEST(LabelMessage, ALabelDeletedBeforeItsTimeIsNotTouched) {
  auto* label = new QLabel;
  GlobalModule::LabelMessage(label, QStringLiteral("확인"), 10);
  delete label;
  TestWait::proc_TimersDue(10);

  // Queued from a worker, then deleted before the main thread gets to it.
  auto* queued = new QLabel;
  std::unique_ptr<QThread> worker(
      QThread::create([queued] { GlobalModule::LabelMessage(queued, QStringLiteral("확인"), 10); }));
  worker->start();
  // wait() blocks the main thread without running its event loop, so the worker's call is still
  // pending when the label is deleted.
  worker->wait();
  delete queued;
  TestWait::proc_TimersDue(10);
}

TEST(LabelMessage, AMessageFromAWorkerThreadIsShownOnTheMainThread) {
  QLabel label;
  std::unique_ptr<QThread> worker(
      QThread::create([&label] { GlobalModule::LabelMessage(&label, QStringLiteral("인증번호를 입력하세요."), 60000); }));
  worker->start();
  worker->wait();
  // The worker has already ended here; the text arrives only because qWaitFor runs the main
  // thread's events.
  EXPECT_TRUE(QTest::qWaitFor([&] { return label.text() == QStringLiteral("인증번호를 입력하세요."); }, 5000));
  EXPECT_FALSE(label.isHidden());
}
