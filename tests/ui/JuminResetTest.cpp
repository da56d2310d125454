// The resident-number registration window against the demo agency with the
// field cipher on both sides: its two layouts, the registration and removal
// bodies, the rider window written at once, the refusals that keep the typed
// number for a retry, the close 800 ms after a success, and no typed part in
// any log. With TARSEL_DIALOG_SHOT set (a folder) both layouts are saved there
// as pictures.
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/AppFlags.h"
#include "core/Clock.h"
#include "core/LogUtils.h"
#include "localdb/DefaultSettings.h"
#include "net/Session.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "AlertTestSupport.h"
#include "support/ScriptedMessageDialog.h"
#include "ui/shopstaff/JuminResetFrm.h"
#include "ui/shopstaff/ShopStaffWindows.h"
#include "ui/shopstaff/StaffCreateFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/FormUtils.h"

using standin::Answer;

namespace {

using AlertTest::last;
using AlertTest::says;

class JuminResetTest : public ServiceTest::StandInCacheFixture {
 protected:
  // The field cipher and the demo agency are on the server before the login, so the login already
  // meets both. The staff record is replaced after the login, so the windows see company 300 and
  // these two roles whatever the login stored.
  void SetUp() override {
    StandInCacheFixture::SetUp();
    server_.setFieldCipher(standin::fieldCipherWithKey(QString::fromLatin1(ServiceTest::cipherKey)));
    demo_.install(server_);
    // A failed login ends SetUp here. GoogleTest then skips the test body but still runs TearDown.
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A", true));
    TStaffDetailDto staff;
    staff.no = 12;
    staff.roles = {QStringLiteral("M"), QStringLiteral("MFR")};
    staff.company.no = 300;
    staff.company.name = QStringLiteral("역삼지점");
    staff.company.kindCode = QStringLiteral("A");
    staff.company.statusCode = QStringLiteral("Y");
    loginStaff.replace(staff);
    ShopStaffWindows::proc_RegisterWindows();
    DataSchemaService::proc_InitSetLocalDb();
    // The frozen time is what a registration is stamped with: the last test expects exactly
    // "2026-03-09 14:05:09" in the rider window.
    Clock::freezeAt(QDateTime(QDate(2026, 3, 9), QTime(14, 5, 9)));
  }
  // The modal runner of the last test captures that test's locals by reference, and they are gone
  // by now, so the runner has to be taken out before another test could call it.
  void TearDown() override {
    proc_SetModalRunner(nullptr);
    Clock::useSystemClock();
    StandInCacheFixture::TearDown();
  }

  // The window as the rider window writes it, shown non-modally.
  std::unique_ptr<TJuminResetF> open(const char* name, const char* at = "") {
    // The fields are filled before show(), because the layout seen afterwards follows from them: a
    // name with a date gives the registered layout, a blank name without a date the new one.
    auto w = std::make_unique<TJuminResetF>();
    w->edt_no->setText(QStringLiteral("21"));
    w->edt_juminName->setText(QString::fromUtf8(name));
    w->edt_juminDt->setText(QString::fromUtf8(at));
    w->show();
    // An EXPECT, as the method returns a value and a fatal ASSERT needs a void function.
    EXPECT_TRUE(TestWait::func_Idle());
    return w;
  }
  static void type(TJuminResetF& w, const char* part1, const char* part2, const char* otp) {
    w.edt_juminNo1->setText(QString::fromLatin1(part1));
    w.edt_juminNo2->setText(QString::fromLatin1(part2));
    w.edt_otpVerificationNo->setText(QString::fromLatin1(otp));
  }
  // Waits for the answer: an alert shown.
  static bool answered(const TJuminResetF& w, int before) {
    // Both alert objects are counted together, so a success and a refusal each end the wait.
    // Comparing with the earlier count keeps an older alert from passing for the new answer.
    return TestWait::func_Until([&] { return w.Alert->messages().size() + w.errAlert->messages().size() > before; });
  }
  static int alerts(const TJuminResetF& w) { return w.Alert->messages().size() + w.errAlert->messages().size(); }
  std::string juminNoSent(std::size_t index) const {
    const auto packets = server_.received("STAFF_JUMIN_RESET_REQUEST");
    return index < packets.size() ? server_.decipher(packets[index].body()["juminNo"].asString()) : "<none>";
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  ScopedMessageDialog dialogs_;
};

}  // namespace

TEST_F(JuminResetTest, ARegisteredRiderGetsTheDateAndRemovalAnOtherTheNumberAndSave) {
  for (const bool registered : {true, false}) {
    SCOPED_TRACE(registered ? "registered" : "not registered");
    // The registered name has blanks around it and the other consists of blanks alone, so the
    // layouts are checked with untrimmed text as well.
    auto w = open(registered ? " 김배달 " : "  ", registered ? "2023-05-10" : "");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("원천징수 정보등록"));
    EXPECT_EQ(w->edt_juminName->isReadOnly(), registered);
    EXPECT_EQ(w->edt_juminDt->isVisible(), registered);
    EXPECT_EQ(w->pnl_juminNo->isVisible(), !registered);
    EXPECT_EQ(w->btn_save->isVisible(), !registered);
    EXPECT_EQ(w->btn_remove->isVisible(), registered);
    // The rider's number travels in this field, which stays hidden in both layouts.
    EXPECT_FALSE(w->edt_no->isVisible());
    EXPECT_EQ(w->edt_juminNo2->echoMode(), QLineEdit::Password);
    // Six and seven characters make the 13 of a full number, as in 900101 and 1234567. QLineEdit
    // cuts setText() to the same limits, so type() cannot put in longer parts either.
    EXPECT_EQ(w->edt_juminNo1->maxLength(), 6);
    EXPECT_EQ(w->edt_juminNo2->maxLength(), 7);
    EXPECT_TRUE(w->mm_notice->toPlainText().startsWith(QStringLiteral("개인정보 보호법 18조 1항\n\n")));
    AlertTest::shot(*w, registered ? "jumin-registered.png" : "jumin-new.png");
  }
}

