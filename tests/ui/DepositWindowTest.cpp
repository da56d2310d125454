// The deposit window against the demo agency with the field cipher on both
// sides, logged in as the manager of branch 200 (below quarter 100): the
// withdrawal of the branch's deposit with its checks and questions, the move
// between two members with the swap, the headquarters box and a pick, and
// the refusals that close the window or keep the input. With
// TARSEL_DIALOG_SHOT set (a folder) both pages are saved there as pictures.
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "net/Session.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "support/ShotWait.h"
#include "support/Clicking.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/common/ports/PickTargets.h"
#include "ui/company/CompanyMiniFrm.h"
#include "ui/company/CompanyWindows.h"
#include "ui/company/DepositFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountEdit.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"
#include "AlertTestSupport.h"

namespace {

// The window that opens the deposit window, with its own alerts.
class DepositOpener : public QWidget {
 public:
  DepositOpener() {
    setObjectName(QStringLiteral("CompanyListF"));
    Alert = new AlertWindow(this, QStringLiteral("Alert"));
    errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  }
  // Read after a finished move: the deposit window has closed by then, so its outcome has to be
  // found on its opener.
  AlertWindow* Alert = nullptr;
  // Takes the refusals that close the deposit window while it is opening; refusals that keep it
  // open are read from the window's own errAlert.
  AlertWindow* errAlert = nullptr;
};

// The company picker's stand-in: its creator writes the pick, its run ends at once.
class FakeCompanyPicker : public QDialog {
 public:
  explicit FakeCompanyPicker(QWidget* owner) : QDialog(owner) {}
};

using AlertTest::last;

// The expected value goes through the same func_AlertHtml as the alert, so the tests fix the title
// and the text and leave the markup free to change.
QString alertOf(const QString& title, const QString& text) { return func_AlertHtml(title, text); }

// Each test gets its own server, demo agency and opener, so balances changed by one test do not
// reach the next. Windows open either through open(), without a modal loop, or through the modal
// runner set in SetUp, where script_ plays the user.
class DepositWindowTest : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    server_.setFieldCipher(standin::fieldCipherWithKey(QString::fromLatin1(ServiceTest::cipherKey)));
    demo_.install(server_);
    // A failed ASSERT here leaves SetUp at once, and gtest then skips the test body, so no test
    // runs without a login.
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "B", true));
    logIn(QStringLiteral("B"), {QStringLiteral("M"), QStringLiteral("MC"), QStringLiteral("MS"), QStringLiteral("MD")});
    CompanyWindows::proc_RegisterWindows();
    // Stands in for the modal loop. The picker returns Accepted without being shown; another
    // dialog is shown, handed to script_ and then awaited. The QPointer is needed because a dialog
    // may delete itself on closing; in that case the result is 0, the value of QDialog::Rejected.
    proc_SetModalRunner([this](QDialog* dialog) {
      if (dynamic_cast<FakeCompanyPicker*>(dialog)) return int(QDialog::Accepted);
      const QPointer<QDialog> guard(dialog);
      dialog->show();
      // The script runs to its end before the wait below starts, so it has to wait for lookups
      // itself and has to set off whatever closes the dialog.
      if (script_) script_(*dialog);
      // An EXPECT, because ASSERT returns void and this lambda returns an int.
      EXPECT_TRUE(QTest::qWaitFor([&] { return !guard || !guard->isVisible(); }, 15000)) << "the dialog stayed open";
      return guard ? guard->result() : 0;
    });
  }
  void TearDown() override {
    // The runner captures this fixture, so it is taken out before the fixture is destroyed.
    proc_SetModalRunner(nullptr);
    // Members are destroyed after TearDown has finished; the reset makes the opener go before the
    // base class takes its own things down.
    opener_.reset();
    StandInCacheFixture::TearDown();
  }

  // Replaces the local login record and sends nothing. Kind and roles vary by test, while branch
  // 200 and its quarter 100 stay fixed; the headquarters test expects this quarter number and name
  // on the in side.
  static void logIn(const QString& kind, const QStringList& roles) {
    TStaffDetailDto staff;
    staff.no = 12;
    staff.roles = roles;
    staff.company.no = 200;
    staff.company.name = QStringLiteral("강남지사");
    staff.company.kindCode = kind;
    staff.company.quarter.no = 100;
    staff.company.quarter.name = QStringLiteral("타르셀 운영본사");
    loginStaff.replace(staff);
  }

  // The window shown for `tag`, its show's lookups answered.
  QPointer<TDepositF> open(qint32 tag, const std::function<void(TDepositF&)>& fill) {
    auto* w = new TDepositF(opener_.get());
    // The tag and the edits must be in place before show(), because showing starts the lookups
    // that depend on them.
    w->setTag(tag);
    fill(*w);
    bool done = false;
    // Connected before show(), so that lookups ending during the show are noticed too.
    const auto connection = QObject::connect(w, &TDepositF::lookupsDone, w, [&done] { done = true; });
    QPointer<TDepositF> guard(w);
    w->show();
    // Three things end the wait: the lookups are done, the window has deleted itself, or it has
    // hidden itself after a refusal. Callers that need the window therefore check the returned
    // pointer first.
    EXPECT_TRUE(TestWait::func_Until([&] { return done || !guard || !guard->isVisible(); }));
    // The lambda writes to the local `done`, which ends with this function, so the connection must
    // not outlive it. If the window is already gone, so is the connection, and this call does
    // nothing.
    QObject::disconnect(connection);
    return guard;
  }
  QPointer<TDepositF> openOut(qint32 no = 200) {
    return open(TDepositF::outTag, [no](TDepositF& w) {
      w.edt_depositOutKindCode->setText(QStringLiteral("company"));
      w.edt_depositOutUserNo->setText(QString::number(no));
    });
  }
  QPointer<TDepositF> openMove(const QString& inKind, qint32 inNo) {
    // Capturing by reference is enough, since open() calls the lambda before it returns.
    return open(TDepositF::moveTag, [&](TDepositF& w) {
      w.edt_depositMoveOutKindCode->setText(QStringLiteral("company"));
      w.edt_depositMoveOutUserNo->setText(QStringLiteral("200"));
      w.edt_depositMoveInKindCode->setText(inKind);
      w.edt_depositMoveInUserNo->setText(QString::number(inNo));
    });
  }
  // The password goes in as plain text; the enciphering belongs to the sending, which the
  // withdrawal test checks at the server.
  static void typeOut(TDepositF& w, double price, const QString& pwd, const QString& otp) {
    w.edt_depositOutPrice->setValue(price);
    w.edt_depositOutPwd->setText(pwd);
    w.edt_depositOutOtpVerificationNo->setText(otp);
  }
  static void typeMove(TDepositF& w, double price, const QString& pwd, const QString& otp, const QString& memo = {}) {
    w.edt_depositMoveOutPrice->setValue(price);
    w.edt_depositMovePwd->setText(pwd);
    w.edt_depositMoveOtpVerificationNo->setText(otp);
    w.edt_depositMoveMemo->setText(memo);
  }
  // The order is kind, number, name, balance, and tests rely on it: at(0) is the kind and at(2)
  // the name.
  static QStringList inSide(const TDepositF& w) {
    return {w.edt_depositMoveInKindCode->text(), w.edt_depositMoveInUserNo->text(), w.edt_depositMoveInName->text(),
            w.edt_depositMoveInTotalPrice->text()};
  }
  // Uses the same order as inSide, so a swap can be checked by comparing the two lists crosswise.
  static QStringList outSide(const TDepositF& w) {
    return {w.edt_depositMoveOutKindCode->text(), w.edt_depositMoveOutUserNo->text(), w.edt_depositMoveOutName->text(),
            w.edt_depositMoveOutTotalPrice->text()};
  }
  // Counts from the start of the test, so the lookup made on opening is included: one lookup after
  // opening plus one after a withdrawal gives 2.
  std::size_t count(const char* code) const { return server_.received(code).size(); }
  void shoot(QWidget& w, const char* file) { TestShot::proc_SaveInto("TARSEL_DIALOG_SHOT", w, QString::fromLatin1(file)); }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  std::unique_ptr<DepositOpener> opener_ = std::make_unique<DepositOpener>();
  // Empty unless a test sets it, and the runner then skips it.
  std::function<void(QDialog&)> script_;
  ScopedMessageDialog dialogs_;
};

}  // namespace

