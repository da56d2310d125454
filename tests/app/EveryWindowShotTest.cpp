// Pictures of every window the factory makes, as it opens over the main
// window against the demo agency (a branch manager logged in, the start-up
// load in), and of the main window itself: drawn by scripts/screenshots.sh
// into the folder TARSEL_SCREENSHOTS names. A window that would open
// another modal one gets it closed at once; message dialogs answer OK.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "app/DemoMainFixture.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/common/ports/Windows.h"
#include "widgets/FormRegistry.h"

namespace {

class EveryWindowShot : public DemoMainFixture {
 protected:
  void TearDown() override {
    TMainF::proc_SetModalRunner(nullptr);
    DemoMainFixture::TearDown();
  }
};

TEST_F(EveryWindowShot, DISABLED_ShotOfEveryWindow) {
  const QString folder = qEnvironmentVariable("TARSEL_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "TARSEL_SCREENSHOTS names no folder";
  const ScopedMessageDialog dialogs;
  TMainF::proc_SetModalRunner([](QDialog* dialog) {
    QTimer::singleShot(0, dialog, [dialog] { dialog->done(QDialog::Rejected); });
    return dialog->exec();
  });
  ASSERT_NO_FATAL_FAILURE(logIn("B"));
  ASSERT_NO_FATAL_FAILURE(completeLogin());
  mainF->resize(1366, 768);
  mainF->show();
  ASSERT_TRUE(TestWait::func_Idle());
  mainF->grab().save(folder + QStringLiteral("/every_TMainF.png"));
  for (const TFormKind& kind : Windows::func_Every()) {
    if (!WindowFactory::func_HasCreator(kind)) continue;  // a panel: drawn in the main window
    const QPointer<QWidget> window = WindowFactory::func_CreateForm(kind, mainF.get());
    ASSERT_FALSE(window.isNull());
    const QString name = FormRegistry::func_ClassNameOf(window);
    window->show();
    ASSERT_TRUE(TestWait::func_Idle()) << name.toStdString() << "'s requests were not answered";
    // A window that closed itself at once (nothing to show) has no picture.
    if (window && window->isVisible()) window->grab().save(folder + QStringLiteral("/every_%1.png").arg(name));
    delete window.data();
    QCoreApplication::processEvents();
  }
}

}  // namespace
