// The browser sandbox: off for root, which cannot have it; any other user
// keeps it as the environment gives it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <optional>

#include "platform/BrowserSandbox.h"

namespace {

// Puts the variable back as it was before the test.
class SavedVariable {
 public:
  SavedVariable() {
    if (qEnvironmentVariableIsSet(BrowserSandbox::disableVariable)) saved_ = qgetenv(BrowserSandbox::disableVariable);
  }
  ~SavedVariable() {
    if (saved_)
      qputenv(BrowserSandbox::disableVariable, *saved_);
    else
      qunsetenv(BrowserSandbox::disableVariable);
  }

 private:
  std::optional<QByteArray> saved_;
};

TEST(BrowserSandbox, RootTurnsItOffAndAnyOtherUserKeepsIt) {
  SavedVariable saved;
  struct Case {
    bool root;
    bool setBefore;
    bool off;
  };
  for (const Case c : {Case{true, false, true}, Case{true, true, true}, Case{false, false, false},
                       Case{false, true, true}}) {
    if (c.setBefore)
      qputenv(BrowserSandbox::disableVariable, "1");
    else
      qunsetenv(BrowserSandbox::disableVariable);
    EXPECT_EQ(BrowserSandbox::proc_PrepareSandbox(c.root), c.off) << c.root << c.setBefore;
    EXPECT_EQ(qEnvironmentVariableIsSet(BrowserSandbox::disableVariable), c.off) << c.root << c.setBefore;
    if (c.root) { EXPECT_EQ(qgetenv(BrowserSandbox::disableVariable), "1"); }
  }
}

}  // namespace
