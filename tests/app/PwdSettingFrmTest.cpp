// The credential window against the stand-in, with a recording browser: the
// page of every Tag, the refusals of the save and the SMS code, the SMS flow
// with its countdown on a fixed clock, the pending login completed only for
// its opener, the OTP set-up, the self-verification address, a dead server,
// "다음에 변경" and the close question. One test loads the fixed OTP page in
// the real browser view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <functional>

#include <csignal>

#include "ui/common/ports/Windows.h"
#include "FakeOtpBrowser.h"
#include "app/OtpBrowser.h"
#include "app/PwdSettingFrm.h"
#include "core/AppFlags.h"
#include "core/CipherUtils.h"
#include "core/Clock.h"
#include "platform/WinapiUtils.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "support/PageWait.h"
#include "support/ShotWait.h"
#include "widgets/AlertWindow.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

using standin::Answer;
using standin::Body;

namespace {

// Expected request bodies are built with the same cipher call the window's values go through, so
// they can be compared as whole strings. This works only while equal input gives equal output.
std::string sealed(const char* plain) {
  return func_EncryptDecrypt(QString::fromUtf8(plain), QStringLiteral("E")).toStdString();
}

// Records what would have gone to the default handler for links.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  // Kept in order of arrival, so a test can check the exact address as well as that nothing was
  // opened at all.
  QList<QUrl> opened;
 public slots:
  // QDesktopServices calls this by its name "open" through the meta-object system. It has to stay
  // a slot taking one QUrl, and the name has to match the one given to setUrlHandler.
  void open(const QUrl& url) { opened << url; }
};

// Ten o'clock here against eleven in the SMS answers below: the one-hour difference is what the
// countdown tests measure.
const QDateTime kNow(QDate(2026, 3, 31), QTime(10, 0, 0));

