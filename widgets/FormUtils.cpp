#include "widgets/FormUtils.h"

#include <QProgressBar>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

void proc_SetProgressBusy(QProgressBar* bar, QTimer* timer, bool on) {
  if (on && bar) {
    if (bar->minimum() != 0 || bar->maximum() != 100) bar->setRange(0, 100);
    bar->setValue(QRandomGenerator::global()->bounded(100));
    bar->show();
    return;
  }
  if (timer) timer->stop();
  if (bar) {
    bar->hide();
    bar->setValue(0);
  }
}

void proc_ScrollRichEditToEnd(QTextEdit* edit) {
  if (!edit) return;
  QScrollBar* bar = edit->verticalScrollBar();
  bar->setValue(bar->maximum());
}
