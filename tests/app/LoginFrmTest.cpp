// The login window against the stand-in: the remembered login it shows, the
// login request, the gate, the demands for a new password or
// self-verification, the registration and certificate checks on a fixed
// clock, the remembered login it saves, and a dead server. The windows it
// opens modally are run by a recording runner.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QTest>
#include <functional>
#include <memory>

#include "app/LoginFrm.h"
#include "app/PwdSettingFrm.h"
#include "core/AppFlags.h"
#include "core/CipherUtils.h"
#include "core/Clock.h"
#include "localdb/DefaultSettings.h"
#include "localdb/LocalSetting.h"
#include "platform/WinapiUtils.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "tools/standin/OutsideWeb.h"
#include "ui/company/TaxCertFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/FormTag.h"

using standin::Answer;
using standin::Body;

namespace {

// The tests compare this result for equality with the password sent and the id stored, so the
// cipher must give the same text for the same input.
std::string sealed(const char* plain) {
  return func_EncryptDecrypt(QString::fromUtf8(plain), QStringLiteral("E")).toStdString();
}

// The one moment the tests count from. SetUp freezes the program's clock on it, so an age or a
// limit can be tested to the second: at(-3600) is "2026-03-31 09:00:00" however long the test
// runs.
const QDateTime kNow(QDate(2026, 3, 31), QTime(10, 0, 0));
QString at(qint64 secondsFromNow) {
  return kNow.addSecs(secondsFromNow).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// What the login window opened modally.
struct TOpened {
  // The class name from the meta object, so the dialog's class needs its own Q_OBJECT to be told
  // apart by it.
  QString form;
  int tag = 0;
  // Filled for the credential window alone, as is completesLogin; expireDate is filled for the
  // certificate window alone.
  QString pwdId;
  bool completesLogin = false;
  QString expireDate;
};

// The defaults describe a login that is accepted and opens nothing more: a registration checked an
// hour ago and a certificate a year from its end. A test changes just the member it is about.
struct TCompanyArgs {
  const char* kind = "Q";
  // A JSON array as text, put into the body as it stands; the other members land between quotes.
  const char* roles = R"(["M","MC"])";
  bool ownImages = true;
  QString registrationVerificationDt = at(-3600);
  QString taxCertExpireDt = at(3600LL * 24 * 365);
  const char* registrationNo = "1234567890";
};

// Joins the login answer's body by hand. Nothing is escaped, so a value with a quote or a
// backslash would break the JSON. The quarter is 100, the branch 200 and the company 300, three
// different numbers, so a test can tell from a result which of them was used. An empty date is
// sent as an empty text, not left out.
std::string staffBody(const TCompanyArgs& a) {
  return std::string(R"({"no":13,"id":"demo_a","name":"김관리","roles":)") + a.roles +
         R"(,"company":{"no":300,"kindCode":")" + a.kind +
         R"(","name":"역삼지점","bossName":"이대표","registrationNo":")" + a.registrationNo +
         R"(","telNo":"0255551234","address":"서울 강남구 역삼동","addressBunji":"100","addressStreet":"테헤란로",)"
         R"("addressBuilding":"1","addressDetail":"2층","branchImageYn":)" +
         (a.ownImages ? "true" : "false") + R"(,"registrationVerificationDt":")" +
         a.registrationVerificationDt.toStdString() + R"(","taxCertExpireDt":")" + a.taxCertExpireDt.toStdString() +
         R"(","quarter":{"no":100,"name":"강남운영본사","bossName":"박본사","registrationNo":"2208100001",)"
         R"("telNo":"0211112222","address":"서울 강남구 삼성동","addressBunji":"5","addressStreet":"봉은사로",)"
         R"("addressBuilding":"7","addressDetail":"10층"},"branch":{"no":200,"name":"강남지사"},)"
         R"("deposit":{"totalPrice":12345}}})";
}

