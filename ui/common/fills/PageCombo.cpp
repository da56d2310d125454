/*
 * Refills a page combo with its signals held.
 */
#include "ui/common/fills/PageCombo.h"

#include <QComboBox>
#include <QSignalBlocker>

void proc_SetPageCombo(QComboBox* combo, int pages, int currentPage) {
  const QSignalBlocker blocker(combo);
  combo->clear();
  if (pages < 1) {
    combo->addItem(QStringLiteral("1"));
    combo->setCurrentIndex(0);
    return;
  }
  for (int page = 1; page <= pages; ++page) combo->addItem(QString::number(page));
  // A page outside the list is not found and gives index -1: page 7 of 5 leaves nothing chosen.
  combo->setCurrentIndex(combo->findText(QString::number(currentPage)));
}
