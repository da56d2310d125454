// The console's start: one instance per user, the deployment settings, the
// private fonts, the task dialog and the local cache with its default rows.
// The login window and the main window come later; until then the program
// prepares the cache, says so and ends.
#include <QApplication>
#include <QTextStream>

#include "core/AppFlags.h"
#include "core/Constants.h"
#include "core/DeploySettings.h"
#include "core/LogUtils.h"
#include "localdb/DefaultSettings.h"
#include "localdb/DmFrm.h"
#include "platform/PrivateFonts.h"
#include "platform/SingleInstance.h"
#include "widgets/MessageDialog.h"

int main(int argc, char** argv) {
  if (!SingleInstance::func_AcquireNamedLock(QString::fromLatin1(SingleInstance::consoleLockName)))
    return 0;

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tarsel_manage"));
  DeploySettings::instance().load(AppFlags::appPath());
  PrivateFonts::proc_LoadPrivateFonts();
  PrivateFonts::proc_SetConsoleFont();
  proc_InitMessageDialog();
  proc_InitCodeSiteLog();

  DataSchemaService::proc_InstallInitSetLocalDb();
  if (!TDmF::instance().DataModuleCreate()) return 1;

  QTextStream(stderr) << "tarsel_manage " << Constants::appVersion
                      << ": the local cache is ready; the login window is not built yet.\n";
  TDmF::instance().proc_Disconnect();
  proc_FreeCodeSiteLog();
  return 0;
}
