// The login, credential, account and main windows' requests against a server
// on a bad day: each row is one request, its answer held 3 s by the stand-in.
// The main thread keeps running (the login window stays painted with its
// bar moving), a second click sends nothing and the answer arrives; a window
// closed while its request is out is not touched by the late answer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSet>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "DemoMainFixture.h"
#include "FakeOtpBrowser.h"
#include "app/BankSettingFrm.h"
#include "app/LoginFrm.h"
#include "app/MainFrm.h"
#include "app/PwdSettingFrm.h"
#include "core/AppFlags.h"
#include "core/CipherUtils.h"
#include "core/Clock.h"
#include "localdb/DefaultSettings.h"
#include "localdb/DmFrm.h"
#include "localdb/LocalSetting.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "support/SlowServerTable.h"
#include "support/ShotWait.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/FormTag.h"

using standin::Answer;
using standin::Body;

namespace {

using SlowServer::func_In;
using SlowServer::func_Opener;
using SlowServer::hidden;



// The time is the program's own Clock::now() moved by the given seconds, so test dates stay in
// step with what the windows compare them with. stamp(-3600) is an hour ago and stamp(180) is
// three minutes ahead; the text carries no time zone.
std::string stamp(qint64 secondsFromNow) {
  return Clock::now().addSecs(secondsFromNow).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// A manager of quarter 100 as the login answers: no check of the business
// number due, the certificate's expiry asked of the server.
std::string staffBody() {
  // The text is built anew on each call because it holds a stamp. Its number 13, id demo_q and
  // company 100 match the staff that SetUp puts in loginStaff, so a row that logs in and a row
  // that opens a credential window directly work with the same user.
  return R"({"no":13,"id":"demo_q","name":"김관리","roles":["M","MC","MD"],"company":{"no":100,"kindCode":"Q",)"
         R"("name":"타르셀 운영본사","registrationNo":"2208100001","registrationVerificationDt":")" +
         stamp(-3600) + R"(","taxCertExpireDt":"","quarter":{"no":100},"deposit":{"totalPrice":1000}}})";
}

using SlowServer::func_RowName;
using SlowServer::TRowMaker;

// ---------------------------------------------------------------------------
// The login and the credential window

