// The main window as the push dispatcher's target: the dispatcher and its
// docked windows registered while it lives, the deposit alerts in Alert and
// errAlert, and the sound clips in their formats.
#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

#include "MainFrameFixture.h"
#include "net/PushPort.h"
#include "platform/SoundPlayer.h"
#include "services/PushDispatcher.h"
#include "services/PushTargets.h"
#include "widgets/AlertWindow.h"

namespace {

// Adds nothing to MainFrameFixture but a suite name of its own; createWithCache() and mainF come
// from the base.
class MainPushTargets : public MainFrameFixture {};

TEST_F(MainPushTargets, TheDispatcherAndTheMainWindowAreRegisteredWhileTheWindowLives) {
  createWithCache();
  ASSERT_NE(func_PushDispatcher(), nullptr);
  EXPECT_NE(dynamic_cast<TPushDispatcher*>(func_PushDispatcher()), nullptr);
  EXPECT_EQ(PushTargets::func_MainWindow(), mainF.get());
  // The windows it docks are registered under their push interfaces; none other is open.
  EXPECT_EQ(Targets::func_Target<IOrderListPush>(), func_FindForm<TMainOrderListF>());
  EXPECT_EQ(func_FindForm<TMainF>(), mainF.get()) << "listed under its type";
  EXPECT_EQ(Targets::func_Target<IMessagePush>(), nullptr);
  // Destroying the window must take both registrations with it, or a later push would reach a
  // freed object through the pointer left behind.
  mainF.reset();
  EXPECT_EQ(func_PushDispatcher(), nullptr);
  EXPECT_EQ(PushTargets::func_MainWindow(), nullptr);
}

TEST_F(MainPushTargets, DepositOutPushesShowTheirAlerts) {
  createWithCache();
  // The same number as companyNo in both pushes below, so they concern the company logged in.
  loginStaff.edit([](TStaffDetailDto& s) { s.company.no = 200; });
  AppFlags::setCloseYn(false);
  IPushDispatcher* dispatcher = func_PushDispatcher();
  // The price and the total differ on purpose: the alert expected below says 12,000, so the amount
  // shown comes from price and not from totalPrice.
  dispatcher->UpdateVCL(QStringLiteral(R"({"header":{"serviceCode":"DEPOSIT_OUT_CALLBACK","resultCode":"0000"},)"
                                       R"("body":{"companyNo":200,"price":12000,"totalPrice":5000,"successYn":true}})"));
  // With successYn false the push goes to errAlert instead of Alert, and its 3000 is shown as
  // 3,000.
  dispatcher->UpdateVCL(QStringLiteral(R"({"header":{"serviceCode":"DEPOSIT_OUT_CALLBACK","resultCode":"0000"},)"
                                       R"("body":{"companyNo":200,"price":3000,"successYn":false}})"));
  // Waits for one message in each window, and the ASSERT keeps the reads of messages()[0] below
  // within range.
  ASSERT_TRUE(waitUntil([&] { return mainF->Alert->messages().size() == 1 && mainF->errAlert->messages().size() == 1; }));
  EXPECT_EQ(mainF->Alert->messages()[0], func_AlertHtml(QStringLiteral("예치금출금"), QStringLiteral("12,000원 출금되었습니다.")));
  EXPECT_EQ(mainF->errAlert->messages()[0],
            func_AlertHtml(QStringLiteral("예치금출금"), QStringLiteral("신청하신 금액 3,000원이 출금 거부되었습니다.")));
}

// Channels, rate and bits of a WAV resource, and its length in ms.
struct TWavFormat {
  // The zeros are also the answer for a file that cannot be opened or is no WAV, so such a clip
  // fails the comparison with its expected format.
  int channels = 0;
  int rate = 0;
  int bits = 0;
  int ms = 0;
};
// Reads fixed offsets, so it holds for a plain header only: a 16-byte format chunk with the data
// chunk right behind it. A clip saved with other chunks before its data would give a wrong length.
TWavFormat wavFormat(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  // The 44 bytes cover the last read, four bytes at offset 40.
  if (b.size() < 44 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") return {};
  TWavFormat w;
  w.channels = qFromLittleEndian<quint16>(b.constData() + 22);
  w.rate = static_cast<int>(qFromLittleEndian<quint32>(b.constData() + 24));
  w.bits = qFromLittleEndian<quint16>(b.constData() + 34);
  const quint32 data = qFromLittleEndian<quint32>(b.constData() + 40);
  // Bytes divided by bytes per second: 14400 bytes at 8000 Hz, one channel, 8 bits give 14400 *
  // 1000 / 8000 = 1800 ms. The product is taken in 64 bits, since 32 would overflow for a few
  // megabytes of data.
  w.ms = static_cast<int>(qint64(data) * 1000 / (qint64(w.rate) * w.channels * (w.bits / 8)));
  return w;
}

TEST_F(MainPushTargets, TheClipsAreResourcesInTheirFormats) {
  createWithCache();
  const struct {
    const char* name;
    TWavFormat format;
  } clips[] = {{"sound_order_request_b", {1, 8000, 8, 1800}},
               {"sound_order_cancel_b", {2, 48000, 16, 2500}},
               {"sound_message_b", {1, 8000, 8, 1450}}};
  for (const auto& c : clips) {
    // The player's object name is the clip's name, which is how the table finds it.
    auto* player = mainF->findChild<TSoundPlayer*>(QLatin1String(c.name));
    ASSERT_NE(player, nullptr) << c.name;
    const TWavFormat w = wavFormat(player->source());
    EXPECT_EQ(w.channels, c.format.channels) << c.name;
    EXPECT_EQ(w.rate, c.format.rate) << c.name;
    EXPECT_EQ(w.bits, c.format.bits) << c.name;
    EXPECT_EQ(w.ms, c.format.ms) << c.name;
  }
  // Without an audio output playing does nothing and raises nothing.
  mainF->proc_PlaySound(TSound::OrderCancel);
}

// The main window's hook, recording the sounds only.
class SoundRecorder : public IMainWindowPush {
 public:
  void proc_InitSessionRefresh() override {}
  void proc_SetTodayTotalCount() override {}
  void proc_SetTotalPrice(double) override {}
  void proc_InitCompanyStatus(int) override {}
  void proc_InitOrderGroup() override {}
  void proc_ShowPushAlert(bool, const QString&, const QString&) override {}
  void proc_PlaySound(TSound sound) override { sounds.append(sound); }
  // Kept in order of arrival, so a test can check how many sounds were asked for as well as which.
  QList<TSound> sounds;
};

TEST_F(MainPushTargets, OrderSoundsPlayForOrdersOnTheBoardOnly) {
  createWithCache();
  // Noon is fixed so that the request times below keep their age whatever day the test runs: order
  // 2 is one hour old, order 1 nine days.
  Clock::freezeAt(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
  loginStaff.edit([](TStaffDetailDto& s) {
    s.company.no = 300;
    s.company.kindCode = QStringLiteral("A");
  });
  // The sound and the four order views are switched on, so none of these settings can be the
  // reason for a silence.
  localSetting.edit([](TLocalSettingDto& s) {
    s.callSoundYn = true;
    s.orderViewCompanyYn = s.orderViewUnAssignYn = s.orderViewAssignYn = s.orderViewPickupYn = true;
  });
  AppFlags::setCloseYn(false);
  SoundRecorder recorder;
  PushTargets::proc_SetMainWindow(&recorder);
  const auto push = [](int no, const char* requestDt, const char* pre, const char* status) {
    // The number fills %1 first; the three texts then go in together, so a percent sign in one of
    // them would not be taken for a placeholder.
    func_PushDispatcher()->UpdateVCL(
        QStringLiteral(R"({"header":{"serviceCode":"ORDER_CHANGE_CALLBACK","resultCode":"0000"},)"
                       R"("body":{"no":%1,"companyNo":300,"requestDt":"%2","processPreStatusCode":"%3",)"
                       R"("processStatusCode":"%4","completeStatusCode":"P"}})")
            .arg(no)
            .arg(QLatin1String(requestDt), QLatin1String(pre), QLatin1String(status)));
  };
  push(1, "2026-03-01 10:00:00", "", "SO");  // long before the board's window
  push(2, "2026-03-10 11:00:00", "DA", "CR");
  const bool played = waitUntil([&] { return !recorder.sounds.isEmpty(); });
  // Put back before the ASSERT, which may leave the test early: the recorder lives on the stack
  // and must not stay registered after it.
  PushTargets::proc_SetMainWindow(mainF.get());
  ASSERT_TRUE(played);
  EXPECT_EQ(recorder.sounds, QList<TSound>{TSound::OrderCancel});
}

}  // namespace
