/*
 * Checks the save dialog of the exports, first as it is created and then through
 * func_ShowSaveDialog, which returns true with the chosen path or false when cancelled. That call
 * blocks while the dialog is open, so the test schedules answerDialog beforehand and the dialog's
 * own event loop runs it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "support/TestFiles.h"
#include "widgets/SaveDialog.h"

TEST(SaveDialog, PlainSaveDialogWithTheOfferedNameAndNoOverwritePromptOfItsOwn) {
  std::unique_ptr<QFileDialog> dialog(TSaveDialog::func_CreateDialog(QStringLiteral("업체통계_20240101_20240102.xlsx")));
  EXPECT_EQ(dialog->objectName(), QStringLiteral("SaveDialog1"));
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
  EXPECT_LE(dialog->nameFilters().size(), 1);
  EXPECT_TRUE(dialog->selectedNameFilter().isEmpty() || dialog->selectedNameFilter().contains(QLatin1Char('*')));
  // selectedFiles gives full paths, so only the part after the last slash is compared with the
  // offered name.
  EXPECT_EQ(dialog->selectedFiles().value(0).section(QLatin1Char('/'), -1),
            QStringLiteral("업체통계_20240101_20240102.xlsx"));
}

namespace {

// Answers the modal save dialog once it is open. A message box over it (an
// overwrite prompt of the dialog's own) is recorded and closed, and so is the
// dialog then. Polls for at most five seconds.
struct TDialogAnswer {
  bool accept = true;
  bool sawMessageBox = false;
  QPointer<QFileDialog> answered;
};

// Each poll schedules the next one 10 ms later until the dialog has closed or 500 retries are used
// up. The shared pointer keeps the state alive for a poll that is still pending when the test
// ends.
void answerDialog(const std::shared_ptr<TDialogAnswer>& state, int tries = 0) {
  QWidget* modal = QApplication::activeModalWidget();
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    state->sawMessageBox = true;
    box->reject();
  } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
    // A dialog met again after its answer did not close on accept, so it is rejected; otherwise
    // the blocking call in the test would not return.
    if (state->answered == dialog) {
      dialog->reject();  // still open after its answer
    } else if (!state->answered) {
      state->answered = dialog;
      // QFileDialog makes accept() protected, so it is called through QDialog, and the virtual
      // call still runs the file dialog's version.
      if (state->accept) static_cast<QDialog*>(dialog)->accept();  // its own accept: the checks of a click on Save
      else dialog->reject();
    }
  }
  const bool closed = state->answered && !state->answered->isVisible();
  if (!closed && tries < 500) QTimer::singleShot(10, qApp, [state, tries] { answerDialog(state, tries + 1); });
}

}  // namespace

TEST(SaveDialog, TheRegisteredDialogGivesTheChosenPathWithoutAskingAboutAnExistingFile) {
  QTemporaryDir dir;
  const QString existing = dir.filePath(QStringLiteral("있는파일.xlsx"));
  // The file must really exist, or no overwrite question would be due and its absence would prove
  // nothing.
  writeFile(existing, QByteArrayLiteral("x"));
  proc_InitSaveDialog();
  ASSERT_NE(func_SaveDialog(), nullptr);

  auto answer = std::make_shared<TDialogAnswer>();
  QTimer::singleShot(0, qApp, [answer] { answerDialog(answer); });
  QString chosen;
  EXPECT_TRUE(func_ShowSaveDialog(existing, chosen));
  EXPECT_EQ(chosen, existing);
  EXPECT_FALSE(answer->sawMessageBox);

  auto cancel = std::make_shared<TDialogAnswer>();
  cancel->accept = false;
  QTimer::singleShot(0, qApp, [cancel] { answerDialog(cancel); });
  // Filled beforehand to show that a cancelled dialog leaves the caller's path untouched.
  chosen = QStringLiteral("kept");
  EXPECT_FALSE(func_ShowSaveDialog(existing, chosen));
  EXPECT_EQ(chosen, QStringLiteral("kept"));
  proc_SetSaveDialog(nullptr);
}

TEST(SaveDialog, WithNoDialogRegisteredTheExportCountsAsCancelled) {
  proc_SetSaveDialog(nullptr);
  QString chosen;
  EXPECT_FALSE(func_ShowSaveDialog(QStringLiteral("a.xlsx"), chosen));
  EXPECT_TRUE(chosen.isEmpty());
}
