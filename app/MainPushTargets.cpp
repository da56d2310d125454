// What the push link reaches in the windows: the push dispatcher and this
// window's own hook, registered while the main window lives (the windows
// register themselves under their push interfaces), and the alerts and
// sounds of the pushes.
#include "app/MainFrm.h"

#include "net/PushPort.h"
#include "platform/SoundPlayer.h"
#include "services/OrderService.h"
#include "services/PushDispatcher.h"
#include "widgets/AlertWindow.h"

static void initSoundResources() { Q_INIT_RESOURCE(Sounds); }

void TMainF::proc_RegisterPushTargets() {
  initSoundResources();
  auto clip = [this](const char* name) {
    auto* player = new TSoundPlayer(QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(name)), this);
    player->setObjectName(QLatin1String(name));
    return player;
  };
  sound_order_request_b = clip("sound_order_request_b");
  sound_order_cancel_b = clip("sound_order_cancel_b");
  sound_message_b = clip("sound_message_b");

  m_pushDispatcher = std::make_unique<TPushDispatcher>();
  m_pushDispatcher->setBoardTest(OrderService::func_CompanyOrderYn);
  PushTargets::proc_SetMainWindow(this);
  proc_SetPushDispatcher(m_pushDispatcher.get());
  proc_SetPushListsReload(m_pushDispatcher.get());
}

void TMainF::proc_UnregisterPushTargets() {
  if (func_PushDispatcher() == m_pushDispatcher.get()) proc_SetPushDispatcher(nullptr);
  if (func_PushListsReload() == m_pushDispatcher.get()) proc_SetPushListsReload(nullptr);
  if (PushTargets::func_MainWindow() == this) PushTargets::proc_SetMainWindow(nullptr);
}

void TMainF::proc_ShowPushAlert(bool error, const QString& title, const QString& text) {
  proc_ShowAlert(error ? errAlert : Alert, title, text, 1000, 2, 0, false);
}

void TMainF::proc_PlaySound(TSound sound) {
  TSoundPlayer* player = sound == TSound::OrderRequest  ? sound_order_request_b
                         : sound == TSound::OrderCancel ? sound_order_cancel_b
                                                        : sound_message_b;
  if (player) player->play();
}
