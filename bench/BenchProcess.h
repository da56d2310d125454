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
#include <dirent.h>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace BenchProcess {

using SteadyClock = std::chrono::steady_clock;

// The CPU time of the calling thread.
inline SteadyClock::duration threadCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// A field of a /proc file in kB ("VmRSS:" of status, "Pss:" of smaps_rollup), 0 when it cannot be read.
inline double procFieldKb(const std::string& file, const char* field) {
  std::ifstream in(file);
  std::string line;
  const std::size_t length = std::strlen(field);
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::strtod(line.c_str() + length, nullptr);
  return 0;
}

// The resident memory of the process, in MB: now ("VmRSS"), or its peak
// since the peak was last reset ("VmHWM").
inline double residentMb(const char* field = "VmRSS:") { return procFieldKb("/proc/self/status", field) / 1024.0; }
inline void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The resident memory of the process's descendants (the browser's helper
// processes), in MB: the sum of their resident sizes, and the sum of their
// proportional shares (pages shared between them counted once).
struct THelpersMemory {
  int processes = 0;
  double residentMb = 0;
  double proportionalMb = 0;
};
inline THelpersMemory helpersMemory() {
  std::map<long, long> parentOf;
  if (DIR* proc = opendir("/proc")) {
    while (const dirent* entry = readdir(proc)) {
      char* end = nullptr;
      const long pid = std::strtol(entry->d_name, &end, 10);
      if (pid <= 0 || *end != '\0') continue;
      std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
      std::string text;
      std::getline(stat, text);
      // "pid (name) state ppid ...": the name may hold spaces and parentheses.
      const std::size_t close = text.rfind(')');
      if (close == std::string::npos) continue;
      char state = 0;
      long ppid = 0;
      if (std::sscanf(text.c_str() + close + 1, " %c %ld", &state, &ppid) == 2) parentOf[pid] = ppid;
    }
    closedir(proc);
  }
  std::vector<long> family{long(getpid())};
  THelpersMemory m;
  for (std::size_t i = 0; i < family.size(); ++i)
    for (const auto& [pid, ppid] : parentOf)
      if (ppid == family[i]) {
        family.push_back(pid);
        const std::string base = "/proc/" + std::to_string(pid);
        ++m.processes;
        m.residentMb += procFieldKb(base + "/status", "VmRSS:") / 1024.0;
        m.proportionalMb += procFieldKb(base + "/smaps_rollup", "Pss:") / 1024.0;
      }
  return m;
}

// The longest time the main thread's event loop did not turn, while it runs.
class TStallWatch : public QObject {
 public:
  TStallWatch() {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      const auto now = SteadyClock::now();
      if (now - last_ > longest_) {
        longest_ = now - last_;
        longestEnd_ = now;
      }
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
    const auto now = SteadyClock::now();
    if (now - last_ > longest_) {
      longest_ = now - last_;
      longestEnd_ = now;
    }
    return std::chrono::duration<double, std::milli>(longest_).count();
  }
  // Where the longest stall lay.
  SteadyClock::time_point longestFrom() const { return longestEnd_ - longest_; }
  SteadyClock::time_point longestTo() const { return longestEnd_; }

 private:
  QTimer timer_;
  SteadyClock::time_point last_;
  SteadyClock::duration longest_{};
  SteadyClock::time_point longestEnd_;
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
