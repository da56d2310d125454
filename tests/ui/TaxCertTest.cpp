// The tax certificate window against the demo agency: a member company gets
// the text panel and the certificate page, any other the membership form
// filled from the logged-in company, the join's checks in order, the id
// check, the join's body, and the page address handed to the desktop only
// when it is an http or https address with a host. With TARSEL_DIALOG_SHOT
// set (a folder) both layouts are saved there as pictures.
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "core/CipherUtils.h"
#include "net/Session.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/UrlCatcher.h"
#include "support/ShotWait.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/company/CompanyWindows.h"
#include "ui/company/TaxCertFrm.h"
#include "widgets/AlertWindow.h"
#include "AlertTestSupport.h"

using standin::Answer;
using standin::Body;

namespace {

using AlertTest::last;

// Drives the tax certificate window through its own widgets and checks both what the user sees and
// what reaches the demo server. A test first calls login(), which puts a company record into the
// shared loginStaff, and then open(), which shows a window and waits for its membership check; the
// order matters because the form takes its texts from that record. Server answers scripted before
// a click decide how the join, the id check or the address request ends, and the tests read the
// alert, the layout and the recorded requests afterwards. Addresses handed to the desktop land in
// urls_ instead of a browser.
class TaxCertTest : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    // The demo's answers go into the base fixture's server_, so the base set-up runs before them
    // and its tear-down comes last.
    StandInCacheFixture::SetUp();
    demo_.install(server_);
    // "file" and "ftp" are caught although the window must refuse them: an address that slipped
    // through would then be counted in urls_.opened instead of being opened on the machine running
    // the tests.
    for (const char* scheme : {"http", "https", "file", "ftp"}) QDesktopServices::setUrlHandler(scheme, &urls_, "open");
  }
  void TearDown() override {
    // The handlers are registered for the whole process while urls_ belongs to one test, so the
    // list of schemes here has to match the one in SetUp.
    for (const char* scheme : {"http", "https", "file", "ftp"}) QDesktopServices::unsetUrlHandler(scheme);
    StandInCacheFixture::TearDown();
  }

  // Logs in as the demo manager of `kind` ("B": 강남지사, not a member; "A":
  // 역삼지점, a member) with that company's business record.
  void login(const char* kind, bool street = true) {
    // A failed ASSERT leaves only this helper, not the calling test: loginStaff then keeps its
    // former content and the test goes on.
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, kind));
    TStaffDetailDto staff;
    staff.no = 12;
    TCompanySummaryDto& c = staff.company;
    // Compared as strings, since == on the two char pointers would compare addresses. "B" gives
    // company 200, any other kind 300.
    c.no = QLatin1String(kind) == QLatin1String("B") ? 200 : 300;
    c.kindCode = QString::fromLatin1(kind);
    // Only the number and the kind code depend on `kind`; the texts from here on are the same for
    // both logins.
    c.name = QStringLiteral("강남지사");
    c.bossName = QStringLiteral("정지사");
    c.businessName = QStringLiteral("타르셀 강남지사");
    c.registrationNo = QStringLiteral("2118100200");
    c.businessType = QStringLiteral("서비스");
    c.businessClass = QStringLiteral("배달대행");
    c.address = QStringLiteral("서울특별시 강남구 논현동");
    c.addressBunji = QStringLiteral("201");
    c.addressDetail = QStringLiteral("2층");
    // Without a street address both fields stay empty, and the form's address then has no part in
    // brackets.
    if (street) {
      c.addressStreet = QStringLiteral("서울특별시 강남구 학동로");
      c.addressBuilding = QStringLiteral("201");
    }
    c.contactName = QStringLiteral("김담당");
    c.telNo = QStringLiteral("0221110200");
    c.cellNo = QStringLiteral("01020000200");
    c.email = QStringLiteral("gangnam@demo.invalid");
    loginStaff.replace(staff);
  }

  // Each call makes a window of its own, so nothing typed in an earlier one carries over. The
  // function returns a value, which rules out ASSERT, so a wait that runs out is only recorded and
  // the window is still handed back.
  std::unique_ptr<TTaxCertF> open(const QString& expire = QStringLiteral("2027-01-31")) {
    auto w = std::make_unique<TTaxCertF>();
    w->lb_taxCertExpireDt->setText(expire);
    w->show();
    EXPECT_TRUE(TestWait::func_Idle());  // the membership check answered
    return w;
  }
  // setText obeys a field's maxLength, so a text of 21 characters ends up as 20 in a field limited
  // to 20.
  static void fill(TTaxCertF& w, const QString& id, const QString& pwd, const QString& pwd2) {
    w.edt_id->setText(id);
    w.edt_pwd->setText(pwd);
    w.edt_pwd2->setText(pwd2);
  }
  // All four panels are looked at, so a mix of the two layouts is neither this one nor
  // formLayout(). isVisible() also needs the window itself to be shown: on a closed window both
  // helpers return false.
  static bool memberLayout(const TTaxCertF& w) {
    return w.pnl_taxCertNone->isVisible() && w.pnl_taxCertUrl->isVisible() && !w.pnl_taxMemberJoinForm->isVisible() &&
           !w.pnl_taxMemberJoin->isVisible();
  }
  // The exact reverse of memberLayout(). Tests ask for the layout they expect rather than for the
  // absence of the other, as a half-switched window would pass the latter.
  static bool formLayout(const TTaxCertF& w) {
    return !w.pnl_taxCertNone->isVisible() && !w.pnl_taxCertUrl->isVisible() && w.pnl_taxMemberJoinForm->isVisible() &&
           w.pnl_taxMemberJoin->isVisible();
  }
  void shot(QWidget& w, const char* name) { TestShot::proc_SaveInto("TARSEL_DIALOG_SHOT", w, QString::fromLatin1(name)); }

  // GoogleTest builds a new fixture object for each test, so the demo agency is loaded afresh and
  // scripted changes do not reach the next test.
  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  UrlCatcher urls_;
};

}  // namespace

