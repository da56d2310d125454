#pragma once
// The modal task dialog, a QMessageBox with an icon and a button set chosen
// by the kind:
//   1 information, OK          4 information, OK and Cancel
//   2 warning, OK              5 question, OK and Cancel
//   3 error, OK                6 shield, OK and No
// any other kind: OK and no icon. Its result is 1 (OK), 2 (Cancel) or 7 (No).

#include <QMessageBox>

#include "core/MessageDialogPort.h"

namespace DialogResult {
inline constexpr int ok = 1;
inline constexpr int cancel = 2;
inline constexpr int no = 7;
}  // namespace DialogResult

class TMessageDialog : public IMessageDialog {
 public:
  // Shows the dialog modally on the main thread (waiting for it from any
  // other thread) and returns its result.
  int showMessageDialog(const QString& title, int kind, const QString& instruction) override;

  // The dialog of a kind, set up but not shown; `parent` is the form it is
  // centred on. Title and instruction are shown as plain text; Esc ends it
  // as its last button does (Cancel, No, or the lone OK).
  static QMessageBox* func_CreateDialog(const QString& title, int kind, const QString& instruction,
                                        QWidget* parent = nullptr);
  // The result of a dialog that has been closed.
  static int func_DialogResult(const QMessageBox& box);
};

// Registers the QMessageBox dialog behind func_ShowMessageDialog.
void proc_InitMessageDialog();

// The program is being ended (a termination request): from now on a task
// dialog is not shown and answers Cancel at once, so no question holds the end.
void proc_EndMessageDialogs();