// Prepare the server's answers before the action that sends the request, then call open() and
// drive the window through its public controls. After an action that sends something, wait for
// idle or closed before looking at the result.
class PwdSettingWindow : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    // The expiry is worked out from this clock, so it has to stand still. Tests move it by hand
    // and call the timer's slot themselves.
    Clock::freezeAt(kNow);
    // The window gets the ownership, while the fixture keeps a bare pointer to read the recorded
    // calls. The lambda holds the fixture's address, so the maker has to be taken back in
    // TearDown.
    proc_SetOtpBrowserMaker([this](QWidget* parent) {
      auto browser = std::make_unique<FakeBrowser>(parent);
      lastBrowser_ = browser.get();
      return browser;
    });
    // Link handlers are registered for the whole process and point at a member of this fixture, so
    // both schemes are unset again in TearDown.
    for (const char* scheme : {"http", "https"}) QDesktopServices::setUrlHandler(scheme, &urls_, "open");
    // A successful save closes the window, so its message is looked for on the opener's alerts,
    // while refusals appear on the window's own errAlert.
    openerAlert_ = new AlertWindow(&opener_, QStringLiteral("errAlert"));
    openerInfo_ = new AlertWindow(&opener_, QStringLiteral("Alert"));
    // These values come back in the requests: 13 as staffNo in the OTP reset, "demo_a" as the id
    // of the password change, 300 as the company number of the deposit password, and the password
    // in the login of btn_nextPlan.
    loginStaff.edit([](TStaffDetailDto& s) {
      s.no = 13;
      s.id = QStringLiteral("demo_a");
      s.pwd = QStringLiteral("demo-only-1234");
      s.company.no = 300;
    });
  }
  void TearDown() override {
    // The window goes first, while the clock, the link handlers and the browser maker it may use
    // are still in place. When a test has already deleted it, the QPointer is null and the delete
    // does nothing.
    delete window_.data();
    for (const char* scheme : {"http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
    // Null brings back the real web view, which is how the tests with a real browser ask for it.
    proc_SetOtpBrowserMaker(nullptr);
    Clock::useSystemClock();
    StandInCacheFixture::TearDown();
  }

  static bool waitUntil(const std::function<bool()>& done) { return TestWait::func_Until(done); }

  // Tag, login completion and id are set before show(), because showing the window starts the
  // identity check with the id it finds. With an empty id no check is sent. The window is idle on
  // return.
  TPwdSettingF* open(int tag, const char* pwdId = "", bool completesLogin = false) {
    window_ = new TPwdSettingF(&opener_);
    window_->setTag(tag);
    window_->setCompletesLogin(completesLogin);
    window_->edt_pwdId->setText(QString::fromUtf8(pwdId));
    window_->show();
    // A window that has gone counts as finished, otherwise the wait would read through a null
    // pointer. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(waitUntil([&] { return !window_ || !window_->busy(); }));
    return window_;
  }
  // A failed ASSERT leaves only this helper. The calling test goes on unless it wraps the call in
  // ASSERT_NO_FATAL_FAILURE.
  void waitIdle() { ASSERT_TRUE(waitUntil([&] { return !window_ || !window_->busy(); })); }
  // True for a deleted window as well as a hidden one, so a test that reads controls after closing
  // has to check window_ first.
  bool closed() const { return !window_ || !window_->isVisible(); }

  // The connected slots run before click() returns, so a refusal can be checked at once. A
  // disabled button ignores the call, but a hidden one still takes it.
  static void click(QPushButton* b) { b->click(); }
  // An empty string stands for no message yet, since last() may not be called on an empty list.
  static QString lastAlert(const AlertWindow* alert) {
    return alert->messages().isEmpty() ? QString() : alert->messages().last();
  }
  // Builds the alert's full HTML, so a comparison fails on a wrong title as well as on a wrong
  // text.
  static QString alertOf(const char* title, const char* text) {
    return func_AlertHtml(QString::fromUtf8(title), QString::fromUtf8(text));
  }

  // The identity check answer.
  void answerIdentity(bool selfVerified, bool passwordSet) {
    // For example, (true, false) answers passwordYn false and selfVerificationYn true.
    // otpVerificationYn is false in both cases.
    server_.answerAlways("STAFF_ID_REQUEST",
                         Answer::ok(Body::object(std::string(R"({"passwordYn":)") + (passwordSet ? "true" : "false") +
                                                 R"(,"selfVerificationYn":)" + (selfVerified ? "true" : "false") +
                                                 R"(,"otpVerificationYn":false})")));
  }
  // An SMS code valid for 180 s from the server's clock, which runs 1 hour
  // ahead of ours.
  void answerSms(const char* expiredDt = "2026-03-31 11:03:00") {
    // Only the distance between the two server times counts: 11:03:00 less 11:00:00 is 180 s,
    // which the window adds to its own 10:00:00 and so expires the code at 10:03:00.
    server_.answerAlways("SMS_VERIFICATION_SEND_REQUEST",
                         Answer::ok(Body::object(R"({"cellNo":")" + sealed("01012345678") + R"(","expiredDt":")" +
                                                 expiredDt + R"(","serverDt":"2026-03-31 11:00:00"})")));
    // The number 7001 is what the following request has to carry as smsVerificationNo. Finding it
    // there shows that the authorize answer was used.
    server_.answerAlways("SMS_VERIFICATION_AUTHORIZE_REQUEST",
                         Answer::ok(Body::object(R"({"cellNo":")" + sealed("01012345678") +
                                                 R"(","verificationNo":7001,"expiredDt":"","serverDt":""})")));
  }
  // The password page filled and "인증번호받기" pressed.
  void requestPasswordCode() {
    // The passwords are equal and 9 characters long, inside the 8 to 20 allowed. They are filled
    // in before the button is pressed because a sent code makes the field read-only.
    window_->edt_pwdRePwd->setText(QStringLiteral("newpass!1"));
    window_->edt_pwdRePwdConfirm->setText(QStringLiteral("newpass!1"));
    window_->edt_pwdCellNo->setText(QStringLiteral("01012345678"));
    click(window_->btn_pwdVerification);
    waitIdle();
  }

  // A picture of the window for a look under Xvfb, when asked for.
  void shoot(const char* name) const {
    // Without the variable this does nothing, so a test may call it freely.
    if (!qEnvironmentVariableIsSet("TARSEL_SCREENSHOT_DIR") || !window_) return;
    // The font belongs to the whole application, so it is kept and put back for the tests that
    // follow. The events are processed in between so that the new font reaches the window before
    // the picture is taken.
    const QFont font = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("NanumGothic"), 8));
    QCoreApplication::processEvents();
    window_->grab().save(qEnvironmentVariable("TARSEL_SCREENSHOT_DIR") + QLatin1Char('/') + QLatin1String(name));
    QApplication::setFont(font);
  }

  QWidget opener_;
  AlertWindow* openerAlert_ = nullptr;
  AlertWindow* openerInfo_ = nullptr;
  // Becomes null by itself when the window is deleted, whether by a test or by the window's own
  // closing.
  QPointer<TPwdSettingF> window_;
  // Not owned. It is valid only as long as the window last opened, and stays null where the real
  // browser is used.
  FakeBrowser* lastBrowser_ = nullptr;
  UrlCatcher urls_;
  ScopedMessageDialog dialog_;
};