TEST_F(DepositWindowTest, WithdrawalShowsTheCompanysAccountAndBalance) {
  auto w = openOut();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("예치금 관리"));
  EXPECT_EQ(w->height(), 640);
  EXPECT_EQ(w->pgr_deposit->currentWidget(), w->pg_depositOut);
  EXPECT_EQ(w->kindCode(), QStringLiteral("depositOut"));
  EXPECT_EQ(sentBody("COMPANY_INFO_REQUEST"), R"({"no":200})");
  EXPECT_EQ(w->edt_depositOutTotalPrice->text(), QStringLiteral("830,000"));
  EXPECT_EQ(w->edt_depositOutMinDepositPrice->text(), QStringLiteral("10,000"));
  EXPECT_EQ(w->edt_depositOutAccountNo->text(), QStringLiteral("00012345678200"));
  EXPECT_EQ(w->edt_depositOutAccountOwner->text(), QStringLiteral("정지사"));
  EXPECT_EQ(w->edt_depositOutPwd->echoMode(), QLineEdit::Password);
  // isHidden() is true only for a widget hidden itself, whereas isVisible() would also be false
  // for one whose parent is not showing.
  EXPECT_TRUE(w->edt_depositOutKindCode->isHidden());
  EXPECT_TRUE(w->pnl_depositMoveChange->isHidden());
  // The close button's tag tells how far the window has got: -1 as opened, 0 after a withdrawal
  // went through, 2 after a refused move.
  EXPECT_EQ(func_FormTag(w->btn_close), -1);
  shoot(*w, "deposit_out.png");
}

