// A window's turn of one request: the inputs are held while it is out, only
// the current turn's answer is handed over, and a window gone before its
// answer gets nothing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <atomic>
#include <memory>

#include <QTest>

#include "services/CompanyService.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/SlowServerTable.h"
#include "ui/common/requests/RequestRunner.h"

namespace {

struct TAnswer {
  THeader header;
  int value = 0;
};

// A window whose two records show what the turn did: `busy` takes each on/off report in order and
// `answers` each value handed over, so a test can compare whole histories rather than the last
// state.
struct TTurnWindow : QWidget {
  TTurnWindow() {
    edit->setObjectName(QStringLiteral("edt_name"));
    save->setObjectName(QStringLiteral("btn_save"));
    close->setObjectName(QStringLiteral("btn_close"));
    // `close` is listed apart because it stays enabled while a request is out; `edit` and `save`
    // are disabled until the turn ends.
    turn.setShow(this, {close}, [this](bool on) { busy.append(on); });
  }
  QLineEdit* edit = new QLineEdit(this);
  QPushButton* save = new QPushButton(this);
  QPushButton* close = new QPushButton(this);
  TRequestTurn turn;
  QList<bool> busy;
  QList<int> answers;

  // Sends a request answered with `value` once `release` is set.
  void send(int value, const std::shared_ptr<std::atomic<bool>>& release) {
    RequestRunner::proc_RunTurn<TAnswer>(
        this, turn, {"TTurnWindow", "send"},
        [value, release](TAnswer& answer) {
          // Polls about once a millisecond and gives up after 5000 rounds, so a test that fails
          // before setting its latch cannot hold the worker forever. After that the value is
          // answered anyway, so checks on a held request must come sooner.
          for (int waited = 0; !release->load() && waited < 5000; ++waited) QThread::msleep(1);
          answer.value = value;
        },
        [this](const TAnswer& answer) { answers.append(answer.value); });
  }
};

// Shared ownership, because the worker's lambda keeps its own copy and may still be reading the
// flag after the test's window is gone.
std::shared_ptr<std::atomic<bool>> latch() { return std::make_shared<std::atomic<bool>>(false); }

}  // namespace

TEST(RequestTurn, TheInputsAreHeldWhileOutAndOnlyTheCurrentAnswerArrives) {
  TTurnWindow window;
  const auto first = latch();
  const auto second = latch();
  window.send(1, first);
  EXPECT_TRUE(window.turn.out());
  EXPECT_FALSE(window.save->isEnabled());
  EXPECT_FALSE(window.edit->isEnabled());
  EXPECT_TRUE(window.close->isEnabled());
  window.send(2, second);  // a newer request supersedes the first
  *first = true;
  // The second worker is still held by its latch, so a count of one means the first has finished.
  // Events are then processed to give its answer the chance to arrive before the check that none
  // did.
  ASSERT_TRUE(TestWait::func_Until([&] { return func_RequestPool()->activeThreadCount() == 1; }));
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.answers.isEmpty());
  EXPECT_FALSE(window.save->isEnabled());
  *second = true;
  ASSERT_TRUE(TestWait::func_Until([&] { return !window.answers.isEmpty(); }));
  EXPECT_EQ(window.answers, QList<int>{2});
  EXPECT_TRUE(window.save->isEnabled());
  EXPECT_TRUE(window.edit->isEnabled());
  // Two sends but one pair of reports: the newer request takes over a turn already busy, and the
  // superseded answer does not end it.
  EXPECT_EQ(window.busy, (QList<bool>{true, false}));
  EXPECT_TRUE(TestWait::func_Idle());
}

TEST(RequestTurn, AResetDropsTheAnswerStillOutAndGivesTheInputsBack) {
  TTurnWindow window;
  const auto release = latch();
  window.send(1, release);
  // The worker is still waiting on its latch here, so the inputs come back through the reset and
  // not through an answer.
  window.turn.reset();
  EXPECT_FALSE(window.turn.out());
  EXPECT_TRUE(window.save->isEnabled());
  *release = true;
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(window.answers.isEmpty());
  // The single false came from the reset; the late answer adds no second one.
  EXPECT_EQ(window.busy, (QList<bool>{true, false}));
}

TEST(RequestTurn, AWindowClosedBeforeItsAnswerGetsNothing) {
  auto* window = new TTurnWindow;
  const auto release = latch();
  window->send(1, release);
  // Deleted while the worker is still held, so the answer can only come after the window is gone.
  delete window;
  *release = true;
  EXPECT_TRUE(TestWait::func_Idle());  // the answer is dropped, nothing freed is touched
}

namespace {

// A window that loads company 100 with a click, on a turn.
struct TCompanyLookup : QWidget {
  TCompanyLookup() {
    button->setObjectName(QStringLiteral("btn_search"));
    turn.setShow(this);
    QObject::connect(button, &QPushButton::clicked, this, [this] {
      TCompanyInfoRequest request;
      request.body.no = 100;
      // `name` is filled only by the answer handler, which lets the table row below take a
      // non-empty name as the sign that the answer arrived.
      proc_SendTurn(this, turn, {"TCompanyLookup", "btn_searchClick"}, request, CompanyService::proc_GetRestCompanyInfo,
                    [this](const TCompanyInfoResponse& response) { name = response.body.name; });
    });
  }
  QPushButton* button = new QPushButton(this);
  TRequestTurn turn;
  QString name;
};

class SlowServerTable : public ServiceTest::DemoFixture {};

}  // namespace

// The table's own check, on a window that does what every window must.
TEST_F(SlowServerTable, AWindowOnATurnKeepsTheMainThreadFreeAndSendsOnce) {
  // The row gives the window's name, the service code its click sends, how to open it, how to
  // trigger the request and how to tell it is done. The casts hold because the opener creates a
  // TCompanyLookup.
  const SlowServer::TRow row{"TCompanyLookup", "COMPANY_INFO_REQUEST",
                             [] {
                               auto* w = new TCompanyLookup;
                               w->show();
                               return w;
                             },
                             [](QWidget* w) { QTest::mouseClick(static_cast<TCompanyLookup*>(w)->button, Qt::LeftButton); },
                             [](QWidget* w) { return !static_cast<TCompanyLookup*>(w)->name.isEmpty(); }};
  SlowServer::proc_RunHeld(server_, row);
  SlowServer::proc_RunClosed(server_, row);
}