TEST_F(TaxCertTest, AMemberOpensWithTheTextPanelAndTheExpiryDate) {
  login("A");
  auto w = open();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("인증서 및 세무정보 등록 확인"));
  EXPECT_EQ(w->size(), QSize(674, 511));
  // The check is sent with an empty object: the window does not name the company it asks about.
  EXPECT_EQ(sentBody("TAX_MEMBER_CHECK_REQUEST"), "{}");
  EXPECT_TRUE(memberLayout(*w));
  EXPECT_EQ(w->lb_taxCertExpireDt->text(), QStringLiteral("2027-01-31"));
  // Found by object name, so renaming the label breaks this at run time and not when compiling.
  // The sentences are then looked for one by one, which leaves the line breaks between them free.
  const QString text = w->findChild<QLabel*>(QStringLiteral("lb_taxCertNone"))->text();
  for (const char* line : {"세무처리를 신고절차를 자동으로 처리하기 위해서",
                           "필히 전자세금용 공인인증서 또는 사업자 범용공인증서를 등록하셔야 합니다.",
                           "공인인증서 발급은 거래은행 홈페이지를 통해서 발급받으실 수 있습니다.",
                           "인증서 갱신의 경우 만료일 30일전부터 가능합니다."})
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
  EXPECT_EQ(w->btn_taxCertUrl->text(), QStringLiteral("인증서 등록/갱신"));
  shot(*w, "tax_cert_member.png");
}

TEST_F(TaxCertTest, ANonMemberGetsTheFormFilledFromTheCompany) {
  const struct {
    bool street;
    const char* address;
  } cases[] = {
      {true, "서울특별시 강남구 논현동 201 (서울특별시 강남구 학동로 201) 2층"},
      {false, "서울특별시 강남구 논현동 201 2층"},
  };
  // Each round logs in again before opening, because the new window reads the record as it is
  // then. With a street address the text is district address, number, street and building in
  // brackets, then the detail: "논현동 201 (… 학동로 201) 2층".
  for (const auto& k : cases) {
    SCOPED_TRACE(k.address);
    login("B", k.street);
    auto w = open();
    EXPECT_TRUE(formLayout(*w));
    EXPECT_EQ(w->edt_address->text(), QString::fromUtf8(k.address));
    EXPECT_EQ(w->edt_bossName->text(), QStringLiteral("정지사"));
    EXPECT_EQ(w->edt_businessName->text(), QStringLiteral("타르셀 강남지사"));
    EXPECT_EQ(w->edt_registrationNo->text(), QStringLiteral("2118100200"));
    EXPECT_EQ(w->edt_businessType->text(), QStringLiteral("서비스"));
    EXPECT_EQ(w->edt_businessClass->text(), QStringLiteral("배달대행"));
    EXPECT_EQ(w->edt_contactName->text(), QStringLiteral("김담당"));
    EXPECT_EQ(w->edt_contactTelNo->text(), QStringLiteral("0221110200"));
    EXPECT_EQ(w->edt_contactEmail->text(), QStringLiteral("gangnam@demo.invalid"));
    // The login record does hold a mobile number, 01020000200, but the form does not take it over;
    // like the fax number and the post code it is left for the user to type.
    EXPECT_TRUE(w->edt_contactCellNo->text().isEmpty());
    EXPECT_TRUE(w->edt_contactFaxNo->text().isEmpty());
    EXPECT_TRUE(w->edt_postCode->text().isEmpty());
    // These come from the company's data and cannot be typed here, which is why the join's
    // refusals for them send the user to the company edit.
    for (QLineEdit* e : {w->edt_businessName, w->edt_registrationNo, w->edt_address, w->edt_bossName})
      EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    EXPECT_EQ(w->edt_pwd->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w->edt_pwd2->echoMode(), QLineEdit::Password);
    // The same 20 as the upper bound of the id check, so a longer id cannot be entered at all.
    EXPECT_EQ(w->edt_id->maxLength(), 20);
    EXPECT_EQ(w->edt_postCode->maxLength(), 5);
    if (k.street) shot(*w, "tax_cert_join.png");
  }
}

