#include "net/PushPort.h"

#include <atomic>

namespace {
std::atomic<IPushDispatcher*> registeredDispatcher{nullptr};
std::atomic<IOrderBoardReload*> registeredBoard{nullptr};
std::atomic<IPushListsReload*> registeredLists{nullptr};
}  // namespace

void proc_SetPushDispatcher(IPushDispatcher* dispatcher) { registeredDispatcher.store(dispatcher); }
IPushDispatcher* func_PushDispatcher() { return registeredDispatcher.load(); }
void proc_SetOrderBoardReload(IOrderBoardReload* board) { registeredBoard.store(board); }
IOrderBoardReload* func_OrderBoardReload() { return registeredBoard.load(); }
void proc_SetPushListsReload(IPushListsReload* lists) { registeredLists.store(lists); }
IPushListsReload* func_PushListsReload() { return registeredLists.load(); }
