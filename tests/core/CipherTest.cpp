/*
 * Pins the field cipher to results made with an outside tool, then checks its behaviour around
 * them: trimming, text that is not cipher text, unknown modes, a missing key, logging and use from
 * several threads. One function serves both directions, and its mode text chooses between them.
 * The key is the third argument or, when that is left out, the deployment setting. Tests that
 * touch the setting or the logs set up a TempProgramFolder first.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <atomic>
#include <thread>
#include <vector>

#include "core/CipherUtils.h"
#include "core/DeploySettings.h"
#include "core/LogUtils.h"
#include "support/TempProgramFolder.h"

namespace {

// A test key only; the real key is a deployment setting.
const QString testKey = QStringLiteral("tarseltestfieldkey0123456789abcd");

// One known result, used in both directions: plain enciphers to cipher, and cipher deciphers to
// plain without its outer blanks.
struct Vector {
  const char* key;
  const char* plain;  // UTF-8
  const char* cipher;
};

// Made with: printf '%s' "$plain" | iconv -f UTF-8 -t CP949 |
//   openssl enc -aes-256-cbc (or -aes-128-cbc) -K <key bytes, zero-filled>
//   -iv 00000000000000000000000000000000 -base64 -A
const Vector vectors[] = {
    {"tarseltestfieldkey0123456789abcd", "01012345678", "2gvbA30LtGe1qF9OTmc1Iw=="},
    {"tarseltestfieldkey0123456789abcd", "홍길동", "T2OAMG5dIHAeEeRtOocilw=="},
    {"tarseltestfieldkey0123456789abcd", "", "oiebQ+bqUFVM80V92cc92g=="},
    {"tarseltestfieldkey0123456789abcd", "0123456789abcdef",
     "xu+rS1FNxC/ZXGi20nifwRQOTReIH0eCZitwes75sCc="},
    // Eight Korean characters are 16 CP949 bytes: two blocks as well.
    {"tarseltestfieldkey0123456789abcd", "가나다라마바사아",
     "mySUFXDj5qhU84I4X396evQ4S8bq6+Wm1AOf807apQs="},
    {"tarseltestfieldkey0123456789abcd", "  010-1234-5678  ",
     "s0HcFe6XUDhYcmfO8BIJaFs9H+kE4RBPY8u2EY1ljb8="},
    {"tarseltestfieldkey0123456789abcd", "서울시 강남구 테헤란로 123",
     "BF1gcAnvJM3U/LyCUS1Ijfo4vNpnQuxm0iAZe7tCxSo="},
    // A character CP949 cannot hold is enciphered as "?".
    {"tarseltestfieldkey0123456789abcd", "a\U0001F600b", "83alQ+rqqE9TpBillw4BEg=="},
    // Key length rule: 16 characters AES-128; 11 zero-filled to 16, AES-128;
    // 20 zero-filled to 32, AES-256; 40 filled to 48, its first 32 bytes.
    {"testkey012345678", "01012345678", "FXGihlZmXfqvl9IM5oqpxw=="},
    {"testkey0123", "01012345678", "gdDrwZHTUx4tiX/xKQ0asg=="},
    {"testkey0123456789abc", "01012345678", "CnAqsNSSP4+aDMFk0NBKIQ=="},
    {"tarseltestfieldkey0123456789abcdextra123", "01012345678", "2gvbA30LtGe1qF9OTmc1Iw=="},
};

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

TEST(FieldCipher, EnciphersAsTheCommandLineToolDoes) {
  for (const Vector& v : vectors) {
    SCOPED_TRACE(std::string(v.key) + " / " + v.plain);
    EXPECT_EQ(func_EncryptDecrypt(u(v.plain), QStringLiteral("E"), u(v.key)), u(v.cipher));
  }
}

TEST(FieldCipher, DeciphersToThePlainTextWithoutItsOuterBlanks) {
  for (const Vector& v : vectors) {
    SCOPED_TRACE(std::string(v.key) + " / " + v.plain);
    QString expected = u(v.plain).trimmed();
    // The emoji was already replaced before enciphering, so the way back cannot restore it: the
    // row with the emoji between a and b comes back as "a?b".
    expected.replace(u("\U0001F600"), QStringLiteral("?"));
    EXPECT_EQ(func_EncryptDecrypt(u(v.cipher), QStringLiteral("D"), u(v.key)), expected);
  }
}

TEST(FieldCipher, CipherTextLengthFollowsTheBlocks) {
  // Empty: one block of padding, 24 characters; 16 bytes: two blocks, 44.
  EXPECT_EQ(func_EncryptDecrypt(QString(), QStringLiteral("E"), testKey).size(), 24);
  EXPECT_EQ(
      func_EncryptDecrypt(QStringLiteral("0123456789abcdef"), QStringLiteral("E"), testKey).size(),
      44);
  // Fifteen bytes leave room for the one byte of padding that is needed at least, so the text
  // stays in a single block: 16 bytes, 24 base64 characters.
  EXPECT_EQ(
      func_EncryptDecrypt(QStringLiteral("0123456789abcde"), QStringLiteral("E"), testKey).size(),
      24);
}

TEST(FieldCipher, RoundTripsFieldsOfEveryKind) {
  const QString fields[] = {
      QStringLiteral("01098765432"),  u("900101-1234567"),
      u("국민은행 123-456-789012"),   u("비밀번호!@#$%^&*()"),
      QString(120, QLatin1Char('x')), u("\t탭과 줄바꿈\r\n"),
  };
  for (const QString& field : fields) {
    const QString cipher = func_EncryptDecrypt(field, QStringLiteral("E"), testKey);
    EXPECT_NE(cipher, field);
    // The field of 120 characters gives this check its weight: padded to 128 bytes it takes 172
    // base64 characters, and the cipher text must still be one line.
    EXPECT_FALSE(cipher.contains(QLatin1Char('\n')));
    EXPECT_EQ(func_EncryptDecrypt(cipher, QStringLiteral("D"), testKey), field.trimmed());
  }
}

// Input that cannot be cipher text comes back trimmed, neither emptied nor raised as an error, so
// plain values can pass through mode D. The rows are refused for different reasons: too short, a
// byte count that is no multiple of the 16-byte block, or characters outside base64.
TEST(FieldCipher, LeavesShortOrGarbledTextUnchanged) {
  struct Case {
    const char* text;
    const char* result;
  } cases[] = {
      {"01012345678", "01012345678"},                  // a plain mobile number
      {"  010-1234-5678 ", "010-1234-5678"},           // short: only trimmed
      {"1234567890123456789", "1234567890123456789"},  // 19 characters
      {"this is not a cipher text at all", "this is not a cipher text at all"},
      {"QUJDREVGR0hJSktMTU5PUFFSU1Q=", "QUJDREVGR0hJSktMTU5PUFFSU1Q="},  // 20 bytes
      {"2gvbA30LtGe1qF9OTmc1Iw=", "2gvbA30LtGe1qF9OTmc1Iw="},            // cut short
      {"2gvbA30LtGe1qF9O*mc1Iw==", "2gvbA30LtGe1qF9O*mc1Iw=="},
      {"홍길동홍길동홍길동홍길동홍길동홍길동홍길동", "홍길동홍길동홍길동홍길동홍길동홍길동홍길동"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(func_EncryptDecrypt(u(c.text), QStringLiteral("D"), testKey), u(c.result));
  }
}

TEST(FieldCipher, OtherModesReturnTheTrimmedText) {
  EXPECT_EQ(func_EncryptDecrypt(u("  홍길동 \t"), QStringLiteral("X"), testKey), u("홍길동"));
  // The mode is compared by case: a lower-case e does not encipher, it only trims.
  EXPECT_EQ(func_EncryptDecrypt(u(" 2gvbA30LtGe1qF9OTmc1Iw== "), QStringLiteral("e"), testKey),
            u("2gvbA30LtGe1qF9OTmc1Iw=="));
  // Even a call that does not encipher swaps a character CP949 cannot hold for a question mark.
  EXPECT_EQ(func_EncryptDecrypt(u("a\U0001F600b"), QString(), testKey), u("a?b"));
}

TEST(FieldCipher, TakesTheKeyFromTheDeploymentSetting) {
  TempProgramFolder folder;
  // The calls without a key argument read this setting; the results must equal those for the same
  // key passed directly.
  DeploySettings::instance().set(SettingKey::fieldCipherKey, testKey);
  EXPECT_EQ(func_EncryptDecrypt(QStringLiteral("01012345678"), QStringLiteral("E")),
            QStringLiteral("2gvbA30LtGe1qF9OTmc1Iw=="));
  EXPECT_EQ(func_EncryptDecrypt(QStringLiteral("2gvbA30LtGe1qF9OTmc1Iw=="), QStringLiteral("D")),
            QStringLiteral("01012345678"));
}

// The two directions differ without a key: enciphering gives an empty text, so a caller cannot
// send the clear value on by mistake, while deciphering hands its input back unchanged.
TEST(FieldCipher, WithoutAKeyNoClearFieldGoesOut) {
  TempProgramFolder folder;
  DeploySettings::instance().set(SettingKey::fieldCipherKey, QString());
  EXPECT_EQ(func_EncryptDecrypt(QStringLiteral("01012345678"), QStringLiteral("E")), QString());
  EXPECT_EQ(func_EncryptDecrypt(QStringLiteral("2gvbA30LtGe1qF9OTmc1Iw=="), QStringLiteral("D")),
            QStringLiteral("2gvbA30LtGe1qF9OTmc1Iw=="));
  // The missing setting is reported by name.
  QDirIterator it(folder.file(QStringLiteral("LogData")), {QStringLiteral("*.log")});
  ASSERT_TRUE(it.hasNext());
  QFile log(it.next());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("field_cipher_key"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("01012345678")));
}

TEST(FieldCipher, NoKeyOrClearFieldReachesAnyLog) {
  TempProgramFolder folder;
  proc_InitCodeSiteLog();
  const QString clear = u("홍길동 01012345678");
  for (const QString& mode : {QStringLiteral("E"), QStringLiteral("D"), QStringLiteral("X")}) {
    func_EncryptDecrypt(clear, mode, testKey);
    // Gives each mode real cipher text as well; in mode D the function then holds the clear field
    // itself, the case in which it could slip into a log.
    func_EncryptDecrypt(func_EncryptDecrypt(clear, QStringLiteral("E"), testKey), mode, testKey);
    func_EncryptDecrypt(QStringLiteral("garbled garbled garbled!"), mode, testKey);
  }
  // The log is freed before the scan, so that lines written up to then are searched too.
  proc_FreeCodeSiteLog();
  QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_FALSE(content.contains(testKey.toUtf8())) << file.fileName().toStdString();
    EXPECT_FALSE(content.contains(QByteArrayLiteral("01012345678")))
        << file.fileName().toStdString();
  }
}

TEST(FieldCipher, RunsOnManyThreadsAtOnce) {
  std::atomic<int> wrong{0};
  std::vector<std::thread> workers;
  for (int job = 0; job < 8; ++job) {
    // No two threads share a field, since i stays below 300 and the jobs lie 1000 apart (7299 is
    // the highest number). Mismatches are counted in an atomic and judged once, after the joins.
    workers.emplace_back([&wrong, job] {
      for (int i = 0; i < 300; ++i) {
        const QString field = u("홍길동") + QString::number(job * 1000 + i);
        const QString cipher = func_EncryptDecrypt(field, QStringLiteral("E"), testKey);
        if (func_EncryptDecrypt(cipher, QStringLiteral("D"), testKey) != field) ++wrong;
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(wrong.load(), 0);
}
