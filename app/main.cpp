// The console's start: one instance per user, the application's name, the
// deployment settings, the private fonts, the task dialog and the note log;
// then the main window, the local cache, the hidden statistics window and the
// modal login, and the event loop once a login has completed the start.
#include <QApplication>
#include <QPointer>

#include "app/LoginStep.h"
#include "app/MainFrm.h"
#include "core/AppFlags.h"
#include "core/DeploySettings.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "localdb/DefaultSettings.h"
#include "localdb/DmFrm.h"
#include "platform/PrivateFonts.h"
#include "platform/SingleInstance.h"
#include "platform/WinapiUtils.h"
#include "ui/statistics/TotalFrm.h"
#include "widgets/MessageDialog.h"

int main(int argc, char** argv) {
  if (!SingleInstance::func_AcquireNamedLock(QString::fromLatin1(SingleInstance::consoleLockName)))
    return 0;

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tarsel_manage"));
  QApplication::setApplicationDisplayName(QStringLiteral("배달대행"));
  DeploySettings::instance().load(AppFlags::appPath());
  PrivateFonts::proc_LoadPrivateFonts();
  PrivateFonts::proc_SetConsoleFont();
  proc_InitMessageDialog();
  proc_InitCodeSiteLog();

  // The server addresses of the profile, before any window.
  try {
    TMainF::func_ServerProfile(WinapiUtils::func_GetOsVersion());
  } catch (const TSettingMissing& e) {
    func_ShowTaskDialog(QStringLiteral("배달대행"), 3, QString::fromUtf8(e.what()));
    proc_FreeCodeSiteLog();
    return 1;
  }

  TMainF mainF;
  QObject::connect(&mainF, &TMainF::closed, &app, &QCoreApplication::quit);
  DataSchemaService::proc_InstallInitSetLocalDb();
  // A cache that cannot be used ends the program here, after its dialog, with
  // the main window and its link threads taken down on the way out.
  int cacheExitCode = 0;
  TDmF::proc_SetEndProgramStep([&cacheExitCode](int code) { cacheExitCode = code; });
  if (!TDmF::instance().DataModuleCreate()) return cacheExitCode != 0 ? cacheExitCode : 1;
  TDmF::proc_SetEndProgramStep(nullptr);
  QPointer<TTotalF> totalF = new TTotalF;
  totalF->setAttribute(Qt::WA_DeleteOnClose);

  LoginStep::proc_ShowLogin(mainF);
  mainF.proc_InitLogin();

  int exitCode = 0;
  // A start without a login has closed the main window already: no loop.
  if (!mainF.formClosed()) {
    mainF.show();
    exitCode = app.exec();
  }
  delete totalF;
  return exitCode;
}
