#pragma once
// The stand-in of the desk benchmarks in a process of its own, so that what
// it keeps (each answer's text, as it records what it answered) is not
// counted as the console's. `setUp` scripts it before it starts. Made before
// the program makes any thread.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <pthread.h>

#include "tools/standin/StandIn.h"

namespace BenchStandIn {

struct TPorts {
  int rest = 0;
  int tcp = 0;
  int web = 0;
};

class TStandInProcess {
 public:
  explicit TStandInProcess(const std::function<void(standin::StandIn&)>& setUp) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      serve(fds[1], setUp);
      _exit(0);
    }
    close(fds[1]);
    if (pid_ < 0 || read(fds[0], &ports_, sizeof ports_) != sizeof ports_) ports_ = {};
    close(fds[0]);
  }
  ~TStandInProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  TStandInProcess(const TStandInProcess&) = delete;
  TStandInProcess& operator=(const TStandInProcess&) = delete;

  bool started() const { return ports_.rest != 0; }
  const TPorts& ports() const { return ports_; }

 private:
  static void serve(int out, const std::function<void(standin::StandIn&)>& setUp) {
    standin::StandIn server;
    setUp(server);
    server.start();
    const TPorts ports{server.restHttpPort(), server.tcpPort(), server.webPort()};
    if (write(out, &ports, sizeof ports) != sizeof ports) return;
    close(out);
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, nullptr);
    int signal = 0;
    sigwait(&term, &signal);
  }

  pid_t pid_ = -1;
  TPorts ports_;
};

}  // namespace BenchStandIn
