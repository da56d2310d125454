#pragma once
// Typing as the manager types: one key event per character with its text,
// Korean included (QTest::keyClicks takes Latin-1 only), so that the edit
// gets textEdited like a user's input.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

inline void proc_TypeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &release);
  }
}
