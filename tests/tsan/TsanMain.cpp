// Main of the thread-safety suite: a QCoreApplication, so tests may run an
// event loop (hand-overs to the main thread), without the widget stack.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
