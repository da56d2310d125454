#pragma once
// An event filter of the whole application (every widget's events pass it),
// made a child of `application`: deleting it takes it out.

#include <QObject>

template <class TFilter>
QObject* func_InstallAppFilter(QObject* application) {
  auto* filter = new TFilter(application);
  application->installEventFilter(filter);
  return filter;
}