TEST_F(DepositWindowTest, WithdrawalChecksAndQuestionsStopBeforeSending) {
  const int ok = ScriptedMessageDialog::kOk;
  const int cancel = ScriptedMessageDialog::kCancel;
  const QString small = QStringLiteral("출금액이 10,000원 이하입니다. 출금하시겠습니까?");
  // The rows sit on the limits. A password of three characters is refused and one of four passes;
  // an OTP of five digits is refused, while "000123" passes, so its length counts and not its
  // value. An amount of 10,000 brings the extra question and 10,001 does not.
  const struct {
    double price;
    const char* pwd;
    const char* otp;
    // Given to the questions in turn. Each row that asks something ends with Cancel, which is why
    // the request count after the loop can be 0.
    QList<int> answers;
    const char* refusal;  // nullptr: none
    QStringList questions;
  } cases[] = {
      {20000, "abc", "123456", {}, "예치금 비밀번호를 입력하세요.", {}},
      {20000, "demo-0000", "12345", {}, "OTP 인증번호를 확인하세요.", {}},
      {0, "demo-0000", "123456", {}, "출금 금액을 입력하세요.", {}},
      {10000, "demo", "000123", {cancel}, nullptr, {small}},
      {10000, "demo", "123456", {ok, cancel}, nullptr,
       {small, QStringLiteral("088 00012345678200 정지사님의 계좌로 \n10,000원 출금 하시겠습니까?")}},
      {10001, "demo", "123456", {cancel}, nullptr,
       {QStringLiteral("088 00012345678200 정지사님의 계좌로 \n10,001원 출금 하시겠습니까?")}},
  };
  auto w = openOut();
  ASSERT_TRUE(w);
  // No bank list in the cache: the bank shows as its code.
  const QString bank = w->edt_depositOutBankName->text();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.price);
    SCOPED_TRACE(k.pwd);
    // One window serves all the rows, so the records of the previous row are emptied first;
    // otherwise an old alert or question could pass for a new one.
    dialogs_.clear();
    dialogs_.answers = k.answers;
    w->errAlert->clearMessages();
    typeOut(*w, k.price, QString::fromLatin1(k.pwd), QString::fromLatin1(k.otp));
    proc_ClickNamed(*w, "btn_save");
    // A row without a refusal expects an empty string, that is, no alert at all.
    EXPECT_EQ(last(w->errAlert), k.refusal ? alertOf(QStringLiteral("예치금 출금"), QString::fromUtf8(k.refusal)) : QString());
    QStringList asked;
    for (const TShownDialog& d : dialogs_.shown) asked << d.instruction;
    QStringList expected = k.questions;
    // The table writes the bank as 088; the prefix is exchanged for whatever the window shows, so
    // the sentences hold for a bank name as well as for a code.
    for (QString& q : expected) q.replace(QStringLiteral("088 "), bank + u' ');
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(w->edt_depositOutPwd->text(), QString::fromLatin1(k.pwd));  // input kept
  }
  EXPECT_EQ(count("DEPOSIT_OUT_REQUEST"), 0u);
}

