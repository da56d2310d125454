// The account window against the stand-in: what it shows of the company,
// the holder check and the save of a withdrawal account, the refusals, the
// minimum amount's lock, the close question and the demo agency.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <functional>

#include "ui/common/ports/Windows.h"
#include "app/BankSettingFrm.h"
#include "core/CipherUtils.h"
#include "localdb/DefaultSettings.h"
#include "services/ServiceFrame.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "tools/standin/FieldCipherHook.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

using standin::Answer;
using standin::Body;

namespace {

// Enciphers a text with the same field cipher the services use, so an expected request body can
// hold the account number as it goes out. Comparing such bodies as whole strings works only while
// the cipher gives the same result for the same text and key.
std::string sealed(const char* plain) {
  return func_EncryptDecrypt(QString::fromUtf8(plain), QStringLiteral("E")).toStdString();
}

// The company answer of "COMPANY_INFO_REQUEST": its account and virtual account.
std::string companyBody(const char* kindCode, double minAmount = 30000) {
  // The account number is enciphered here while the virtual account's number stays plain, so the
  // window has to treat the two differently. The kind code is pasted in unescaped and must not
  // need JSON quoting. Format 'g' with 15 digits writes 30000 as "30000" and 1500.5 as "1500.5",
  // without padding zeros or an exponent.
  return std::string(R"({"no":300,"kindCode":")") + kindCode +
         R"(","name":"역삼지점","bankCode":"088","bankAccountNo":")" + sealed("110222333444") +
         R"(","bankAccountOwner":"홍길동","vbank":{"vbankCode":"020","vbankAccountNo":"90012345678300",)"
         R"("vbankAccountOwner":"역삼지점","minAmount":)" +
         QString::number(minAmount, 'g', 15).toStdString() + "}}";
}

// The body's "resultCode" stays "0000" even when success is false. A holder the bank could not
// find is therefore told by "successYn" alone, and the window must look at that flag as well as at
// the name.
std::string holderBody(const char* owner, bool success) {
  return std::string(R"({"bankCode":"088","bankAccountNo":"110222333444","bankAccountOwner":")") + owner +
         R"(","successYn":)" + (success ? "true" : "false") + R"(,"resultCode":"0000"})";
}

