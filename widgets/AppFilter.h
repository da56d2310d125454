#pragma once
// An event filter of the whole application (every widget's events pass it),
// made a child of `application`: deleting it takes it out.

#include <QObject>
#include <QWidget>

template <class TFilter>
QObject* func_InstallAppFilter(QObject* application) {
  auto* filter = new TFilter(application);
  application->installEventFilter(filter);
  return filter;
}

// The widget an application filter was given, or nullptr. Objects of every
// library pass it, QtWebEngineCore's among them, which is built without type
// information: the sanitizer's check of the dynamic type cannot read their
// vtables, so this one look at an object of any library is made without it.
__attribute__((no_sanitize("vptr"))) inline QWidget* func_WatchedWidget(QObject* watched) {
  return watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
}
