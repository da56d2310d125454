#pragma once
// What the push link reaches above it. The push dispatcher and the docked
// order board register themselves at start; tests register fakes. Each is
// called on the main thread, but for the dispatcher's take of a pass, which
// runs on the link's read thread.

#include <QString>
#include <memory>
#include <string>
#include <vector>

// What one pass of frames changed, for the open windows.
class IPushPass {
 public:
  virtual ~IPushPass() = default;
  // Main thread, link lock held: tells the open windows. Reports its own
  // failures (a packet's failure drops that packet's calls only).
  virtual void proc_Show() = 0;
};

// Handles the packets cut from the push link.
class IPushDispatcher {
 public:
  virtual ~IPushDispatcher() = default;
  // One payload (a packet's JSON text), read, stored and shown at once on
  // the main thread. An exception drops this packet only; the caller
  // reports it.
  virtual void UpdateVCL(const QString& packetText) = 0;
  // The link's read thread, no lock held: reads and stores the payloads of
  // one pass, in arrival order, and answers what the windows are to be
  // told (nullptr: nothing). It may run while the main thread shows the
  // pass before. A failing packet is reported and dropped
  // alone. By default every payload goes to UpdateVCL when the pass is
  // shown.
  virtual std::unique_ptr<IPushPass> func_TakePass(std::vector<std::string> payloads);
};

// The docked order board: reloaded from the server after the link came back
// from a loss.
class IOrderBoardReload {
 public:
  virtual ~IOrderBoardReload() = default;
  virtual void proc_GetOrderSearch() = 0;
};

// The open lists that pushes keep besides the board (the rider lists, the
// shop list, the message window): read again from the server after a push
// backlog was dropped.
class IPushListsReload {
 public:
  virtual ~IPushListsReload() = default;
  virtual void proc_ReloadPushedLists() = 0;
};

// Register the one used from now on (nullptr: none). Not owned.
void proc_SetPushDispatcher(IPushDispatcher* dispatcher);
IPushDispatcher* func_PushDispatcher();
void proc_SetOrderBoardReload(IOrderBoardReload* board);
IOrderBoardReload* func_OrderBoardReload();
void proc_SetPushListsReload(IPushListsReload* lists);
IPushListsReload* func_PushListsReload();