class LoginWindow : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    DataSchemaService::proc_InitSetLocalDb();
    // Before a window exists, so that the checks a login makes see the fixed time.
    Clock::freezeAt(kNow);
    qputenv("XDG_DESKTOP_DIR", (folder_->path() + QStringLiteral("/no-desktop")).toUtf8());
    web_ = std::make_unique<standin::OutsideWeb>(server_, standin::OutsideWebKeys{"", "", "", "k"});
    // The same number as the registrationNo default of TCompanyArgs, so a registration check that
    // does go out finds its taxpayer and raises no message.
    web_->addTaxpayer("1234567890", "부가가치세 일반과세자 입니다.");
    const QString host = QString::fromStdString(server_.host()) + QLatin1Char(':') +
                         QString::number(server_.webHttpsPort());
    DeploySettings::instance().set(SettingKey::caFile, QString::fromStdString(server_.caFilePath()));
    DeploySettings::instance().set(SettingKey::ntsQueryUrl, QStringLiteral("https://") + host + QLatin1Char('/'));
    // The runner holds this fixture's address, so TearDown must take it out before the fixture
    // goes.
    TLoginF::proc_SetModalRunner([this](QDialog* dialog) { return run(dialog); });
  }
  void TearDown() override {
    // The window goes first, while the runner, the clock and the server it may use are still
    // there. If it has freed itself the pointer is null and the delete does nothing.
    delete window_.data();
    TLoginF::proc_SetModalRunner(nullptr);
    qunsetenv("XDG_DESKTOP_DIR");
    // The clock and the two flags belong to the process, not to the fixture; left as they are,
    // they would reach into the next test.
    Clock::useSystemClock();
    AppFlags::setLoginYn(false);
    AppFlags::setCloseYn(false);
    web_.reset();
    StandInCacheFixture::TearDown();
  }

  // Takes the place of the dialog's exec: the dialog is not shown, its fields are read as the
  // login window filled them, and control goes back at once. A test that needs the user's part in
  // the credential window puts it in onPwdSetting.
  int run(QDialog* dialog) {
    TOpened o;
    o.form = dialog->metaObject()->className();
    o.tag = func_FormTag(dialog);
    // The credential window frees itself once closed.
    const QPointer<QDialog> alive(dialog);
    if (auto* pwd = qobject_cast<TPwdSettingF*>(dialog)) {
      // Read before onPwdSetting runs, since the window may be gone after it.
      o.pwdId = pwd->edt_pwdId->text();
      o.completesLogin = pwd->completesLogin();
      if (onPwdSetting) onPwdSetting(pwd);
    }
    // With the dialog freed by the hook, even the cast would touch dead memory, hence the look at
    // alive first.
    if (auto* cert = alive ? qobject_cast<TTaxCertF*>(dialog) : nullptr) o.expireDate = cert->lb_taxCertExpireDt->text();
    opened.append(o);
    // The answer is the same whatever the hook did. A login that goes on after "다음에 변경" therefore
    // does not do so because of this result.
    return QDialog::Rejected;
  }

  // Writes a remembered login straight into the local database, as an earlier run would have left
  // it. It is an update, so the row must already exist, and the values go in by position: the
  // first is value_03, thirteen of them reach value_15.
  void remember(const QStringList& values) {  // value_03 .. value_15
    QString sql = QStringLiteral("update t_local_setting set ");
    QVariantList args;
    // The column number is padded to two digits and a comma goes before all but the first: i = 0
    // gives "value_03 = ?", i = 1 gives ", value_04 = ?".
    for (int i = 0; i < values.size(); ++i) sql += QStringLiteral("%1value_%2 = ?").arg(i ? ", " : "").arg(i + 3, 2, 10, QLatin1Char('0'));
    sql += QStringLiteral(" where key_01 = 'manager' and key_02 = 'login' and key_03 = 'laster'");
    TDbStatement statement(sql, {});
    for (const QString& v : values) statement.params.append(v);
    exec(statement);
  }

  // The window has no parent and window_ does not own it, so the test or TearDown deletes it.
  // Opening a second one while the first still lives would lose the first.
  TLoginF* open() {
    window_ = new TLoginF;
    window_->show();
    QCoreApplication::processEvents();
    // A second pass, for what the first one queued.
    QCoreApplication::processEvents();
    return window_;
  }
  // Returns once the login has been answered, or at once when the window refused the input and
  // sent nothing. The window must be open.
  void login(const char* id = "demo_a", const char* pwd = "demo-only-1234") {
    // Typed and clicked as the manager does (a remembered id is replaced).
    window_->edt_id->clear();
    QTest::keyClicks(window_->edt_id, QString::fromUtf8(id));
    window_->edt_pwd->clear();
    QTest::keyClicks(window_->edt_pwd, QString::fromUtf8(pwd));
    QTest::mouseClick(window_->btn_login, Qt::LeftButton);
    answered();
  }
  // Waits until the login that is out has been answered.
  void answered() {
    // The login button's tag is 1 while a request is out and 0 otherwise. A window that is gone
    // counts as answered too, because a finished login may take it away.
    ASSERT_TRUE(TestWait::func_Until([&] { return !window_ || func_FormTag(window_->btn_login) == 0; }));
  }
  // Hidden and already freed both count as closed.
  bool closed() const { return !window_ || !window_->isVisible(); }
  static QString lastAlert(const AlertWindow* alert) {
    return alert->messages().isEmpty() ? QString() : alert->messages().last();
  }

  std::unique_ptr<standin::OutsideWeb> web_;
  QPointer<TLoginF> window_;
  QList<TOpened> opened;
  // What the user does in the credential window. Left empty, the window is closed without a
  // change.
  std::function<void(TPwdSettingF*)> onPwdSetting;
  ScopedMessageDialog dialog_;
};

