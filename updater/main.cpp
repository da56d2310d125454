// The updater's start: one instance per user, silent when another runs; the
// deployment settings of the program folder; the window and its loop.
#include <QApplication>

#include "core/AppFlags.h"
#include "core/DeploySettings.h"
#include "platform/SingleInstance.h"
#include "updater/MainFrm.h"
#include "updater/UpdateConstants.h"

int main(int argc, char** argv) {
  if (!SingleInstance::func_AcquireNamedLock(QString::fromLatin1(SingleInstance::updaterLockName))) return 0;

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tarsel_manage_up"));
  QApplication::setApplicationDisplayName(QString::fromUtf8(UpdateConstants::applicationTitle));
  DeploySettings::instance().load(AppFlags::appPath());

  TMainF window;
  window.show();
  return app.exec();
}
