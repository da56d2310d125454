#include "widgets/DoubleClickGuard.h"

#include "widgets/AppFilter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace DoubleClickGuard {

namespace {

class TGuard : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) return false;
    QWidget* widget = func_WatchedWidget(watched);
    if (!widget) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A press a child left goes on to its parents (as a copy): only its first
    // receiver counts.
    if (mouse->timestamp() == m_seenTime && type == m_seenType && mouse->globalPosition() == m_seenAt) return false;
    m_seenTime = mouse->timestamp();
    m_seenType = type;
    m_seenAt = mouse->globalPosition();
    if (type == QEvent::MouseButtonPress) {
      m_lastPress = widget;
      return false;
    }
    // Qt sends no press for the second click of a double click. An editor the
    // first click opened in the widget is the widget's own.
    if (m_lastPress && (m_lastPress == widget || m_lastPress->isAncestorOf(widget) || widget->isAncestorOf(m_lastPress)))
      return false;
    event->accept();
    QMouseEvent press(QEvent::MouseButtonPress, mouse->position(), mouse->scenePosition(), mouse->globalPosition(),
                      mouse->button(), mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
    press.setTimestamp(mouse->timestamp());
    QCoreApplication::sendEvent(widget, &press);
    return true;
  }

 private:
  QPointer<QWidget> m_lastPress;  // the first receiver of the last press
  quint64 m_seenTime = 0;
  QEvent::Type m_seenType = QEvent::None;
  QPointF m_seenAt;
};

}  // namespace

QObject* func_Install(QObject* application) { return func_InstallAppFilter<TGuard>(application); }

}  // namespace DoubleClickGuard