class BankSettingWindow : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    DataSchemaService::proc_SetDbBackCode();
    // Puts the login back to kind "A" before a test starts, since loginStaff is shared and a test
    // may have left another kind in it.
    setUser("A");
    openerAlert_ = new AlertWindow(&opener_, QStringLiteral("errAlert"));
  }
  void TearDown() override {
    // The window has to go before the base class takes down what it works with. Where a test has
    // already deleted the window, or the window has freed itself, the pointer is null and the
    // delete does nothing.
    delete window_.data();
    StandInCacheFixture::TearDown();
  }

  // Sets the company of the logged-in user, not the one the window shows; that one comes from
  // companyBody. The minimum amount's lock depends on both, so call this before open().
  static void setUser(const char* kindCode) {
    loginStaff.edit([&](TStaffDetailDto& s) {
      s.company.no = 300;
      s.company.kindCode = QString::fromLatin1(kindCode);
    });
  }

  static bool waitUntil(const std::function<bool()>& done) { return TestWait::func_Until(done); }

  // The window as the ribbon opens it, shown, once its company has come.
  TBankSettingF* open(int tag, const char* kind = "company", const char* no = "300") {
    // The old pointer is overwritten without a delete, so a test that opens several windows
    // deletes the previous one first. The tag picks the page: 1021 is the withdrawal account, 1022
    // the deposit account, and 1099 stands for a tag without a page. Tag and owner are set before
    // show(), as the opener would have done.
    window_ = new TBankSettingF(&opener_);
    window_->setTag(tag);
    window_->edt_bankKindCode->setText(QString::fromLatin1(kind));
    window_->edt_bankNo->setText(QString::fromLatin1(no));
    window_->show();
    // The window may close and free itself while this waits, so the pointer is tested before
    // busy() is called. An EXPECT is used because a fatal assertion cannot stand in a function
    // that returns a value. The result can be null.
    EXPECT_TRUE(waitUntil([&] { return !window_ || !window_->busy(); }));
    return window_;
  }

  // Fills the entry and presses "입 력"; waits for the answers.
  void save(const char* owner, const char* account, const char* otp, const char* bankCode = "088") {
    ColumnComboBox* banks = window_->ccbb_bankCode;
    // Column 0 holds the bank code and column 1 the name, so "088" selects the row of 신한은행
    // wherever it stands in the list.
    banks->setItemIndex(banks->findColumnText(0, QString::fromLatin1(bankCode)));
    window_->edt_bankAccountOwner->setText(QString::fromUtf8(owner));
    window_->edt_bankAccountNo->setText(QString::fromLatin1(account));
    window_->edt_bankOtpCode->setText(QString::fromLatin1(otp));
    QTest::mouseClick(window_->btn_save, Qt::LeftButton);
    // A successful save can close and free the window, hence the null test first. A failed ASSERT
    // leaves only this helper; the calling test goes on with its own checks.
    ASSERT_TRUE(waitUntil([&] { return !window_ || !window_->busy(); }));
  }

  static QString lastAlert(const AlertWindow* alert) {
    // Without a message the result is an empty string, so a missing alert shows up as a failed
    // comparison instead of a last() on an empty list.
    return alert->messages().isEmpty() ? QString() : alert->messages().last();
  }
  static QString alertOf(const char* title, const char* text) {
    return func_AlertHtml(QString::fromUtf8(title), QString::fromUtf8(text));
  }
  // Counts a hidden window as closed, because a closed one can live on until its deferred deletion
  // is handled. A true result therefore does not mean that window_ is null; test the pointer
  // before using it.
  bool closed() const { return !window_ || !window_->isVisible(); }

  // A picture of the window for a look under Xvfb, when asked for.
  void shoot(const char* name) const {
    if (!qEnvironmentVariableIsSet("TARSEL_SCREENSHOT_DIR") || !window_) return;
    // The font belongs to the whole application, so it is kept and put back for the tests that
    // follow. Events are processed in between so that the window takes up the new font before it
    // is grabbed. The target folder must exist: save() makes none, and its result is not looked
    // at.
    const QFont font = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("NanumGothic"), 8));  // the console's font
    QCoreApplication::processEvents();
    window_->grab().save(qEnvironmentVariable("TARSEL_SCREENSHOT_DIR") + QLatin1Char('/') + QLatin1String(name));
    QApplication::setFont(font);
  }

  QWidget opener_;
  AlertWindow* openerAlert_ = nullptr;
  // Turns null by itself when the window is destroyed, which lets the tests ask whether the window
  // has freed itself.
  QPointer<TBankSettingF> window_;
  ScopedMessageDialog dialog_;
};

