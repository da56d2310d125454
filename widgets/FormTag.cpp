/*
 * Reads and writes the tag as a Qt property; a value that does not convert to an int reads as 0.
 */
#include "widgets/FormTag.h"

#include <QVariant>

qint32 func_FormTag(const QObject* form) {
  if (!form) return 0;
  bool ok = false;
  const qint32 value = form->property(kFormTagProperty).toInt(&ok);
  return ok ? value : 0;
}

void proc_SetFormTag(QObject* form, qint32 tag) {
  if (form) form->setProperty(kFormTagProperty, tag);
}
