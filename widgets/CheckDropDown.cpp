/*
 * Shows a button whose menu of check items opens at once and stays open while the user ticks. The
 * menu turns a mouse release or a select key on an enabled check item into trigger(), which
 * toggles the action and emits triggered; the button passes that on as itemTicked with the item's
 * index. setItemChecked goes through setChecked instead, so ticks from code stay silent.
 */
#include "widgets/CheckDropDown.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace {

// A menu that toggles a check item in place instead of closing.
class TStayOpenMenu : public QMenu {
 public:
  using QMenu::QMenu;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QAction* action = actionAt(event->position().toPoint());
    if (action && action->isCheckable() && action->isEnabled()) {
      // trigger() toggles the item; returning here skips the base handler, which would close the
      // menu as well.
      action->trigger();
      return;
    }
    QMenu::mouseReleaseEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    QAction* action = activeAction();
    const bool select = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                        event->key() == Qt::Key_Enter;
    if (select && action && action->isCheckable() && action->isEnabled()) {
      action->trigger();
      return;
    }
    QMenu::keyPressEvent(event);
  }
};

}  // namespace

CheckDropDown::CheckDropDown(QWidget* parent) : QToolButton(parent), m_menu(new TStayOpenMenu(this)) {
  setPopupMode(QToolButton::InstantPopup);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setMenu(m_menu);
}

// The index is the item's place in m_items and is captured for itemTicked: the first item gets 0,
// the next 1. Items are appended and not taken out here, so it stays valid.
int CheckDropDown::addItem(const QString& name, const QString& caption) {
  auto* action = new QAction(caption, m_menu);
  action->setObjectName(name);
  action->setCheckable(true);
  m_menu->addAction(action);
  const int index = static_cast<int>(m_items.size());
  m_items.append(action);
  // triggered comes from the user's tick (or trigger()), never from setChecked.
  connect(action, &QAction::triggered, this, [this, index](bool checked) { emit itemTicked(index, checked); });
  return index;
}

QAction* CheckDropDown::item(int index) const { return index >= 0 && index < m_items.size() ? m_items[index] : nullptr; }

int CheckDropDown::itemIndex(const QString& name) const {
  for (int i = 0; i < m_items.size(); ++i)
    if (m_items[i]->objectName() == name) return i;
  return -1;
}

QString CheckDropDown::itemCaption(int index) const {
  const QAction* a = item(index);
  return a ? a->text() : QString();
}

bool CheckDropDown::itemChecked(int index) const {
  const QAction* a = item(index);
  return a && a->isChecked();
}

void CheckDropDown::setItemChecked(int index, bool checked) {
  if (QAction* a = item(index)) a->setChecked(checked);
}

QList<int> CheckDropDown::checkedItems() const {
  QList<int> out;
  for (int i = 0; i < m_items.size(); ++i)
    if (m_items[i]->isChecked()) out << i;
  return out;
}
