/*
 * One background thread polls the listening socket and the clients, accepts connections, cuts
 * received bytes into frames and hands each payload to the callbacks given at construction.
 * Callers on other threads write to the clients directly, under a lock of each client, so sending
 * doesn't pass through that thread. The client map, the listening socket and the stop flags are
 * shared under one mutex. An eventfd gets the thread out of poll after such a change, and a
 * condition variable tells waiting callers what it has done. A successful start() must come first:
 * without its thread, stop(), stopListening() and restartListening() do nothing.
 */
#include "tools/standin/PushListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace standin {

namespace {

using SteadyClock = std::chrono::steady_clock;
// Limits one writeAll() call, so one piece to one client, not a whole send().
constexpr auto sendTimeout = std::chrono::seconds(2);
constexpr auto maxGap = std::chrono::milliseconds(1000);
constexpr auto dropWait = std::chrono::seconds(2);
// Longest single poll, so both loops look at their stop condition or deadline again even when no
// event comes.
constexpr int pollCapMs = 200;

// The sockets are non-blocking, so a full send buffer shows as EAGAIN; the loop then waits for
// room and goes on from `done`. When it returns false, part of the data may already be sent.
// MSG_NOSIGNAL makes a write to a closed connection fail with an error instead of raising SIGPIPE.
bool writeAll(int fd, const char* data, std::size_t size) {
  const auto deadline = SteadyClock::now() + sendTimeout;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::send(fd, data + done, size - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
      if (left <= 0) return false;
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, static_cast<int>(std::min<long long>(left, pollCapMs)));
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace

PushListener::PushListener(FrameHandler onFrame, BadFrameHandler onBadFrame)
    : onFrame_(std::move(onFrame)), onBadFrame_(std::move(onBadFrame)) {}

PushListener::~PushListener() { stop(); }

// Takes numeric addresses only, IPv4 tried before IPv6; a host name throws.
int PushListener::openListenSocket(int port) const {
  sockaddr_storage addr{};
  socklen_t len = 0;
  int family = AF_INET;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&addr);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&addr);
  if (inet_pton(AF_INET, host_.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<uint16_t>(port));
    len = sizeof(sockaddr_in);
  } else if (inet_pton(AF_INET6, host_.c_str(), &v6->sin6_addr) == 1) {
    family = AF_INET6;
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<uint16_t>(port));
    len = sizeof(sockaddr_in6);
  } else {
    throw std::runtime_error("stand-in: not an address: " + host_);
  }
  const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("stand-in: cannot make a socket");
  const int one = 1;
  // Lets restartListening() bind the same port while connections accepted on it earlier are still
  // open or lingering.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    throw std::runtime_error("stand-in: cannot listen on " + host_ + ":" + std::to_string(port));
  }
  return fd;
}

int PushListener::start(const std::string& host, int port) {
  host_ = host;
  listenFd_ = openListenSocket(port);
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  // With port 0 the system picks a free port; the real one is read back here, returned, and used
  // again by restartListening().
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = addr.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port)
                                     : ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
  wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wakeFd_ < 0) {
    ::close(listenFd_);
    listenFd_ = -1;
    throw std::runtime_error("stand-in: cannot make an eventfd");
  }
  stop_ = false;
  thread_ = std::thread([this] { run(); });
  return port_;
}

void PushListener::wake() const {
  if (wakeFd_ >= 0) {
    // The eventfd adds these up, so several wakes before the loop reads them count as one. A
    // failed write can be ignored: it means the counter is full, and the loop is due to wake
    // already.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
  }
}

void PushListener::stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  // The mutex is free again here because run() needs it to see stop_; joining while holding it
  // would deadlock.
  wake();
  thread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [id, c] : clients_) {
    // Lets a piece being written finish first. The -1 then stops a send() that still holds this
    // client from writing to a descriptor number the system has given out again.
    std::lock_guard<std::mutex> w(c->writeLock);
    ::shutdown(c->fd, SHUT_RDWR);
    ::close(c->fd);
    c->fd = -1;
  }
  clients_.clear();
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
  ::close(wakeFd_);
  wakeFd_ = -1;
  changed_.notify_all();
}

void PushListener::stopListening() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (listenFd_ < 0 || !thread_.joinable()) return;
  stopListening_ = true;
  wake();
  // The loop thread closes the socket, so that it isn't closed under a running poll. The wait
  // releases the mutex the loop needs for that.
  changed_.wait_for(lock, dropWait, [this] { return listenFd_ < 0; });
}

void PushListener::restartListening() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (listenFd_ >= 0 || !thread_.joinable()) return;
  listenFd_ = openListenSocket(port_);
  // Cleared under the same lock that sets the new socket; otherwise the loop's next pass would
  // close it.
  stopListening_ = false;
  wake();
}

bool PushListener::listening() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return listenFd_ >= 0;
}

