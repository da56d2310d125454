/*
 * An event filter closes dialogs on Esc and notes the user's changes in windows that guard their
 * edits. The state lives in two dynamic properties of the window: one says that it guards, the
 * other that it holds edits. Typing and ticking are seen by the filter, while combo choices and
 * grid edits arrive through signals connected by proc_GuardEdits. Esc then reads both properties
 * and either beeps or closes the window.
 */
#include "widgets/EscapeClose.h"

#include "widgets/AppFilter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

#include "widgets/ColumnGrid.h"

namespace EscapeClose {

namespace {

const char* const guardedName = "escapeGuardsEdits";
const char* const editedName = "escapeHeldEdits";

// The guarding window the widget belongs to, or nullptr.
QWidget* guardedWindow(QWidget* widget) {
  QWidget* window = widget->window();
  return window && window->property(guardedName).toBool() ? window : nullptr;
}

// Null is what guardedWindow gives for a window without the guard, so callers pass its result
// straight on.
void markEdited(QWidget* window) {
  if (window) window->setProperty(editedName, true);
}

bool editable(const QWidget* w) {
  if (!w->isEnabled()) return false;
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
  if (auto* e = qobject_cast<const QAbstractSpinBox*>(w)) return !e->isReadOnly();
  if (auto* e = qobject_cast<const QTextEdit*>(w)) return !e->isReadOnly();
  if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return !e->isReadOnly();
  return false;
}

// A key that changes the text of an edit.
bool editingKey(const QKeyEvent* key) {
  // These shortcuts are tested first because the modifier test below would turn down Ctrl+V or
  // Ctrl+Z.
  if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut) ||
      key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))
    return true;
  if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) return true;
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = key->text();
  // Arrow keys give no text, and Enter or Tab give control characters, so none of them counts as
  // an edit.
  return !text.isEmpty() && text.at(0).isPrint();
}

bool tickable(const QWidget* w) {
  auto* b = qobject_cast<const QAbstractButton*>(w);
  return b && b->isCheckable() && b->isEnabled();
}

class TWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    QWidget* widget = func_WatchedWidget(watched);
    if (!widget) return false;
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && widget->isWindow())
          return escape(widget, key);
        QWidget* window = guardedWindow(widget);
        if (!window) return false;
        if ((editable(widget) && editingKey(key)) || (tickable(widget) && key->key() == Qt::Key_Space))
          markEdited(window);
        return false;
      }
      case QEvent::InputMethod: {
        auto* input = static_cast<QInputMethodEvent*>(event);
        // An input method delivers its text without ordinary key presses. Text still being
        // composed has an empty commit string and does not count yet.
        if (!input->commitString().isEmpty() && editable(widget)) markEdited(guardedWindow(widget));
        return false;
      }
      case QEvent::MouseButtonRelease:
        // The arrows of a spin box change its value by mouse alone, with no key to see.
        if (tickable(widget) || (editable(widget) && qobject_cast<QAbstractSpinBox*>(widget)))
          markEdited(guardedWindow(widget));
        return false;
      case QEvent::Show:
        // Marks left from an earlier showing, or set while the window was being filled before it
        // is shown, are dropped here.
        if (widget->isWindow() && widget->property(guardedName).toBool()) widget->setProperty(editedName, false);
        return false;
      default:
        return false;
    }
  }

 private:
  // Esc that reached the dialog itself (no control of it took the key).
  static bool escape(QWidget* window, QKeyEvent* key) {
    // A message box keeps its own escape button.
    if (!qobject_cast<QDialog*>(window) || qobject_cast<QMessageBox*>(window)) return false;
    key->accept();
    if (func_HoldsEdits(window)) {
      QApplication::beep();
      return true;
    }
    // The close event this sends lets the window refuse. Returning true, here and after the beep,
    // keeps the key from the dialog's own Esc handling.
    window->close();
    return true;
  }
};

}  // namespace

QObject* func_Install(QObject* application) { return func_InstallAppFilter<TWatch>(application); }

// Connects only the combos and grids that exist at the call, and each grid's model of that moment,
// so the window must be built first.
void proc_GuardEdits(QWidget* window) {
  window->setProperty(guardedName, true);
  window->setProperty(editedName, false);
  // The choices and grid edits that come as signals of the user's own.
  for (QComboBox* combo : window->findChildren<QComboBox*>())
    QObject::connect(combo, &QComboBox::activated, window, [window] { markEdited(window); });
  for (ColumnGrid* grid : window->findChildren<ColumnGrid*>()) {
    QObject::connect(grid, &ColumnGrid::cellEdited, window, [window] { markEdited(window); });
    QObject::connect(grid, &ColumnGrid::checkBoxClick, window, [window] { markEdited(window); });
    QObject::connect(grid, &ColumnGrid::headerCheckBoxClick, window, [window] { markEdited(window); });
    // Rows a picker of this window adds while it is open.
    if (QAbstractItemModel* model = grid->model())
      QObject::connect(model, &QAbstractItemModel::rowsInserted, window, [window] {
        // Rows count only while another modal window is active whose parent chain leads into this
        // one. A picker whose parent is a button of this window matches at that button; rows
        // loaded with no modal window open, or with this window itself the active modal one, leave
        // no mark.
        QWidget* modal = QApplication::activeModalWidget();
        for (QWidget* w = modal; w; w = w->parentWidget())
          if (w->window() == window && modal != window) return markEdited(window);
      });
  }
}

void proc_EditsKept(QWidget* window) { window->setProperty(editedName, false); }

bool func_HoldsEdits(const QWidget* window) {
  return window->property(guardedName).toBool() && window->property(editedName).toBool();
}

}  // namespace EscapeClose