TEST_F(DepositWindowTest, WithdrawalSendsOneOwnerTheEncipheredPasswordAndLooksTheBalanceUpAgain) {
  auto w = openOut();
  ASSERT_TRUE(w);
  // The blanks around the password are there on purpose: the server must decipher "demo-0000"
  // without them.
  typeOut(*w, 20000.0, QStringLiteral(" demo-0000 "), QStringLiteral("012345"));
  // No answers are scripted, and the request still goes out, so an unscripted question counts as
  // agreed to.
  proc_ClickNamed(*w, "btn_save");
  // The first lookup came from opening the window. The second follows the server's answer to the
  // withdrawal, so waiting for it also waits for that answer.
  ASSERT_TRUE(TestWait::func_Until([&] { return count("COMPANY_INFO_REQUEST") == 2; }));
  ASSERT_TRUE(TestWait::func_Idle());  // the balance looked up again is shown
  const auto sent = server_.received("DEPOSIT_OUT_REQUEST");
  ASSERT_EQ(sent.size(), 1u);
  const standin::JsonValue& body = sent[0].body();
  EXPECT_EQ(body.shape(), "{companyNo:number,price:number,depositPwd:string,otpVerificationNo:number}");
  EXPECT_EQ(body["companyNo"].asInt(), 200);
  EXPECT_EQ(body["price"].asDouble(), 20000.0);
  EXPECT_EQ(body["otpVerificationNo"].asString(), "12345");  // as an integer: no leading zero
  // Two checks belong together: the text sent differs from the password, and the server's key
  // turns it back into the password.
  EXPECT_NE(body["depositPwd"].asString(), "demo-0000");
  EXPECT_EQ(server_.decipher(body["depositPwd"].asString()), "demo-0000");
  EXPECT_EQ(last(w->Alert), alertOf(QStringLiteral("예치금 출금"), QStringLiteral("출금되었습니다.")));
  EXPECT_EQ(func_FormTag(w->btn_close), 0);
  // 830000 less the amount and the demo's fee of 500, as the server holds it.
  EXPECT_EQ(w->edt_depositOutTotalPrice->text(), QStringLiteral("809,500"));
  EXPECT_EQ(w->edt_depositOutPwd->text(), QString());
  EXPECT_EQ(w->edt_depositOutOtpVerificationNo->text(), QString());
  EXPECT_TRUE(w->pnl_save->isEnabled());
  // The question asked before the withdrawal is still on record and has to go, so that the check
  // below sees just what closing asks.
  dialogs_.clear();
  w->btn_close->click();
  EXPECT_TRUE(TestWait::func_Until([&] { return !w; }));
  EXPECT_TRUE(dialogs_.shown.isEmpty());  // no question after an answer
}