TEST_F(LoginWindow, AcceptedManagerLogsInAndTheLoginIsRemembered) {
  server_.script("STAFF_LOGIN_REQUEST", Answer::ok(Body::object(staffBody({}))).withToken("session-1"));
  open();
  EXPECT_EQ(window_->lb_version->text(), "ver: " + localSetting->version);
  login();
  // The id goes out as typed and the password sealed, together with the disk's serial number,
  // trimmed.
  EXPECT_EQ(server_.lastReceived("STAFF_LOGIN_REQUEST")->body().toJson(),
            R"({"id":"demo_a","pwd":")" + sealed("demo-only-1234") + R"(","deliver":false,"pcId":")" +
                WinapiUtils::func_GetDiskSerial().trimmed().toStdString() + R"("})");
  EXPECT_TRUE(AppFlags::loginYn());
  EXPECT_FALSE(AppFlags::closeYn());
  EXPECT_EQ(localSetting->token, "session-1");
  // 360 minutes from the frozen 10:00:00, so the token runs out at 16:00:00.
  EXPECT_EQ(localSetting->jwtExpiredDt, kNow.addSecs(360 * 60));
  EXPECT_EQ(loginStaff->no, 13);
  EXPECT_TRUE(loginStaff->pwd.isEmpty()) << "the password goes with the window";
  EXPECT_TRUE(closed());
  // A "Q" company uses its own number, 300, filled up with zeros to eight digits.
  EXPECT_EQ(localSetting->branchImageNo, "00000300");
  EXPECT_TRUE(TLoginF::func_Admitted(*loginStaff.snapshot()));
  // The row keeps the id sealed and has no password: value_09, between the id and the kind, is
  // empty. The address is put together from its parts as "address bunji (street building) detail".
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select value_03, value_04, value_05, value_06, value_07, value_08, "
                                             "value_09, value_10, value_11, value_12, value_13, value_14, value_15 "
                                             "from t_local_setting where key_01 = 'manager' and key_02 = 'login' "
                                             "and key_03 = 'laster'"),
                              {})),
            QStringList{QStringLiteral("100|200|300|Y|N|") + QString::fromStdString(sealed("demo_a")) +
                        QStringLiteral("||Q|역삼지점|이대표|1234567890|서울 강남구 역삼동 100 (테헤란로 1) 2층|0255551234")});
  EXPECT_TRUE(opened.isEmpty()) << "a recent check and a far certificate open nothing";
  EXPECT_EQ(server_.receivedWeb(standin::OutsideWeb::taxpayerPath).size(), 0u);
}

