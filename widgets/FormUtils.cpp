/*
 * Helpers that act on controls handed in by the forms. The busy indicator works as a set:
 * proc_SetRequestBusy resets the caller's counter and starts the timer, proc_ProgressTick counts
 * the ticks, and both go through proc_SetProgressBusy, which moves or hides the bar. Enter
 * handling and header dragging are event filters parented to the widget they serve, so they go
 * away with it. The state shared between calls is the set of open close questions and the modal
 * runner; neither has a lock, so all of this belongs to the GUI thread.
 */
#include "widgets/FormUtils.h"

#include <QSet>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProgressBar>
#include <QStyle>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <limits>

#include "core/CommonUtils.h"
#include "core/MessageDialogPort.h"
#include "widgets/FormTag.h"
#include "widgets/MessageDialog.h"

void proc_SetProgressBusy(QProgressBar* bar, QTimer* timer, bool on) {
  if (on && bar) {
    // The random value needs a 0 to 100 scale; a bar left at 0 to 0 is drawn by Qt as undetermined
    // and shows no position.
    if (bar->minimum() != 0 || bar->maximum() != 100) bar->setRange(0, 100);
    bar->setValue(QRandomGenerator::global()->bounded(100));
    bar->show();
    return;
  }
  // Also reached when `on` is true but there is no bar: a tick with nothing to move stops the
  // timer.
  if (timer) timer->stop();
  if (bar) {
    bar->hide();
    bar->setValue(0);
  }
}

namespace {

// Watches the form (where an Enter that no field used arrives) and its
// editable combos (which keep Enter from the form).
class TEnterButton : public QObject {
 public:
  TEnterButton(QWidget* form, QPushButton* button) : QObject(form), m_form(form), m_button(button) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Enter on the numeric keypad carries the keypad modifier, so that one is dropped before the
    // test; Enter with Shift, Ctrl or Alt is left to the widget.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier) return false;
    if (auto* combo = qobject_cast<QComboBox*>(watched); combo && combo->view() && combo->view()->isVisible())
      return false;  // the open list takes its item
    QWidget* focus = QApplication::focusWidget();
    // A grid's Enter is the grid's, and so is its cell editor's.
    for (QWidget* w = focus; w && w != m_form; w = w->parentWidget())
      if (qobject_cast<QAbstractItemView*>(w)) return false;
    // A focused push button counts only when it lies inside this form; otherwise the main button
    // is taken. Both members are QPointers, so a button deleted meanwhile reads as null here.
    QPushButton* target = qobject_cast<QPushButton*>(focus);
    if (!target || !m_form || !m_form->isAncestorOf(target)) target = m_button;
    // With no button to click, an Enter that reached the form is still swallowed, so a QDialog
    // does not go on to click its own default button; an Enter seen at a combo is passed on to the
    // combo.
    if (!target || !target->isVisible() || !target->isEnabled()) return watched == m_form.data();
    target->click();
    return true;
  }

 private:
  QPointer<QWidget> m_form;
  QPointer<QPushButton> m_button;
};

}  // namespace

// Call it once the form is built: only combos that exist and are editable at this moment are
// watched. A second call adds another watcher and does not replace the first.
void proc_SetEnterButton(QWidget* form, QPushButton* button) {
  if (!form) return;
  auto* watcher = new TEnterButton(form, button);
  form->installEventFilter(watcher);
  for (QComboBox* combo : form->findChildren<QComboBox*>())
    if (combo->isEditable()) combo->installEventFilter(watcher);
}

void proc_CentreOnOwner(QWidget* form) {
  if (!form) return;
  QRect frame = form->frameGeometry();
  QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
  if (owner && owner->isVisible())
    frame.moveCenter(owner->frameGeometry().center());
  else if (const QScreen* shown = form->screen())
    frame.moveCenter(shown->availableGeometry().center());
  if (const QScreen* shown = form->screen()) {
    const QRect area = shown->availableGeometry();
    // QRect::right() is left + width - 1, hence the + 1: on an area from 0 to 1365, a frame 400
    // wide may start at 966 at most and then ends at 1365. A frame 1500 wide would give -134,
    // which the outer max raises to 0, so a window too large for the screen keeps its left and top
    // edges visible.
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
  }
  // For a window, move() places the corner of the frame, not of the client area, which is why the
  // frame's rectangle is used throughout.
  form->move(frame.topLeft());
}

namespace {

class HeaderDrag : public QObject {
 public:
  explicit HeaderDrag(QWidget* header) : QObject(header) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* header = static_cast<QWidget*>(parent());
    if (watched != header) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        QWidget* window = header->window();
        QWindow* handle = window->windowHandle();
        // When the window system takes the move over, m_dragging stays false and the later move
        // and release events pass through untouched.
        if (handle && handle->startSystemMove()) return true;
        // The distance from the window's corner to the pointer is held for the whole drag: a press
        // at (510, 310) on a window at (500, 300) gives (10, 10), and a pointer at (560, 330) then
        // puts the window at (550, 320).
        m_offset = mouse->globalPosition().toPoint() - window->frameGeometry().topLeft();
        m_dragging = true;
        return true;
      }
      case QEvent::MouseMove:
        if (!m_dragging) return false;
        header->window()->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_offset);
        return true;
      case QEvent::MouseButtonRelease:
        if (!m_dragging || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        m_dragging = false;
        return true;
      default:
        return false;
    }
  }

 private:
  QPoint m_offset;
  bool m_dragging = false;
};

}  // namespace

void proc_MoveWindowByHeader(QWidget* header) {
  if (!header) return;
  header->installEventFilter(new HeaderDrag(header));
}

