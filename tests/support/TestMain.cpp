// Test main of every suite: one QApplication (offscreen unless a platform is
// given), so widget tests can create windows; the browser sandbox as the
// console sets it.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/BrowserSandbox.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  BrowserSandbox::proc_PrepareSandbox();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
