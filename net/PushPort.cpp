/*
 * Keeps the registered dispatcher, board and lists as atomic pointers, so one set on one thread
 * can be read on another, and supplies a dispatcher's default pass. Taking that pass reads
 * nothing: it only carries the payloads over to proc_Show, which hands them to UpdateVCL in
 * arrival order.
 */
#include "net/PushPort.h"

#include <atomic>
#include <exception>

#include "core/LogUtils.h"

namespace {
std::atomic<IPushDispatcher*> registeredDispatcher{nullptr};
std::atomic<IOrderBoardReload*> registeredBoard{nullptr};
std::atomic<IPushListsReload*> registeredLists{nullptr};

// Each payload to UpdateVCL in turn, on the main thread.
class TPayloadPass : public IPushPass {
 public:
  TPayloadPass(IPushDispatcher& dispatcher, std::vector<std::string> payloads)
      : dispatcher_(dispatcher), payloads_(std::move(payloads)) {}
  void proc_Show() override {
    for (const std::string& payload : payloads_) {
      // A packet the dispatcher fails on is dropped alone.
      try {
        // The size is passed along, so a payload with a zero byte inside is still converted whole.
        dispatcher_.UpdateVCL(QString::fromUtf8(payload.data(), qsizetype(payload.size())));
      } catch (const std::exception& e) {
        report(QString::fromUtf8(e.what()));
      } catch (...) {
        report(QStringLiteral("unknown error"));
      }
    }
  }

 private:
  static void report(const QString& text) {
    proc_WriteLog(QStringLiteral("TcpService"), QStringLiteral("UpdateVCL"), text, QStringLiteral("LogData"));
  }
  // Borrowed, not owned: the dispatcher must outlive each pass taken from it.
  IPushDispatcher& dispatcher_;
  std::vector<std::string> payloads_;
};

}  // namespace

std::unique_ptr<IPushPass> IPushDispatcher::func_TakePass(std::vector<std::string> payloads) {
  // An empty list gives no pass, which tells the caller that there is nothing to show.
  if (payloads.empty()) return nullptr;
  return std::make_unique<TPayloadPass>(*this, std::move(payloads));
}

void proc_SetPushDispatcher(IPushDispatcher* dispatcher) { registeredDispatcher.store(dispatcher); }
IPushDispatcher* func_PushDispatcher() { return registeredDispatcher.load(); }
void proc_SetOrderBoardReload(IOrderBoardReload* board) { registeredBoard.store(board); }
IOrderBoardReload* func_OrderBoardReload() { return registeredBoard.load(); }
void proc_SetPushListsReload(IPushListsReload* lists) { registeredLists.store(lists); }
IPushListsReload* func_PushListsReload() { return registeredLists.load(); }