TEST_F(TaxCertTest, ARefusedOrDeadMemberCheckShowsTheForm) {
  login("A");
  // The body says true, yet the failure code decides: company "A", otherwise a member, gets the
  // form.
  server_.script("TAX_MEMBER_CHECK_REQUEST", Answer::fail("0012", "자료가 없습니다.", Body::boolean(true)));
  EXPECT_TRUE(formLayout(*open()));
  // With the server stopped no answer comes at all. This has to be the last step, as nothing after
  // it could be answered.
  server_.stop();
  EXPECT_TRUE(formLayout(*open()));
}

TEST_F(TaxCertTest, TheJoinChecksRefuseInOrderWithoutSending) {
  const QString six = QStringLiteral("abcdef");
  const QString twenty = QStringLiteral("abcdefghij0123456789");
  // Each row breaks one check and meets the others, so the text shown tells which check refused.
  // The password "12345", for example, is repeated correctly and goes with a valid id, leaving
  // only its length to object to.
  const struct {
    QString id, pwd, pwd2;
    const char* field;  // emptied before the click
    const char* text;   // empty: passes every check
  } cases[] = {
      {"abcde", six, six, "", "아이디를 6자~20자 사이로 입력하세요."},
      {"", six, six, "", "아이디를 6자~20자 사이로 입력하세요."},
      {six, "12345", "12345", "", "비밀번호를 6자~20자 사이로 입력하세요."},
      {six, six, "abcdeg", "", "비밀번호와 비밀번호확인이 다릅니다."},
      {six, six, six, "edt_bossName", "대표자명을 업체정보수정 후 인증서 처리하시기 바랍니다."},
      {six, six, six, "edt_businessName", "사업자명을 업체정보수정 후 인증서 처리하시기 바랍니다."},
      {six, six, six, "edt_registrationNo", "사업자번호를 업체정보수정 후 인증서 처리하시기 바랍니다."},
  };
  login("B");
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    auto w = open();
    fill(*w, k.id, k.pwd, k.pwd2);
    // The company fields are read-only, but that stops only the user's typing; clear() from code
    // still empties them.
    if (*k.field) w->findChild<QLineEdit*>(QString::fromLatin1(k.field))->clear();
    w->btn_taxMemberJoin->click();
    ASSERT_TRUE(TestWait::func_Idle());
    EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("[세무회원등록]")));
    EXPECT_TRUE(last(w->errAlert).contains(QString::fromUtf8(k.text)));
    EXPECT_TRUE(formLayout(*w));
    EXPECT_EQ(w->edt_id->text(), k.id);
  }
  // Every round waited for the event loop to become idle, so this zero covers all the refused
  // clicks and not merely requests still on their way.
  EXPECT_EQ(server_.receivedCount("TAX_MEMBER_ID_DUPLICATED_REQUEST"), 0u);
  // The bounds pass to the id check (answered "taken" here): 6 and 20
  // characters, and 21 typed, of which the field keeps 20.
  server_.answerAlways("TAX_MEMBER_ID_DUPLICATED_REQUEST", Answer::ok(Body::boolean(true)));
  for (const QString& id : {six, twenty, twenty + QLatin1Char('x')}) {
    auto w = open();
    // The password gets 21 characters and its repetition 20. The field cuts the first to the same
    // 20, so the two match and the click goes on to the id check.
    fill(*w, id, twenty + QLatin1Char('x'), twenty);
    EXPECT_EQ(w->edt_id->text().length(), qMin<qsizetype>(id.length(), 20));
    w->btn_taxMemberJoin->click();
    ASSERT_TRUE(TestWait::func_Idle());
    EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("사용중인 아이디 입니다.")));
  }
  EXPECT_EQ(server_.receivedCount("TAX_MEMBER_ID_DUPLICATED_REQUEST"), 3u);
  // Index 1 is the second of the three requests, the one with 20 characters. The body is a bare
  // JSON string, quotes included, not an object.
  EXPECT_EQ(sentBody("TAX_MEMBER_ID_DUPLICATED_REQUEST", 1), "\"abcdefghij0123456789\"");
  EXPECT_EQ(server_.receivedCount("TAX_MEMBER_JOIN_REQUEST"), 0u);
}

