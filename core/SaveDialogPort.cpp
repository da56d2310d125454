/*
 * Keeps the registered save dialog in an atomic pointer, loaded once per request so that test and
 * call agree.
 */
#include "core/SaveDialogPort.h"

#include <atomic>

namespace {
std::atomic<ISaveDialog*> g_dialog{nullptr};
}

void proc_SetSaveDialog(ISaveDialog* dialog) { g_dialog.store(dialog); }

ISaveDialog* func_SaveDialog() { return g_dialog.load(); }

bool func_ShowSaveDialog(const QString& fileName, QString& chosen) {
  ISaveDialog* dialog = g_dialog.load();
  return dialog && dialog->showSaveDialog(fileName, chosen);
}
