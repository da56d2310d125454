#pragma once
// The TCP side of the stand-in: accepts push-link clients on loopback, cuts
// their frames and hands each payload on, and writes bytes to the clients
// with control over how they are split into writes.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/standin/Frames.h"

namespace standin {

class PushListener {
 public:
  // A payload cut from client `client`'s frames.
  using FrameHandler = std::function<void(int client, const std::string& payload)>;
  // Bytes that could not be cut into a frame (a bad or oversized length
  // field); they are discarded after the call.
  using BadFrameHandler = std::function<void(int client, const std::string& bytes, const std::string& why)>;

  PushListener(FrameHandler onFrame, BadFrameHandler onBadFrame);
  ~PushListener();
  PushListener(const PushListener&) = delete;
  PushListener& operator=(const PushListener&) = delete;

  int start(const std::string& host, int port);  // returns the port; throws when it cannot bind
  void stop();                                   // closes everything; ends the thread
  int port() const { return port_; }

  void stopListening();     // no new connections; connected clients stay
  void restartListening();  // listens again on the same port
  bool listening() const;

  // Sends `bytes` to one client (0 = every connected client), one write per
  // piece: the pieces end at `splitOffsets` (ascending byte offsets), with
  // `gap` between writes so that they arrive as separate reads. Returns the
  // number of clients that took every piece.
  std::size_t send(const std::string& bytes, const std::vector<std::size_t>& splitOffsets,
                   std::chrono::milliseconds gap, int client = 0);

  void dropClients();  // closes every client connection and waits until they are gone
  std::size_t clientCount() const;
  std::vector<int> clients() const;
  std::size_t acceptedCount() const;
  bool waitClients(std::size_t count, std::chrono::milliseconds timeout) const;

 private:
  struct Client {
    int id = 0;
    int fd = -1;
    bool closing = false;
    FrameCutter cutter;
    std::mutex writeLock;
  };

  FrameHandler onFrame_;
  BadFrameHandler onBadFrame_;
  std::string host_;
  int port_ = 0;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  bool stop_ = false;
  bool stopListening_ = false;
  std::size_t accepted_ = 0;
  std::map<int, std::shared_ptr<Client>> clients_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::thread thread_;

  int openListenSocket(int port) const;
  void wake() const;
  void run();
  void readClient(const std::shared_ptr<Client>& c);
  void closeClient(int id);
};

}  // namespace standin