TEST_F(BankSettingWindow, MadeWithItsControlsTextsAndLockedOwner) {
  TBankSettingF form;
  EXPECT_EQ(form.windowTitle(), "계좌관리");
  EXPECT_EQ(form.height(), 560);
  EXPECT_EQ(form.findChild<QTabWidget*>("pgr_bankSetting")->tabBar()->isVisible(), false);
  // The form is never shown, so isVisible() is false for its children in any case. isHidden() is
  // the telling check: it is true only if the tab bar itself was hidden. The owner boxes below are
  // tested the same way.
  EXPECT_TRUE(form.pgr_bankSetting->tabBar()->isHidden());
  EXPECT_EQ(form.pgr_bankSetting->indexOf(form.pg_bank), 0);
  EXPECT_EQ(form.pgr_bankSetting->indexOf(form.pg_vbank), 1);
  EXPECT_EQ(form.pgr_bankSetting->tabText(0), "출금계좌");
  EXPECT_EQ(form.pgr_bankSetting->tabText(1), "입금계좌");

  const struct {
    const char* name;
    const char* hint;
  } edits[] = {{"edt_bankAccountOwner", "예금주명"},
               {"edt_bankAccountNo", "계좌번호"},
               {"edt_bankOtpCode", "OTP 인증번호"},
               {"edt_bankKindCode", "구분(company, staff, shop)"},
               {"edt_bankNo", "사용자번호"},
               {"edt_vbankAccountOwner", ""},
               {"edt_vbankAccountNo", ""},
               {"edt_vbankMinAmount", "최저잔액"},
               {"edt_vbankKindCode", ""},
               {"edt_vbankNo", ""}};
  for (const auto& e : edits) {
    const auto* edit = form.findChild<QLineEdit*>(QString::fromLatin1(e.name));
    ASSERT_NE(edit, nullptr) << e.name;
    EXPECT_EQ(edit->placeholderText(), QString::fromUtf8(e.hint)) << e.name;
  }
  const struct {
    const char* name;
    const char* text;
  } labels[] = {{"lb_bankInfo1", "입금은행, 예금주명, 계좌번호를  입력하세요."},
                {"lb_bankInfo2", "출금계좌를 변경하는 경우 OTP 인증이 필요합니다."},
                {"lb_bankInfo3", "OTP 설정을 하지 않은 경우 OTP 설정 메뉴를 이용하여 OTP 설정 후 사용하기 바랍니다."},
                {"lb_vbankInfo1", "입금계좌 변경은 관리업체에게 문의하세요."},
                {"lb_vbankInfo2", "최저 잔액 0원 초과설정시 출금 금액시 최저 잔액을 초과하는 금액만 출금 할 수 있습니다."}};
  for (const auto& l : labels) {
    const auto* label = form.findChild<QLabel*>(QString::fromLatin1(l.name));
    ASSERT_NE(label, nullptr) << l.name;
    EXPECT_EQ(label->text(), QString::fromUtf8(l.text)) << l.name;
  }
  for (const char* name : {"ccbb_bankCode", "ccbb_vbankCode"})
    EXPECT_NE(form.findChild<ColumnComboBox*>(QString::fromLatin1(name)), nullptr) << name;
  EXPECT_NE(form.findChild<QLabel*>("lb_validation"), nullptr);
  EXPECT_NE(form.findChild<QProgressBar*>("spb_progress"), nullptr);
  EXPECT_EQ(form.findChild<QTimer*>("tm_progress")->interval(), 100);
  EXPECT_EQ(form.findChild<QPushButton*>("btn_save")->text(), "입 력");
  EXPECT_EQ(form.findChild<QPushButton*>("btn_close")->text(), "닫 기");
  // The close button's tag carries the state of the save: -1 until a save has gone through, 0
  // afterwards. The save test checks both values.
  EXPECT_EQ(func_FormTag(form.btn_close), -1);
  EXPECT_TRUE(form.edt_vbankKindCode->isHidden());
  EXPECT_TRUE(form.edt_vbankNo->isHidden());
  EXPECT_TRUE(form.edt_bankKindCode->isReadOnly());
  EXPECT_TRUE(form.edt_bankNo->isReadOnly());
  EXPECT_EQ(func_FindFormOf<TBankSettingF>(), &form);
  EXPECT_NE(form.findChild<AlertWindow*>("errAlert"), nullptr);
}

TEST_F(BankSettingWindow, OwnerFieldsTakeNoTyping) {
  server_.answerAlways("COMPANY_INFO_REQUEST", Answer::ok(Body::object(companyBody("A"))));
  open(1021);
  for (QLineEdit* edit : {window_->edt_bankKindCode, window_->edt_bankNo}) {
    const QString before = edit->text();
    // The boxes hold "company" and "300". Typed digits would lengthen the text and Backspace would
    // shorten it, so a box that accepted either kind of edit would differ from its earlier text.
    QTest::keyClicks(edit, "999");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), before) << edit->objectName().toStdString();
  }
}