TEST_F(LoginWindow, GateRefusesOtherKindsAndRolesAndEndsTheSession) {
  const struct {
    const char* kind;
    // The first case has the roles that let a "Q" company in, so its kind alone is refused; in the
    // second the role "M" is missing.
    const char* roles;
  } cases[] = {{"H", R"(["M","MC"])"}, {"B", R"(["MC","MD"])"}};
  for (const auto& c : cases) {
    TCompanyArgs a;
    a.kind = c.kind;
    a.roles = c.roles;
    server_.script("STAFF_LOGIN_REQUEST", Answer::ok(Body::object(staffBody(a))).withToken("session-x"));
    open();
    login();
    EXPECT_EQ(window_->lb_validation->text(), "관리자만 사용할 수 있습니다.") << c.kind;
    EXPECT_FALSE(closed());
    EXPECT_FALSE(AppFlags::loginYn());
    // The server did accept the login and gave a token. The refusal comes from the window, which
    // has to drop the token, its expiry and the staff record again.
    EXPECT_TRUE(localSetting->token.isEmpty());
    EXPECT_FALSE(localSetting->jwtExpiredDt.isValid());
    EXPECT_EQ(loginStaff->no, 0);

    server_.script("STAFF_LOGIN_REQUEST", Answer::fail("0002", "아이디 또는 비밀번호가 일치하지 않습니다."));
    login();
    // The next request shows that the refused session is really gone: its header carries no token.
    EXPECT_EQ(server_.lastReceived("STAFF_LOGIN_REQUEST")->header()["token"].asString(), "") << c.kind;
    EXPECT_EQ(window_->lb_validation->text(), "아이디 또는 비밀번호가 일치하지 않습니다.");

    // A password set from here completes nothing.
    opened.clear();
    // Opened by the button and not by a login's answer, the credential window gets tag 1004 and
    // must not finish a login.
    window_->btn_pwdSetting->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].tag, 1004);
    EXPECT_FALSE(opened[0].completesLogin);
    EXPECT_FALSE(AppFlags::loginYn());
    delete window_.data();
  }
}

TEST_F(LoginWindow, NewPasswordDemandGoesOnOnlyAfterAChange) {
  // The demand for a new password brings the staff record and a token along, and it is repeated
  // for both logins of this test.
  server_.answerAlways("STAFF_LOGIN_REQUEST", Answer::fail("1101", "비밀번호를 변경하세요.", Body::object(staffBody({})))
                                                  .withToken("session-2"));
  // Closed without a change: the program ends.
  open();
  login();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].form, "TPwdSettingF");
  EXPECT_EQ(opened[0].tag, 1001);
  EXPECT_EQ(opened[0].pwdId, "demo_a");
  EXPECT_TRUE(opened[0].completesLogin);
  EXPECT_FALSE(AppFlags::loginYn());
  EXPECT_TRUE(closed());
  delete window_.data();

  // "다음에 변경" on the credential window: the login goes on.
  opened.clear();
  onPwdSetting = [this](TPwdSettingF* pwd) {
    // Scripted before the click, so that the request the click sends gets this answer and not the
    // standing 1101.
    server_.script("STAFF_LOGIN_REQUEST", Answer::ok());
    // The runner does not show the dialog, so it is done here. Otherwise it would count as closed
    // at once and the wait below would end before the answer came.
    pwd->show();
    const QPointer<TPwdSettingF> alive(pwd);  // it frees itself once closed
    pwd->btn_nextPlan->click();
    EXPECT_TRUE(TestWait::func_Until([&] { return !alive || !alive->isVisible(); }));
  };
  open();
  login();
  EXPECT_TRUE(AppFlags::loginYn());
  EXPECT_FALSE(AppFlags::closeYn());
  EXPECT_TRUE(closed());
  // The answer that let the login go on has no body, so company 300 can only come from the record
  // sent with the 1101 demand.
  EXPECT_EQ(LocalSetting::func_GetRememberedLogin()->companyNo, "300");
}

TEST_F(LoginWindow, SelfVerificationDemandsRestartTheProgram) {
  const struct {
    // Code 1014 shows a message of its own before the restart message, 1102 the restart message
    // alone; the order of the titles counts.
    const char* code;
    QStringList titles;
  } cases[] = {{"1014", {"본인인증", "다시시작-1014"}}, {"1102", {"다시시작-1102"}}};
  for (const auto& c : cases) {
    server_.script("STAFF_LOGIN_REQUEST", Answer::fail(c.code, "본인인증이 필요합니다."));
    dialog_.clear();
    opened.clear();
    open();
    login("demo_a");
    QStringList titles;
    for (const auto& d : dialog_.shown) titles << d.title;
    EXPECT_EQ(titles, c.titles) << c.code;
    EXPECT_EQ(dialog_.shown.last().instruction, "자동 종료 됩니다. 다시 실행하세요.");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].tag, 1004);
    EXPECT_EQ(opened[0].pwdId, "demo_a");
    EXPECT_FALSE(AppFlags::loginYn());
    EXPECT_TRUE(closed());
    delete window_.data();
  }
}

