// The updater's window: its controls, the checking and updating states, and
// what each status of the update client does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QThread>

#include "UpdaterTestSupport.h"
#include "core/AppFlags.h"
#include "core/DeploySettings.h"
#include "updater/MainFrm.h"
#include "updater/ReleaseFolder.h"
#include "updater/ReleaseMaker.h"

namespace {

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    DeploySettings::instance().clear();
    program = root.file("program") + "/";
    QDir().mkpath(program);
    QFile::copy(QStringLiteral(TARSEL_FAKE_CONSOLE), program + "tarsel_manage");
    AppFlags::setAppPath(program);
    DeploySettings::instance().set(SettingKey::updatePublicKey, QString::fromLatin1(key.publicKey.toBase64()));
  }
  void TearDown() override {
    AppFlags::setAppPath(QString());
    DeploySettings::instance().clear();
  }
  void waitingRelease(const QByteArray& privateKey) {
    writeFile(root.file("source/images/logo.png"), "logo");
    ASSERT_TRUE(ReleaseMaker::func_MakeRelease(root.file("source"), program, "1.0.5.3", true, privateKey));
  }
  bool consoleStarted() const {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
      if (!readAll(program + "console.marker").isEmpty()) return true;
      QThread::msleep(10);
    }
    return false;
  }

  BuildTreeFolder root;
  QString program;
  Signature::TKeyPair key = Signature::func_NewKeyPair();
};

TEST_F(MainWindow, CreatedInTheCheckingState) {
  DeploySettings::instance().set(SettingKey::updateUrl, "http://update.example.test");
  TMainF window;
  EXPECT_EQ(window.objectName(), "TMainF");
  EXPECT_EQ(window.windowTitle(), "모르반파트너스 관제 자동업데이트");
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(window.isWindow());
  EXPECT_EQ(window.size(), QSize(600, 80));
  EXPECT_FALSE(window.bVersion);
  EXPECT_EQ(window.WebUpdate1.URL,
            "http://update.example.test:80/_morvane_partners/delivery-cs-update/prod_tarsel_manage.inf");
  EXPECT_EQ(window.WebUpdate1.TimeOut, 5000);
  EXPECT_EQ(window.WebUpdate1.RestartProgram, program + "tarsel_manage");

  auto* bar = window.findChild<QProgressBar*>("AdvProgressBar1");
  auto* label = window.findChild<QLabel*>("Label1");
  ASSERT_TRUE(bar && label);
  EXPECT_EQ(label->text(), "버전 확인 중입니다.");
  EXPECT_EQ(label->alignment(), Qt::AlignCenter);
  EXPECT_EQ(bar->value(), 0);

  window.bVersion = true;  // no check in this test
  window.show();
  EXPECT_FALSE(bar->isVisible());
  bar->show();
  QApplication::processEvents();
  // Bar across the top, label across the bottom, inside the 10-pixel margin.
  EXPECT_EQ(bar->geometry(), QRect(10, 10, 580, 30));
  EXPECT_EQ(label->geometry().bottom(), 69);
  EXPECT_EQ(label->geometry().left(), 10);
  EXPECT_EQ(label->width(), 580);
}

TEST_F(MainWindow, ANewVersionShowsTheBarAndProgressMovesIt) {
  TMainF window;
  window.bVersion = true;  // the handlers are driven by the test
  window.show();
  window.WebUpdate1Status("new version", 5, 0);
  EXPECT_TRUE(window.AdvProgressBar1->isVisible());
  EXPECT_EQ(window.Label1->text(), "자동 업데이트 중입니다. 잠시만 기다려 주세요.");

  window.WebUpdate1FileProgress("tarsel_manage.zip", 250, 1000);
  EXPECT_EQ(window.AdvProgressBar1->maximum(), 1000);
  EXPECT_EQ(window.AdvProgressBar1->value(), 250);
  window.WebUpdate1FileProgress("tarsel_manage.zip", 1000, 1000);  // the completion report
  EXPECT_EQ(window.AdvProgressBar1->value(), 250);

  // Codes without a meaning change nothing.
  for (int code : {0, 3, 6}) window.WebUpdate1Status("other", code, 0);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(readAll(program + "console.marker").isEmpty());
  if (qEnvironmentVariableIsSet("TARSEL_SCREENSHOT_DIR"))
    window.grab().save(qEnvironmentVariable("TARSEL_SCREENSHOT_DIR") + "/updater-updating.png");
}

TEST_F(MainWindow, NoNewVersionInstallsTheWaitingArchiveAndStartsTheConsole) {
  waitingRelease(key.privateKey);
  TMainF window;
  window.show();
  if (qEnvironmentVariableIsSet("TARSEL_SCREENSHOT_DIR"))
    window.grab().save(qEnvironmentVariable("TARSEL_SCREENSHOT_DIR") + "/updater-checking.png");
  window.WebUpdate1Status("no new version", 4, 0);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(consoleStarted());
  EXPECT_EQ(readAll(program + "images/logo.png"), "logo");
  EXPECT_FALSE(QFileInfo::exists(program + "tarsel_manage.zip"));
  EXPECT_FALSE(QFileInfo::exists(program + "prod_tarsel_manage.inf"));
}

TEST_F(MainWindow, AWaitingArchiveThatDoesNotVerifyIsLeftAndTheConsoleStarted) {
  waitingRelease(Signature::func_NewKeyPair().privateKey);
  const QByteArray archive = readAll(program + "tarsel_manage.zip");
  TMainF window;
  window.show();
  window.WebUpdate1Status("not found", 2, 404);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(consoleStarted());
  EXPECT_FALSE(QFileInfo::exists(program + "images"));
  EXPECT_EQ(readAll(program + "tarsel_manage.zip"), archive);
}

TEST_F(MainWindow, SuccessUnpacksTheDownloadedArchiveAndKeepsIt) {
  waitingRelease(key.privateKey);
  TMainF window;
  window.bVersion = true;
  window.show();
  window.WebUpdate1Status("new version", 5, 0);
  window.WebUpdate1Success();
  EXPECT_EQ(readAll(program + "images/logo.png"), "logo");
  EXPECT_TRUE(QFileInfo::exists(program + "tarsel_manage.zip"));
  // Without a restart the window stays in the updating state.
  EXPECT_TRUE(window.isVisible());
  bool allow = true;
  window.WebUpdate1AppRestart(allow);
  EXPECT_TRUE(allow);
  window.WebUpdate1AppDoClose();
  EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindow, ADoubleClickOnTheLabelClosesTheWindow) {
  TMainF window;
  window.show();
  QTest::mouseDClick(window.Label1, Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(readAll(program + "console.marker").isEmpty());
}

}  // namespace

namespace {

TEST_F(MainWindow, TheFirstShowRunsTheCheckOnce) {
  // No update address: status 1, so the console is started and the window closes.
  TMainF window;
  window.show();
  QElapsedTimer timer;
  timer.start();
  while (window.isVisible() && timer.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(window.bVersion);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(consoleStarted());
  window.show();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_TRUE(window.isVisible());  // a later show asks nothing again
}

}  // namespace
