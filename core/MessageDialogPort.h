#pragma once
// The modal task dialog as lower layers reach it. The widget layer registers
// the real dialog at start; tests register a scripted answerer.

#include <QString>

class IMessageDialog {
 public:
  virtual ~IMessageDialog() = default;
  // Shows the dialog of `kind` (1 to 6) and returns its modal result:
  // 1 OK, 2 Cancel, 7 No.
  virtual int showMessageDialog(const QString& title, int kind, const QString& instruction) = 0;
};

// Registers the dialog used from now on (nullptr: none). Not owned.
void proc_SetMessageDialog(IMessageDialog* dialog);

// Shows the task dialog through the registered dialog; with none registered it
// shows nothing and returns 1.
int func_ShowMessageDialog(const QString& title, int kind, const QString& instruction);
int func_ShowTaskDialog(const QString& title, int kind, const QString& instruction);