// Each pass builds its poll list under the mutex and polls without it. Slot 0 is the eventfd, slot
// 1 the listening socket if open, then the clients in the order of `polled`, whose shared pointers
// keep them alive. While this thread runs, it alone closes client descriptors.
void PushListener::run() {
  std::vector<pollfd> fds;
  std::vector<std::shared_ptr<Client>> polled;
  std::vector<char> buf(64 * 1024);
  for (;;) {
    int listenFd = -1;
    fds.clear();
    polled.clear();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) return;
      if (stopListening_ && listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        changed_.notify_all();
      }
      listenFd = listenFd_;
      fds.push_back({wakeFd_, POLLIN, 0});
      if (listenFd >= 0) fds.push_back({listenFd, POLLIN, 0});
      for (auto& [id, c] : clients_) {
        fds.push_back({c->fd, POLLIN, 0});
        polled.push_back(c);
      }
    }
    const int rc = ::poll(fds.data(), fds.size(), pollCapMs);
    if (rc <= 0) continue;
    if (fds[0].revents) {
      uint64_t n = 0;
      // Resets the counter; left unread, it would make every later poll return at once.
      [[maybe_unused]] const ssize_t r = ::read(wakeFd_, &n, sizeof n);
    }
    std::size_t first = 1;
    if (listenFd >= 0) {
      first = 2;
      if (fds[1].revents & POLLIN) {
        for (;;) {
          const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
          if (fd < 0) break;
          const int one = 1;
          // Without this, small pieces from send() could be held back and merged with the next
          // one.
          setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
          std::lock_guard<std::mutex> lock(mutex_);
          auto c = std::make_shared<Client>();
          // Ids start at 1, which leaves 0 free to mean every client in send().
          c->id = static_cast<int>(++accepted_);
          c->fd = fd;
          clients_[c->id] = c;
          changed_.notify_all();
        }
      }
    }
    for (std::size_t i = first; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      const auto& c = polled[i - first];
      const ssize_t n = ::recv(c->fd, buf.data(), buf.size(), 0);
      if (n > 0) {
        c->cutter.append(std::string_view(buf.data(), static_cast<std::size_t>(n)));
        readClient(c);
      } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        closeClient(c->id);
      }
    }
  }
}

// One read may bring several frames or part of one. Whole frames go to the handler on the loop
// thread, so a slow handler delays all clients; a partial frame stays in the cutter for the next
// read.
void PushListener::readClient(const std::shared_ptr<Client>& c) {
  std::string payload;
  for (;;) {
    const FrameCutter::Status s = c->cutter.next(payload);
    if (s == FrameCutter::Status::Frame) {
      if (onFrame_) onFrame_(c->id, payload);
      continue;
    }
    if (s == FrameCutter::Status::NeedMore) return;
    const std::string bytes = c->cutter.bufferedBytes();
    c->cutter.clear();
    if (onBadFrame_) {
      onBadFrame_(c->id, bytes,
                  s == FrameCutter::Status::TooLong ? "length field over the limit" : "length field is not ten digits");
    }
    return;
  }
}

void PushListener::closeClient(int id) {
  std::shared_ptr<Client> c;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = clients_.find(id);
    if (it == clients_.end()) return;
    c = it->second;
    // Erased first, so new sends don't pick the client; the mutex is then released before waiting
    // for a write in progress.
    clients_.erase(it);
  }
  {
    std::lock_guard<std::mutex> w(c->writeLock);
    ::close(c->fd);
    c->fd = -1;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  changed_.notify_all();
}

std::size_t PushListener::send(const std::string& bytes, const std::vector<std::size_t>& splitOffsets,
                               std::chrono::milliseconds gap, int client) {
  std::vector<std::shared_ptr<Client>> targets;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [id, c] : clients_) {
      if (!c->closing && (client == 0 || client == id)) targets.push_back(c);
    }
  }
  std::vector<std::size_t> cuts;
  for (std::size_t off : splitOffsets) {
    // Drops offsets that would make an empty piece or go backwards: for 10 bytes, {0, 4, 4, 12}
    // leaves 4, and the end is added below, giving pieces 0-4 and 4-10.
    if (off > 0 && off < bytes.size() && (cuts.empty() || off > cuts.back())) cuts.push_back(off);
  }
  cuts.push_back(bytes.size());
  std::vector<bool> ok(targets.size(), true);
  std::size_t from = 0;
  gap = std::min(gap, maxGap);
  for (std::size_t p = 0; p < cuts.size(); ++p) {
    if (p > 0 && gap.count() > 0) std::this_thread::sleep_for(gap);
    for (std::size_t t = 0; t < targets.size(); ++t) {
      // A client that missed a piece gets no further ones, since its stream would have a hole.
      if (!ok[t]) continue;
      std::lock_guard<std::mutex> w(targets[t]->writeLock);
      ok[t] = targets[t]->fd >= 0 && writeAll(targets[t]->fd, bytes.data() + from, cuts[p] - from);
    }
    from = cuts[p];
  }
  return static_cast<std::size_t>(std::count(ok.begin(), ok.end(), true));
}

void PushListener::dropClients() {
  std::unique_lock<std::mutex> lock(mutex_);
  std::vector<int> ids;
  for (auto& [id, c] : clients_) {
    // Hides the client from send() and the counts at once. The shutdown makes the loop's recv
    // return 0, and the loop then closes it. Only the ids collected here are waited for, so a
    // client that reconnects meanwhile doesn't prolong the wait.
    c->closing = true;
    ::shutdown(c->fd, SHUT_RDWR);
    ids.push_back(id);
  }
  wake();
  changed_.wait_for(lock, dropWait, [&] {
    return std::none_of(ids.begin(), ids.end(), [&](int id) { return clients_.count(id) > 0; });
  });
}

std::size_t PushListener::clientCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(clients_.begin(), clients_.end(), [](const auto& kv) { return !kv.second->closing; }));
}

std::vector<int> PushListener::clients() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<int> ids;
  for (const auto& [id, c] : clients_) {
    if (!c->closing) ids.push_back(id);
  }
  return ids;
}

std::size_t PushListener::acceptedCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return accepted_;
}

bool PushListener::waitClients(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] {
    return static_cast<std::size_t>(std::count_if(clients_.begin(), clients_.end(),
                                                  [](const auto& kv) { return !kv.second->closing; })) >= count;
  });
}

}  // namespace standin
