#pragma once
// What the push link reaches above it. The push dispatcher and the docked
// order board register themselves at start; tests register fakes. Both are
// called on the main thread only.

#include <QString>

// Handles one packet cut from the push link.
class IPushDispatcher {
 public:
  virtual ~IPushDispatcher() = default;
  // One payload (a packet's JSON text), called with the link lock held. An
  // exception is reported by the link and drops this packet only.
  virtual void UpdateVCL(const QString& packetText) = 0;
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