TEST_F(LoginWindow, DeadServerAndEmptyFieldsSendNothingUseful) {
  open();
  login("demo_a", "");
  EXPECT_EQ(lastAlert(window_->errAlert), func_AlertHtml("로그인", "비밀번호를 입력하세요."));
  login("", "x");
  EXPECT_EQ(lastAlert(window_->errAlert), func_AlertHtml("로그인", "아이디를 입력하세요."));
  // Both empty fields were caught in the window, before a request was made.
  EXPECT_EQ(server_.receivedCount("STAFF_LOGIN_REQUEST"), 0u);
  EXPECT_EQ(func_FormTag(window_->btn_login), 0);

  ServiceTest::useServer(QStringLiteral("http://127.0.0.1"), ServiceTest::deadPort());
  login();
  EXPECT_EQ(window_->lb_validation->text(), "지정되지 않은 오류입니다.");
  EXPECT_FALSE(closed());
  EXPECT_FALSE(AppFlags::loginYn());
}

// A refused secure connection shows the unnamed-error text in the label and
// its reason, in words, in a message that stays until it is read.
TEST_F(LoginWindow, ARefusedSecureConnectionSaysWhy) {
  const struct {
    const char* what;
    std::string caFile;
    const char* reason;
  } cases[] = {
      {"a certificate of an unknown authority", server_.otherCaFilePath(), "서버 인증서를 신뢰할 수 없습니다."},
      {"a CA file that is not there", folder_->path().toStdString() + "/none.pem",
       "인증서 파일(ca_file)을 읽을 수 없습니다."},
  };
  open();
  // From here on the port speaks TLS. The CA file is changed between the logins with the window
  // left open, so it must be read anew for each attempt.
  ServiceTest::useServer(QStringLiteral("https://127.0.0.1"), server_.restHttpsPort());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DeploySettings::instance().set(SettingKey::caFile, QString::fromStdString(c.caFile));
    dialog_.clear();
    login();
    EXPECT_EQ(window_->lb_validation->text(), "지정되지 않은 오류입니다.");
    ASSERT_EQ(dialog_.shown.size(), 1);
    EXPECT_EQ(dialog_.shown[0].instruction, QString::fromUtf8(c.reason));
    EXPECT_FALSE(closed());
    EXPECT_FALSE(AppFlags::loginYn());
  }
  // The handshake failed before a request could be sent, so the id and the password never reached
  // the server.
  EXPECT_EQ(server_.receivedCount("STAFF_LOGIN_REQUEST"), 0u);
  // A dead server is no refused certificate: the label alone, as before.
  dialog_.clear();
  // Plain http, so no certificate is involved and no reason is shown.
  ServiceTest::useServer(QStringLiteral("http://127.0.0.1"), ServiceTest::deadPort());
  login();
  EXPECT_EQ(window_->lb_validation->text(), "지정되지 않은 오류입니다.");
  EXPECT_TRUE(dialog_.shown.isEmpty());
}

