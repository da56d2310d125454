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
  const QStringList classes = func_PickOpenerClasses();
  ASSERT_FALSE(classes.isEmpty());
  for (const QString& formClass : classes) {
    SCOPED_TRACE(formClass.toStdString());
    QPointer<QWidget> form = WindowFactory::func_CreateForm(formClass, mainF.get());
    ASSERT_NE(form, nullptr) << "the factory makes no window of the class";
    EXPECT_EQ(func_MissingPickControls(form, formClass).join(QStringLiteral(", ")).toStdString(), "");
    ASSERT_TRUE(TestWait::func_Idle());
    delete form.data();
  }
}

}  // namespace