TEST_F(DepositWindowTest, WithdrawalWithoutMemberShowsTheDialogThenAsksToClose) {
  // Set before the window opens, because both dialogs come up during its show: OK ends the notice,
  // Cancel answers the question about closing.
  dialogs_.answers = {ScriptedMessageDialog::kOk, ScriptedMessageDialog::kCancel};
  auto w = openOut(0);
  ASSERT_TRUE(w);
  ASSERT_EQ(dialogs_.shown.size(), 2);
  EXPECT_EQ(dialogs_.shown[0].title, QStringLiteral("출 금"));
  EXPECT_EQ(dialogs_.shown[0].kind, 1);
  EXPECT_EQ(dialogs_.shown[0].instruction, QStringLiteral("필수 정보가 없습니다."));
  EXPECT_EQ(dialogs_.shown[1].title, QStringLiteral("닫기확인"));
  EXPECT_EQ(dialogs_.shown[1].kind, 4);
  EXPECT_EQ(dialogs_.shown[1].instruction, QStringLiteral("처리된 정보가 없습니다. 종료하시겠습니까?"));
  EXPECT_TRUE(w->isVisible());  // Cancel keeps the window
  // The member number 0 is turned down before a lookup is sent.
  EXPECT_EQ(count("COMPANY_INFO_REQUEST"), 0u);
  // Deleting a widget sends no close event, so the question is not asked again.
  delete w.data();
}

TEST_F(DepositWindowTest, AnotherPurposeOrAMoveWithoutTheRightClosesWithoutAQuestionOrTraffic) {
  // The first row has the right to move but a tag for neither page. In the second, "MDX" takes the
  // place of "MD", so a right compared by its beginning would wrongly let the window open.
  const struct {
    qint32 tag;
    QStringList roles;
    const char* title;
    const char* text;
  } cases[] = {
      {1040, {QStringLiteral("M"), QStringLiteral("MD")}, "예치금 업무", "처리 업무가 구분되지 않았습니다."},
      {1032, {QStringLiteral("M"), QStringLiteral("MC"), QStringLiteral("MDX")}, "예치금이동", "권한이 없습니다."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.tag);
    logIn(QStringLiteral("B"), k.roles);
    dialogs_.clear();
    // The parties are valid in both rows, which leaves the tag or the right as the one possible
    // reason for the refusal.
    auto w = open(k.tag, [](TDepositF& d) {
      d.edt_depositMoveOutKindCode->setText(QStringLiteral("company"));
      d.edt_depositMoveOutUserNo->setText(QStringLiteral("200"));
      d.edt_depositMoveInKindCode->setText(QStringLiteral("company"));
      d.edt_depositMoveInUserNo->setText(QStringLiteral("300"));
    });
    EXPECT_TRUE(TestWait::func_Until([&] { return !w; }));
    EXPECT_TRUE(dialogs_.shown.isEmpty());
    EXPECT_EQ(last(opener_->errAlert), alertOf(QString::fromUtf8(k.title), QString::fromUtf8(k.text)));
  }
  EXPECT_EQ(count("COMPANY_INFO_REQUEST"), 0u);
}

