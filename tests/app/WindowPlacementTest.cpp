// Every window of the ribbon opens with its whole frame on the screen, title
// bar included, under a real window manager that frames it late: the test
// starts an X server of its own (Xvfb, 1366 x 768) and openbox on it, and
// runs the windows in a second run of this program on that display. Before
// each window is shown the window manager is stopped (SIGSTOP), and it goes
// on (SIGCONT) only a while after the show, as on a busy machine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <iostream>
#include <memory>
#include <string>

#include "DemoMainFixture.h"
#include "platform/PrivateFonts.h"
#include "support/ScriptedMessageDialog.h"
#include "support/XServer.h"
#include "widgets/FormRegistry.h"
#include "widgets/RibbonPager.h"
#include "widgets/ScreenFit.h"

#include <signal.h>

namespace placement {

constexpr int limitMs = 60000;  // a Qt program under load
constexpr int frameMs = 15000;   // a window framed once the window manager goes on
const char* const childSuite = "DISABLED_WindowPlacementOnScreen";
const char* const prefix = "placement: ";

// A program run beside the test, ended with it (by its process id).
struct TRun {
  QProcess process;
  ~TRun() {
    if (process.state() == QProcess::NotRunning) return;
    ::kill(pid_t(process.processId()), SIGCONT);
    process.terminate();
    if (!process.waitForFinished(10000)) {
      process.kill();
      process.waitForFinished(5000);
    }
  }
};

bool runs(const QString& program, const QStringList& args, const QString& display) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  p.setProcessEnvironment(env);
  p.start(program, args);
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished(5000);
    return false;
  }
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
         !p.readAllStandardOutput().contains("not found");
}

TEST(WindowPlacement, EveryRibbonWindowOpensWithItsFrameOnTheScreenUnderASlowWindowManager) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
  const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
  const QString xwininfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
  if (xvfb.isEmpty() || openbox.isEmpty() || xprop.isEmpty() || xwininfo.isEmpty())
    GTEST_SKIP() << "Xvfb, openbox, xprop and xwininfo are needed (scripts/install.sh installs them)";

  const TXServer x(QStringLiteral("1366x768x24"), limitMs);
  const QString display = x.display();
  ASSERT_FALSE(display.isEmpty()) << "no Xvfb display";
  ASSERT_TRUE(TestWait::func_Until(
      [&] { return runs(xprop, {QStringLiteral("-root"), QStringLiteral("-len"), QStringLiteral("1")}, display); },
      limitMs))
      << "the Xvfb display " << display.toStdString() << " takes no connection";

  TRun wm;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  wm.process.setProcessEnvironment(env);
  wm.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Nothing reads it while the run goes on: a full pipe would stop it.
  wm.process.setStandardOutputFile(QProcess::nullDevice());
  // The window manager is up once it names its window on the root window.
  const auto named = [&] {
    QProcess p;
    QProcessEnvironment xenv = QProcessEnvironment::systemEnvironment();
    xenv.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(xenv);
    p.start(xprop, {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    return p.waitForFinished(30000) && p.readAllStandardOutput().contains("window id");
  };
  wm.process.start(openbox, {QStringLiteral("--sm-disable")});
  ASSERT_TRUE(wm.process.waitForStarted(limitMs));
  ASSERT_TRUE(TestWait::func_Until([&] { return wm.process.state() != QProcess::Running || named(); }, limitMs) &&
              wm.process.state() == QProcess::Running)
      << "openbox did not take the display";

  TRun windows;
  QTemporaryDir runtime;
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  windows.process.setProcessEnvironment(env);
  windows.process.setProcessChannelMode(QProcess::MergedChannels);
  windows.process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_also_run_disabled_tests"),
                         QStringLiteral("--gtest_filter=%1.*").arg(QLatin1String(childSuite))});
  ASSERT_TRUE(windows.process.waitForStarted(limitMs));
  const pid_t wmPid = pid_t(wm.process.processId());

  std::string out;
  QByteArray pending;
  int held = 0;
  QElapsedTimer run;
  run.start();
  // Within the suite's time-out, so that what the run said is shown.
  // A show that waits for the window manager itself (a modal loop entered
  // before the show is told) gets it back after a while, as from a busy one.
  QElapsedTimer stopped;
  while (windows.process.state() == QProcess::Running && run.elapsed() < 4 * limitMs) {
    windows.process.waitForReadyRead(200);
    if (stopped.isValid() && stopped.elapsed() > 10000) {
      ::kill(wmPid, SIGCONT);
      stopped.invalidate();
      out += "(the window manager went on 10 s after a hold without a show)\n";
      std::cout << prefix << "the window manager went on 10 s after a hold without a show" << std::endl;
    }
    pending += windows.process.readAll();
    for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
      const QByteArray line = pending.left(end);
      pending.remove(0, end + 1);
      out += line.toStdString() + "\n";
      if (line.startsWith(QByteArray(prefix) + "framed")) std::cout << line.constData() << std::endl;
      if (line == QByteArray(prefix) + "hold") {
        // The window manager waits while the window is shown.
        ::kill(wmPid, SIGSTOP);
        stopped.start();
        ++held;
        windows.process.write("go\n");
      } else if (line == QByteArray(prefix) + "shown") {
        // A busy machine's window manager: it frames the window only a
        // while after the show.
        QThread::msleep(700);
        ::kill(wmPid, SIGCONT);
        stopped.invalidate();
      }
    }
  }
  EXPECT_EQ(wm.process.state(), QProcess::Running) << "the window manager ended during the run";
  ::kill(wmPid, SIGCONT);
  ASSERT_EQ(windows.process.state(), QProcess::NotRunning) << "the windows' run did not end\n" << out;
  out += windows.process.readAll().toStdString();
  EXPECT_EQ(windows.process.exitStatus(), QProcess::NormalExit) << out;
  EXPECT_EQ(windows.process.exitCode(), 0) << out;
  EXPECT_GT(held, 5) << out;
  EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
}