class SlowServerLogin : public DemoMainFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The base SetUp runs first because folder_ and server_ are used straight after it. Every
  // service a row may touch on its way gets a standing answer here, so a row can hold one request
  // while the others of the same click are answered.
  void SetUp() override {
    DemoMainFixture::SetUp();
    // The accepted login's desktop launcher goes nowhere, as in the login window's tests.
    qputenv("XDG_DESKTOP_DIR", (folder_->path() + QStringLiteral("/no-desktop")).toUtf8());
    proc_SetOtpBrowserMaker([](QWidget* parent) { return std::make_unique<FakeBrowser>(parent); });
    // Dialogs the login wants to run modally are only recorded by class name and reported as
    // rejected, so no nested event loop stops the test. The lambda captures this fixture, which is
    // why TearDown must take it out again.
    TLoginF::proc_SetModalRunner([this](QDialog* dialog) {
      opened_ << dialog->metaObject()->className();
      return int(QDialog::Rejected);
    });
    loginStaff.edit([](TStaffDetailDto& s) {
      s.no = 13;
      s.id = QStringLiteral("demo_q");
      s.pwd = QStringLiteral("demo-only-1234");
      s.company.no = 100;
    });
    server_.answerAlways("STAFF_LOGIN_REQUEST", Answer::ok(Body::object(staffBody())).withToken("session-slow"));
    // 3600 * 24 * 365 is 31,536,000 seconds, so the certificate runs out a year from now.
    server_.answerAlways("TAX_CERT_VALID_REQUEST",
                         Answer::ok(Body::object(R"({"expireDate":")" + stamp(3600LL * 24 * 365) + R"("})")));
    // This is the answer for every row but the device reset, which replaces it with passwordYn
    // true in its own make step.
    server_.answerAlways("STAFF_ID_REQUEST",
                         Answer::ok(Body::object(R"({"passwordYn":false,"selfVerificationYn":true})")));
    // Both times are worked out here, once, and not when the answer is sent. The code lasts 180 s
    // from serverDt, so holding the answer for 3 s still leaves it far from expiry.
    server_.answerAlways("SMS_VERIFICATION_SEND_REQUEST",
                         Answer::ok(Body::object(R"({"cellNo":"01012345678","expiredDt":")" + stamp(180) +
                                                 R"(","serverDt":")" + stamp(0) + R"("})")));
    server_.answerAlways("SMS_VERIFICATION_AUTHORIZE_REQUEST",
                         Answer::ok(Body::object(R"({"cellNo":"01012345678","verificationNo":7001})")));
    // The secret ABCD is the text otpShown looks for; change both together.
    server_.answerAlways("OTP_RESET_REQUEST",
                         Answer::ok(Body::object(R"({"secret":"ABCD","qrCodeUrl":"https://otp.agency.test/qr"})")));
    server_.answerAlways("STAFF_PASSWORD_RESET_REQUEST", Answer::ok());
    server_.answerAlways("COMPANY_DEPOSIT_PASSWORD_RESET_REQUEST", Answer::ok());
    server_.answerAlways("STAFF_DEVICE_RESET_REQUEST", Answer::ok());
  }
  // The two hooks, the environment variable and the close flag belong to the whole process, so
  // they are put back here or the next test would start with them. The modal runner in particular
  // still points at this fixture. The base goes last, in the reverse order of SetUp.
  void TearDown() override {
    TLoginF::proc_SetModalRunner(nullptr);
    proc_SetOtpBrowserMaker(nullptr);
    qunsetenv("XDG_DESKTOP_DIR");
    AppFlags::setCloseYn(false);
    DemoMainFixture::TearDown();
  }

  // The login window with the id and password typed; its start-up load goes
  // to `main` when there is one.
  static QWidget* typedLogin(TMainF* main) {
    // The caller gets a bare pointer and has to see that the window is deleted.
    auto* login = new TLoginF(main);
    login->show();
    // The text is typed only once the window has settled after being shown. EXPECT is used because
    // gtest's ASSERT macros cannot stand in a function that returns a value.
    EXPECT_TRUE(TestWait::func_Idle());
    login->edt_id->setText(QStringLiteral("demo_q"));
    login->edt_pwd->setText(QStringLiteral("demo-only-1234"));
    return login;
  }
  // Both signs are needed: the window must be hidden and the button's form tag back at 0. A window
  // that hides while its button is still marked does not count as done.
  static bool loginDone(QWidget* w) { return func_FormTag(static_cast<TLoginF*>(w)->btn_login) == 0 && hidden(w); }

  // The credential window on `tag`, shown, with what the opener fills.
  static QWidget* pwdWindow(int tag, const std::function<void(TPwdSettingF*)>& fill = {}) {
    // The opener is returned, not the credential window, so every later step of a row finds the
    // window again through func_In.
    QWidget* opener = func_Opener();
    auto* w = new TPwdSettingF(opener);
    w->setTag(tag);
    // Of the tags used here only 1001, the row that extends the login, has the window complete a
    // login.
    w->setCompletesLogin(tag == 1001);
    w->show();
    EXPECT_TRUE(TestWait::func_Idle());
    // The fields are filled after the window has settled, so its own work on being shown cannot
    // overwrite them.
    if (fill) fill(w);
    return opener;
  }
  // The OTP page with the SMS code asked for and come.
  static QWidget* otpCodeCame() {
    // This sends a real SMS request and waits for its answer before a row's own click. The wait
    // matters because setText also works on a read-only QLineEdit: without it the code would go in
    // before the answer had opened the field.
    return pwdWindow(1011, [](TPwdSettingF* w) {
      w->edt_otpCellNo->setText(QStringLiteral("01012345678"));
      proc_Click(w->btn_otpVerification);
      EXPECT_TRUE(TestWait::func_Until([w] { return !w->edt_otpSmsVerificationCode->isReadOnly(); }));
      w->edt_otpSmsVerificationCode->setText(QStringLiteral("123456"));
    });
  }
  static bool otpShown(QWidget* o) { return func_In<TPwdSettingF>(o)->edt_secretCode->text() == "ABCD"; }

 public:
  // It is static because gtest needs the number of rows and their names before any fixture exists,
  // and public because the naming lambda outside the class calls it.
  static std::vector<TRowMaker<SlowServerLogin>> rows();

  // Class names of the dialogs the login tried to run, in order; filled by the modal runner set in
  // SetUp.
  QStringList opened_;
  ScopedMessageDialog dialog_;
};

// Each entry is a test name and a function that makes the row: window, service to hold, how to
// open, what to do, and how to tell it is done. Listing the rows runs none of these functions, so
// set-up that needs the fixture belongs inside them. The position in the list is the test
// parameter.
std::vector<TRowMaker<SlowServerLogin>> SlowServerLogin::rows() {
  using F = SlowServerLogin;
  return {
      {"LoginSendsTheStaffLogin",
       [](F&) {
         // With no main window given there is nothing to take the start-up load, so this row is
         // about the login request alone.
         return SlowServer::TRow{"TLoginF", "STAFF_LOGIN_REQUEST", [] { return typedLogin(nullptr); },
                                 [](QWidget* w) { proc_Click(static_cast<TLoginF*>(w)->btn_login); }, loginDone};
       }},
      {"LoginAsksTheCertificatesExpiry",
       [](F&) {
         // This is the same click as the row above, held one request later: the login is answered
         // at once, and its empty taxCertExpireDt leads to the question about the certificate.
         return SlowServer::TRow{"TLoginF", "TAX_CERT_VALID_REQUEST", [] { return typedLogin(nullptr); },
                                 [](QWidget* w) { proc_Click(static_cast<TLoginF*>(w)->btn_login); }, loginDone};
       }},
      {"LoginLoadsTheCacheWhileItStaysUp",
       [](F& f) {
         // The plain pointer is copied into the opening step while mainF keeps ownership, so the
         // login has a main window to load into.
         TMainF* main = f.mainF.get();
         return SlowServer::TRow{"TLoginF", "COMPANY_INFO_REQUEST", [main] { return typedLogin(main); },
                                 [](QWidget* w) { proc_Click(static_cast<TLoginF*>(w)->btn_login); }, loginDone};
       }},
      {"LoginChecksTheRememberedUser",
       [](F& f) {
         // The remembered login has to be saved before the window is shown, because showing it is
         // this row's action: nobody types or clicks. The row is done once the modal runner has
         // recorded the credential window.
         LocalSetting::TRememberedLogin remembered;
         remembered.loginIdCipher = func_EncryptDecrypt(QStringLiteral("demo_q"), QStringLiteral("E"));
         remembered.companyKindCode = QStringLiteral("Q");
         EXPECT_TRUE(LocalSetting::func_SaveRememberedLogin(remembered));
         return SlowServer::TRow{"TLoginF", "STAFF_ID_REQUEST", [] { return static_cast<QWidget*>(new TLoginF); },
                                 [](QWidget* w) { w->show(); },
                                 [&f](QWidget*) { return f.opened_.contains("TPwdSettingF"); }};
       }},
      {"CredentialsCheckTheId",
       [](F&) {
         return SlowServer::TRow{"TPwdSettingF", "STAFF_ID_REQUEST", [] { return pwdWindow(1004); },
                                 [](QWidget* o) {
                                   auto* w = func_In<TPwdSettingF>(o);
                                   // The action runs again as the second click while the request
                                   // is out. The id is typed only when the field is empty, so the
                                   // repeat is a bare click.
                                   if (w->edt_pwdId->text().isEmpty()) w->edt_pwdId->setText(QStringLiteral("demo_q"));
                                   proc_Click(w->btn_verificationYn);
                                 },
                                 [](QWidget* o) { return func_In<TPwdSettingF>(o)->edt_pwdId->isReadOnly(); }};
       }},
      {"CredentialsAskTheSmsCode",
       [](F&) {
         // Opening only types the number; the request for the code is the action itself. Compare
         // otpCodeCame, where that request is already answered before the row begins to act.
         return SlowServer::TRow{
             "TPwdSettingF", "SMS_VERIFICATION_SEND_REQUEST",
             [] {
               return pwdWindow(1011, [](TPwdSettingF* w) { w->edt_otpCellNo->setText(QStringLiteral("01012345678")); });
             },
             [](QWidget* o) { proc_Click(func_In<TPwdSettingF>(o)->btn_otpVerification); },
             [](QWidget* o) { return !func_In<TPwdSettingF>(o)->edt_otpSmsVerificationCode->isReadOnly(); }};
       }},
      {"CredentialsCheckTheSmsCodeThenResetTheOtp",
       [](F&) {
         // One click on save leads to two requests, first the check of the code and then the
         // reset. This row holds the first and the next row the second, and both end with the
         // secret shown.
         return SlowServer::TRow{"TPwdSettingF", "SMS_VERIFICATION_AUTHORIZE_REQUEST", otpCodeCame,
                                 [](QWidget* o) { proc_Click(func_In<TPwdSettingF>(o)->btn_save); }, otpShown};
       }},
      {"CredentialsResetTheOtp",
       [](F&) {
         return SlowServer::TRow{"TPwdSettingF", "OTP_RESET_REQUEST", otpCodeCame,
                                 [](QWidget* o) { proc_Click(func_In<TPwdSettingF>(o)->btn_save); }, otpShown};
       }},
      {"CredentialsChangeThePasswordWithOtp",
       [](F&) {
         // The new password is typed the same in both fields and an OTP code is given, so the
         // click reaches the server. A hidden window is the sign of success.
         return SlowServer::TRow{"TPwdSettingF", "STAFF_PASSWORD_RESET_REQUEST",
                                 [] {
                                   return pwdWindow(1003, [](TPwdSettingF* w) {
                                     w->edt_pwdRePwd->setText(QStringLiteral("newpass!1"));
                                     w->edt_pwdRePwdConfirm->setText(QStringLiteral("newpass!1"));
                                     w->edt_pwdOtpCode->setText(QStringLiteral("123456"));
                                   });
                                 },
                                 [](QWidget* o) { proc_Click(func_In<TPwdSettingF>(o)->btn_save); },
                                 [](QWidget* o) { return hidden(func_In<TPwdSettingF>(o)); }};
       }},
      {"CredentialsSetTheDepositPassword",
       [](F&) {
         return SlowServer::TRow{"TPwdSettingF", "COMPANY_DEPOSIT_PASSWORD_RESET_REQUEST",
                                 [] {
                                   return pwdWindow(1005, [](TPwdSettingF* w) {
                                     w->edt_depositRePwd->setText(QStringLiteral("7777"));
                                     w->edt_depositRePwdConfirm->setText(QStringLiteral("7777"));
                                     w->edt_depositOtpCode->setText(QStringLiteral("654321"));
                                   });
                                 },
                                 [](QWidget* o) { proc_Click(func_In<TPwdSettingF>(o)->btn_save); },
                                 [](QWidget* o) { return hidden(func_In<TPwdSettingF>(o)); }};
       }},
      {"CredentialsResetTheDevice",
       [](F& f) {
         // This replaces the standing answer from SetUp and has to happen before the window opens,
         // as the device check is clicked while opening.
         f.server_.answerAlways("STAFF_ID_REQUEST",
                                Answer::ok(Body::object(R"({"passwordYn":true,"selfVerificationYn":true})")));
         return SlowServer::TRow{
             "TPwdSettingF", "STAFF_DEVICE_RESET_REQUEST",
             [] {
               return pwdWindow(1006, [](TPwdSettingF* w) {
                 w->edt_deviceId->setText(QStringLiteral("demo_q"));
                 w->edt_deviceCellNo->setText(QStringLiteral("01012345678"));
                 // The code is asked for and awaited as part of opening, so that the row's click
                 // on save has a complete page to send.
                 proc_Click(w->btn_deviceVerification);
                 EXPECT_TRUE(TestWait::func_Until([w] { return !w->edt_deviceSmsVerificationCode->isReadOnly(); }));
                 w->edt_deviceSmsVerificationCode->setText(QStringLiteral("123456"));
               });
             },
             [](QWidget* o) { proc_Click(func_In<TPwdSettingF>(o)->btn_save); },
             [](QWidget* o) { return hidden(func_In<TPwdSettingF>(o)); }};
       }},
      {"CredentialsExtendTheLoginForNow",
       [](F&) {
         // Tag 1001 makes pwdWindow mark the window as completing the login, so the button for
         // later sends the login request from here and not from the login window.
         return SlowServer::TRow{"TPwdSettingF", "STAFF_LOGIN_REQUEST", [] { return pwdWindow(1001); },
                                 [](QWidget* o) { proc_Click(func_In<TPwdSettingF>(o)->btn_nextPlan); },
                                 [](QWidget* o) { return hidden(func_In<TPwdSettingF>(o)); }};
       }},
  };
}

TEST_P(SlowServerLogin, TheMainThreadRunsAndOneClickSendsOne) {
  // The row is made once with this fixture and then used for both runs, so its opening step must
  // be able to run twice and give a fresh window each time.
  const SlowServer::TRow row = rows()[std::size_t(GetParam())].make(*this);
  SlowServer::proc_RunHeld(server_, row);
  SlowServer::proc_RunClosed(server_, row);
}

// Range leaves out its end: with 12 rows the parameters are 0 to 11, and a new row is picked up
// without a change here. rows() is called while gtest registers the tests, so it must not need a
// fixture or a widget.
INSTANTIATE_TEST_SUITE_P(Rows, SlowServerLogin, ::testing::Range(0, int(SlowServerLogin::rows().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return func_RowName(info, SlowServerLogin::rows());
                         });

// A login closed while its start-up load is out is given up: the program
// ends instead of opening a main window on a half-loaded cache.
TEST_F(SlowServerLogin, AClosedLoginWhileTheCacheLoadsEndsTheStart) {
  QPointer<QWidget> login = typedLogin(mainF.get());
  // The hold is set before the click, as otherwise the load could be answered before the window is
  // closed.
  server_.holdEvery("COMPANY_INFO_REQUEST", "load");
  proc_Click(static_cast<TLoginF*>(login.data())->btn_login);
  // Closing means something only once the load is really out, so the test waits until the server
  // holds it.
  ASSERT_TRUE(TestWait::func_Until([&] { return server_.heldCount("load") == 1; }));
  // The login itself is already accepted at this point; closing the window has to take that back,
  // which is checked below.
  EXPECT_TRUE(AppFlags::loginYn());
  EXPECT_TRUE(static_cast<TLoginF*>(login.data())->spb_progress->isVisible()) << "the bar shows the load";
  EXPECT_TRUE(static_cast<TLoginF*>(login.data())->btn_close->isEnabled());
  // The picture is taken only when the environment names a folder for it; the checks of this test
  // do not depend on it.
  if (qEnvironmentVariableIsSet("TARSEL_SCREENSHOT_DIR")) {
    QApplication::setFont(QFont(QStringLiteral("NanumGothic"), 9));
    // The bar moves a few ticks.
    QSet<int> positions;
    // A set keeps distinct values only, so three entries mean the bar really moved, for instance
    // 0, 5 and 10, and was not just read three times.
    ASSERT_TRUE(TestWait::func_Until([&] {
      positions << static_cast<TLoginF*>(login.data())->spb_progress->value();
      return positions.size() >= 3;
    }));
    EXPECT_TRUE(TestShot::proc_Save(*login, qEnvironmentVariable("TARSEL_SCREENSHOT_DIR") +
                                                QStringLiteral("/login-start-up-load.png"),
                                    TestShot::Requests::Out));
  }
  // The window is closed while the answer is still held, so the two checks after it show that
  // closing does not wait for the server.
  proc_Click(static_cast<TLoginF*>(login.data())->btn_close);
  EXPECT_TRUE(hidden(login));
  EXPECT_FALSE(AppFlags::loginYn());
  // Only now does the late answer come. Waiting for idle afterwards lets it arrive before the main
  // window is asked to start.
  server_.release("load");
  server_.holdEvery("COMPANY_INFO_REQUEST", "");
  EXPECT_TRUE(TestWait::func_Idle());
  // The main window is started as after any login window. With the login given up it must close
  // itself rather than open.
  mainF->proc_InitLogin();
  EXPECT_TRUE(mainF->formClosed());
  delete login.data();
}

// ---------------------------------------------------------------------------
// The account window and the main window

class SlowServerMain : public DemoMainFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    DemoMainFixture::SetUp();
    DataSchemaService::proc_SetDbBackCode();
    // The holder answer repeats exactly what bankWindow types: bank 088, the same account number
    // and the same name. Change one and the other has to follow.
    server_.answerAlways("BANK_OWNER_REQUEST",
                         Answer::ok(Body::object(R"({"bankCode":"088","bankAccountNo":"110222333444",)"
                                                 R"("bankAccountOwner":"홍길동","successYn":true,"resultCode":"0000"})")));
    server_.answerAlways("BANK_EDIT_REQUEST",
                         Answer::ok(Body::object(R"({"bankCode":"088","bankAccountNo":"110222333444",)"
                                                 R"("bankAccountOwner":"홍길동","successYn":true,"resultCode":"0000"})")));
  }

  // The account window of the user's company, shown; `loaded` waits for its
  // company.
  static QWidget* bankWindow(bool shown) {
    // As with pwdWindow the opener is returned. With shown false the window is left unshown and
    // its account fields empty, because showing it is then the row's action.
    QWidget* opener = func_Opener();
    auto* w = new TBankSettingF(opener);
    w->setTag(1021);
    w->edt_bankKindCode->setText(QStringLiteral("company"));
    // The company number is read from loginStaff, so a row must call logIn before its window is
    // opened.
    w->edt_bankNo->setText(QString::number(loginStaff->company.no));
    if (!shown) return opener;
    w->show();
    EXPECT_TRUE(TestWait::func_Idle());
    ColumnComboBox* banks = w->ccbb_bankCode;
    // Column 0 of the list holds the bank code. The lookup turns 088 into a row index, which works
    // only once the list is filled, hence the wait before it.
    banks->setItemIndex(banks->findColumnText(0, QStringLiteral("088")));
    w->edt_bankAccountOwner->setText(QStringLiteral("홍길동"));
    w->edt_bankAccountNo->setText(QStringLiteral("110222333444"));
    w->edt_bankOtpCode->setText(QStringLiteral("123456"));
    return opener;
  }
  static bool bankSaved(QWidget* o) { return hidden(func_In<TBankSettingF>(o)); }

  // The main window after an accepted login, the start not yet completed.
  QWidget* loggedInMain() {
    // A row before this one closed a main window: that closed the cache.
    if (!TDmF::instance().connected()) {
      // The cache has to be open again before a new main window is made and logged in.
      EXPECT_TRUE(TDmF::instance().DataModuleCreate());
    }
    // The first call takes the window the fixture made. Since release leaves mainF null, each
    // later call makes a new one.
    if (!mainF) mainF = std::make_unique<TMainF>();
    logIn("A");
    // Ownership leaves the fixture here. A test that calls this outside the table must delete the
    // window itself.
    return mainF.release();  // the table frees it
  }

 public:
  static std::vector<TRowMaker<SlowServerMain>> rows();
};

std::vector<TRowMaker<SlowServerMain>> SlowServerMain::rows() {
  using F = SlowServerMain;
  // The rows capture this by copy, because their functions run after rows() has returned and a
  // reference to it would dangle.
  const auto completes = [](QWidget* w) { static_cast<TMainF*>(w)->proc_InitLogin(); };
  return {
      {"AccountWindowChecksTheHolderThenSaves",
       [](F& f) {
         f.logIn("A");
         return SlowServer::TRow{"TBankSettingF", "BANK_OWNER_REQUEST", [] { return bankWindow(true); },
                                 [](QWidget* o) { proc_Click(func_In<TBankSettingF>(o)->btn_save); }, bankSaved};
       }},
      {"AccountWindowReadsTheCompany",
       [](F& f) {
         f.logIn("A");
         // The account number starts empty, since bankWindow returns before typing it, so any text
         // in it must have come with the company's answer.
         return SlowServer::TRow{"TBankSettingF", "COMPANY_INFO_REQUEST", [] { return bankWindow(false); },
                                 [](QWidget* o) { func_In<TBankSettingF>(o)->show(); },
                                 [](QWidget* o) { return !func_In<TBankSettingF>(o)->edt_bankAccountNo->text().isEmpty(); }};
       }},
      {"AccountWindowSaves",
       [](F& f) {
         f.logIn("A");
         // The click is that of the first row, but here the holder check is answered at once and
         // the saving request after it is held.
         return SlowServer::TRow{"TBankSettingF", "BANK_EDIT_REQUEST", [] { return bankWindow(true); },
                                 [](QWidget* o) { proc_Click(func_In<TBankSettingF>(o)->btn_save); }, bankSaved};
       }},
      {"MainWindowLoadsTheCacheWithoutALoginWindow",
       [=](F& f) {
         return SlowServer::TRow{"TMainF", "SHOP_SEARCH_REQUEST", [&f] { return f.loggedInMain(); }, completes,
                                 [](QWidget* w) { return static_cast<TMainF*>(w)->startUpComplete(); }};
       }},
      {"MainWindowRefreshesTheSession",
       [](F& f) {
         return SlowServer::TRow{"TMainF", "STAFF_REFRESH_REQUEST",
                                 [&f] {
                                   QWidget* w = f.loggedInMain();
                                   // An empty QDateTime is not valid, so the expiry counts as
                                   // missing until a refresh sets it. It is cleared in the opening
                                   // step, after the login, so the second run of the row starts
                                   // without one too.
                                   localSetting.edit([](TLocalSettingDto& s) { s.jwtExpiredDt = QDateTime(); });
                                   return w;
                                 },
                                 [](QWidget* w) { static_cast<TMainF*>(w)->proc_InitSessionRefresh(); },
                                 [](QWidget*) { return localSetting->jwtExpiredDt.isValid(); }};
       }},
  };
}

// The requests after the start-up load go out once the panels are docked
// (the main thread's own work, before any of them): while each is held the
// main thread runs, a second start sends nothing, and its answer completes
// the start; a window closed meanwhile is left alone.
TEST_F(SlowServerMain, TheGroupsAndTheNoticeAfterTheStartUpLoadAreFetchedOffTheMainThread) {
  // Each service is paired with its own sign that the answer was used: the finished start for the
  // two group requests, the notice text for the third.
  const struct {
    const char* serviceCode;
    std::function<bool(TMainF*)> answered;
  } requests[] = {
      {"SHOP_GROUPS_INFO_REQUEST", [](TMainF* w) { return w->startUpComplete(); }},
      {"ORDER_GROUPS_INFO_REQUEST", [](TMainF* w) { return w->startUpComplete(); }},
      {"NOTICE_SEARCH_REQUEST", [](TMainF* w) { return !w->txt_notice->text().isEmpty(); }},
  };
  for (const auto& r : requests) {
    // Three services, each with the window kept and then closed, give six passes, every one with
    // its own main window.
    for (const bool closed : {false, true}) {
      SCOPED_TRACE(std::string(r.serviceCode) + (closed ? " closed" : ""));
      QPointer<TMainF> w = static_cast<TMainF*>(loggedInMain());
      // The hold name differs in every pass, so heldCount cannot count a request left from an
      // earlier one.
      const std::string hold = std::string("after the load ") + r.serviceCode + (closed ? " closed" : "");
      server_.holdEvery(r.serviceCode, hold);
      // The server counts over the whole test, so the number is taken before the start and only
      // the difference is checked.
      const std::size_t before = server_.receivedCount(r.serviceCode);
      w->proc_InitLogin();
      // The limit is a generous 15 s because the whole start-up load and the docking of the panels
      // come before this request.
      ASSERT_TRUE(TestWait::func_Until([&] { return server_.heldCount(hold) >= 1; }, 15000));
      if (closed) {
        // The window is deleted while its request is still held, so the answer released below
        // finds no window. The QPointer turns null with it.
        w->close();
        delete w.data();
      } else {
        SlowServer::proc_ExpectHeldAlone([&] { w->proc_InitLogin(); });  // a second start
      }
      server_.release(hold);
      server_.holdEvery(r.serviceCode, "");
      if (!closed) {
        EXPECT_TRUE(TestWait::func_Until([&] { return r.answered(w); }, 10000));
      }
      EXPECT_TRUE(TestWait::func_Idle());
      // Exactly one more request is allowed: the second start must not have sent another, and
      // closing the window must not have led to a repeat.
      EXPECT_EQ(server_.receivedCount(r.serviceCode), before + 1);
      // In a closed pass w is already null, so the close is skipped and deleting a null pointer
      // does nothing.
      if (w) w->close();
      delete w.data();
    }
  }
}

TEST_P(SlowServerMain, TheMainThreadRunsAndOneClickSendsOne) {
  // Both runs share this fixture. For the main window rows the second run depends on loggedInMain
  // opening the cache again and making a new window.
  const SlowServer::TRow row = rows()[std::size_t(GetParam())].make(*this);
  SlowServer::proc_RunHeld(server_, row);
  SlowServer::proc_RunClosed(server_, row);
}

// Five rows give the parameters 0 to 4, counted from the list itself as in the login suite.
INSTANTIATE_TEST_SUITE_P(Rows, SlowServerMain, ::testing::Range(0, int(SlowServerMain::rows().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return func_RowName(info, SlowServerMain::rows());
                         });

}  // namespace
