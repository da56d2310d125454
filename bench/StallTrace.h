#pragma once
// What the main thread ran during its longest stall: every event it
// dispatches at the top of its loop timed, with the processor time it spent
// in it and how often it gave the processor up (waited for a lock or the
// disk) or had it taken (the machine is busy). The benchmark's application
// is this one; a stall's window then names its dispatches.

#include <sys/resource.h>

#include <QApplication>
#include <QEvent>
#include <QMetaEnum>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchProcess.h"

namespace BenchProcess {

class TTracedApp : public QApplication {
 public:
  using QApplication::QApplication;

  struct TDispatch {
    SteadyClock::time_point from;
    SteadyClock::time_point to;
    double cpuMs = 0;
    long waits = 0;      // voluntary switches: a lock, the disk
    long preempted = 0;  // involuntary switches: other work had the core
    std::string what;
  };

  bool notify(QObject* receiver, QEvent* event) override {
    if (m_depth > 0) return nested(receiver, event);
    ++m_depth;
    const auto from = SteadyClock::now();
    const auto cpu = threadCpu();
    rusage before{};
    getrusage(RUSAGE_THREAD, &before);
    const bool done = QApplication::notify(receiver, event);
    const auto to = SteadyClock::now();
    --m_depth;
    if (to - from >= std::chrono::milliseconds(traceFromMs)) {
      rusage after{};
      getrusage(RUSAGE_THREAD, &after);
      TDispatch d;
      d.from = from;
      d.to = to;
      d.cpuMs = std::chrono::duration<double, std::milli>(threadCpu() - cpu).count();
      d.waits = after.ru_nvcsw - before.ru_nvcsw;
      d.preempted = after.ru_nivcsw - before.ru_nivcsw;
      d.what = describe(receiver, event);
      m_dispatches.push_back(std::move(d));
    }
    return done;
  }

  // Prints the long dispatches within [from, to], and what the thread did
  // between them there.
  void printWindow(const char* title, SteadyClock::time_point from, SteadyClock::time_point to) const {
    auto ms = [](SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::printf("    %s: %.1f ms from %.6f s (monotonic)\n", title, ms(to - from),
                std::chrono::duration<double>(from.time_since_epoch()).count());
    double inside = 0;
    for (const TDispatch& d : m_dispatches) {
      if (d.to <= from || d.from >= to) continue;
      inside += ms(std::min(d.to, to) - std::max(d.from, from));
      std::printf("      +%.1f ms: %.1f ms (cpu %.1f, waits %ld, preempted %ld) %s\n", ms(d.from - from),
                  ms(d.to - d.from), d.cpuMs, d.waits, d.preempted, d.what.c_str());
    }
    std::printf("      outside dispatches of %d ms or more: %.1f ms\n", traceFromMs, ms(to - from) - inside);
  }

  void clear() { m_dispatches.clear(); }

  static constexpr int traceFromMs = 3;

 private:
  bool nested(QObject* receiver, QEvent* event) {
    ++m_depth;
    const bool done = QApplication::notify(receiver, event);
    --m_depth;
    return done;
  }

  static std::string describe(QObject* receiver, QEvent* event) {
    const char* type = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
    QString text = QString::fromLatin1(receiver->metaObject()->className());
    if (!receiver->objectName().isEmpty()) text += u' ' + receiver->objectName();
    if (const QObject* parent = receiver->parent(); parent && !parent->objectName().isEmpty())
      text += QStringLiteral(" in ") + parent->objectName();
    text += QStringLiteral(": ") + QString::fromLatin1(type ? type : "?");
    return text.toStdString();
  }

  int m_depth = 0;
  std::vector<TDispatch> m_dispatches;
};

}  // namespace BenchProcess
