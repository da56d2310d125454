#pragma once
// The window tests' wait for the display frame: the row work the windows'
// push hooks noted has run (and the events it posted, the repaints among
// them). Only for suites that link the window kits.

#include <QCoreApplication>

#include "support/EventWait.h"
#include "ui/common/requests/PushedRows.h"

namespace TestWait {

// True once no window has noted work waiting for a frame; false when it
// still waits after `limitMs`.
inline bool func_Frame(int limitMs = 15000) {
  // The window system's events first: a window just shown is exposed by
  // them, and only then asks for its frame.
  QCoreApplication::processEvents();
  const bool done = func_Until([] { return !DisplayFrame::func_Pending(); }, limitMs);
  QCoreApplication::processEvents();
  return done;
}

}  // namespace TestWait
