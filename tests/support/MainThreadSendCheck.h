#pragma once
// Window tests: a request the console sends from the main thread fails the
// test it is sent in (the console sends every request from a worker). A
// suite installs the check once:
//
//   static const bool checked = MainThreadSendCheck::install();
//
// A test that itself sends a request on the main thread (to set the server
// up) does so inside a TMainThreadSendAllowed scope.

#include <gtest/gtest.h>

#include "net/RestSender.h"

namespace MainThreadSendCheck {

inline void proc_Fail(const QString& what) {
  ADD_FAILURE() << "a request was sent on the main thread: " << what.toStdString();
}

// True while the check is on.
inline bool& on() {
  static bool checking = false;
  return checking;
}

class TEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    on() = true;
    ApiUtils::proc_SetMainThreadSendHook(proc_Fail);
  }
  void TearDown() override {
    on() = false;
    ApiUtils::proc_SetMainThreadSendHook({});
  }
};

inline bool install() {
  ::testing::AddGlobalTestEnvironment(new TEnvironment);
  return true;
}

}  // namespace MainThreadSendCheck

// The test's own requests on the main thread, in this scope, pass the check.
// Scopes nest: the check is back when the outermost one ends.
class TMainThreadSendAllowed {
 public:
  TMainThreadSendAllowed() {
    ++depth();
    ApiUtils::proc_SetMainThreadSendHook({});
  }
  ~TMainThreadSendAllowed() {
    if (--depth() == 0 && MainThreadSendCheck::on())
      ApiUtils::proc_SetMainThreadSendHook(MainThreadSendCheck::proc_Fail);
  }
  TMainThreadSendAllowed(const TMainThreadSendAllowed&) = delete;
  TMainThreadSendAllowed& operator=(const TMainThreadSendAllowed&) = delete;

 private:
  static int& depth() {
    static int open = 0;
    return open;
  }
};