TEST_F(TaxCertTest, ATakenOrUncheckedIdIsRefusedAfterItsCheck) {
  login("B");
  auto w = open();
  fill(*w, QStringLiteral("demo01"), QStringLiteral("secret1"), QStringLiteral("secret1"));
  server_.script("TAX_MEMBER_ID_DUPLICATED_REQUEST", Answer::ok(Body::boolean(true)));
  // The second answer fails while its body says "not taken". The failure wins: an id that could
  // not be checked is refused with the same text as a taken one.
  server_.script("TAX_MEMBER_ID_DUPLICATED_REQUEST", Answer::fail("0012", "오류", Body::boolean(false)));
  for (int i = 0; i < 2; ++i) {
    // Cleared in each round, or the second could pass on the message left by the first.
    w->errAlert->clearMessages();
    w->btn_taxMemberJoin->click();
    ASSERT_TRUE(TestWait::func_Idle());
    EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("사용중인 아이디 입니다."))) << i;
  }
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(server_.receivedCount("TAX_MEMBER_JOIN_REQUEST"), 0u);
}

TEST_F(TaxCertTest, AJoinSendsTheFormAndSwitchesToTheMemberLayout) {
  login("B");
  auto w = open();
  fill(*w, QStringLiteral("gangnam01"), QStringLiteral("secret1"), QStringLiteral("secret1"));
  // The blanks around this value and the dashes in the numbers below are there to be removed: the
  // body must hold "서비스" and, for the fax, "021110201".
  w->edt_businessType->setText(QStringLiteral(" 서비스 "));
  w->edt_postCode->setText(QStringLiteral("06035"));
  w->edt_contactFaxNo->setText(QStringLiteral("02-111-0201"));
  w->edt_contactCellNo->setText(QStringLiteral("010-2000-0200"));
  w->edt_contactTelNo->setText(QStringLiteral("02-2111-0200"));
  w->btn_taxMemberJoin->click();
  // A click sets off two requests in turn, the id check and then the join, so the test waits for
  // the layout that follows the second.
  ASSERT_TRUE(TestWait::func_Until([&] { return memberLayout(*w); }));
  ASSERT_TRUE(TestWait::func_Idle());  // the layouts the switch posted have run
  EXPECT_EQ(w->size(), QSize(674, 511));  // the layout switch keeps the window's size
  const auto body = server_.received("TAX_MEMBER_JOIN_REQUEST").at(0).body();
  // The order of the keys is compared as well as their names. The registration number is shown in
  // the form but is not part of the body.
  EXPECT_EQ(body.keys(), (std::vector<std::string>{"id", "pwd", "businessName", "businessType", "businessClass",
                                                   "bossName", "address", "postcode", "contactName", "contactTelNo",
                                                   "contactCellNo", "contactFaxNo", "contactEmail"}));
  EXPECT_EQ(body["id"].asString(), "gangnam01");
  // The password, telephone and mobile number travel encrypted, so they are turned back with "D"
  // before comparing; the telephone's dashes are already gone by then, 02-2111-0200 having become
  // 0221110200. The fax number is sent as plain text.
  EXPECT_EQ(func_EncryptDecrypt(QString::fromStdString(body["pwd"].asString()), QStringLiteral("D")),
            QStringLiteral("secret1"));
  EXPECT_EQ(func_EncryptDecrypt(QString::fromStdString(body["contactTelNo"].asString()), QStringLiteral("D")),
            QStringLiteral("0221110200"));
  EXPECT_EQ(func_EncryptDecrypt(QString::fromStdString(body["contactCellNo"].asString()), QStringLiteral("D")),
            QStringLiteral("01020000200"));
  EXPECT_EQ(body["contactFaxNo"].asString(), "021110201");
  EXPECT_EQ(body["businessType"].asString(), "서비스");
  EXPECT_EQ(body["postcode"].asString(), "06035");
  EXPECT_EQ(body["address"].asString(), "서울특별시 강남구 논현동 201 (서울특별시 강남구 학동로 201) 2층");
  // A successful join empties every edit of the window, the passwords among them.
  for (QLineEdit* e : w->findChildren<QLineEdit*>()) EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
  EXPECT_TRUE(w->lb_taxCertExpireDt->text().isEmpty());
  // The password was sent just before, so neither log may hold it in plain text.
  EXPECT_FALSE(ServiceTest::noteLog().contains(QStringLiteral("secret1")));
  EXPECT_FALSE(ServiceTest::errorLog().contains(QStringLiteral("secret1")));
  // The company is a member for the run.
  EXPECT_TRUE(memberLayout(*open()));
}