// The windows' run, on the display of the test above (started by it only).

void say(const char* word) {
  std::cout << prefix << word << std::endl;
}

// Waits for the test's word that the window manager is stopped.
void hold() {
  say("hold");
  std::string line;
  std::getline(std::cin, line);
}

class DISABLED_WindowPlacementOnScreen : public DemoMainFixture {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "run by WindowPlacement on an X display of its own";
    DemoMainFixture::SetUp();
    // As the program starts.
    PrivateFonts::proc_SetConsoleFont();
    fit_.reset(ScreenFit::func_Install(qApp));
    TMainF::proc_SetModalRunner([this](QDialog* dialog) {
      QTimer::singleShot(0, dialog, [this, dialog] {
        check(dialog);
        dialog->done(QDialog::Rejected);
      });
      return dialog->exec();
    });
  }
  void TearDown() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    TMainF::proc_SetModalRunner(nullptr);
    fit_.reset();
    DemoMainFixture::TearDown();
  }

  static QByteArray run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000)) {
      p.kill();
      p.waitForFinished(5000);
      return {};
    }
    return p.readAllStandardOutput();
  }

  // The window's frame as the X server holds it: the window where the server
  // has it, and around it the frame its window manager says it drew
  // (_NET_FRAME_EXTENTS); empty while it is not framed.
  static QRect serverFrame(const QWidget* window) {
    const QString id = QString::number(window->winId());
    const QByteArray extents = run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QList<QByteArray> sides = extents.mid(extents.indexOf('=') + 1).trimmed().split(',');
    if (!extents.contains('=') || sides.size() != 4) return {};
    int x = 0, y = 0, w = 0, h = 0;
    for (const QByteArray& line : run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}).split('\n')) {
      const QByteArray t = line.trimmed();
      const int value = t.mid(t.lastIndexOf(':') + 1).trimmed().toInt();
      if (t.startsWith("Absolute upper-left X:")) x = value;
      if (t.startsWith("Absolute upper-left Y:")) y = value;
      if (t.startsWith("Width:")) w = value;
      if (t.startsWith("Height:")) h = value;
    }
    // left, right, top, bottom
    return QRect(x, y, w, h).marginsAdded(
        QMargins(sides[0].trimmed().toInt(), sides[2].trimmed().toInt(), sides[1].trimmed().toInt(), sides[3].trimmed().toInt()));
  }

  // The shown window's frame, once the window manager has framed it, lies
  // inside the screen's free area.
  void check(QWidget* window) {
    say("shown");
    const QRect area = window->screen()->availableGeometry();
    QRect frame;
    QElapsedTimer asked;
    const bool inside = TestWait::func_Until(
        [&] {
          // The server is asked every tenth of a second; events run between.
          if (asked.isValid() && asked.elapsed() < 100) return false;
          asked.start();
          frame = serverFrame(window);
          return window->isVisible() && frame.width() > 1 && frame.height() > 1 && area.contains(frame);
        },
        frameMs);
    EXPECT_TRUE(inside) << FormRegistry::func_ClassNameOf(window).toStdString() << " \""
                        << window->windowTitle().toStdString() << "\" frame " << frame.x() << "," << frame.y()
                        << " " << frame.width() << "x" << frame.height() << " on " << area.width() << "x"
                        << area.height();
    std::cout << prefix << "framed " << FormRegistry::func_ClassNameOf(window).toStdString() << " " << frame.x()
              << "," << frame.y() << " " << frame.width() << "x" << frame.height() << std::endl;
    // scripts/screenshots.sh: each window, framed, as the screen shows it.
    const QString folder = qEnvironmentVariable("TARSEL_SCREENSHOT_DIR");
    if (inside && !folder.isEmpty()) {
      EXPECT_TRUE(TestWait::func_Idle());
      window->screen()
          ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
          .save(folder + QLatin1Char('/') + FormRegistry::func_ClassNameOf(window) + QStringLiteral(".png"));
    }
    ++checked_;
  }

  std::unique_ptr<QObject> fit_;
  ScopedMessageDialog dialogs_;
  int checked_ = 0;
};

