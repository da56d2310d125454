// The pickers' write-back table against the real windows: every opener it
// names, made through the window factory after a demo login, has each edit
// and grid the table writes into, found as the write-back finds them.
#include <gtest/gtest.h>

#include <QPointer>

#include "DemoMainFixture.h"
#include "ui/common/ports/PickTargets.h"
#include "ui/common/ports/WindowFactory.h"

namespace {

class PickOpeners : public DemoMainFixture {};

TEST_F(PickOpeners, EveryOpenerOfTheTableHasTheControlsItWritesInto) {
  ASSERT_NO_FATAL_FAILURE(logIn("A"));
  ASSERT_NO_FATAL_FAILURE(completeLogin());
  TMainF::proc_RegisterWindows();
  const QList<TFormKind> windows = func_PickOpeners();
  ASSERT_FALSE(windows.isEmpty());
  for (const TFormKind& window : windows) {
    SCOPED_TRACE(window.className);
    QPointer<QWidget> form = WindowFactory::func_CreateForm(window, mainF.get());
    ASSERT_NE(form, nullptr) << "the factory makes no window of the kind";
    EXPECT_EQ(func_MissingPickControls(form, window).join(QStringLiteral(", ")).toStdString(), "");
    ASSERT_TRUE(TestWait::func_Idle());
    delete form.data();
  }
}

}  // namespace
