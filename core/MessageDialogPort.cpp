/*
 * Passes dialog requests to a registered object held in an atomic pointer. Each request loads the
 * pointer once, so the null test and the call use the same object.
 */
#include "core/MessageDialogPort.h"

#include <atomic>

namespace {
std::atomic<IMessageDialog*> g_dialog{nullptr};
}

void proc_SetMessageDialog(IMessageDialog* dialog) { g_dialog.store(dialog); }

int func_ShowMessageDialog(const QString& title, int kind, const QString& instruction) {
  IMessageDialog* dialog = g_dialog.load();
  return dialog ? dialog->showMessageDialog(title, kind, instruction) : 1;
}

int func_ShowTaskDialog(const QString& title, int kind, const QString& instruction) {
  return func_ShowMessageDialog(title, kind, instruction);
}
