#pragma once
// The screenshot branches of the window tests: a picture of a window once
// what its last step started has settled, not after a guessed time.

#include <QString>
#include <QTest>
#include <QWidget>

#include "support/FrameWait.h"

namespace TestShot {

// True once `w`'s window is exposed (when shown), the requests sent so far
// have been answered and handed back, and the rows they noted painted.
inline bool func_Settled(QWidget& w) {
  if (w.isVisible() && !QTest::qWaitForWindowExposed(w.window())) return false;
  return TestWait::func_Idle() && TestWait::func_Frame();
}

// `w` saved as the PNG file `path` once settled.
inline bool proc_Save(QWidget& w, const QString& path) { return func_Settled(w) && w.grab().save(path); }

// `w` saved as `name` into the folder the environment variable `variable`
// names; nothing when it names none.
inline void proc_SaveInto(const char* variable, QWidget& w, const QString& name) {
  const QString folder = qEnvironmentVariable(variable);
  if (folder.isEmpty()) return;
  proc_Save(w, folder + QLatin1Char('/') + name);
}

}  // namespace TestShot