TEST_F(PwdSettingWindow, MadeWithItsPagesAndControls) {
  TPwdSettingF form;
  EXPECT_EQ(form.height(), 600);
  EXPECT_TRUE(form.pgr_pwdSetting->tabBar()->isHidden());
  const char* tabs[] = {"로그인 비밀번호", "OTP 설정", "예치금 비밀번호", "단말기 초기화", "전화번호변경"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(form.pgr_pwdSetting->tabText(i), QString::fromUtf8(tabs[i]));
  // The close button's Tag carries the state of the window: -1 before any reply, 0 after a
  // successful OTP set-up, 2 after a refused login.
  EXPECT_EQ(func_FormTag(form.btn_close), -1);
  EXPECT_EQ(form.btn_close->text(), "닫 기");
  EXPECT_EQ(form.btn_save->text(), "입 력");
  EXPECT_EQ(form.btn_nextPlan->text(), "다음에 변경");
  EXPECT_EQ(form.btn_verificationYn->text(), "인증확인");
  EXPECT_EQ(form.btn_pwdVerification->text(), "인증번호받기");
  EXPECT_EQ(form.lb_pwdUserChange->text(), "사용자 변경");
  EXPECT_EQ(form.findChild<QTimer*>("tm_progress")->interval(), 100);
  EXPECT_EQ(form.findChild<QTimer*>("tm_verification")->interval(), 1000);
  // The controls are looked up by object name and not by member, so a control made without its
  // name fails here.
  for (const char* name : {"edt_pwdId", "edt_pwdRePwd", "edt_pwdRePwdConfirm", "edt_pwdCellNo",
                           "edt_pwdSmsVerificationCode", "edt_pwdOtpCode", "edt_otpCellNo", "edt_otpSmsVerificationCode",
                           "edt_secretCode", "edt_depositRePwd", "edt_depositRePwdConfirm", "edt_depositOtpCode",
                           "edt_deviceId", "edt_deviceCellNo", "edt_deviceSmsVerificationCode", "edt_changeCellNoId",
                           "edt_changeCellNo"})
    EXPECT_NE(form.findChild<QLineEdit*>(QString::fromLatin1(name)), nullptr) << name;
  for (const char* name : {"cb_pwdViewPwd", "cb_depositViewPwd"})
    EXPECT_NE(form.findChild<QCheckBox*>(QString::fromLatin1(name)), nullptr) << name;
  EXPECT_NE(form.findChild<QWidget*>("WebBrowser1"), nullptr);
  // The form was neither shown nor opened by another window, so making it is enough to be found by
  // its type.
  EXPECT_EQ(func_FindFormOf<TPwdSettingF>(), &form);
}

TEST_F(PwdSettingWindow, EveryTagShowsItsPageCaptionAndExtras) {
  struct TCase {
    int tag;
    const char* kind;
    // A pointer to member lets the table name a page before a window exists. It is applied to the
    // new window of each round.
    QWidget* TPwdSettingF::*page;
    const char* caption;
    QStringList shown;   // extras visible
  };
  // A name listed here but missing from a case's `shown` must be hidden for that Tag. A new extra
  // has to be added here, or no case checks it.
  const QStringList extras = {"pnl_nextPlan", "pnl_pwdRequireInfo", "pnl_pwdSettingInfo", "pnl_pwdEditInfo",
                              "pnl_pwdSms", "pnl_pwdOtp", "pnl_save", "pnl_verificationYn", "lb_pwdUserChange"};
  const TCase cases[] = {
      {1001, "pwd", &TPwdSettingF::pg_pwd, "비밀번호 설정 및 변경", {"pnl_nextPlan", "pnl_pwdRequireInfo", "pnl_pwdSms"}},
      {1002, "pwd", &TPwdSettingF::pg_pwd, "비밀번호 설정 및 변경", {"pnl_pwdSettingInfo", "pnl_pwdSms"}},
      {1003, "pwd", &TPwdSettingF::pg_pwd, "비밀번호 설정 및 변경", {"pnl_pwdEditInfo", "pnl_pwdOtp", "pnl_save"}},
      {1004, "pwd", &TPwdSettingF::pg_pwd, "비밀번호 설정 및 변경",
       {"pnl_pwdSettingInfo", "pnl_pwdSms", "pnl_verificationYn", "lb_pwdUserChange"}},
      {1005, "deposit", &TPwdSettingF::pg_deposit, "예치금 비밀번호 설정 및 변경", {"pnl_pwdSms", "pnl_save"}},
      {1006, "deviceReset", &TPwdSettingF::pg_device, "기기 초기화", {"pnl_pwdSms", "pnl_save"}},
      {1007, "changeCellNo", &TPwdSettingF::pg_changeCellNo, "인증휴대전화번호 변경", {"pnl_pwdSms", "pnl_save"}},
      {1011, "otp", &TPwdSettingF::pg_otp, "OTP 설정 및 변경", {"pnl_pwdSms"}},
  };
  for (const TCase& c : cases) {
    open(c.tag);
    ASSERT_TRUE(window_) << c.tag;
    EXPECT_EQ(window_->kindCode(), c.kind) << c.tag;
    EXPECT_EQ(window_->pgr_pwdSetting->currentWidget(), window_->*c.page) << c.tag;
    EXPECT_TRUE((window_->*c.page)->isVisibleTo(window_)) << c.tag;
    EXPECT_EQ(window_->windowTitle(), QString::fromUtf8(c.caption)) << c.tag;
    for (const QString& name : extras) {
      const QWidget* w = window_->findChild<QWidget*>(name);
      ASSERT_NE(w, nullptr) << name.toStdString();
      // isHidden() looks at the widget's own flag and not at its parents, so an extra on a page
      // that is not in front still counts as shown. That is why the cases can list extras
      // independently of the current page.
      EXPECT_EQ(!w->isHidden(), c.shown.contains(name)) << c.tag << " " << name.toStdString();
    }
    // The code fields stay locked until an SMS code has been sent.
    for (QLineEdit* code : {window_->edt_pwdSmsVerificationCode, window_->edt_otpSmsVerificationCode,
                            window_->edt_deviceSmsVerificationCode})
      EXPECT_TRUE(code->isReadOnly()) << c.tag;
    if (c.tag == 1011) {
      // Checked with ASSERT because the next lines index into the list. The page is blanked first,
      // then written.
      ASSERT_EQ(lastBrowser_->calls.size(), 2);
      EXPECT_EQ(lastBrowser_->calls[0], "go About:Blank");
      EXPECT_TRUE(lastBrowser_->calls[1].startsWith("html "));
      EXPECT_TRUE(lastBrowser_->calls[1].contains("<title>OTP 등록</title>"));
      EXPECT_TRUE(lastBrowser_->calls[1].contains("위 설명을 보시고 스마트폰에 Google OTP를 먼저 설치해주세요."));
      EXPECT_TRUE(lastBrowser_->calls[1].contains("height=\"180\""));
    }
    // No id was passed to open(), so this one comes from the logged-in staff.
    if (c.tag == 1003) {
      EXPECT_EQ(window_->edt_pwdId->text(), "demo_a");
    }
    delete window_.data();
  }
  EXPECT_TRUE(server_.receivedAll().empty()) << "no id given, no check sent";
}

TEST_F(PwdSettingWindow, DepositPasswordTakesFourToTwentyCharacters) {
  server_.answerAlways("COMPANY_DEPOSIT_PASSWORD_RESET_REQUEST", Answer::ok());
  // Both limits from each side: 3 and 21 are refused, 4 and 20 are sent.
  const struct {
    int length;
    bool sent;
  } cases[] = {{3, false}, {21, false}, {4, true}, {20, true}};
  // The server's record is not cleared between rounds, so this counts the requests expected so
  // far. A refusal must leave it unchanged, and sent - 1 is the index of the newest: 0 for length
  // 4, 1 for length 20.
  std::size_t sent = 0;
  for (const auto& c : cases) {
    open(1005);
    const QString pwd(c.length, u'7');
    window_->edt_depositRePwd->setText(pwd);
    window_->edt_depositRePwdConfirm->setText(pwd);
    window_->edt_depositOtpCode->setText(QStringLiteral("654321"));
    click(window_->btn_save);
    if (!c.sent) {
      EXPECT_EQ(lastAlert(window_->errAlert), alertOf("예치금 비밀번호", "비밀번호를 4자리~20자리로 입력해 주세요."))
          << c.length;
      EXPECT_EQ(server_.receivedAll().size(), sent) << c.length;
      delete window_.data();
      continue;
    }
    ++sent;
    // A successful save closes the window by itself, so the wait is for the closing.
    ASSERT_TRUE(waitUntil([&] { return closed(); })) << c.length;  // the answer is in
    EXPECT_EQ(sentBody("COMPANY_DEPOSIT_PASSWORD_RESET_REQUEST", sent - 1),
              R"({"no":300,"resetDepositPwd":")" + sealed(pwd.toUtf8().constData()) + R"(","otpVerificationNo":654321})");
    EXPECT_TRUE(closed()) << c.length;
    EXPECT_EQ(lastAlert(openerInfo_), alertOf("변경완료", "정상 처리되었습니다."));
    EXPECT_FALSE(AppFlags::loginYn());
  }
}

TEST_F(PwdSettingWindow, PasswordChangeWithOtpNeedsSixDigits) {
  server_.answerAlways("STAFF_PASSWORD_RESET_REQUEST", Answer::ok());
  open(1003);
  window_->edt_pwdRePwd->setText(QStringLiteral("newpass!1"));
  window_->edt_pwdRePwdConfirm->setText(QStringLiteral("newpass!1"));
  // The passwords are valid here, so the five-digit code is the only reason left for a refusal.
  window_->edt_pwdOtpCode->setText(QStringLiteral("12345"));
  click(window_->btn_save);
  EXPECT_EQ(lastAlert(window_->errAlert), alertOf("비밀번호", "OTP 인증번호를 확인해 주세요."));
  EXPECT_TRUE(server_.receivedAll().empty());

  const struct {
    const char* pwd;
    const char* confirm;
    const char* text;
  } refusals[] = {{"short7!", "short7!", "비밀번호를 8자리~20자리로 입력해 주세요."},
                  {"abcdefghij0123456789x", "abcdefghij0123456789x", "비밀번호를 8자리~20자리로 입력해 주세요."},
                  {"newpass!1", "newpass!2", "비밀번호와 비밀번호 확인이 다릅니다"}};
  for (const auto& r : refusals) {
    window_->edt_pwdRePwd->setText(QString::fromUtf8(r.pwd));
    window_->edt_pwdRePwdConfirm->setText(QString::fromUtf8(r.confirm));
    window_->edt_pwdOtpCode->setText(QStringLiteral("123456"));
    click(window_->btn_save);
    EXPECT_EQ(lastAlert(window_->errAlert), alertOf("비밀번호", r.text)) << r.pwd;
  }
  EXPECT_TRUE(server_.receivedAll().empty());

  // The OTP field still holds 123456 from the last refusal, so only the passwords need correcting.
  // The request carries the code as a number, without quotes.
  window_->edt_pwdRePwd->setText(QStringLiteral("newpass!1"));
  window_->edt_pwdRePwdConfirm->setText(QStringLiteral("newpass!1"));
  click(window_->btn_save);
  ASSERT_TRUE(waitUntil([&] { return closed(); }));
  EXPECT_EQ(sentBody("STAFF_PASSWORD_RESET_REQUEST"),
            R"({"id":"demo_a","resetPwd":")" + sealed("newpass!1") + R"(","otpVerificationNo":123456})");
  EXPECT_TRUE(closed());
  EXPECT_FALSE(AppFlags::loginYn()) << "the ribbon's change completes no login";
}

TEST_F(PwdSettingWindow, SmsFlowCountsDownAndSendsTheVerificationNumber) {
  // Only Tag 1001 opened with completesLogin ends logged in. Either one without the other changes
  // the password and leaves the flag off.
  const struct {
    int tag;
    bool completesLogin;
    bool loginYn;
  } cases[] = {{1004, false, false}, {1001, true, true}, {1001, false, false}, {1004, true, false}};
  answerIdentity(true, false);
  answerSms();
  server_.answerAlways("STAFF_PASSWORD_RESET_REQUEST", Answer::ok());
  for (const auto& c : cases) {
    // The flag is global and the clock was moved 65 s on by the round before, so both are set
    // back. The server's record is cleared so that sentBody() finds this round's request.
    AppFlags::setLoginYn(false);
    Clock::freezeAt(kNow);
    server_.clearReceived();
    open(c.tag, "demo_a", c.completesLogin);
    ASSERT_TRUE(window_);
    requestPasswordCode();
    EXPECT_EQ(sentBody("SMS_VERIFICATION_SEND_REQUEST"),
              R"({"staffId":"demo_a","cellNo":")" + sealed("01012345678") + R"(","reason":"비밀번호변경"})")
        << c.tag;
    // Our clock is one hour behind the server's: the code runs 180 s from now.
    EXPECT_EQ(window_->expiredDt(), kNow.addSecs(180)) << c.tag;
    EXPECT_EQ(window_->lb_pwdSmsVerificationSeconds->text(), "03분00초");
    EXPECT_TRUE(window_->edt_pwdRePwd->isReadOnly());
    EXPECT_TRUE(window_->edt_pwdCellNo->isReadOnly());
    EXPECT_FALSE(window_->edt_pwdSmsVerificationCode->isReadOnly());
    EXPECT_FALSE(window_->pnl_save->isHidden());
    // 180 s less 65 s leaves 115 s, shown as 1 minute 55. The slot is called directly, so the test
    // does not wait for the real timer. The label follows the clock and not the number of ticks.
    Clock::freezeAt(kNow.addSecs(65));
    window_->tm_verificationTimer();
    EXPECT_EQ(window_->lb_pwdSmsVerificationSeconds->text(), "01분55초");

    // Three digits are refused on the window's own label and not in an alert, and nothing is sent.
    window_->edt_pwdSmsVerificationCode->setText(QStringLiteral("246"));
    click(window_->btn_save);
    EXPECT_EQ(window_->lb_validation->text(), "인증번호를 정확히 입력하세요.");
    EXPECT_EQ(server_.receivedCount("SMS_VERIFICATION_AUTHORIZE_REQUEST"), 0u);

    window_->edt_pwdSmsVerificationCode->setText(QStringLiteral("246810"));
    // One press sends two requests, first the authorization and then the reset with the number it
    // returned. The window has to stay busy across both, or waitIdle() would return too early.
    click(window_->btn_save);
    waitIdle();
    EXPECT_EQ(sentBody("SMS_VERIFICATION_AUTHORIZE_REQUEST"),
              R"({"cellNo":")" + sealed("01012345678") + R"(","verificationCode":"246810"})");
    EXPECT_EQ(sentBody("STAFF_PASSWORD_RESET_REQUEST"),
              R"({"id":"demo_a","resetPwd":")" + sealed("newpass!1") + R"(","smsVerificationNo":7001})")
        << c.tag;
    EXPECT_TRUE(closed()) << c.tag;
    EXPECT_EQ(AppFlags::loginYn(), c.loginYn) << c.tag << " " << c.completesLogin;
    delete window_.data();
  }
  AppFlags::setLoginYn(false);
}

TEST_F(PwdSettingWindow, CountdownRunsOutAndHidesTheSave) {
  answerIdentity(true, true);
  answerSms();
  open(1004, "demo_a");
  requestPasswordCode();
  // One second past the 180 s: the timer stops, the save is hidden and the panel for checking
  // again comes back.
  Clock::freezeAt(kNow.addSecs(181));
  window_->tm_verificationTimer();
  EXPECT_FALSE(window_->tm_verification->isActive());
  EXPECT_TRUE(window_->pnl_save->isHidden());
  EXPECT_FALSE(window_->pnl_verificationYn->isHidden());
}

TEST_F(PwdSettingWindow, CodeAlreadyExpiredStartsNoCountdownAndLeavesThePageOpen) {
  answerIdentity(true, true);
  // The code has -1 s left on arrival. The request was sent, but the password and phone fields
  // stay open for another try.
  answerSms("2026-03-31 10:59:59");  // a second before the server's now
  open(1004, "demo_a");
  requestPasswordCode();
  EXPECT_EQ(server_.receivedCount("SMS_VERIFICATION_SEND_REQUEST"), 1u);
  EXPECT_FALSE(window_->tm_verification->isActive());
  EXPECT_TRUE(window_->lb_pwdSmsVerificationSeconds->text().isEmpty());
  EXPECT_TRUE(window_->pnl_save->isHidden());
  EXPECT_FALSE(window_->edt_pwdRePwd->isReadOnly());
  EXPECT_FALSE(window_->edt_pwdCellNo->isReadOnly());
  EXPECT_TRUE(window_->edt_pwdSmsVerificationCode->isReadOnly());
}

TEST_F(PwdSettingWindow, OtpSetUpShowsTheServersPageAndSetsTheFlag) {
  // Starts from false so that the true found at the end can only come from this flow.
  localSetting.edit([](TLocalSettingDto& s) { s.otpVerificationYn = false; });
  answerSms();
  server_.answerAlways("OTP_RESET_REQUEST", Answer::ok(Body::object(
                                                R"({"secret":"JBSWY3DPEHPK3PXP","qrCodeUrl":"https://qr.agency.test/otp?k=1"})")));
  open(1011);
  window_->edt_otpCellNo->setText(QStringLiteral("01012345678"));
  click(window_->btn_otpVerification);
  waitIdle();
  EXPECT_EQ(sentBody("SMS_VERIFICATION_SEND_REQUEST"),
            R"({"staffId":"demo_a","cellNo":")" + sealed("01012345678") + R"(","reason":"OTP 재설정"})");
  EXPECT_TRUE(window_->btn_otpVerification->isHidden());
  window_->edt_otpSmsVerificationCode->setText(QStringLiteral("246810"));
  // Opening the page already recorded two browser calls. They are dropped so that only those made
  // by the save are compared.
  lastBrowser_->calls.clear();
  click(window_->btn_save);
  waitIdle();
  EXPECT_EQ(sentBody("OTP_RESET_REQUEST"), R"({"staffNo":13,"smsVerificationNo":7001})");
  EXPECT_TRUE(localSetting->otpVerificationYn);
  EXPECT_EQ(lastBrowser_->calls, (QStringList{"go About:Blank", "go https://qr.agency.test/otp?k=1"}));
  EXPECT_EQ(window_->edt_secretCode->text(), "JBFHX9CSUMMI2IFV");
  EXPECT_EQ(func_FormTag(window_->btn_close), 0);
  window_->close();
  EXPECT_TRUE(closed());
  // Closing may delete the window or only hide it. The field can be read only in the second case.
  if (window_) {
    EXPECT_TRUE(window_->edt_secretCode->text().isEmpty()) << "the secret goes with the window";
  }
}

TEST_F(PwdSettingWindow, UserWithoutSelfVerificationIsSentToTheServersPage) {
  ServiceTest::useServer(QStringLiteral("http://") + QString::fromStdString(server_.host()), server_.restHttpPort());
  answerIdentity(false, false);
  open(1004, "demo_a");
  EXPECT_EQ(sentBody("STAFF_ID_REQUEST"), R"({"id":"demo_a"})");
  EXPECT_TRUE(urls_.opened.isEmpty()) << "nothing typed yet";
  EXPECT_TRUE(window_->edt_pwdId->isReadOnly());
  EXPECT_TRUE(window_->pnl_verificationYn->isHidden());
  requestPasswordCode();
  ASSERT_EQ(urls_.opened.size(), 1);
  // The address carries this JSON as Base64, so the order of the keys and the spacing have to
  // match exactly. The phone number inside is already encrypted.
  const std::string json = R"({"actorType":"F","id":"demo_a","cellNo":")" + sealed("01012345678") +
                           R"(","readYn":false,"removeYn":false,"callback":""})";
  EXPECT_EQ(urls_.opened[0].toString(QUrl::FullyEncoded).toStdString(),
            "http://" + server_.host() + ":" + std::to_string(server_.restHttpPort()) + "/html/self-verification/" +
                QByteArray::fromStdString(json).toBase64().toStdString());
  EXPECT_EQ(server_.receivedCount("SMS_VERIFICATION_SEND_REQUEST"), 0u);
}

TEST_F(PwdSettingWindow, DeadServerAtTheCheckShowsNoReplyAndOpensNothing) {
  // Set before open(), because the check goes out as the window is shown.
  ServiceTest::useServer(QStringLiteral("http://127.0.0.1"), ServiceTest::deadPort());
  open(1004, "demo_a");
  EXPECT_EQ(window_->lb_validation->text(), "지정되지 않은 오류입니다.");
  // A check that was answered locks the id. With no reply it stays editable, so the user can
  // correct it and try again.
  EXPECT_FALSE(window_->edt_pwdId->isReadOnly());
  EXPECT_TRUE(urls_.opened.isEmpty());
  EXPECT_TRUE(window_->pnl_save->isHidden());
}

TEST_F(PwdSettingWindow, NextPlanGoesOnWithTheLoginOnlyForItsOpener) {
  const struct {
    bool completesLogin;
    bool loginYn;
  } cases[] = {{true, true}, {false, false}};
  server_.answerAlways("STAFF_LOGIN_REQUEST", Answer::ok());
  // Runs on over both rounds because the server's record is not cleared: the first login request
  // has index 0, the second 1.
  std::size_t index = 0;
  for (const auto& c : cases) {
    AppFlags::setLoginYn(false);
    open(1001, "demo_a", c.completesLogin);
    click(window_->btn_nextPlan);
    ASSERT_TRUE(waitUntil([&] { return closed(); }));
    EXPECT_EQ(sentBody("STAFF_LOGIN_REQUEST", index++),
              R"({"id":"demo_a","pwd":")" + sealed("demo-only-1234") + R"(","extendYn":true,"pcId":")" +
                  WinapiUtils::func_GetDiskSerial().trimmed().toStdString() + R"("})");
    EXPECT_EQ(AppFlags::loginYn(), c.loginYn);
    delete window_.data();
  }
  AppFlags::setLoginYn(false);

  // This failure is what the next login gets, although the answer set above for the same request
  // is still in place.
  server_.script("STAFF_LOGIN_REQUEST", Answer::fail("0002", "아이디 또는 비밀번호가 일치하지 않습니다."));
  open(1001, "demo_a", true);
  click(window_->btn_nextPlan);
  waitIdle();
  EXPECT_FALSE(closed());
  // The user sees the window's own fixed text and not the server's message. The window stays open
  // and no login is completed.
  EXPECT_EQ(lastAlert(window_->errAlert), alertOf("인증실패", "접근권한이 없습니다."));
  EXPECT_EQ(func_FormTag(window_->btn_close), 2);
  EXPECT_FALSE(AppFlags::loginYn());
}