// The owner the opener names reads as words; its code and number stay in
// their hidden boxes, as the save reads them.
TEST_F(BankSettingWindow, TheOwnerReadsAsItsKindAndNumber) {
  server_.answerAlways("COMPANY_INFO_REQUEST", Answer::ok(Body::object(companyBody("A"))));
  // The three known kinds are shown as words. The last case pins the fallback: an unknown kind is
  // shown as its raw code instead of an empty label or a refusal, which comes only when saving.
  const struct {
    const char* kind;
    const char* shown;
  } cases[] = {{"company", "구분: 업체    사용자번호: 300"},
               {"staff", "구분: 직원    사용자번호: 300"},
               {"shop", "구분: 매장    사용자번호: 300"},
               {"other", "구분: other    사용자번호: 300"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    open(1021, c.kind, "300");
    EXPECT_EQ(window_->lb_bankOwner->text(), QString::fromUtf8(c.shown));
    EXPECT_TRUE(window_->lb_bankOwner->isVisible());
    EXPECT_TRUE(window_->edt_bankKindCode->isHidden());
    EXPECT_TRUE(window_->edt_bankNo->isHidden());
    delete window_.data();
  }
}

TEST_F(BankSettingWindow, WithdrawalPageShowsTheCompanysAccount) {
  server_.script("COMPANY_INFO_REQUEST", Answer::ok(Body::object(companyBody("A"))));
  open(1021);
  EXPECT_EQ(sentBody("COMPANY_INFO_REQUEST"), R"({"no":300})");
  EXPECT_EQ(window_->kindCode(), "bank");
  EXPECT_EQ(window_->pgr_bankSetting->currentWidget(), window_->pg_bank);
  EXPECT_TRUE(window_->pg_bank->isVisible());
  ColumnComboBox* banks = window_->ccbb_bankCode;
  EXPECT_EQ(banks->columnTexts(0), (QStringList{" ", " "})) << "one blank row first";
  EXPECT_EQ(banks->columnTexts(banks->itemIndex()), (QStringList{"088", "신한은행"}));
  EXPECT_EQ(window_->edt_bankAccountOwner->text(), "홍길동");
  // The answer carried this number enciphered, so the plain digits prove that the window deciphers
  // it before showing it.
  EXPECT_EQ(window_->edt_bankAccountNo->text(), "110222333444");
  EXPECT_EQ(window_->ccbb_vbankCode->itemCount(), 4) << "both combos are filled";
  EXPECT_TRUE(window_->edt_vbankAccountNo->text().isEmpty()) << "the other page stays empty";
  EXPECT_TRUE(window_->btn_save->isEnabled());
}

TEST_F(BankSettingWindow, AFailedCompanyRequestLeavesTheFieldsEmpty) {
  server_.script("COMPANY_INFO_REQUEST", Answer::fail("0012", "조회된 정보가 없습니다."));
  open(1021);
  ASSERT_TRUE(window_);
  EXPECT_TRUE(window_->isVisible());
  // Index 0 is the blank row, so a failed request leaves no bank chosen. The window stays open for
  // entry by hand.
  EXPECT_EQ(window_->ccbb_bankCode->itemIndex(), 0);
  EXPECT_TRUE(window_->edt_bankAccountOwner->text().isEmpty());
  EXPECT_TRUE(window_->edt_bankAccountNo->text().isEmpty());
}

TEST_F(BankSettingWindow, AnyOtherTagAsksOnceThenCloses) {
  // The answer is given without limit, so that a second request would be served and counted; the
  // count of one below then shows that the window asked just once.
  server_.answerAlways("COMPANY_INFO_REQUEST", Answer::ok(Body::object(companyBody("A"))));
  open(1099);
  ASSERT_TRUE(waitUntil([&] { return closed(); }));
  EXPECT_EQ(server_.receivedCount("COMPANY_INFO_REQUEST"), 1u);
  EXPECT_TRUE(dialog_.shown.isEmpty()) << "the window's own close asks nothing";
  if (window_) {
    EXPECT_TRUE(window_->kindCode().isEmpty());
    // The window is already hidden here, which makes isVisible() false for its pages whatever
    // their state. isVisibleTo() tells whether a page would appear if the window were shown.
    EXPECT_FALSE(window_->pg_bank->isVisibleTo(window_));
    EXPECT_FALSE(window_->pg_vbank->isVisibleTo(window_));
  }
  // Deferred deletions wait for control to return to the event loop, which does not happen inside
  // a test body. Sending them by hand, for any receiver, lets the check below see the window
  // freed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(window_) << "the window frees itself";
}

// A save takes two requests: the bank is asked for the holder, and the edit goes out only if a
// holder was found and its name equals the typed one. " 홍길동 " matches "홍길동" and is sent without
// its blanks; "홍길순" stops after the first request. Incomplete entries, such as the five digits
// "12345", stop before anything is sent. A refusal by the server is shown in the server's own
// words.
TEST_F(BankSettingWindow, SaveChecksTheHolderBeforeTheEdit) {
  struct TCase {
    const char* what;
    const char* owner;
    const char* otp;
    std::function<void()> script;
    std::size_t ownerRequests;
    std::size_t editRequests;
    const char* alertText;  // on the window's own alert; nullptr: saved
  };
  const TCase cases[] = {
      {"an owner with blanks matches the holder", " 홍길동 ", "123456",
       [&] {
         server_.script("BANK_OWNER_REQUEST", Answer::ok(Body::object(holderBody("홍길동", true))));
         server_.script("BANK_EDIT_REQUEST", Answer::ok(Body::object(holderBody("홍길동", true))));
       },
       1, 1, nullptr},
      {"another name", "홍길순", "123456",
       [&] { server_.script("BANK_OWNER_REQUEST", Answer::ok(Body::object(holderBody("홍길동", true)))); }, 1, 0,
       "예금주, 계좌번호를 다시 확인해 주세요"},
      {"the bank finds no holder", "홍길동", "123456",
       [&] { server_.script("BANK_OWNER_REQUEST", Answer::ok(Body::object(holderBody("홍길동", false)))); }, 1, 0,
       "예금주, 계좌번호를 다시 확인해 주세요"},
      {"the holder check is refused", "홍길동", "123456",
       [&] { server_.script("BANK_OWNER_REQUEST", Answer::fail("0012", "계좌 조회에 실패했습니다.")); }, 1, 0,
       "계좌 조회에 실패했습니다."},
      {"the edit is refused", "홍길동", "123456",
       [&] {
         server_.script("BANK_OWNER_REQUEST", Answer::ok(Body::object(holderBody("홍길동", true))));
         server_.script("BANK_EDIT_REQUEST", Answer::fail("1013", "OTP 인증번호가 일치하지 않습니다."));
       },
       1, 1, "OTP 인증번호가 일치하지 않습니다."},
      {"five OTP digits", "홍길동", "12345", [] {}, 0, 0, "정보를 입력하세요."},
      {"no owner name", "  ", "123456", [] {}, 0, 0, "정보를 입력하세요."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Scripts and received requests are cleared for each case, so the counts below belong to this
    // case alone.
    server_.clearScripts();
    server_.clearReceived();
    server_.answerAlways("COMPANY_INFO_REQUEST", Answer::ok(Body::object(companyBody("A"))));
    open(1021);
    // Both alerts are emptied after the window has opened, so the last message can only come from
    // the save.
    window_->errAlert->clearMessages();
    openerAlert_->clearMessages();
    c.script();
    save(c.owner, "110222333444", c.otp);
    EXPECT_EQ(server_.receivedCount("BANK_OWNER_REQUEST"), c.ownerRequests);
    EXPECT_EQ(server_.receivedCount("BANK_EDIT_REQUEST"), c.editRequests);
    if (c.ownerRequests) {
      EXPECT_EQ(sentBody("BANK_OWNER_REQUEST"), R"({"bankCode":"088","bankAccountNo":")" + sealed("110222333444") + R"("})");
    }
    if (!c.alertText) {
      EXPECT_EQ(sentBody("BANK_EDIT_REQUEST"), R"({"companyNo":300,"bankCode":"088","bankAccountNo":")" +
                                                   sealed("110222333444") +
                                                   R"(","bankAccountOwner":"홍길동","otpVerificationNo":123456})");
      ASSERT_TRUE(waitUntil([&] { return closed(); }));
      EXPECT_EQ(lastAlert(openerAlert_), alertOf("계좌변경", "완료되었습니다.")) << "the opener's alert outlives the window";
      EXPECT_TRUE(openerAlert_->isVisible()) << "it stays up as the window goes";
      // The window may be hidden or already freed at this point, depending on whether its deletion
      // has been handled, so its fields are read only while it exists.
      if (window_) {
        EXPECT_EQ(func_FormTag(window_->btn_close), 0);
        EXPECT_TRUE(window_->edt_bankOtpCode->text().isEmpty()) << "the OTP number goes with the window";
        EXPECT_EQ(window_->result(), QDialog::Accepted);
      }
      EXPECT_TRUE(dialog_.shown.isEmpty());
    } else {
      ASSERT_TRUE(window_);
      EXPECT_TRUE(window_->isVisible());
      EXPECT_EQ(lastAlert(window_->errAlert), alertOf("계좌변경", c.alertText));
      EXPECT_EQ(func_FormTag(window_->btn_close), -1);
      EXPECT_TRUE(window_->btn_save->isEnabled());
    }
    delete window_.data();
  }
  // The cases above have sent this OTP number as well as had it refused, so neither path may write
  // it to the logs.
  EXPECT_FALSE(ServiceTest::noteLog().contains(QStringLiteral("123456")));
  EXPECT_FALSE(ServiceTest::errorLog().contains(QStringLiteral("123456")));
}