TEST_F(DISABLED_WindowPlacementOnScreen, EveryRibbonWindow) {
  ASSERT_NO_FATAL_FAILURE(logIn("A"));
  ASSERT_NO_FATAL_FAILURE(completeLogin());
  // As the program shows it on a screen smaller than the window.
  hold();
  mainF->showMaximized();
  check(mainF.get());

  // The ribbon's windows but the map's (a browser of its own).
  for (const char* button :
       {"btn_orderCreate", "btn_message", "btn_shopCreate", "btn_shopList", "btn_staffCreate", "btn_staffList",
        "btn_product", "btn_rentManage", "btn_costManage", "btn_companyTax", "btn_companySetting",
        "btn_companyStatus", "btn_companyEdit", "btn_companyList", "btn_orderGroup", "btn_shopGroup",
        "btn_staffGroup", "btn_totalList", "btn_passwordReset", "btn_otpReset"}) {
    SCOPED_TRACE(button);
    QToolButton* b = mainF->tbp_menu_pager->button(QString::fromLatin1(button));
    if (!b || !b->isEnabled()) continue;
    const QList<QWidget*> before = FormRegistry::func_Forms();
    const int checkedBefore = checked_;
    hold();
    b->click();
    if (checked_ > checkedBefore) continue;  // a modal window, checked while it was open
    QPointer<QWidget> opened;
    for (QWidget* form : FormRegistry::func_Forms())
      if (!before.contains(form) && form->isVisible()) opened = form;
    if (!opened) {
      say("shown");  // nothing opened (no right): the window manager goes on
      continue;
    }
    check(opened);
    opened->close();
    if (opened) delete opened.data();
  }
  EXPECT_GT(checked_, 10);
}

}  // namespace placement
