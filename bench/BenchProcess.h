#pragma once
// What the desk benchmarks read of their own process: a thread's CPU time,
// the resident memory, the main thread's longest stall, and the event loop
// run until a condition holds.

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <cstring>
#include <fstream>
#include <string>

namespace BenchProcess {

using SteadyClock = std::chrono::steady_clock;

// The CPU time of the calling thread.
inline SteadyClock::duration threadCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// The resident memory of the process, in MB: now ("VmRSS"), or its peak
// since the peak was last reset ("VmHWM").
inline double residentMb(const char* field = "VmRSS:") {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t length = std::strlen(field);
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::strtod(line.c_str() + length, nullptr) / 1024.0;
  return 0;
}
inline void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The longest time the main thread's event loop did not turn, while it runs.
class TStallWatch : public QObject {
 public:
  TStallWatch() {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      const auto now = SteadyClock::now();
      longest_ = std::max(longest_, now - last_);
      last_ = now;
    });
  }
  void start() {
    longest_ = {};
    last_ = SteadyClock::now();
    timer_.start();
  }
  // The longest stall so far, in ms.
  double stop() {
    timer_.stop();
    return std::chrono::duration<double, std::milli>(std::max(longest_, SteadyClock::now() - last_)).count();
  }

 private:
  QTimer timer_;
  SteadyClock::time_point last_;
  SteadyClock::duration longest_{};
};

// Runs the event loop until `done()` holds; false after `ms` without it.
template <class Done>
bool waitFor(Done done, int ms) {
  const auto limit = SteadyClock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (SteadyClock::now() > limit) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// `run` in a child process of its own (a fresh cache, allocator and
// statics), its exit code answered; `what` names it when it does not come
// to its end.
inline int func_InAProcess(const char* what, const std::function<int()>& run) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    const int code = run();
    std::fflush(stdout);
    _exit(code);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    std::printf("%s did not come to its end\n", what);
    return 1;
  }
  return WEXITSTATUS(status);
}

}  // namespace BenchProcess