TEST_F(PwdSettingWindow, ClosingBeforeAnyReplyAsks) {
  open(1005);
  // A single cancel is scripted: it keeps the window open, and the second press closes it.
  dialog_.answers = {ScriptedMessageDialog::kCancel};
  click(window_->btn_close);
  ASSERT_EQ(dialog_.shown.size(), 1);
  EXPECT_EQ(dialog_.shown[0].title, "닫기확인");
  EXPECT_EQ(dialog_.shown[0].kind, 4);
  EXPECT_EQ(dialog_.shown[0].instruction, "변경된 정보가 없습니다. 종료하시겠습니까?");
  EXPECT_FALSE(closed());
  click(window_->btn_close);
  EXPECT_TRUE(closed());
}

TEST_F(PwdSettingWindow, ACloseRequestWhileTheCloseQuestionIsOpenAsksNothingMore) {
  open(1005);
  // The question is open when a close request (Esc, the window manager, a
  // termination) reaches the window: it is answered by that open question.
  struct TReentering : IMessageDialog {
    QWidget* window = nullptr;
    int shown = 0;
    int showMessageDialog(const QString&, int, const QString&) override {
      ++shown;
      // Only the first showing sends the close request. Should the window ask again, the count
      // goes to 2 and the test fails instead of recursing without end.
      if (shown == 1) window->close();
      return ScriptedMessageDialog::kCancel;
    }
  } question;
  question.window = window_;
  proc_SetMessageDialog(&question);
  click(window_->btn_close);
  // The fixture's dialog is put back before `question` goes out of scope, since only its address
  // was handed over.
  proc_SetMessageDialog(&dialog_);
  EXPECT_EQ(question.shown, 1);
  EXPECT_FALSE(closed());
}

