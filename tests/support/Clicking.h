#pragma once
// Clicking as the manager clicks: a mouse press and release on the button,
// so it runs what its `clicked` signal runs, and only when it can be clicked.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

// A button clicked as the manager clicks it.
inline void proc_Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The pages holding `widget` chosen by a click on their tabs, outermost
// first, as the manager brings it on screen.
inline void proc_ClickPageTabsOf(QWidget* widget) {
  QList<std::pair<QTabWidget*, int>> pages;
  for (QWidget* w = widget; w && w->parentWidget(); w = w->parentWidget()) {
    // A tab widget's pages sit in its stack, one level below it.
    QWidget* stack = w->parentWidget();
    if (auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr); tabs && tabs->indexOf(w) >= 0)
      pages.prepend({tabs, tabs->indexOf(w)});
  }
  for (const auto& [tabs, index] : pages)
    if (tabs->currentIndex() != index)
      QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

// The button named `name` in `window` clicked, its page chosen first; a
// failure when there is none or it is disabled or off screen, where a
// manager could not click it.
inline void proc_ClickNamed(const QWidget& window, const char* name) {
  auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(name));
  ASSERT_NE(button, nullptr) << "no button " << name;
  proc_ClickPageTabsOf(button);
  ASSERT_TRUE(button->isEnabled()) << name << " is disabled";
  ASSERT_TRUE(button->isVisible()) << name << " is not on screen";
  proc_Click(button);
}