void proc_ScrollRichEditToEnd(QTextEdit* edit) {
  if (!edit) return;
  QScrollBar* bar = edit->verticalScrollBar();
  bar->setValue(bar->maximum());
}

namespace {

void greyWhenReadOnly(QWidget* edit, bool readOnly) {
  edit->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
  // Going back to editable takes the style's colour and not the base the edit had before, so a
  // colour set earlier with proc_SetEditBase must be set again.
  proc_SetEditBase(edit, readOnly ? QColor(234, 234, 234) : edit->style()->standardPalette().color(QPalette::Base));
}

}  // namespace

void proc_SetEditBase(QWidget* edit, const QColor& base) {
  if (!edit) return;
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Active, QPalette::Base, base);
  palette.setColor(QPalette::Inactive, QPalette::Base, base);
  palette.setColor(QPalette::Disabled, QPalette::Base,
                   edit->style()->standardPalette().color(QPalette::Disabled, QPalette::Base));
  edit->setPalette(palette);
}

void proc_SetReadOnlyGrey(QLineEdit* edit, bool readOnly) {
  if (!edit) return;
  edit->setReadOnly(readOnly);
  greyWhenReadOnly(edit, readOnly);
}

void proc_SetReadOnlyGrey(QAbstractSpinBox* edit, bool readOnly) {
  if (!edit) return;
  edit->setReadOnly(readOnly);
  greyWhenReadOnly(edit, readOnly);
}

// The counter belongs to the caller and must persist between ticks. With limit 6, six calls take
// it from 0 to 6 and move the bar; the seventh finds 6, resets it to 0, hides the bar and stops
// the timer.
void proc_ProgressTick(int& timeOut, QProgressBar* bar, QTimer* timer, int limit) {
  if (timeOut >= limit) {
    timeOut = 0;
    proc_SetProgressBusy(bar, timer, false);
  } else {
    ++timeOut;
    proc_SetProgressBusy(bar, timer, true);
  }
}

void proc_SetRequestBusy(int& timeOut, QProgressBar* bar, QTimer* timer, bool on) {
  timeOut = 0;
  proc_SetProgressBusy(bar, timer, on);
  // Started after the call above, which itself stops the timer when there is no bar. Starting a
  // running timer begins its interval anew.
  if (on && timer) timer->start();
}

void proc_NewBusyIndicator(QWidget* form, QProgressBar*& bar, QTimer*& timer) {
  bar = new QProgressBar(form);
  bar->setObjectName(QStringLiteral("spb_progress"));
  bar->setTextVisible(false);
  bar->setFixedHeight(6);
  bar->hide();
  // Nothing is connected to the timer here; its ticks have no effect until the caller connects
  // timeout.
  timer = func_NewBusyTimer(form, 500);
}

QTimer* func_NewBusyTimer(QWidget* form, int ms) {
  auto* timer = new QTimer(form);
  timer->setObjectName(QStringLiteral("tm_progress"));
  timer->setInterval(ms);
  return timer;
}

QProgressBar* func_NewBusyBar(QWidget* form) {
  auto* bar = new QProgressBar(form);
  bar->setObjectName(QStringLiteral("spb_progress"));
  bar->setTextVisible(false);
  bar->setMaximumHeight(8);
  bar->hide();
  return bar;
}

bool func_MayCloseUnchanged(const QObject* closeButton) {
  return func_MayCloseUnchanged(closeButton, QStringLiteral("변경된 정보가 없습니다. 종료하시겠습니까?"));
}

bool func_MayCloseUnchanged(const QObject* closeButton, const QString& question) {
  // A null button or one without a tag reads as 0, so it closes without a question.
  if (func_FormTag(closeButton) != -1) return true;
  // A close request that comes while the question is open waits for its answer.
  static QSet<const QObject*> asking;
  if (asking.contains(closeButton)) return false;
  // Each insert needs its remove: an address left in the set would refuse every later close
  // request from that button.
  asking.insert(closeButton);
  const bool ok = func_ShowMessageDialog(QStringLiteral("닫기확인"), 4, question) == DialogResult::ok;
  asking.remove(closeButton);
  return ok;
}

QPushButton* func_NewButton(QWidget* parent, const char* name, const QString& text, int minHeight) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter could then
  // click one that proc_SetEnterButton did not choose.
  b->setAutoDefault(false);
  b->setMinimumHeight(minHeight);
  return b;
}

QLabel* func_NewLabel(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  // By default QLabel guesses the format from the content; this way text that contains tags is
  // shown literally.
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  return l;
}

namespace {
// The runner is created at first use, so it exists even if it is set during static initialisation.
// An empty one means exec().
TModalRunner& modalRunner() {
  static TModalRunner runner;
  return runner;
}
}  // namespace

void proc_SetModalRunner(TModalRunner runner) { modalRunner() = std::move(runner); }

int func_RunModal(QDialog* dialog) {
  if (!dialog) return 0;
  if (modalRunner()) return modalRunner()(dialog);
  return dialog->exec();
}

int func_OtpNumber(const QLineEdit* box) {
  // Read as 64 bits so that the range test comes before narrowing: 2147483647 is returned as it
  // is, while 2147483648 gives 0 instead of wrapping.
  const qint64 value = func_TextToInt64(box->text());
  return value > 0 && value <= std::numeric_limits<qint32>::max() ? int(value) : 0;
}

// Judges the length only, so an entry can pass here and still be 0 in func_OtpNumber, as
// 9999999999 does. Both need a box that is not null.
bool func_OtpLongEnough(const QLineEdit* box) {
  return func_IntegerText(box->text(), QStringLiteral("0")).length() >= 4;
}