TEST_F(PwdSettingWindow, DISABLED_ShotOfEachFlow) {
  // Besides the variable, the run needs gtest's switch for disabled tests.
  if (!qEnvironmentVariableIsSet("TARSEL_SCREENSHOT_DIR")) GTEST_SKIP() << "only for a look under Xvfb";
  proc_SetOtpBrowserMaker(nullptr);
  answerIdentity(true, false);
  answerSms();
  open(1004, "demo_a");
  requestPasswordCode();
  shoot("pwd_1004.png");
  delete window_.data();
  open(1011);
  auto* view = window_->findChild<QWebEngineView*>("WebBrowser1_view");
  ASSERT_NE(view, nullptr);
  QString title;
  // The title shows that the page has loaded, but not that it is drawn, so painting and a settled
  // window are waited for before the picture.
  ASSERT_TRUE(waitUntil([&] { return view->title() == "OTP 등록"; }));
  ASSERT_TRUE(TestWait::func_PagePainted(view->page()));
  ASSERT_TRUE(TestShot::func_Settled(*window_));
  shoot("otp_1011.png");
}

}  // namespace

// The real browser view: made with the first page, the fixed page loads,
// other schemes are refused.
TEST(OtpBrowserView, FixedPageLoadsAndOnlyWebAddressesAreTaken) {
  proc_SetOtpBrowserMaker(nullptr);
  QWidget holder;
  // Declared after its holder, so it is destroyed first, while the parent widget still exists.
  std::unique_ptr<IOtpBrowser> browser = func_MakeOtpBrowser(&holder);
  EXPECT_EQ(holder.findChild<QWebEngineView*>(), nullptr) << "no web view before a page";
  EXPECT_FALSE(browser->navigate(QStringLiteral("file:///etc/passwd")));
  EXPECT_FALSE(browser->navigate(QStringLiteral("javascript:alert(1)")));
  EXPECT_EQ(holder.findChild<QWebEngineView*>(), nullptr) << "a refused address makes no web view";
  // A blank address is accepted, unlike the two above, yet still makes no web view. The view is
  // made by the first page with something to show.
  EXPECT_TRUE(browser->navigate(QStringLiteral("About:Blank")));
  EXPECT_EQ(holder.findChild<QWebEngineView*>(), nullptr) << "a blank page is no page to show";
  browser->writeHtml(QStringLiteral("<html><head><title>OTP 등록</title></head><body>x</body></html>"));
  auto* view = holder.findChild<QWebEngineView*>("WebBrowser1_view");
  ASSERT_NE(view, nullptr);
  holder.resize(400, 300);
  holder.show();
  EXPECT_TRUE(TestWait::func_Until([&] { return view->title() == "OTP 등록"; }, 30000));
  // An off-the-record profile writes no cookies, history or cache to disk.
  EXPECT_TRUE(view->page()->profile()->isOffTheRecord());
  // Without a web channel the page has no way to call objects of the program.
  EXPECT_EQ(view->page()->webChannel(), nullptr);
}