TEST_F(BankSettingWindow, SaveSendsTheOwnerTheOpenerNamed) {
  struct TCase {
    const char* kind;
    const char* no;
    std::string owner;  // the owner key of the edit body; empty: refused
    const char* refusal;
  };
  // The kind chooses the key that opens the edit body: "staff" gives "staffNo", "shop" gives
  // "shopNo". Kinds are compared with their case, so "Company" is refused like the unknown
  // "partner". 99999999999 is above 2147483647, the largest 32-bit number, and is refused with the
  // same text as an empty number.
  const TCase cases[] = {
      {"staff", "21", R"("staffNo":21)", nullptr},
      {"shop", "1001", R"("shopNo":1001)", nullptr},
      {"partner", "7", "", "사용자 구분이 되지 않습니다."},
      {"Company", "300", "", "사용자 구분이 되지 않습니다."},
      {"company", "", "", "정보를 입력하세요."},
      {"company", "99999999999", "", "정보를 입력하세요."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.no);
    server_.clearScripts();
    server_.clearReceived();
    server_.answerAlways("COMPANY_INFO_REQUEST", Answer::ok(Body::object(companyBody("A"))));
    // The bank's answers are in place for the refused cases too. A zero count below then means
    // that the window itself held the request back, not that an answer was lacking.
    server_.answerAlways("BANK_OWNER_REQUEST", Answer::ok(Body::object(holderBody("홍길동", true))));
    server_.answerAlways("BANK_EDIT_REQUEST", Answer::ok(Body::object(holderBody("홍길동", true))));
    open(1021, c.kind, c.no);
    save("홍길동", "110222333444", "654321");
    if (c.refusal) {
      EXPECT_EQ(server_.receivedCount("BANK_OWNER_REQUEST"), 0u);
      EXPECT_EQ(server_.receivedCount("BANK_EDIT_REQUEST"), 0u);
      ASSERT_TRUE(window_);
      EXPECT_EQ(lastAlert(window_->errAlert), alertOf("계좌변경", c.refusal));
    } else {
      // The body is compared as one string, so the order of the keys counts: the owner first, then
      // bank, account, name and OTP number.
      EXPECT_EQ(sentBody("BANK_EDIT_REQUEST"), "{" + c.owner + R"(,"bankCode":"088","bankAccountNo":")" +
                                                   sealed("110222333444") +
                                                   R"(","bankAccountOwner":"홍길동","otpVerificationNo":654321})");
    }
    delete window_.data();
  }
}

