#pragma once
// A message dialog for tests: records every dialog it is asked to show and
// answers from a script (OK once the script runs out). Register it with
// proc_SetMessageDialog, or hold a ScopedMessageDialog.

#include <QList>
#include <QString>

#include "core/MessageDialogPort.h"

struct TShownDialog {
  QString title;
  int kind = 0;
  QString instruction;
};

class ScriptedMessageDialog : public IMessageDialog {
 public:
  int showMessageDialog(const QString& title, int kind, const QString& instruction) override {
    shown.append({title, kind, instruction});
    return answers.isEmpty() ? kOk : answers.takeFirst();
  }

  // Forgets what was shown and what was left of the script.
  void clear() {
    shown.clear();
    answers.clear();
  }

  static constexpr int kOk = 1;
  static constexpr int kCancel = 2;
  static constexpr int kNo = 7;

  QList<TShownDialog> shown;
  // The answers to give, in order.
  QList<int> answers;
};

// Registers a scripted dialog while it lives.
class ScopedMessageDialog : public ScriptedMessageDialog {
 public:
  ScopedMessageDialog() { proc_SetMessageDialog(this); }
  ~ScopedMessageDialog() override { proc_SetMessageDialog(nullptr); }
  ScopedMessageDialog(const ScopedMessageDialog&) = delete;
  ScopedMessageDialog& operator=(const ScopedMessageDialog&) = delete;
};
