#pragma once
// A save dialog for tests: records every file name it is offered and answers
// from a script of chosen paths (an empty path cancels; so does a script that
// has run out). Register it with proc_SetSaveDialog, or hold a
// ScopedSaveDialog.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/SaveDialogPort.h"

class ScriptedSaveDialog : public ISaveDialog {
 public:
  bool showSaveDialog(const QString& fileName, QString& chosen) override {
    offered.append(fileName);
    const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
    if (answer.isEmpty()) return false;
    chosen = answer;
    return true;
  }

  // Forgets what was offered and what was left of the script.
  void clear() {
    offered.clear();
    answers.clear();
  }

  // The file names offered, in order.
  QStringList offered;
  // The paths to choose, in order; an empty one cancels.
  QStringList answers;
};

// Registers a scripted save dialog while it lives.
class ScopedSaveDialog : public ScriptedSaveDialog {
 public:
  ScopedSaveDialog() { proc_SetSaveDialog(this); }
  ~ScopedSaveDialog() override { proc_SetSaveDialog(nullptr); }
  ScopedSaveDialog(const ScopedSaveDialog&) = delete;
  ScopedSaveDialog& operator=(const ScopedSaveDialog&) = delete;
};