TEST_F(BankSettingWindow, TheBlankBankIsNoBank) {
  server_.answerAlways("COMPANY_INFO_REQUEST", Answer::fail("0012", "조회된 정보가 없습니다."));
  open(1021);
  // The blank row holds a single space rather than an empty text, so a plain test for emptiness
  // would let it pass as a bank. The other fields are filled with valid values, which leaves the
  // bank as the only reason for the refusal. save() is not used because it picks a row by its
  // code.
  window_->ccbb_bankCode->setItemIndex(0);
  window_->edt_bankAccountOwner->setText(QStringLiteral("홍길동"));
  window_->edt_bankAccountNo->setText(QStringLiteral("110222333444"));
  window_->edt_bankOtpCode->setText(QStringLiteral("123456"));
  QTest::mouseClick(window_->btn_save, Qt::LeftButton);
  EXPECT_EQ(lastAlert(window_->errAlert), alertOf("계좌변경", "정보를 입력하세요."));
  EXPECT_EQ(server_.receivedCount("BANK_OWNER_REQUEST"), 0u);
}

TEST_F(BankSettingWindow, DepositPageShowsTheVirtualAccountAndLocksTheMinimum) {
  struct TCase {
    const char* userKind;
    const char* shownKind;
    bool editable;
  };
  // The pair of kinds decides, not the user's kind alone: "Q" may edit the minimum of "B" and "A"
  // but not that of another "Q", which "H" may edit. "A" and "B" are locked when looking at an
  // "A".
  const TCase cases[] = {
      {"Q", "Q", false}, {"H", "Q", true}, {"Q", "B", true}, {"Q", "A", true}, {"B", "A", false}, {"A", "A", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.userKind) + " looking at " + c.shownKind);
    server_.clearScripts();
    server_.answerAlways("COMPANY_INFO_REQUEST", Answer::ok(Body::object(companyBody(c.shownKind, 30000))));
    setUser(c.userKind);
    open(1022);
    EXPECT_EQ(window_->pgr_bankSetting->currentWidget(), window_->pg_vbank);
    EXPECT_TRUE(window_->pg_vbank->isVisible());
    EXPECT_EQ(window_->ccbb_vbankCode->columnTexts(window_->ccbb_vbankCode->itemIndex()),
              (QStringList{"020", "우리은행"}));
    EXPECT_EQ(window_->edt_vbankAccountOwner->text(), "역삼지점");
    EXPECT_EQ(window_->edt_vbankAccountNo->text(), "90012345678300");
    EXPECT_EQ(window_->edt_vbankMinAmount->text(), "30000");
    EXPECT_EQ(window_->edt_vbankMinAmount->isReadOnly(), !c.editable);
    if (!c.editable) {
      EXPECT_EQ(window_->edt_vbankMinAmount->palette().color(QPalette::Base), QColor(234, 234, 234));
    }
    EXPECT_TRUE(window_->edt_bankAccountNo->text().isEmpty());
    delete window_.data();
  }
  // The user's kind is still "A" from the last case of the loop. The new answer replaces the
  // earlier one, and its 1500.5 shows that a fraction is neither rounded nor cut.
  server_.answerAlways("COMPANY_INFO_REQUEST", Answer::ok(Body::object(companyBody("B", 1500.5))));
  open(1022);
  EXPECT_EQ(window_->edt_vbankMinAmount->text(), "1500.5");
  QTest::mouseClick(window_->btn_save, Qt::LeftButton);
  EXPECT_TRUE(window_->isVisible()) << "the deposit page saves nothing";
  EXPECT_EQ(server_.receivedCount("BANK_OWNER_REQUEST") + server_.receivedCount("BANK_EDIT_REQUEST"), 0u);
}

