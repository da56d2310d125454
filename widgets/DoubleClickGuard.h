#pragma once
// A double click acts on the widget that took its first click: one whose
// first click went to another widget (a panel that slid away between the
// two clicks, a window that opened under the pointer) is dropped, and its
// second click stays a single click. Installed once for the application.

class QObject;

namespace DoubleClickGuard {

// The guard is a child of `application`; deleting it stops it.
QObject* func_Install(QObject* application);

}  // namespace DoubleClickGuard
