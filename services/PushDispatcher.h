#pragma once
// The push dispatcher: each packet cut from the push link is filtered, its
// body read by the reader of the record it carries, the cache written, and
// then only the open windows are refreshed (services/PushTargets.h). Order
// pushes may play the new-order or cancel sound; message pushes fill the
// message window.
//
// Runs on the main thread with the link lock held. A packet that fails (a
// body that is not an object, a hook that raises) raises to the link, which
// reports it once and goes on with the next packet; steps already done stay
// done.

#include <QString>
#include <functional>
#include <optional>

#include "dto/MessageDto.h"
#include "net/PushPort.h"
#include "net/Session.h"
#include "services/PushTargets.h"

namespace PushDispatch {

// The 25 pushed serviceCodes the dispatcher handles.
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
  // (the sound is played only then).
  using TBoardTest = std::function<bool(qint32 companyNo, qint32 orderNo)>;

  TPushDispatcher();

  void UpdateVCL(const QString& packetText) override;
  // After a dropped backlog: every open pushed list is read again.
  void proc_ReloadPushedLists() override;

  void setBoardTest(TBoardTest test) { boardTest_ = std::move(test); }

  // An order push: when the order is on the user's board, its statuses go
  // into the fields below and the sound routine runs.
  void proc_OrderSound(qint32 companyNo, qint32 orderNo, const QString& preStatus, const QString& status);

  // The order being handled; filled just before the sound and emptied after.
  const QString& processStatusCode() const { return FProcessStatusCode; }
  const QString& processPreStatusCode() const { return FProcessPreStatusCode; }

 private:
  void proc_PlaySound();

  TBoardTest boardTest_;
  QString FProcessStatusCode;
  QString FProcessPreStatusCode;
};
