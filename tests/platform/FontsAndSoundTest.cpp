// Private fonts from libs/ and the sound clips.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include "PlatformTestSupport.h"
#include "platform/PrivateFonts.h"
#include "platform/SoundPlayer.h"
#include "support/TempProgramFolder.h"

namespace {

// A real font to copy from. Tests that need it are skipped on machines without it, as made-up
// bytes would not load.
const QString systemNanum = QStringLiteral("/usr/share/fonts/truetype/nanum/NanumGothic.ttf");

TEST(PrivateFonts, LoadsTheFontsThatAreThereAndPassesOverTheRest) {
  if (!QFile::exists(systemNanum)) GTEST_SKIP() << "fonts-nanum is not installed";
  TempProgramFolder program;
  program.write(QStringLiteral("libs/NanumGothic.ttf"), readAll(systemNanum));
  // This file exists but can't be loaded, so the expected count of 1 shows that loaded fonts are
  // counted, not files found.
  program.write(QStringLiteral("libs/NanumGothicBold.ttf"), "not a font");

  EXPECT_EQ(PrivateFonts::proc_LoadPrivateFonts(), 1);
  // The same file was already loaded above; adding it again must still report its family.
  EXPECT_TRUE(PrivateFonts::func_AddPrivateFont(program.file(QStringLiteral("libs/NanumGothic.ttf")))
                  .contains(QStringLiteral("NanumGothic")));
  EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("NanumGothic")));
}

TEST(PrivateFonts, ConsoleFontIsNanumGothicAtEightPoints) {
  if (!QFile::exists(systemNanum)) GTEST_SKIP() << "fonts-nanum is not installed";
  // The application font is shared by the whole process, so it is kept here and put back before
  // the checks, whatever their outcome.
  const QFont before = QGuiApplication::font();
  TempProgramFolder program;
  program.write(QStringLiteral("libs/NanumGothic.ttf"), readAll(systemNanum));
  // A failure here leaves the test before the font is changed, so nothing needs restoring.
  ASSERT_EQ(PrivateFonts::proc_LoadPrivateFonts(), 1);
  PrivateFonts::proc_SetConsoleFont();
  const QFont font = QGuiApplication::font();
  QGuiApplication::setFont(before);
  EXPECT_EQ(font.family(), QStringLiteral("NanumGothic"));
  EXPECT_EQ(font.pointSize(), 8);
  // family() on a QFont just repeats the requested name; QFontInfo tells which font is really
  // used.
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("NanumGothic")) << "the font is there, not a substitute";
}

TEST(PrivateFonts, EmptyProgramFolderLoadsNothing) {
  TempProgramFolder program;
  EXPECT_EQ(PrivateFonts::proc_LoadPrivateFonts(), 0);
}

// A short silent PCM clip.
QByteArray silentWave() {
  // At 8000 one-byte samples a second, 800 samples last a tenth of a second.
  const quint32 samples = 800;
  QByteArray wav;
  // WAV numbers are stored lowest byte first: 800 is 0x320 and becomes 20 03 00 00.
  auto u32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) wav.append(char((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](quint16 v) { wav.append(char(v & 0xFF)); wav.append(char(v >> 8)); };
  // The RIFF size leaves out its own 8 leading bytes: the file has 844 bytes, so 836 is written.
  wav.append("RIFF"); u32(36 + samples); wav.append("WAVE");
  // In order: chunk length 16, PCM, one channel, 8000 samples and 8000 bytes a second, one byte
  // per frame, 8 bits per sample. Changing one means recomputing the dependent ones.
  wav.append("fmt "); u32(16); u16(1); u16(1); u32(8000); u32(8000); u16(1); u16(8);
  // 8-bit PCM is unsigned, so silence is the midpoint 0x80, not zero.
  wav.append("data"); u32(samples); wav.append(QByteArray(int(samples), char(0x80)));
  return wav;
}

TEST(Sound, MissingClipPlaysNothing) {
  TSoundPlayer player(QStringLiteral("/nonexistent/sound_order_request_b.wav"));
  EXPECT_FALSE(player.play());
  player.stop();
}

TEST(Sound, ClipPlaysOnlyWhereThereIsAnOutput) {
  TempProgramFolder program;
  program.write(QStringLiteral("sounds/order.wav"), silentWave());
  TSoundPlayer player(program.file(QStringLiteral("sounds/order.wav")));
  const bool output = TSoundPlayer::func_AudioAvailable();
  // The expected answer depends on the machine: true with an audio output, false on one without,
  // such as a build server.
  EXPECT_EQ(player.play(), output);
  // Playing again while it may still play is harmless.
  EXPECT_EQ(player.play(), output);
  player.stop();
}

}  // namespace
