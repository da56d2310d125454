#pragma once
// Keeps every top-level window inside its screen's free area, title bar
// included: a window larger than the area shrinks to it, and one that
// reaches past an edge is moved back in, each time it is shown. Windows
// smaller than the screen keep their own size and place.
//
// A window manager frames a window some time after the show, at its own
// pace. Until the frame is known the frame is taken as large as the frames
// of the windows framed before; once the frame comes (the window moves or
// is resized by it) the window is fitted again by its real frame. From then
// on its place is the user's.

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace ScreenFit {

// The frame rectangle `frame` moved, and shrunk when it must, into `area`.
QRect func_FittedFrame(const QRect& frame, const QRect& area);

// The window's frame: the real one once the window manager has framed it,
// else its client area with the margins of the frames seen so far.
QRect func_FrameOf(const QWidget* window);

// Fits one shown window to the free area of its screen.
void proc_FitWindow(QWidget* window);

// Watches the application's windows: each one shown is fitted at once and
// again when its frame comes. The watcher is a child of `application`;
// deleting it stops.
QObject* func_Install(QObject* application);

}  // namespace ScreenFit
