// The worker runner: results reach a live window on the main thread and are
// dropped for a destroyed window or a program closing after its login; no
// exception crosses the thread boundary.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <stdexcept>

#include "ServiceTestSupport.h"
#include "core/AppFlags.h"
#include "core/RequestPool.h"
#include "services/ServiceWorker.h"

using ServiceFrame::TRoutine;

namespace {

class ServiceWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<TempProgramFolder>();
    AppFlags::setLoginYn(false);
    AppFlags::setCloseYn(false);
  }
  void TearDown() override {
    pool_.waitForDone();
    QCoreApplication::processEvents();
    AppFlags::setLoginYn(false);
    AppFlags::setCloseYn(false);
    folder_.reset();
  }
  // Lets every work end and every hand-over run.
  void settle() {
    pool_.waitForDone();
    QCoreApplication::processEvents();
  }
  // Runs the main thread's events until `done` holds (at most 15 s: room for a
  // loaded machine; the normal path takes milliseconds).
  template <class Condition>
  static bool waitFor(Condition done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 15000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
  }

  const TRoutine routine{"TDummyListF", "proc_GetDummySearch"};
  QThreadPool pool_;
  std::unique_ptr<TempProgramFolder> folder_;
};

TEST_F(ServiceWorkerTest, ResultReachesALiveWindowOnTheMainThread) {
  QObject window;
  QThread* workThread = nullptr;
  QThread* doneThread = nullptr;
  int delivered = 0;
  ServiceWorker::proc_Run(
      &window, routine,
      [&] {
        workThread = QThread::currentThread();
        return 42;
      },
      [&](int result) {
        doneThread = QThread::currentThread();
        delivered = result;
      },
      &pool_);
  ASSERT_TRUE(waitFor([&] { return delivered != 0; }));
  EXPECT_EQ(delivered, 42);
  EXPECT_NE(workThread, QCoreApplication::instance()->thread());
  EXPECT_EQ(doneThread, QCoreApplication::instance()->thread());
}

TEST_F(ServiceWorkerTest, ResultForADestroyedWindowIsDropped) {
  auto window = std::make_unique<QObject>();
  QSemaphore release;
  std::atomic<bool> worked{false};
  bool delivered = false;
  ServiceWorker::proc_Run(
      window.get(), routine,
      [&] {
        release.acquire();
        worked = true;
        return QStringLiteral("answer");
      },
      [&](QString) { delivered = true; }, &pool_);
  window.reset();  // the window closes while the request is under way
  release.release();
  settle();
  EXPECT_TRUE(worked);
  EXPECT_FALSE(delivered);

  // Destroyed after the work ended but before the hand-over ran.
  auto second = std::make_unique<QObject>();
  ServiceWorker::proc_Run(second.get(), routine, [] { return 1; }, [&](int) { delivered = true; }, &pool_);
  pool_.waitForDone();
  second.reset();
  QCoreApplication::processEvents();
  EXPECT_FALSE(delivered);
}

TEST_F(ServiceWorkerTest, ResultIsDroppedOnlyWhenClosingAfterTheLogin) {
  QObject window;
  int delivered = 0;
  auto run = [&] { ServiceWorker::proc_Run(&window, routine, [] { return 1; }, [&](int v) { delivered += v; }, &pool_); };

  AppFlags::setCloseYn(true);  // set from the main window's creation until a login
  run();
  settle();
  EXPECT_EQ(delivered, 1);

  AppFlags::setLoginYn(true);
  run();
  settle();
  EXPECT_EQ(delivered, 1);

  // No window at all: delivered unless closing.
  AppFlags::setCloseYn(false);
  ServiceWorker::proc_Run(nullptr, routine, [] { return 5; }, [&](int v) { delivered += v; }, &pool_);
  settle();
  EXPECT_EQ(delivered, 6);
}

TEST_F(ServiceWorkerTest, ExceptionsStopAtTheThreadBoundaryAndAreReported) {
  QObject window;
  bool delivered = false;
  ServiceWorker::proc_Run(
      &window, routine, []() -> int { throw std::runtime_error("worker broke"); }, [&](int) { delivered = true; },
      &pool_);
  settle();
  EXPECT_FALSE(delivered);

  ServiceWorker::proc_Run(&window, routine, [] {}, [] { throw std::runtime_error("hand-over broke"); }, &pool_);
  settle();

  const QString errors = ServiceTest::errorLog();
  EXPECT_TRUE(errors.contains(QStringLiteral("TDummyListF.proc_GetDummySearch:worker broke"))) << errors.toStdString();
  EXPECT_TRUE(errors.contains(QStringLiteral("TDummyListF.proc_GetDummySearch:hand-over broke"))) << errors.toStdString();
}

}  // namespace

// A window's loads wait on the server together, however few processors the
// machine has: eight works are all running at once where Qt's global pool is
// sized for two, and that pool is left as it was.
TEST_F(ServiceWorkerTest, AWindowsLoadsAreOutTogetherOnAMachineOfTwoProcessors) {
  QThreadPool::globalInstance()->setMaxThreadCount(2);
  constexpr int loads = 8;
  std::atomic<int> running{0};
  std::atomic<int> mostAtOnce{0};
  int delivered = 0;
  for (int i = 0; i < loads; ++i)
    ServiceWorker::proc_Run(
        nullptr, routine,
        [&] {
          const int now = ++running;
          for (int seen = mostAtOnce; now > seen && !mostAtOnce.compare_exchange_weak(seen, now);) {
          }
          // Held until every load is out, at most 5 s.
          QElapsedTimer held;
          held.start();
          while (mostAtOnce < loads && held.elapsed() < 5000) QThread::msleep(1);
          --running;
          return 1;
        },
        [&](int v) { delivered += v; });
  EXPECT_TRUE(waitFor([&] { return delivered == loads; }));
  EXPECT_EQ(mostAtOnce.load(), loads);
  EXPECT_TRUE(func_RequestPool()->waitForDone(5000));
  EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), 2);
  QThreadPool::globalInstance()->setMaxThreadCount(QThread::idealThreadCount());
}