TEST_F(BankSettingWindow, ClosingUnchangedAsksFirst) {
  server_.answerAlways("COMPANY_INFO_REQUEST", Answer::ok(Body::object(companyBody("A"))));
  open(1021);
  // A typed but unsaved OTP number does not count as a change: the close question below still says
  // that nothing was changed.
  window_->edt_bankOtpCode->setText(QStringLiteral("123456"));
  dialog_.answers = {ScriptedMessageDialog::kCancel};
  QTest::mouseClick(window_->btn_close, Qt::LeftButton);
  ASSERT_EQ(dialog_.shown.size(), 1);
  EXPECT_EQ(dialog_.shown[0].title, "닫기확인");
  EXPECT_EQ(dialog_.shown[0].kind, 4);
  EXPECT_EQ(dialog_.shown[0].instruction, "변경된 정보가 없습니다. 종료하시겠습니까?");
  ASSERT_TRUE(window_);
  EXPECT_TRUE(window_->isVisible()) << "Cancel keeps the window";
  EXPECT_EQ(window_->edt_bankOtpCode->text(), "123456");

  // Only one answer was scripted and Cancel has used it up, so this dialog gets the default.
  // Escape must pass through the same question as the close button, hence the second entry in the
  // list.
  QTest::keyClick(window_, Qt::Key_Escape);  // OK this time
  EXPECT_EQ(dialog_.shown.size(), 2);
  EXPECT_TRUE(closed());
  // The window is closed but not yet destroyed, so its box can still be read to check that the OTP
  // number was wiped.
  ASSERT_TRUE(window_);
  EXPECT_TRUE(window_->edt_bankOtpCode->text().isEmpty());
}

