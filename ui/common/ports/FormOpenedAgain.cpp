/*
 * Asks a window at run time whether it listens for reopening; null gives false.
 */
#include "ui/common/ports/FormOpenedAgain.h"

#include <QWidget>

bool func_TellOpenedAgain(QWidget* window) {
  auto* listener = dynamic_cast<IFormOpenedAgain*>(window);
  if (!listener) return false;
  listener->proc_FormOpenedAgain();
  return true;
}
