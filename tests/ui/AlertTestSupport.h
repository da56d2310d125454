#pragma once
// What the window tests read of an alert, and the pictures they save when
// TARSEL_DIALOG_SHOT names a folder.

#include <QString>
#include <QTest>
#include <QWidget>

#include "widgets/AlertWindow.h"
#include "support/ShotWait.h"

namespace AlertTest {

// The last text the alert showed; empty when none.
inline QString last(const AlertWindow* alert) {
  return alert->messages().isEmpty() ? QString() : alert->messages().last();
}
// The last text shows the title in brackets and the text.
inline bool says(const AlertWindow* alert, const char* title, const char* text) {
  const QString m = last(alert);
  return m.contains(QStringLiteral("[") + QString::fromUtf8(title) + QStringLiteral("]")) &&
         m.contains(QString::fromUtf8(text));
}
// The window saved as `name` into the folder TARSEL_DIALOG_SHOT names.
inline void shot(QWidget& w, const char* name) {
  TestShot::proc_SaveInto("TARSEL_DIALOG_SHOT", w, QString::fromLatin1(name));
}

}  // namespace AlertTest
