#include "widgets/ScreenFit.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace ScreenFit {

namespace {

class TShowWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || widget->isMaximized() || widget->isFullScreen()) return false;
    const Qt::WindowType type = widget->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) return false;
    // The window manager gives the frame some time after the show: fit on the
    // next turn, and again once its frame is likely known.
    for (const int ms : {0, 250})
      QTimer::singleShot(ms, widget, [window = QPointer<QWidget>(widget)] {
        if (window && window->isVisible()) proc_FitWindow(window);
      });
    return false;
  }
};

}  // namespace

QRect func_FittedFrame(const QRect& frame, const QRect& area) {
  if (!area.isValid()) return frame;
  QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
  if (fitted.right() > area.right()) fitted.moveRight(area.right());
  if (fitted.bottom() > area.bottom()) fitted.moveBottom(area.bottom());
  if (fitted.left() < area.left()) fitted.moveLeft(area.left());
  if (fitted.top() < area.top()) fitted.moveTop(area.top());
  return fitted;
}

void proc_FitWindow(QWidget* window) {
  const QScreen* screen = window->screen();
  if (!screen) return;
  const QRect frame = window->frameGeometry();
  const QRect fitted = func_FittedFrame(frame, screen->availableGeometry());
  if (fitted == frame) return;
  // The frame's own margins stay; the client area gives way.
  const QSize margins = frame.size() - window->size();
  if (fitted.size() != frame.size()) window->resize(fitted.size() - margins);
  window->move(fitted.topLeft());
}

QObject* func_Install(QObject* application) {
  auto* watch = new TShowWatch(application);
  application->installEventFilter(watch);
  return watch;
}

}  // namespace ScreenFit