TEST_F(LoginWindow, OnlyTheTextResultCodeOfSuccessLogsInAndARefusalNeverShowsTheSuccessText) {
  // The first two answers carry a valid record, a token and the success text, so just the result
  // code can stop the login. If the window showed the server's text without looking at the code,
  // the label would report success on a refused login.
  const struct {
    const char* what;
    Answer answer;
    const char* shown;
  } cases[] = {
      {"result code 0 as a number",
       Answer::ok(Body::object(staffBody({})))
           .withResult("0000", "정상 처리되었습니다.")
           .withToken("session-0")
           .withHeaderMember("resultCode", "0"),
       "지정되지 않은 오류입니다."},
      {"no result code",
       Answer::ok(Body::object(staffBody({})))
           .withResult("0000", "정상 처리되었습니다.")
           .withToken("session-n")
           .withoutHeaderMember("resultCode"),
       "지정되지 않은 오류입니다."},
      {"a refusal with the server's own text",
       Answer::fail("0002", "아이디 또는 비밀번호가 일치하지 않습니다."), "아이디 또는 비밀번호가 일치하지 않습니다."},
  };
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server_.script("STAFF_LOGIN_REQUEST", c.answer);
    login();
    EXPECT_EQ(window_->lb_validation->text(), QString::fromUtf8(c.shown));
    EXPECT_FALSE(closed());
    EXPECT_FALSE(AppFlags::loginYn());
    EXPECT_EQ(loginStaff->no, 0);
  }
}

TEST_F(LoginWindow, AnAcceptedLoginWithoutATokenOrARecordKeepsTheWindowOpen) {
  // The result code says success in these cases, but there is no token, or the body is not a
  // record. Neither half is enough to log in.
  const struct {
    const char* what;
    Answer answer;
  } cases[] = {
      {"no token", Answer::ok(Body::object(staffBody({})))},
      {"null body", Answer::ok(Body::null()).withToken("session-n")},
      {"text body", Answer::ok(Body::text("demo_a")).withToken("session-t")},
  };
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server_.script("STAFF_LOGIN_REQUEST", c.answer);
    login();
    EXPECT_EQ(window_->lb_validation->text(), "지정되지 않은 오류입니다.");
    EXPECT_FALSE(closed());
    EXPECT_FALSE(AppFlags::loginYn());
    // The held inputs are given back, so the manager can try again.
    EXPECT_TRUE(window_->btn_login->isEnabled());
  }
}

TEST_F(LoginWindow, WhileTheLoginIsOutTheWindowIsPaintedItsBarMovesAndItsInputsAreHeld) {
  server_.script("STAFF_LOGIN_REQUEST",
                 Answer::ok(Body::object(staffBody({}))).withToken("session-1").held("login"));
  open();
  window_->edt_id->clear();
  QTest::keyClicks(window_->edt_id, QStringLiteral("demo_a"));
  QTest::keyClicks(window_->edt_pwd, QStringLiteral("demo-only-1234"));
  QTest::mouseClick(window_->btn_login, Qt::LeftButton);
  // The click returns at once; the window's event loop runs on.
  EXPECT_EQ(func_FormTag(window_->btn_login), 1);
  for (QWidget* held : std::initializer_list<QWidget*>{window_->edt_id, window_->edt_pwd, window_->btn_login,
                                                       window_->edt_otpVerificationNo, window_->btn_pwdSetting})
    EXPECT_FALSE(held->isEnabled()) << held->objectName().toStdString();
  EXPECT_TRUE(window_->btn_close->isEnabled());
  // Called directly, because a disabled button would swallow a mouse click and the handler's own
  // guard would not be tested.
  window_->btn_loginClick();  // a second click while it is out sends nothing more
  // Distinct values of the bar: two of them prove that it moves while the answer is out.
  QSet<int> positions;
  ASSERT_TRUE(TestWait::func_Until([&] {
    if (window_->spb_progress->isVisible()) positions << window_->spb_progress->value();
    return server_.receivedCount("STAFF_LOGIN_REQUEST") == 1 && positions.size() >= 2;
  }));
  EXPECT_TRUE(window_->tm_progress->isActive());
  EXPECT_FALSE(closed());
  server_.release("login");
  answered();
  EXPECT_TRUE(closed());
  EXPECT_TRUE(AppFlags::loginYn());
  // Still one request, after the direct second call as well.
  EXPECT_EQ(server_.receivedCount("STAFF_LOGIN_REQUEST"), 1u);
  EXPECT_FALSE(window_->spb_progress->isVisible());
}

