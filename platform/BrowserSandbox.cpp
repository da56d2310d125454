/*
 * Switches off the embedded browser's sandbox for root through an environment variable, then
 * answers from that variable.
 */
#include "platform/BrowserSandbox.h"

#include <QtGlobal>
#include <atomic>

#include <unistd.h>

#include "core/LogUtils.h"

namespace BrowserSandbox {

bool proc_PrepareSandbox() { return proc_PrepareSandbox(::geteuid() == 0); }

bool proc_PrepareSandbox(bool runsAsRoot) {
  if (runsAsRoot) {
    qputenv(disableVariable, "1");
    static std::atomic<bool> noted{false};
    // exchange returns the old value in one step, so a single caller logs even when several
    // threads arrive together.
    if (!noted.exchange(true))
      proc_CodeSiteLog(QStringLiteral("BrowserSandbox"), QStringLiteral("proc_PrepareSandbox"),
                       QStringLiteral("run as root: the browser sandbox is off"));
  }
  // The browser reads only whether the variable is there.
  return qEnvironmentVariableIsSet(disableVariable);
}

}  // namespace BrowserSandbox