TEST_F(DepositWindowTest, MoveOpenedAsTheHierarchyOpensItRecordsThePartiesAndCloses) {
  // The second move shows the balances the first one left on the server.
  const struct {
    const char* memo;
    const char* outBalance;
    const char* inBalance;
  } rounds[] = {{"  정산분  ", "830,000", "412,000"}, {"", "800,000", "442,000"}};
  for (const auto& k : rounds) {
    SCOPED_TRACE(k.memo);
    // Called by the modal runner while func_ShowModalForm below is still running. An ASSERT that
    // fails in here leaves just this lambda; the dialog then stays open and the runner reports it
    // after 15 seconds.
    script_ = [&](QDialog& d) {
      auto& w = static_cast<TDepositF&>(d);
      ASSERT_TRUE(TestWait::func_Until([&] { return !w.edt_depositMoveInName->text().isEmpty(); }));
      EXPECT_EQ(outSide(w), (QStringList{"company", "200", "강남지사", k.outBalance}));
      EXPECT_EQ(inSide(w), (QStringList{"company", "300", "역삼지점", k.inBalance}));
      EXPECT_FALSE(w.pnl_depositMoveChange->isHidden());
      typeMove(w, 30000, QStringLiteral("demo-0000"), QStringLiteral("123456"), QString::fromUtf8(k.memo));
      proc_ClickNamed(w, "btn_save");
    };
    dialogs_.clear();
    EXPECT_TRUE(WindowFactory::func_ShowModalForm<TDepositF>(opener_.get(), 1032, [](QWidget* form) {
      auto* w = static_cast<TDepositF*>(form);
      // Changing a window flag hides a widget that is already showing, so this belongs to the
      // preparation before the show.
      w->setWindowFlag(Qt::WindowStaysOnTopHint);
      w->edt_depositMoveOutKindCode->setText(QStringLiteral("company"));
      w->edt_depositMoveOutUserNo->setText(QStringLiteral("200"));
      w->edt_depositMoveInKindCode->setText(QStringLiteral("company"));
      w->edt_depositMoveInUserNo->setText(QStringLiteral("300"));
    }));
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0].instruction, QStringLiteral("강남지사님의 계좌에서 역삼지점님의 계좌로 \n30,000원 이동 하시겠습니까?"));
    EXPECT_EQ(last(opener_->Alert), alertOf(QStringLiteral("예치금 이동"), QStringLiteral("완료되었습니다.")));
  }
  const auto sent = server_.received("DEPOSIT_MOVE_REQUEST");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].body().shape(),
            "{fromCompanyNo:number,toCompanyNo:number,price:number,depositPwd:string,memo:string,otpVerificationNo:number}");
  // The blanks around the memo are cut off before sending. In the second round the memo is empty,
  // and its field is left out of the body altogether, as the second shape shows.
  EXPECT_EQ(sent[0].body()["memo"].asString(), "정산분");
  EXPECT_EQ(sent[0].body()["price"].asDouble(), 30000.0);
  EXPECT_EQ(sent[0].body()["fromCompanyNo"].asInt(), 200);
  EXPECT_EQ(sent[0].body()["toCompanyNo"].asInt(), 300);
  EXPECT_EQ(sent[1].body().shape(),
            "{fromCompanyNo:number,toCompanyNo:number,price:number,depositPwd:string,otpVerificationNo:number}");
}

TEST_F(DepositWindowTest, MoveAmountAgainstTheOutBalance) {
  auto w = openMove(QStringLiteral("company"), 300);
  ASSERT_TRUE(w);
  // The whole balance may be moved: 830,000 gets as far as the question, and one won more is
  // refused. The scripted Cancel keeps the permitted amount from being sent.
  const struct {
    double price;
    const char* refusal;
  } cases[] = {
      {830001, "출금 금액이 잔액보다 많습니다."},
      {830000, nullptr},
      {0, "출금 금액을 입력하세요."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.price);
    dialogs_.clear();
    dialogs_.answers = {ScriptedMessageDialog::kCancel};
    w->errAlert->clearMessages();
    typeMove(*w, k.price, QStringLiteral("demo-0000"), QStringLiteral("123456"));
    proc_ClickNamed(*w, "btn_save");
    EXPECT_EQ(last(w->errAlert), k.refusal ? alertOf(QStringLiteral("예치금 이동"), QString::fromUtf8(k.refusal)) : QString());
    EXPECT_EQ(dialogs_.shown.size(), k.refusal ? 0 : 1);
  }
  // The amount is still 0 from the last row, yet the alert names the parties, so what is wrong
  // with the parties is reported ahead of the amount.
  w->edt_depositMoveInUserNo->setText(QStringLiteral("200"));
  proc_ClickNamed(*w, "btn_save");
  EXPECT_EQ(last(w->errAlert), alertOf(QStringLiteral("예치금 이동"), QStringLiteral("출금, 입금 회원이 같습니다.")));
  w->edt_depositMoveInKindCode->setText(QStringLiteral("partner"));
  proc_ClickNamed(*w, "btn_save");
  EXPECT_EQ(last(w->errAlert), alertOf(QStringLiteral("예치금 이동"), QStringLiteral("출금 또는 입금 회원이 없습니다.")));
  EXPECT_EQ(count("DEPOSIT_MOVE_REQUEST"), 0u);
  proc_SetFormTag(w->btn_close, 9999);
  delete w.data();
}

