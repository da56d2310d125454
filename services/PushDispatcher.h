#pragma once
// The push dispatcher: each packet cut from the push link is filtered, its
// body read by the reader of the record it carries, the cache written, and
// then only the open windows are refreshed (services/PushTargets.h). Order
// pushes may play the new-order or cancel sound; message pushes fill the
// message window.
//
// The link hands it a pass of packets at a time on its read thread
// (func_TakePass): they are parsed, filtered and stored there, all of them
// in one transaction, and what they changed is recorded; the main thread
// then shows it: each row, list or count once per pass, where it was first
// asked for (they read the cache as the whole pass left it), and every
// message line, alert, amount and sound of each packet, in arrival order.
// A packet that fails (a body that is not an object, a record without its
// key, a hook that raises) is reported once and dropped alone; steps already
// done stay done. UpdateVCL does the same for one packet at once, on the
// main thread, and raises its failure instead.

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <mutex>
#include <vector>

#include "dto/MessageDto.h"
#include "net/PushPort.h"
#include "net/Session.h"
#include "services/PushTargets.h"

namespace PushDispatch {

// The pushed serviceCodes the dispatcher handles: the keys of its handler
// table, sorted.
const QStringList& func_CallbackCodes();

// Where and how a pushed message is shown.
struct TMessageShow {
  TMessageView view = TMessageView::Manage;
  TMessageColour colour = TMessageColour::Black;
  QString line;
  bool popup = false;
};

// The message of user company `companyNo`: none unless it is the sender's
// or receiver's company; else the first of the seven cases that matches
// (none when no case does). The pop-up flags come from `setting`.
std::optional<TMessageShow> func_MessageShow(const TMessageLogDto& message, qint32 companyNo,
                                             const TLocalSettingDto& setting);

// The sound of an order that moved from `preStatus` to `status` while order
// sounds are on: the new-order sound for exactly "SO"; the cancel sound into
// "CR"/"SR" from any other status (both without regard to case); else none.
std::optional<TSound> func_OrderSound(bool callSoundYn, const QString& preStatus, const QString& status);

}  // namespace PushDispatch

class TPushDispatcher : public IPushDispatcher, public IPushListsReload {
 public:
  // Whether order `orderNo` of company `companyNo` is on the user's board
  // (the sound is played only then). Called where the pushes are taken, on
  // the link's read thread.
  using TBoardTest = std::function<bool(qint32 companyNo, qint32 orderNo)>;

  TPushDispatcher();

  void UpdateVCL(const QString& packetText) override;
  std::unique_ptr<IPushPass> func_TakePass(std::vector<std::string> payloads) override;
  // After a dropped backlog: every open pushed list is read again.
  void proc_ReloadPushedLists() override;

  // Set before the link starts.
  void setBoardTest(TBoardTest test) { boardTest_ = std::move(test); }

  // An order push just stored: the sound of its move (PushDispatch::
  // func_OrderSound), when the order is on the user's board; its statuses go
  // into the fields below while the sound is chosen.
  std::optional<TSound> func_OrderSound(qint32 companyNo, qint32 orderNo, const QString& preStatus,
                                        const QString& status);

  // The order being handled; filled just before its sound is chosen and
  // emptied after.
  const QString& processStatusCode() const { return FProcessStatusCode; }
  const QString& processPreStatusCode() const { return FProcessPreStatusCode; }

  // The pushes of a pass that the cache could not take (a full disk): they
  // are taken again, first, with the next pass, so what the server pushed is
  // stored and shown once there is room.
  void proc_KeepUnstored(std::vector<std::string> payloads);
  static constexpr std::size_t unstoredLimit = 20000;
  std::vector<std::string> func_TakeUnstored();

 private:
  TBoardTest boardTest_;
  std::mutex unstoredLock_;
  std::vector<std::string> unstored_;
  QString FProcessStatusCode;
  QString FProcessPreStatusCode;
};