namespace {

class PwdSettingRealBrowser : public PwdSettingWindow {
 protected:
  void SetUp() override {
    PwdSettingWindow::SetUp();
    proc_SetOtpBrowserMaker(nullptr);
  }
  // Looked up anew on each call, and null while no page has been shown or the window has gone.
  QWebEngineView* view() const { return window_ ? window_->findChild<QWebEngineView*>("WebBrowser1_view") : nullptr; }
  // The OTP page with its fixed text, shown.
  void openOtpPage() {
    // The ASSERTs leave only this helper, so its callers wrap it in ASSERT_NO_FATAL_FAILURE.
    open(1011);
    ASSERT_NE(view(), nullptr);
    ASSERT_TRUE(TestWait::func_Until([&] { return view() && view()->title() == "OTP 등록"; }, 30000));
  }
};

TEST_F(PwdSettingRealBrowser, OnlyAPageShownMakesTheWebView) {
  // These are the Tags without the OTP page. 1011 follows below as the case that does make a view.
  for (const int tag : {1001, 1003, 1004, 1005, 1006, 1007}) {
    open(tag);
    EXPECT_EQ(window_->findChild<QWebEngineView*>(), nullptr) << tag;
    EXPECT_NE(window_->findChild<QWidget*>("WebBrowser1"), nullptr) << tag;
    // Closing blanks the page: still no browser started.
    QPointer<TPwdSettingF> closing = window_;
    // done() ends the dialog directly, without the close question, so no answer has to be
    // scripted.
    closing->done(QDialog::Rejected);
    EXPECT_EQ(closing->findChild<QWebEngineView*>(), nullptr) << tag;
    delete window_.data();
  }
  open(1011);
  EXPECT_NE(view(), nullptr);
}

TEST_F(PwdSettingRealBrowser, AKilledRendererIsReportedAndTheWindowStays) {
  ASSERT_NO_FATAL_FAILURE(openOtpPage());
  const qint64 pid = view()->page()->renderProcessPid();
  // This guard matters for the next call: the id is 0 when no renderer runs, and kill() with 0
  // would signal the test's own process group.
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
  EXPECT_TRUE(waitUntil([] { return ServiceTest::errorLog().contains("OtpBrowser.WebBrowser1:the page's renderer ended"); }))
      << ServiceTest::errorLog().toStdString();
  ASSERT_FALSE(closed());
  // The next page starts a renderer of its own.
  window_->browser()->writeHtml(QStringLiteral("<html><head><title>again</title></head><body>x</body></html>"));
  // A new title proves that the view recovered, since the killed renderer could not have loaded
  // this page.
  EXPECT_TRUE(TestWait::func_Until([&] { return view()->title() == "again"; }, 30000));
  EXPECT_FALSE(closed());
}

TEST_F(PwdSettingRealBrowser, AnAddressOutOfReachIsReportedWithoutItsQuery) {
  const int port = ServiceTest::deadPort();
  ASSERT_NO_FATAL_FAILURE(openOtpPage());
  // True means only that the address was accepted. The failed load comes later and is seen in the
  // error log.
  ASSERT_TRUE(window_->browser()->navigate(QStringLiteral("http://127.0.0.1:%1/otp/qr?secret=JBSWY3DP").arg(port)));
  EXPECT_TRUE(waitUntil([&] {
    return ServiceTest::errorLog().contains(QStringLiteral("the page http://127.0.0.1:%1/otp/qr could not be shown").arg(port));
  })) << ServiceTest::errorLog().toStdString();
  // The query is left out of the log because it can carry the user's OTP key.
  EXPECT_FALSE(ServiceTest::errorLog().contains("JBSWY3DP"));
  EXPECT_FALSE(closed());
}

}  // namespace

#include "PwdSettingFrmTest.moc"