TEST_F(DepositWindowTest, SwapTwiceGivesTheFirstSidesBackAndAnEmptySwapChangesNothing) {
  // A shop against a company: the kinds differ, so a swap that forgot the kind would show in the
  // lists.
  auto w = openMove(QStringLiteral("shop"), 1001);
  ASSERT_TRUE(w);
  const QStringList out = outSide(*w);
  const QStringList in = inSide(*w);
  EXPECT_EQ(in.at(0), QStringLiteral("shop"));
  // Makes sure the lookup filled the in side; with empty names the comparisons below would prove
  // little.
  EXPECT_FALSE(in.at(2).isEmpty());
  w->edt_depositMoveOutPrice->setValue(5000);
  w->btn_depositMoveChange->click();
  EXPECT_EQ(outSide(*w), in);
  EXPECT_EQ(inSide(*w), out);
  EXPECT_EQ(w->edt_depositMoveInName->toolTip(), out.at(2));  // the new in side is the one to restore
  EXPECT_EQ(w->edt_depositMoveOutPrice->value(), 5000);
  w->btn_depositMoveChange->click();
  EXPECT_EQ(outSide(*w), out);
  EXPECT_EQ(inSide(*w), in);

  for (QLineEdit* e : {w->edt_depositMoveOutUserNo, w->edt_depositMoveOutName, w->edt_depositMoveInUserNo,
                       w->edt_depositMoveInName})
    e->clear();
  const QStringList emptyOut = outSide(*w);
  const QStringList emptyIn = inSide(*w);
  // With numbers and names empty the kinds still differ, so a swap that went ahead would change
  // both lists.
  w->btn_depositMoveChange->click();
  EXPECT_EQ(outSide(*w), emptyOut);
  EXPECT_EQ(inSide(*w), emptyIn);
  proc_SetFormTag(w->btn_close, 9999);
  delete w.data();
}