TEST_F(TaxCertTest, ARefusedJoinKeepsTheFormAndSaysTheServersText) {
  login("B");
  auto w = open();
  fill(*w, QStringLiteral("gangnam01"), QStringLiteral("secret1"), QStringLiteral("secret1"));
  server_.script("TAX_MEMBER_JOIN_REQUEST", Answer::fail("0013", "사용할 수 없는 아이디 입니다.", Body::boolean(true)));
  w->btn_taxMemberJoin->click();
  // The refusal comes with the second request, after the id check has passed, so the test waits
  // for the message itself.
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->errAlert->messages().isEmpty(); }));
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("[세무회원등록]")));
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("사용할 수 없는 아이디 입니다.")));
  EXPECT_TRUE(formLayout(*w));
  // The input stays and the button is usable again, so the user can change the id and retry.
  EXPECT_EQ(w->edt_id->text(), QStringLiteral("gangnam01"));
  EXPECT_EQ(w->edt_pwd->text(), QStringLiteral("secret1"));
  EXPECT_TRUE(w->btn_taxMemberJoin->isEnabled());
  // reject() closes the window but `w` still owns it, so its fields can be read afterwards.
  w->reject();
  EXPECT_TRUE(w->edt_pwd->text().isEmpty());  // passwords go with the window
  EXPECT_TRUE(w->edt_pwd2->text().isEmpty());
}

TEST_F(TaxCertTest, TheCertificatePageOpensOnlyAnHttpAddressWithAHost) {
  login("A");
  auto w = open();
  w->btn_taxCertUrl->click();
  ASSERT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(urls_.opened.size(), 1);
  // Nothing is scripted for the first click; the address is the demo agency's own answer, built on
  // the server's https base.
  EXPECT_EQ(urls_.opened[0], QString::fromStdString(server_.webHttpsUrl()) + QStringLiteral("/demo/tax-certificate"));
  EXPECT_TRUE(w->errAlert->messages().isEmpty());

  // Two wrong schemes, an https address whose host is empty, no address at all, and a good address
  // inside a failed answer: each must end in the same message.
  const Answer refused[] = {
      Answer::ok(Body::text("ftp://tax.example/cert")),
      Answer::ok(Body::text("file:///etc/passwd")),
      Answer::ok(Body::text("https:///cert")),
      Answer::ok(Body::text("")),
      Answer::fail("0012", "인증서 미등록", Body::text("https://tax.example/cert")),
  };
  for (const Answer& answer : refused) {
    w->errAlert->clearMessages();
    server_.script("TAX_CERT_URL_REQUEST", answer);
    w->btn_taxCertUrl->click();
    ASSERT_TRUE(TestWait::func_Idle());
    EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("[인증서 등록]")));
    EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("인증서 등록 URL을 생성하지 못했습니다.")));
  }
  // Still the one address from the first click. Since ftp and file are caught too, an opening of
  // either would have raised this count.
  EXPECT_EQ(urls_.opened.size(), 1);
}

TEST_F(TaxCertTest, TheRibbonsFactoryEntryMakesTheWindow) {
  // Registers the company windows before the factory is asked for one of them.
  CompanyWindows::proc_RegisterWindows();
  login("A");
  std::unique_ptr<QWidget> w(WindowFactory::func_CreateForm<TTaxCertF>(nullptr));
  // qobject_cast gives null both for a null pointer and for a window of another class, so this one
  // check covers both.
  ASSERT_NE(qobject_cast<TTaxCertF*>(w.get()), nullptr);
}

