#pragma once
// The modal save dialog: a QFileDialog in save mode with no filter and no
// default suffix, opened in its default folder with the offered file name. It
// asks nothing about an existing file: its callers ask themselves.

#include <QFileDialog>

#include "core/SaveDialogPort.h"

class TSaveDialog : public ISaveDialog {
 public:
  // Shows the dialog modally on the main thread (waiting for it from any
  // other thread).
  bool showSaveDialog(const QString& fileName, QString& chosen) override;

  // The dialog, set up but not shown; `parent` is the form it is centred on.
  static QFileDialog* func_CreateDialog(const QString& fileName, QWidget* parent = nullptr);
};

// Registers the QFileDialog behind func_ShowSaveDialog.
void proc_InitSaveDialog();