TEST_F(DepositWindowTest, HeadquartersBoxRestoresTheInSideItReplaced) {
  // The pick is written while the picker is being created; the runner then accepts the picker at
  // once, so clicking the change button completes a whole pick.
  WindowFactory::proc_SetCreator<TCompanyMiniF>([](QWidget* owner) {
    func_WritePick(TPicker::Company, 1034, {400, QStringLiteral("선릉지사"), 275000});
    return new FakeCompanyPicker(owner);
  });
  // The box must bring back the in side as it was just before the tick, not as the window opened.
  // After a swap that is member 200; after a pick it is 400, with the balance as the pick gave it,
  // without separators.
  const struct {
    const char* name;
    std::function<void(TDepositF&)> before;
    QStringList restored;
  } cases[] = {
      {"as opened", [](TDepositF&) {}, {"company", "300", "역삼지점", "412,000"}},
      {"after a swap", [](TDepositF& w) { w.btn_depositMoveChange->click(); }, {"company", "200", "강남지사", "830,000"}},
      {"after a pick", [](TDepositF& w) { w.btn_depositMoveInChange->click(); }, {"company", "400", "선릉지사", "275000"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto w = openMove(QStringLiteral("company"), 300);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->cb_quarterYn->isHidden());
    k.before(*w);
    w->cb_quarterYn->click();
    ASSERT_TRUE(TestWait::func_Idle());  // the headquarters' balance looked up
    EXPECT_EQ(inSide(*w), (QStringList{"company", "100", "타르셀 운영본사", "2,500,000"}));
    // Compared with no wait in between: the earlier in side comes back from what the window kept,
    // not from a new lookup.
    w->cb_quarterYn->click();
    EXPECT_EQ(inSide(*w), k.restored);
    proc_SetFormTag(w->btn_close, 9999);
    delete w.data();
  }
}

TEST_F(DepositWindowTest, UpperLoginsNeverSeeTheHeadquartersBox) {
  for (const char* kind : {"H", "Q"}) {
    SCOPED_TRACE(kind);
    // SetUp logged in as kind "B", which does see the box, so the login is replaced before the
    // window opens.
    logIn(QString::fromLatin1(kind), {QStringLiteral("M"), QStringLiteral("MC"), QStringLiteral("MD")});
    auto w = openMove(QStringLiteral("company"), 300);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->cb_quarterYn->isHidden());
    proc_SetFormTag(w->btn_close, 9999);
    delete w.data();
  }
}

TEST_F(DepositWindowTest, ARefusedLookupClosesWithoutTheQuestion) {
  // The number belongs to no shop of the demo, so the lookup is refused and the window deletes
  // itself; the pointer returned may already be null.
  auto w = openMove(QStringLiteral("shop"), 99999);
  EXPECT_TRUE(TestWait::func_Until([&] { return !w; }));
  EXPECT_TRUE(dialogs_.shown.isEmpty());
  EXPECT_EQ(last(opener_->errAlert), alertOf(QStringLiteral("예치금 업무"), QStringLiteral("매장정보 조회 실패")));
}

TEST_F(DepositWindowTest, ARefusedOrFailedSendKeepsTheInputAndTheSavePanel) {
  auto w = openMove(QStringLiteral("staff"), 23);
  ASSERT_TRUE(w);
  EXPECT_EQ(inSide(*w).at(2), QStringLiteral("박기사"));
  typeMove(*w, 1000, QStringLiteral("wrong-pwd"), QStringLiteral("123456"), QStringLiteral("메모"));
  proc_ClickNamed(*w, "btn_save");
  ASSERT_TRUE(TestWait::func_Idle());
  // The wrong password did reach the server: the window checks its form, and the server decides
  // whether it matches.
  EXPECT_EQ(count("DEPOSIT_MOVE_REQUEST"), 1u);
  EXPECT_EQ(last(w->errAlert), alertOf(QStringLiteral("예치금 이동"), QStringLiteral("예치금 비밀번호가 일치하지 않습니다.")));
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->pnl_save->isEnabled());
  EXPECT_FALSE(w->pnl_depositMoveChange->isHidden());
  EXPECT_EQ(w->edt_depositMoveMemo->text(), QStringLiteral("메모"));
  EXPECT_EQ(w->edt_depositMoveOutPrice->value(), 1000);
  EXPECT_EQ(func_FormTag(w->btn_close), 2);

  // The second attempt meets a stopped server, so it fails without an answer. The input kept from
  // the first attempt lets the same click send again.
  server_.stop();
  w->errAlert->clearMessages();
  proc_ClickNamed(*w, "btn_save");
  ASSERT_TRUE(TestWait::func_Idle());
  // The wording of a connection failure is not fixed here. Because the alert was cleared before
  // the click, any text at all must come from this attempt.
  EXPECT_FALSE(last(w->errAlert).isEmpty());
  EXPECT_TRUE(w->pnl_save->isEnabled());
  EXPECT_TRUE(w->isVisible());
  shoot(*w, "deposit_move.png");
  delete w.data();
}
