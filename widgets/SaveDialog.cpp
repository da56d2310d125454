/*
 * Serves a save request by running a QFileDialog through MainThread::call, so the caller may be on
 * another thread. The picked path comes back through a captured local, and failures become a log
 * entry and false.
 */
#include "widgets/SaveDialog.h"

#include <QApplication>
#include <QPointer>

#include "core/LogUtils.h"
#include "widgets/MainThread.h"

QFileDialog* TSaveDialog::func_CreateDialog(const QString& fileName, QWidget* parent) {
  auto* dialog = new QFileDialog(parent);
  dialog->setObjectName(QStringLiteral("SaveDialog1"));
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog->setDefaultSuffix(QString());
  dialog->selectFile(fileName);
  return dialog;
}

bool TSaveDialog::showSaveDialog(const QString& fileName, QString& chosen) {
  QString path;
  const bool accepted = MainThread::call(
      [&]() -> bool {
        try {
          // exec() runs a nested event loop in which the parent window, and the dialog with it,
          // may be destroyed. The QPointer then reads null, so the dialog is neither queried nor
          // deleted again.
          QPointer<QFileDialog> dialog = func_CreateDialog(fileName, QApplication::activeWindow());
          const bool ok = dialog->exec() == QDialog::Accepted;
          if (!dialog) return false;
          if (ok) path = dialog->selectedFiles().value(0);
          delete dialog;
          return ok && !path.isEmpty();
        } catch (const std::exception& e) {
          proc_WriteLog(QStringLiteral("SaveDialog"), QStringLiteral("func_ShowSaveDialog"),
                        QString::fromLocal8Bit(e.what()));
          return false;
        }
      },
      false);
  // On cancel or failure the caller's string stays as it was.
  if (accepted) chosen = path;
  return accepted;
}

void proc_InitSaveDialog() {
  static TSaveDialog dialog;
  proc_SetSaveDialog(&dialog);
}
