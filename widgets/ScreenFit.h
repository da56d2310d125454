#pragma once
// Keeps every top-level window inside its screen's free area: a window
// larger than the area shrinks to it, and one that reaches past an edge is
// moved back in, each time it is shown. Windows smaller than the screen keep
// their own size and place.

#include <QObject>
#include <QRect>

class QWidget;

namespace ScreenFit {

// The frame rectangle `frame` moved, and shrunk when it must, into `area`.
QRect func_FittedFrame(const QRect& frame, const QRect& area);

// Fits one shown window to the free area of its screen.
void proc_FitWindow(QWidget* window);

// Watches the application's windows: each one shown is fitted once its
// frame is known. The watcher is a child of `application`; deleting it stops.
QObject* func_Install(QObject* application);

}  // namespace ScreenFit
