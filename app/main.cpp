// The console's start: one instance per user, the application's name, the
// deployment settings, the private fonts, the task dialog, the note log and
// the browser sandbox;
// then the main window, the local cache, the hidden statistics window and the
// modal login, and the event loop once a login has completed the start.
#include <QApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

#include "app/LoginStep.h"
#include "platform/ProcessMemory.h"
#include "app/MainFrm.h"
#include "app/TerminateClose.h"
#include "core/AppFlags.h"
#include "core/DeploySettings.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "localdb/DefaultSettings.h"
#include "localdb/DmFrm.h"
#include "platform/BrowserSandbox.h"
#include "platform/PrivateFonts.h"
#include "platform/SingleInstance.h"
#include "platform/WinapiUtils.h"
#include "ui/statistics/TotalFrm.h"
#include "widgets/MessageDialog.h"
#include "widgets/SaveDialog.h"
#include "widgets/DoubleClickGuard.h"
#include "widgets/EscapeClose.h"
#include "widgets/ScreenFit.h"

namespace {

// Another console of this user runs: no window and exit code 0, as a second
// start ends; why it ended goes to the error log and the terminal.
int proc_EndSecondStart(int argc, char** argv) {
  QCoreApplication core(argc, argv);
  DeploySettings::instance().load(AppFlags::appPath());
  const qint64 holder = SingleInstance::func_LockHolder(QString::fromLatin1(SingleInstance::consoleLockName));
  const QString why =
      holder > 0 ? QStringLiteral("another console of this user is running (process id %1); this start ends").arg(holder)
                 : QStringLiteral("the one-console lock of this user is held or cannot be made; this start ends");
  proc_WriteLog(QStringLiteral("tarsel_manage"), QStringLiteral("main"), why);
  std::fprintf(stderr, "tarsel_manage: %s\n", why.toLocal8Bit().constData());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ProcessMemory::proc_UseOneHeap();
  TerminateClose::proc_CatchTerminate();  // held until the windows are there
  if (!SingleInstance::func_AcquireNamedLock(QString::fromLatin1(SingleInstance::consoleLockName)))
    return proc_EndSecondStart(argc, argv);

  QApplication app(argc, argv);
  // From the first dialog on, a termination request ends the start.
  TerminateClose::proc_CloseOnTerminate(app);
  QApplication::setApplicationName(QStringLiteral("tarsel_manage"));
  QApplication::setApplicationDisplayName(QStringLiteral("배달대행"));
  DeploySettings::instance().load(AppFlags::appPath());
  PrivateFonts::proc_LoadPrivateFonts();
  PrivateFonts::proc_SetConsoleFont();
  ScreenFit::func_Install(&app);
  DoubleClickGuard::func_Install(&app);
  EscapeClose::func_Install(&app);
  // Qt's own dialogs and buttons (the file dialog of the exports) in Korean.
  auto* qtKorean = new QTranslator(&app);
  if (qtKorean->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(qtKorean);
  proc_InitMessageDialog();
  proc_InitSaveDialog();
  proc_InitCodeSiteLog();
  BrowserSandbox::proc_PrepareSandbox();  // before the first web view

  // The server addresses of the profile, before any window.
  try {
    TMainF::func_ServerProfile(WinapiUtils::func_GetOsVersion());
  } catch (const TSettingMissing& e) {
    func_ShowTaskDialog(QStringLiteral("배달대행"), 3, QString::fromUtf8(e.what()));
    proc_FreeCodeSiteLog();
    return 1;
  }

  if (TerminateClose::func_Requested()) return 1;
  TMainF mainF;
  TerminateClose::proc_SetMainWindow(QPointer<QWidget>(&mainF));
  QObject::connect(&mainF, &TMainF::closed, &app, &QCoreApplication::quit);
  DataSchemaService::proc_InstallInitSetLocalDb();
  // A cache that cannot be used ends the program here, after its dialog, with
  // the main window and its link threads taken down on the way out.
  int cacheExitCode = 0;
  TDmF::proc_SetEndProgramStep([&cacheExitCode](int code) { cacheExitCode = code; });
  if (!TDmF::instance().DataModuleCreate()) return cacheExitCode != 0 ? cacheExitCode : 1;
  TDmF::proc_SetEndProgramStep(nullptr);
  if (TerminateClose::func_Requested()) {
    mainF.close();  // the cache is open: its copies are written
    return 0;
  }
  QPointer<TTotalF> totalF = new TTotalF;
  totalF->setAttribute(Qt::WA_DeleteOnClose);

  if (!TerminateClose::func_Requested()) LoginStep::proc_ShowLogin(mainF);
  mainF.proc_InitLogin();

  int exitCode = 0;
  // A start without a login has closed the main window already: no loop.
  if (!mainF.formClosed() && TerminateClose::func_Requested()) mainF.close();
  if (!mainF.formClosed()) {
    // On a screen smaller than the window it opens maximised, so nothing of
    // the board lies below the screen's edge.
    const QScreen* screen = mainF.screen();
    const QSize room = screen ? screen->availableGeometry().size() : mainF.size();
    if (mainF.width() > room.width() || mainF.height() > room.height())
      mainF.showMaximized();
    else
      mainF.show();
    TerminateClose::proc_SetLoopRunning(true);
    exitCode = app.exec();
    TerminateClose::proc_SetLoopRunning(false);
  }
  delete totalF;
  return exitCode;
}
