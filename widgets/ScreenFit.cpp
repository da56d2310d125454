#include "widgets/ScreenFit.h"

#include "widgets/AppFilter.h"

#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace ScreenFit {

namespace {

// The margins of the last frame a window manager gave, for windows it has
// not framed yet.
QMargins& seenMargins() {
  static QMargins margins;
  return margins;
}

// The window's frame margins, when its frame is known.
bool knownMargins(const QWidget* window, QMargins* margins) {
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  // A frame that does not hold the window passes while it is being mapped;
  // it is not the window manager's.
  if (frame == client || !frame.contains(client)) return false;
  *margins = QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                      frame.bottom() - client.bottom());
  return true;
}

// Fits left for a shown window: the fit at the show, and those of the
// moves and resizes until its frame is known and inside the area. A bound on
// the fits of its frame keeps a window manager that will not place it from a
// fight.
const char* const pendingFits = "screenFitPending";
const char* const fitting = "screenFitFitting";
constexpr int fitBound = 8;

bool fitsWindow(const QWidget* w) {
  if (!w->isWindow() || w->isFullScreen()) return false;
  const Qt::WindowType type = w->windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

// Moves, and shrinks when it must, the window so that its frame (`frame`,
// real or estimated) becomes `fitted`, in one request: a window manager that
// answers a resize and a move apart reports the window between them, after
// its fit was found inside. A window that was never placed and is not framed
// yet keeps its place for the window manager to choose: only its size is
// fitted. A maximized one no window manager made the screen's size is fitted
// likewise.
void putFrame(QWidget* w, const QRect& frame, const QRect& fitted, bool framed) {
  const QSize size = fitted.size() - (frame.size() - w->size());
  if (framed || w->isMaximized() || w->testAttribute(Qt::WA_Moved))
    w->setGeometry(QRect(fitted.topLeft() + (w->geometry().topLeft() - frame.topLeft()), size));
  else if (size != w->size())
    w->resize(size);
}

// Fits the window into its screen's free area; true when it had to.
bool fit(QWidget* w) {
  const QScreen* screen = w->screen();
  if (!screen) return false;
  QMargins margins;
  const bool framed = knownMargins(w, &margins);
  const QRect frame = func_FrameOf(w);
  const QRect fitted = func_FittedFrame(frame, screen->availableGeometry());
  if (fitted == frame) return false;
  putFrame(w, frame, fitted, framed);
  return true;
}

class TShowWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize && type != QEvent::WindowActivate &&
        type != QEvent::Hide)
      return false;
    QWidget* w = func_WatchedWidget(watched);
    if (!w || !fitsWindow(w)) return false;
    switch (type) {
      case QEvent::Hide:
        w->setProperty(pendingFits, QVariant());
        break;
      case QEvent::Show:
        // Sent before the window is mapped: the window manager gets the
        // fitted place.
        w->setProperty(pendingFits, fitBound);
        fitPending(w);
        break;
      default:
        if (w->isVisible()) fitPending(w);
    }
    return false;
  }

 private:
  static void fitPending(QWidget* w) {
    const int left = w->property(pendingFits).toInt();
    // The moves and resizes a fit sends itself are where it asked, not yet
    // the window manager's answer: they neither fit again nor end the fits.
    if (left <= 0 || w->property(fitting).toBool()) return;
    QMargins margins;
    const bool framed = knownMargins(w, &margins);
    // A maximized window's frame may lack the borders of others: its margins
    // serve only until another window is framed.
    if (framed && (!w->isMaximized() || seenMargins().isNull())) seenMargins() = margins;
    w->setProperty(fitting, true);
    const bool moved = fit(w);
    w->setProperty(fitting, QVariant());
    // Framed and inside: the window's place is the user's from now on. Only
    // a fit of a framed window counts against the bound: until a slow
    // window manager frames it, the window's own moves and resizes would
    // use the bound up before the frame it gives could be fitted.
    if (framed) w->setProperty(pendingFits, moved ? left - 1 : 0);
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

QRect func_FrameOf(const QWidget* window) {
  QMargins margins;
  if (knownMargins(window, &margins)) return window->frameGeometry();
  return window->geometry().marginsAdded(seenMargins());
}

void proc_FitWindow(QWidget* window) { fit(window); }

QObject* func_Install(QObject* application) { return func_InstallAppFilter<TShowWatch>(application); }

}  // namespace ScreenFit