TEST_F(LoginWindow, RegistrationCheckAfterSeventyTwoHours) {
  const struct {
    qint64 ageSeconds;
    // The limit itself still passes: a check made on 2026-03-28 at 10:00:00 is recent enough, one
    // made a second earlier is asked for again.
    std::size_t checks;
  } cases[] = {{72 * 3600, 0}, {72 * 3600 + 1, 1}};
  std::size_t total = 0;
  for (const auto& c : cases) {
    TCompanyArgs a;
    a.registrationVerificationDt = at(-c.ageSeconds);
    server_.script("STAFF_LOGIN_REQUEST", Answer::ok(Body::object(staffBody(a))).withToken("t"));
    open();
    login();
    total += c.checks;
    EXPECT_EQ(server_.receivedWeb(standin::OutsideWeb::taxpayerPath).size(), total) << c.ageSeconds;
    EXPECT_TRUE(AppFlags::loginYn());
    delete window_.data();
  }
  EXPECT_TRUE(dialog_.shown.isEmpty()) << (dialog_.shown.isEmpty() ? std::string() : dialog_.shown[0].instruction.toStdString());
}

TEST_F(LoginWindow, CertificateWindowWithinSevenHundredTwentyHours) {
  const struct {
    qint64 hours;
    // 720 hours are 30 days. A certificate that ends on 2026-04-30 at 10:00 opens nothing, one
    // that ends an hour sooner opens the window.
    bool shown;
  } cases[] = {{720, false}, {719, true}};
  for (const auto& c : cases) {
    TCompanyArgs a;
    a.taxCertExpireDt = at(c.hours * 3600);
    server_.script("STAFF_LOGIN_REQUEST", Answer::ok(Body::object(staffBody(a))).withToken("t"));
    opened.clear();
    open();
    login();
    ASSERT_EQ(opened.size(), c.shown ? 1 : 0) << c.hours;
    if (c.shown) {
      EXPECT_EQ(opened[0].form, "TTaxCertF");
      EXPECT_EQ(opened[0].expireDate, a.taxCertExpireDt);
    }
    delete window_.data();
  }
  // Without a date the server is asked.
  TCompanyArgs a;
  a.taxCertExpireDt.clear();
  server_.script("STAFF_LOGIN_REQUEST", Answer::ok(Body::object(staffBody(a))).withToken("t"));
  // The answered date lies an hour ahead, well within the limit, so the window opens and must show
  // this date and not the empty one of the login.
  server_.script("TAX_CERT_VALID_REQUEST",
                 Answer::ok(Body::object(R"({"expireDate":")" + at(3600).toStdString() + R"(","invalidMessage":""})")));
  opened.clear();
  open();
  login();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].expireDate, at(3600));
}

TEST_F(LoginWindow, BranchWithoutOwnImagesShowsItsQuarter) {
  TCompanyArgs a;
  a.kind = "A";
  a.ownImages = false;
  server_.script("STAFF_LOGIN_REQUEST", Answer::ok(Body::object(staffBody(a))).withToken("t"));
  open();
  login();
  EXPECT_EQ(window_->lb_businessName->text(), "상호:강남운영본사 | 대표이사:박본사 | 사업자번호:2208100001");
  EXPECT_EQ(window_->lb_address->text(), "주소:서울 강남구 삼성동 5 (봉은사로 7) 10층 | 전화번호:0211112222");
  // Number and name come from the quarter, 100, though the login was made for company 300; the
  // remembered login keeps the quarter's name as well.
  EXPECT_EQ(localSetting->branchImageNo, "00000100");
  EXPECT_EQ(LocalSetting::func_GetRememberedLogin()->name, "강남운영본사");
}

