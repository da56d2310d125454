#pragma once
// The screenshot branches of the window tests: a picture of a window once
// what its last step started has settled, not after a guessed time.

#include <QString>
#include <QTest>
#include <QWidget>

#include "support/FrameWait.h"

namespace TestShot {

// What a picture waits for besides the window: the requests answered, or
// none when it shows a request held out (the busy bar, the held inputs).
enum class Requests { Answered, Out };

// True once `w`'s window is exposed (when shown), the events posted so far
// have run, the requests answered where `requests` says so, and the rows
// they noted painted.
inline bool func_Settled(QWidget& w, Requests requests = Requests::Answered) {
  if (w.isVisible() && !QTest::qWaitForWindowExposed(w.window())) return false;
  if (requests == Requests::Answered && !TestWait::func_Idle()) return false;
  return TestWait::func_Frame();
}

// `w` saved as the PNG file `path` once settled.
inline bool proc_Save(QWidget& w, const QString& path, Requests requests = Requests::Answered) {
  return func_Settled(w, requests) && w.grab().save(path);
}

// `w` saved as `name` into the folder the environment variable `variable`
// names; nothing when it names none.
inline void proc_SaveInto(const char* variable, QWidget& w, const QString& name,
                          Requests requests = Requests::Answered) {
  const QString folder = qEnvironmentVariable(variable);
  if (folder.isEmpty()) return;
  proc_Save(w, folder + QLatin1Char('/') + name, requests);
}

}  // namespace TestShot