TEST_F(JuminResetTest, TheRequestBodiesAndTheLocalRefusal) {
  // A row with sent 1 describes the body, a row with sent 0 a refusal made in the window. The
  // first two rows differ in foreignYn, which appears in the body only when ticked. In the third,
  // "00654321" goes out as 654321, because the OTP is sent as a JSON number and loses its leading
  // zeros. An empty part counts as "0", which gives the lengths noted beside the rows instead of
  // 13.
  const struct {
    const char* part1;
    const char* part2;
    bool foreign;
    const char* otp;
    std::size_t sent;        // requests that reached the server
    const char* number;      // the deciphered juminNo
    const char* rest;        // the body after juminNo
  } cases[] = {
      {"900101", "1234567", false, "654321", 1, "9001011234567", R"(,"otpVerificationNo":654321})"},
      {"900101", "5234567", true, "654321", 1, "9001015234567", R"(,"foreignYn":true,"otpVerificationNo":654321})"},
      {"900101", "1234567", false, "00654321", 1, "9001011234567", R"(,"otpVerificationNo":654321})"},
      {"", "1234567", false, "654321", 0, "", ""},  // "01234567": eight characters
      {"900101", "", false, "654321", 0, "", ""},  // "9001010": seven characters, refused here
      {"900101", "1234567", false, "", 0, "", ""},  // no OTP number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.part1) + "-" + c.part2 + " otp " + c.otp);
    // Without this the counts and juminNoSent(0) would still see the request of the row before.
    server_.clearReceived();
    auto w = open("");
    // The name is written after the window is shown with an empty one, so the new layout is
    // already settled, as when a manager types it.
    w->edt_juminName->setText(QStringLiteral(" 김배달 "));
    type(*w, c.part1, c.part2, c.otp);
    w->cb_foreignYn->setChecked(c.foreign);
    const int before = alerts(*w);
    w->btn_save->click();
    EXPECT_TRUE(TestWait::func_Idle());
    ASSERT_TRUE(answered(*w, before));
    // Fatal on a mismatch, since the lines below read the body of the request that is expected
    // here.
    ASSERT_EQ(server_.receivedCount("STAFF_JUMIN_RESET_REQUEST"), c.sent);
    if (c.sent == 0) {
      EXPECT_TRUE(says(w->errAlert, "원천징수정보", "필수정보가 없습니다."));
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(w->edt_juminNo1->text(), QString::fromLatin1(c.part1)) << "kept for the retry";
      // The OTP is emptied even when the window itself refuses, while the number parts stay.
      EXPECT_TRUE(w->edt_otpVerificationNo->text().isEmpty());
      EXPECT_TRUE(w->btn_save->isEnabled());
      continue;
    }
    const std::string body = sentBody("STAFF_JUMIN_RESET_REQUEST");
    // rfind with position 0 can match at the start only, so this is a prefix test. The typed name
    // had blanks around it and goes out trimmed.
    EXPECT_EQ(body.rfind(R"({"no":21,"juminName":"김배달","juminNo":")", 0), 0u) << body;
    // The text between prefix and ending is the enciphered number, so the body is compared in two
    // pieces and the number is checked after deciphering.
    EXPECT_EQ(body.substr(body.size() - std::string(c.rest).size()), c.rest) << body;
    EXPECT_EQ(juminNoSent(0), c.number);
    // Reached by the sent rows only. For the others the number is empty, and find() of an empty
    // text returns 0 rather than npos.
    EXPECT_EQ(body.find(c.number), std::string::npos) << "the number goes enciphered: " << body;
  }
}

TEST_F(JuminResetTest, ARefusalOrADeadServerKeepsTheTypedNumberAndEmptiesTheOtp) {
  // The refused case has to run first: the dead case stops the server and nothing in this test
  // starts it again.
  for (const bool dead : {false, true}) {
    SCOPED_TRACE(dead ? "dead" : "refused");
    auto w = open("");
    w->edt_juminName->setText(QStringLiteral("김배달"));
    // The demo takes a six-digit OTP only.
    type(*w, "900101", "1234567", "12345");
    // The server stops after the window is open and filled, so the registration request is the one
    // that fails.
    if (dead) server_.stop();
    const int before = alerts(*w);
    w->btn_save->click();
    EXPECT_TRUE(TestWait::func_Idle());
    ASSERT_TRUE(answered(*w, before));
    if (dead) {
      // The wording is left open here; an error alert with some text is enough.
      EXPECT_FALSE(last(w->errAlert).isEmpty());
    } else {
      EXPECT_TRUE(says(w->errAlert, "원천징수정보", "OTP 인증번호가 일치하지 않습니다.")) << last(w->errAlert).toStdString();
    }
    // Success messages go to Alert and refusals to errAlert, so an empty Alert shows that the
    // failure was not also reported as a success.
    EXPECT_TRUE(w->Alert->messages().isEmpty());
    EXPECT_FALSE(w->tm_close->isActive());  // no close follows
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->edt_juminNo1->text(), QStringLiteral("900101"));
    EXPECT_EQ(w->edt_juminNo2->text(), QStringLiteral("1234567"));
    EXPECT_TRUE(w->edt_otpVerificationNo->text().isEmpty());
    EXPECT_TRUE(w->btn_save->isEnabled());
  }
}

