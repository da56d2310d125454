#pragma once
// The modal save dialog as lower layers reach it. The widget layer registers
// the real dialog at start; tests register a scripted one.

#include <QString>

class ISaveDialog {
 public:
  virtual ~ISaveDialog() = default;
  // Shows the dialog offering `fileName` and returns true with the chosen
  // path in `chosen`; false when it was cancelled.
  virtual bool showSaveDialog(const QString& fileName, QString& chosen) = 0;
};

// Registers the dialog used from now on (nullptr: none). Not owned.
void proc_SetSaveDialog(ISaveDialog* dialog);
ISaveDialog* func_SaveDialog();

// Shows the save dialog through the registered dialog; with none registered
// nothing is shown and it counts as cancelled.
bool func_ShowSaveDialog(const QString& fileName, QString& chosen);