// The demo agency's manager of company 300 ("A") keeps its own account.
class BankSettingDemo : public BankSettingWindow {
 protected:
  void SetUp() override {
    BankSettingWindow::SetUp();
    server_.setFieldCipher(standin::fieldCipherWithKey(QString::fromLatin1(ServiceTest::cipherKey)));
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A", true));
  }
  void TearDown() override {
    // Checked before the base class takes the server down. A request the demo agency has no answer
    // for makes the test fail here, even if the window coped with it.
    EXPECT_TRUE(server_.unscripted().empty());
    BankSettingWindow::TearDown();
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
};

TEST_F(BankSettingDemo, TheOwnAccountIsShownCheckedAndSaved) {
  open(1021);
  EXPECT_EQ(window_->ccbb_bankCode->columnText(window_->ccbb_bankCode->itemIndex(), 0), "020");
  EXPECT_EQ(window_->edt_bankAccountOwner->text(), "오지점");
  EXPECT_EQ(window_->edt_bankAccountNo->text(), "00012345678300");
  shoot("account-withdrawal.png");

  // The wrong name leaves the window open, so the second save runs in the same window. The single
  // edit request counted at the end belongs to that second save.
  save("김배달", "00012345678300", "123456", "020");
  EXPECT_EQ(lastAlert(window_->errAlert), alertOf("계좌변경", "예금주, 계좌번호를 다시 확인해 주세요"));
  save("오지점", "00012345678300", "123456", "020");
  ASSERT_TRUE(waitUntil([&] { return closed(); }));
  EXPECT_EQ(lastAlert(openerAlert_), alertOf("계좌변경", "완료되었습니다."));
  EXPECT_EQ(server_.receivedCount("BANK_EDIT_REQUEST"), 1u);
}

TEST_F(BankSettingDemo, TheVirtualAccountIsShown) {
  open(1022);
  EXPECT_EQ(window_->ccbb_vbankCode->columnText(window_->ccbb_vbankCode->itemIndex(), 0), "020");
  EXPECT_EQ(window_->edt_vbankAccountNo->text(), "90012345678300");
  // A minimum of zero is shown as "0" and not as an empty box, which would bring up the hint text
  // instead.
  EXPECT_EQ(window_->edt_vbankMinAmount->text(), "0");
  shoot("account-deposit.png");
  EXPECT_TRUE(window_->edt_vbankMinAmount->isReadOnly()) << "a branch office keeps its minimum";
}

}  // namespace