TEST_F(LoginWindow, RememberedLoginFillsTheWindow) {
  {
    open();  // first start: only the default row
    EXPECT_EQ(localSetting->branchImageNo, "00000000");
    EXPECT_TRUE(window_->lb_businessName->text().isEmpty());
    EXPECT_TRUE(window_->lb_address->text().isEmpty());
    EXPECT_TRUE(window_->edt_id->text().isEmpty());
    EXPECT_TRUE(window_->lb_businessInfo->isHidden());
    delete window_.data();
  }
  // The numbers 100, 200 and 300 show which one the image is taken from. For "Q" it is the third.
  // For "A" and "B" an "N" in value_06 takes the first and a "Y" the second, except that "A" with
  // "Y" in value_07 too takes the third.
  const struct {
    QStringList values;  // value_03 .. value_15
    const char* imageNo;
  } cases[] = {
      {{"100", "200", "300", "N", "N", "", "", "Q", "", "", "", "", ""}, "00000300"},
      {{"100", "200", "300", "Y", "N", "", "", "A", "", "", "", "", ""}, "00000200"},
      {{"100", "200", "300", "Y", "Y", "", "", "A", "", "", "", "", ""}, "00000300"},
      {{"100", "200", "300", "N", "N", "", "", "A", "", "", "", "", ""}, "00000100"},
      {{"100", "200", "300", "Y", "N", "", "", "B", "", "", "", "", ""}, "00000200"},
      {{"100", "200", "300", "N", "N", "", "", "B", "", "", "", "", ""}, "00000100"},
  };
  for (const auto& c : cases) {
    remember(c.values);
    open();
    EXPECT_EQ(localSetting->branchImageNo, c.imageNo) << c.values.join(',').toStdString();
    delete window_.data();
  }
  // A full row with the id sealed, as a login stores it; the window has to unseal it for the id
  // field.
  remember({"100", "200", "300", "Y", "N", QString::fromStdString(sealed("demo_a")), "", "A", "역삼지점", "이대표",
            "1234567890", "서울 강남구", "0255551234"});
  // With a remembered id the window asks the server about it on opening, before anyone logs in.
  server_.answerAlways("STAFF_ID_REQUEST", Answer::ok(Body::object(R"({"passwordYn":true,"selfVerificationYn":true})")));
  open();
  EXPECT_EQ(window_->edt_id->text(), "demo_a");
  EXPECT_EQ(window_->lb_businessName->text(), "상호:역삼지점 | 대표이사:이대표 | 사업자번호:1234567890");
  EXPECT_EQ(window_->lb_address->text(), "주소:서울 강남구 | 전화번호:0255551234");
  EXPECT_EQ(localSetting->appCompanyName, "역삼지점");
  ASSERT_TRUE(TestWait::func_Until([&] { return server_.receivedCount("STAFF_ID_REQUEST") == 1; }));
  EXPECT_TRUE(opened.isEmpty()) << "a password is set";
  delete window_.data();

  // No password yet: the credential window's password page.
  server_.answerAlways("STAFF_ID_REQUEST", Answer::ok(Body::object(R"({"passwordYn":false,"selfVerificationYn":true})")));
  open();
  // The question is answered while the event loop runs, some time after open has returned, so the
  // test has to wait for the window.
  ASSERT_TRUE(TestWait::func_Until([&] { return !opened.isEmpty(); }));
  EXPECT_EQ(opened[0].tag, 1004);
  EXPECT_EQ(opened[0].pwdId, "demo_a");
  delete window_.data();

  // A dead server at show time opens nothing.
  opened.clear();
  ServiceTest::useServer(QStringLiteral("http://127.0.0.1"), ServiceTest::deadPort());
  open();
  // There is no event to wait for when nothing should happen, so the loop is just turned a number
  // of times to let a late answer in.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(opened.isEmpty());
  // Draws a picture only when the variable names a folder; an ordinary run skips it.
  if (qEnvironmentVariableIsSet("TARSEL_SCREENSHOT_DIR")) {
    QApplication::setFont(QFont(QStringLiteral("NanumGothic"), 9));
    QCoreApplication::processEvents();
    window_->grab().save(qEnvironmentVariable("TARSEL_SCREENSHOT_DIR") + QStringLiteral("/login.png"));
  }
}

}  // namespace

namespace {

TEST_F(LoginWindow, RemoteSupportWithoutItsAddressSaysWhichSettingIsMissing) {
  // Emptied before the window opens, so the click finds no address to go to.
  DeploySettings::instance().set(SettingKey::remoteSupportUrl, QString());
  open();
  QTest::mouseClick(window_->btn_remoteService, Qt::LeftButton);
  // Stops here if the click took the window away, since the lines below reach into it.
  ASSERT_TRUE(window_);
  // The message must hold the setting's key itself, so that the reader knows which entry to fill
  // in.
  EXPECT_TRUE(lastAlert(window_->errAlert).contains(QString::fromLatin1(SettingKey::remoteSupportUrl)))
      << lastAlert(window_->errAlert).toStdString();
  EXPECT_TRUE(window_->isVisible());
}

}  // namespace