TEST_F(JuminResetTest, FromTheRiderWindowARemovalThenARegistrationShowAtOnceAndLeaveNoNumberBehind) {
  TStaffCreateF rider;
  rider.edt_no->setText(QStringLiteral("21"));
  rider.show();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(rider.edt_juminName->text(), QStringLiteral("김배달"));
  ASSERT_TRUE(rider.btn_juminReset->isVisible());

  // The modal run as the rider window starts it: the window is shown until
  // it closes by itself.
  std::function<void(TJuminResetF&)> use;
  // Kept in a variable because the runner returns an int and so cannot use a fatal assertion; the
  // test checks it after the click.
  bool closedByItself = false;
  // The runner stands in for the modal loop: it shows the window, plays the current step and then
  // waits for it to close. It holds `use` by reference, so giving `use` a new body changes the
  // step without setting another runner.
  proc_SetModalRunner([&](QDialog* dialog) {
    auto* w = dynamic_cast<TJuminResetF*>(dialog);
    // Another kind of dialog is turned away at once. Both returns are written as int so that the
    // lambda has a single return type.
    if (!w) return int(QDialog::Rejected);
    dialog->show();
    EXPECT_TRUE(TestWait::func_Idle());
    use(*w);
    // The window closes 800 ms after a success, so 3000 ms leaves room for a slow machine and
    // still ends if it stays open.
    closedByItself = TestWait::func_Until([&] { return !dialog->isVisible(); }, 3000);
    return int(QDialog::Accepted);
  });

  use = [&](TJuminResetF& w) {
    EXPECT_EQ(w.edt_juminName->text(), QStringLiteral("김배달"));
    EXPECT_TRUE(w.btn_remove->isVisible());
    w.edt_otpVerificationNo->setText(QStringLiteral("123456"));
    w.btn_remove->click();
    w.btn_remove->click();  // a second press sends nothing
    EXPECT_TRUE(TestWait::func_Idle());
    // A fresh window has no alerts yet, hence 0. A failing ASSERT leaves this lambda only; the
    // runner goes on to its wait.
    ASSERT_TRUE(answered(w, 0));
    EXPECT_TRUE(TestWait::func_Idle());
    EXPECT_TRUE(says(w.Alert, "원천징수정보", "초기화 완료되었습니다.")) << last(w.errAlert).toStdString();
    EXPECT_TRUE(w.isVisible()) << "closes 800 ms later";
    // Checked while the window is still open: the rider window is emptied by the successful
    // answer, not by the closing.
    EXPECT_TRUE(rider.edt_juminName->text().isEmpty());
    EXPECT_TRUE(rider.lb_juminDt->text().isEmpty());
  };
  rider.btn_juminReset->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(closedByItself);
  ASSERT_EQ(server_.receivedCount("STAFF_JUMIN_RESET_REQUEST"), 1u);
  // The whole body is compared: a removal carries neither a name nor a number.
  EXPECT_EQ(sentBody("STAFF_JUMIN_RESET_REQUEST"), R"({"no":21,"removeYn":true,"otpVerificationNo":123456})");

  // After the removal the same button opens the window in its new layout, with the name open for
  // typing.
  use = [&](TJuminResetF& w) {
    EXPECT_TRUE(w.btn_save->isVisible());
    EXPECT_FALSE(w.edt_juminName->isReadOnly());
    w.edt_juminName->setText(QStringLiteral(" 김배달 "));
    type(w, "900101", "1234567", "654321");
    w.btn_save->click();
    w.btn_save->click();
    EXPECT_TRUE(TestWait::func_Idle());
    ASSERT_TRUE(answered(w, 0));
    EXPECT_TRUE(says(w.Alert, "원천징수정보", "등록완료되었습니다.")) << last(w.errAlert).toStdString();
    EXPECT_EQ(rider.edt_juminName->text(), QStringLiteral("김배달"));
    EXPECT_EQ(rider.lb_juminDt->text(), QStringLiteral("2026-03-09 14:05:09"));
  };
  rider.btn_juminReset->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(closedByItself);
  // Two in total, the removal and one registration, although save was pressed twice.
  ASSERT_EQ(server_.receivedCount("STAFF_JUMIN_RESET_REQUEST"), 2u);
  // The log was not cleared in between, so index 0 is the removal and index 1 the registration.
  EXPECT_EQ(juminNoSent(1), "9001011234567");

  // The demo rider keeps the name and the time, as a new load shows.
  rider.edt_no->setText(QStringLiteral("22"));
  rider.proc_FormOpenedAgain();
  EXPECT_TRUE(TestWait::func_Idle());
  // Rider 22 was loaded in between, so what shows for 21 next comes from a fresh load and not from
  // text left in the fields.
  rider.edt_no->setText(QStringLiteral("21"));
  rider.proc_FormOpenedAgain();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(rider.edt_juminName->text(), QStringLiteral("김배달"));
  EXPECT_EQ(rider.lb_juminDt->text(), QStringLiteral("2026-03-09 14:05:09"));

  // No typed part reached a log or the note log, nor the number any file.
  proc_FreeCodeSiteLog();
  const QString logs = QDir(AppFlags::dataPath()).filePath(QStringLiteral("LogData"));
  // Walks the whole data folder with its subfolders, so files outside the log folder are searched
  // for the full number too.
  QDirIterator files(AppFlags::dataPath(), QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    // Fatal, because a file that cannot be read would otherwise pass as one without the number.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray content = file.readAll();
    EXPECT_FALSE(content.contains("9001011234567")) << file.fileName().toStdString();
    // Outside the log folder just the joined 13 digits are looked for. Inside it each part is
    // searched on its own as well, since the parts could be logged apart from each other.
    if (!file.fileName().startsWith(logs)) continue;
    EXPECT_FALSE(content.contains("1234567")) << file.fileName().toStdString();
    EXPECT_FALSE(content.contains("900101")) << file.fileName().toStdString();
  }
}
