// The ribbon's commands: the checks of rights, kind, the company's level and
// the OTP set-up with their alerts, the window each opens with its Tag and
// fields, one window per class, the addresses opened, the password change
// window run from the ribbon, and the pages under Xvfb.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <csignal>
#include <memory>
#include <optional>

#include "app/MainFrm.h"
#include "app/TerminateClose.h"
#include "app/PwdSettingFrm.h"
#include "ui/statistics/TotalFrm.h"
#include "core/AppFlags.h"
#include "core/CipherUtils.h"
#include "core/DeploySettings.h"
#include "localdb/DmFrm.h"
#include "net/Session.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "support/UrlCatcher.h"
#include "ui/common/ports/WindowFactory.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"
#include "widgets/MessageDialog.h"
#include "widgets/RibbonPager.h"

using standin::Answer;

namespace {

// What a command opened.
struct TOpened {
  // The name the form registry gives the window's class, compared as text with the tables below.
  QString className;
  int tag = 0;
  QStringList fields;  // "name=text" of the named fields it carries, in the order asked
  // True when the modal runner recorded it, false when click() found it among the open forms.
  bool modal = false;
};

// A window has only some of these; a name it lacks is left out of its record and is no failure.
const QStringList fieldNames = {"edt_companyNo",        "edt_companyName",      "edt_companyKindCode",
                                "edt_no",               "edt_bankKindCode",     "edt_bankNo",
                                "edt_depositOutKindCode", "edt_depositOutUserNo", "pgr_product",
                                "lb_taxCertExpireDt"};

// Copies what the tests compare into plain values, so the record stays usable once the window is
// freed. Each name is tried as an edit, then a label, then a pager, whose page index stands for
// its text: "edt_no=200" or "pgr_product=0".
TOpened record(QWidget* window, bool modal) {
  TOpened o;
  o.className = FormRegistry::func_ClassNameOf(window);
  o.tag = func_FormTag(window);
  o.modal = modal;
  for (const QString& name : fieldNames) {
    if (auto* edit = window->findChild<QLineEdit*>(name))
      o.fields << name + QLatin1Char('=') + edit->text();
    else if (auto* label = window->findChild<QLabel*>(name))
      o.fields << name + QLatin1Char('=') + label->text();
    else if (auto* pager = window->findChild<QTabWidget*>(name))
      o.fields << name + QLatin1Char('=') + QString::number(pager->currentIndex());
  }
  return o;
}

class MainRibbon : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    // Comes first because server_, used below, belongs to the base fixture.
    StandInCacheFixture::SetUp();
    DeploySettings& s = DeploySettings::instance();
    s.set(QString::fromLatin1(SettingKey::apiHttpUrl), QStringLiteral("http://api.agency.test"));
    s.set(QString::fromLatin1(SettingKey::apiHttpsUrl), QStringLiteral("https://api.agency.test"));
    s.set(QString::fromLatin1(SettingKey::apiHost), QStringLiteral("api.agency.test"));
    s.set(QString::fromLatin1(SettingKey::webHttpUrl), QStringLiteral("http://www.agency.test"));
    s.set(QString::fromLatin1(SettingKey::webHttpsUrl), QStringLiteral("https://www.agency.test"));
    s.set(QString::fromLatin1(SettingKey::remoteSupportUrl), QStringLiteral("https://help.agency.test/remote"));
    mainF = std::make_unique<TMainF>();
    // The requests go to the stand-in, as after a login.
    ServiceTest::useServer(QStringLiteral("http://") + QString::fromStdString(server_.host()), server_.restHttpPort());
    AppFlags::setCloseYn(false);
    // From here QDesktopServices hands links of these schemes to the slot "open" of urls_ and
    // starts no browser.
    for (const char* scheme : {"http", "https"}) QDesktopServices::setUrlHandler(scheme, &urls_, "open");
    // Replaces the dialog's own event loop: nothing blocks, and the command goes on as if the user
    // had cancelled. A test that needs to act on the dialog does so in onModal, while the command
    // still holds it.
    TMainF::proc_SetModalRunner([this](QDialog* dialog) {
      // Recorded before the hook runs, so changes a test makes in onModal do not show in the
      // record.
      opened.append(record(dialog, true));
      if (onModal) onModal(dialog);
      return int(QDialog::Rejected);
    });
    // A user who passes the checks of rights, level and OTP; tests that want a refusal call
    // setUser again.
    setUser("B", {"M", "MC", "MD"}, 0, true);
  }
  void TearDown() override {
    // The runner captures this fixture and the link handlers point at its urls_, so both are taken
    // away before the fixture ends. The window goes before the base is torn down, as it uses the
    // base's server and cache.
    TMainF::proc_SetModalRunner(nullptr);
    for (const char* scheme : {"http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
    mainF.reset();
    loginStaff.clear();
    AppFlags::setLoginYn(false);
    StandInCacheFixture::TearDown();
  }

  // Writes to the shared login and settings, not to the window, so a test can change the user
  // between two clicks on the same window. A child4 other than 0 gives the company a fourth level.
  void setUser(const char* kind, const QStringList& roles, int child4, bool otp) {
    loginStaff.edit([&](TStaffDetailDto& s) {
      s.no = 12;
      s.id = QStringLiteral("demo_b");
      s.roles = roles;
      s.company.no = 200;
      s.company.name = QStringLiteral("강남지사");
      s.company.kindCode = QString::fromLatin1(kind);
      s.company.child4.no = child4;
      s.company.taxCertExpireDt = QStringLiteral("2027-01-31 23:59:59");
    });
    localSetting.edit([otp](TLocalSettingDto& s) { s.otpVerificationYn = otp; });
  }

  // Clicks the button; what opened (the modal runner's record, or the open
  // non-modal window, which is then closed), or nothing.
  std::optional<TOpened> click(const char* button) {
    // Cleared so that a record found below can only come from this click.
    opened.clear();
    // Windows open before the click do not count: a command that only raises one of them returns
    // nothing, which the rider test below relies on.
    const QList<QWidget*> before = FormRegistry::func_Forms();
    mainF->tbp_menu_pager->button(QString::fromLatin1(button))->click();
    if (!opened.isEmpty()) return opened.last();
    for (QWidget* form : FormRegistry::func_Forms()) {
      // A form that was created but not shown is passed over too.
      if (before.contains(form) || !form->isVisible()) continue;
      TOpened o = record(form, false);
      // Freed at once so that the next click starts without it. The function returns straight
      // after, because the list being walked still holds the deleted pointer.
      delete form;
      return o;
    }
    return std::nullopt;
  }

  // Messages pile up in errAlert until clearMessages(), so an empty answer means no error since
  // the last clearing, not just none from the last click.
  QString lastError() const {
    return mainF->errAlert->messages().isEmpty() ? QString() : mainF->errAlert->messages().last();
  }

  std::unique_ptr<TMainF> mainF;
  QList<TOpened> opened;
  // Empty unless a test sets it; the runner calls it only when it is set.
  std::function<void(QDialog*)> onModal;
  UrlCatcher urls_;
};

TEST_F(MainRibbon, EachButtonOpensItsWindowWithItsTagAndFields) {
  const struct {
    const char* button;
    const char* className;
    bool modal;
    int tag;
    QStringList fields;
  } cases[] = {
      {"btn_totalList", "TTotalF", false, 0, {}},
      {"btn_orderGroup", "TGroupListF", false, 2,
       {"edt_companyNo=200", "edt_companyName=강남지사", "edt_companyKindCode=B"}},
      {"btn_mapView", "TMapControlF", false, 1100, {}},
      {"btn_orderCreate", "TOrderCreateF", true, 7020, {}},
      {"btn_message", "TMessageF", false, 1200, {}},  // the window sets its own Tag at show
      {"btn_shopCreate", "TShopCreateF", false, 4100, {"edt_no=0"}},  // the window sets its own Tag at show
      {"btn_shopList", "TShopListF", false, 4000, {}},  // the window sets its own Tag at show
      {"btn_shopGroup", "TGroupListF", false, 0,
       {"edt_companyNo=200", "edt_companyName=강남지사", "edt_companyKindCode=B"}},
      {"btn_staffCreate", "TStaffCreateF", true, 0, {}},
      {"btn_staffList", "TStaffListF", false, 6000, {}},  // the window sets its own Tag at show
      {"btn_staffGroup", "TGroupListF", false, 1,
       {"edt_companyNo=200", "edt_companyName=강남지사", "edt_companyKindCode=B"}},
      {"btn_otpReset", "TPwdSettingF", true, 1011, {}},
      {"btn_passwordReset", "TPwdSettingF", true, 1003, {}},
      {"btn_companyList", "TCompanyListF", false, 8000, {}},  // the window sets its own Tag at show
      {"btn_companyBank", "TBankSettingF", true, 1021, {"edt_bankKindCode=company", "edt_bankNo=200"}},
      {"btn_companyOutPrice", "TDepositF", true, 1031,
       {"edt_depositOutKindCode=company", "edt_depositOutUserNo=200"}},
      {"btn_depositPwdReset", "TPwdSettingF", true, 1005, {}},
      {"btn_product", "TProductListF", false, 0, {"pgr_product=0"}},
      {"btn_rentManage", "TRentManageF", false, 8121, {}},  // its own Tag from creation
      {"btn_costManage", "TCostManageF", false, 8131, {}},
      {"btn_companyTax", "TTaxCertF", true, 0, {"lb_taxCertExpireDt=2027-01-31 23:59:59"}},
      {"btn_companyEdit", "TCompanyCreateF", true, 8100, {"edt_no=200"}},  // its own Tag from creation
      {"btn_companySetting", "TCompanySettingF", true, 0,
       {"edt_companyNo=200", "edt_companyName=강남지사", "edt_companyKindCode=B"}},
      {"btn_companyStatus", "TCompanyStatusF", true, 0, {"edt_companyNo=200", "edt_companyName=강남지사"}},
  };
  // Holds the tip of the last modal dialog that has an edt_no. The rider window has that field
  // too, so the check after the loop depends on btn_companyEdit coming later in the table than
  // btn_staffCreate.
  QString hint;
  onModal = [&hint](QDialog* dialog) {
    if (auto* no = dialog->findChild<QLineEdit*>("edt_no")) hint = no->toolTip();
  };
  for (const auto& c : cases) {
    const auto o = click(c.button);
    // ASSERT, because the lines below read the record and have nothing to read without one.
    ASSERT_TRUE(o) << c.button;
    EXPECT_EQ(o->className, c.className) << c.button;
    EXPECT_EQ(o->modal, c.modal) << c.button;
    EXPECT_EQ(o->tag, c.tag) << c.button;
    // The fields given, with their texts (a real window may carry more).
    for (const QString& f : c.fields) EXPECT_TRUE(o->fields.contains(f)) << c.button << " " << f.toStdString();
    // The alerts are not cleared between cases, so one raised by a command fails its own case and
    // those after it.
    EXPECT_TRUE(lastError().isEmpty()) << c.button;
  }
  EXPECT_EQ(hint, "200") << "the company edit's number is also its hint";
  // Every modal window was freed by its command.
  for (const TFormKind& kind :
       {func_FormKind<TOrderCreateF>(), func_FormKind<TStaffCreateF>(), func_FormKind<TPwdSettingF>(),
        func_FormKind<TBankSettingF>(), func_FormKind<TDepositF>(), func_FormKind<TTaxCertF>(),
        func_FormKind<TCompanyCreateF>(), func_FormKind<TCompanySettingF>(), func_FormKind<TCompanyStatusF>()})
    EXPECT_EQ(func_FindForm(kind), nullptr) << kind.className;
  // The button is there and can be clicked, but it opens no window and raises no alert.
  EXPECT_FALSE(click("btn_cidSetting")) << "no handler";
  EXPECT_TRUE(lastError().isEmpty());
}

// The order of the checks shows in the cases that fail two at once: without "MD" and without OTP
// the alert is the one about rights, and the OTP text appears only when both rights are held.
TEST_F(MainRibbon, ChecksOfRightsKindLevelAndOtpComeInOrder) {
  const char* const otp = "OTP 설정 후 사용할 수 있습니다.";
  const struct {
    const char* button;
    const char* kind;
    QStringList roles;
    int child4;
    bool otp;
    const char* title;  // nullptr: the window opens; "": nothing at all
    const char* text;
  } cases[] = {
      // "MC" without "MD": the refusals before any OTP check.
      {"btn_companyBank", "B", {"M", "MC"}, 0, false, "출금계좌", "권한이 없습니다."},
      {"btn_companyOutPrice", "B", {"M", "MC"}, 0, false, "출 금", "출금 권한이 없습니다."},
      {"btn_depositPwdReset", "B", {"M", "MC"}, 0, false, "출금비밀번호", "권한이 없습니다."},
      {"btn_companyBank", "B", {"M", "MD"}, 0, true, "출금계좌", "권한이 없습니다."},
      // Both rights, no OTP set up.
      {"btn_companyBank", "B", {"M", "MC", "MD"}, 0, false, "출금계좌", otp},
      {"btn_companyOutPrice", "B", {"M", "MC", "MD"}, 0, false, "출 금", otp},
      {"btn_depositPwdReset", "B", {"M", "MC", "MD"}, 0, false, "출금비밀번호", otp},
      // Both rights and OTP: the windows open.
      {"btn_companyBank", "B", {"M", "MC", "MD"}, 0, true, nullptr, nullptr},
      {"btn_companyOutPrice", "A", {"M", "MC", "MD"}, 0, true, nullptr, nullptr},
      {"btn_depositPwdReset", "Q", {"M", "MC", "MD"}, 0, true, nullptr, nullptr},
      // The company list: a company with a fourth level, or no "MC".
      {"btn_companyList", "B", {"M", "MC"}, 1, true, "", ""},
      {"btn_companyList", "B", {"M"}, 0, true, "", ""},
      {"btn_companyList", "Q", {"M", "MC"}, 0, false, nullptr, nullptr},
      {"btn_companyEdit", "B", {"M", "MD"}, 0, true, "접근권한", "업체관리 권한이 없습니다."},
      // Kinds a command does not serve.
      {"btn_companySetting", "Q", {"M", "MC"}, 0, true, "", ""},
      {"btn_companyStatus", "H", {"M", "MC"}, 0, true, "", ""},
      {"btn_shopGroup", "Q", {"M"}, 0, true, "", ""},
      {"btn_staffGroup", "H", {"M"}, 0, true, "", ""},
      {"btn_orderGroup", "Q", {"M"}, 0, true, "", ""},
      {"btn_companySetting", "A", {"M"}, 0, false, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // The same main window serves the whole table, so each command has to read rights, kind and
    // level at the click and not keep what held when the window was made.
    setUser(c.kind, c.roles, c.child4, c.otp);
    // Without this an alert from an earlier case would be taken for one of this case.
    mainF->errAlert->clearMessages();
    const auto o = click(c.button);
    // Names the case in a failure, for example "btn_companyBank B M,MC".
    const std::string what = std::string(c.button) + " " + c.kind + " " + c.roles.join(',').toStdString();
    // Handled first, as the test for an empty title below reads through the pointer.
    if (!c.title) {
      EXPECT_TRUE(o) << what;
      EXPECT_TRUE(lastError().isEmpty()) << what;
      continue;
    }
    EXPECT_FALSE(o) << what;
    // A silent refusal: no window, which was checked above, and no alert either.
    if (*c.title == '\0') {
      EXPECT_TRUE(lastError().isEmpty()) << what << ": nothing at all";
    } else {
      EXPECT_EQ(lastError(), func_AlertHtml(QString::fromUtf8(c.title), QString::fromUtf8(c.text))) << what;
    }
  }
}

// Only the stored OTP setting changes between the two clicks, on the same window and login, so the
// setting must be read anew each time and no restart is needed.
TEST_F(MainRibbon, OtpSetUpInTheSessionOpensTheWithdrawalWindows) {
  setUser("B", {"M", "MC", "MD"}, 0, false);
  EXPECT_FALSE(click("btn_companyOutPrice"));
  localSetting.edit([](TLocalSettingDto& s) { s.otpVerificationYn = true; });
  const auto o = click("btn_companyOutPrice");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->className, "TDepositF");
}

// SIGTERM with the shop list open (a dialog) ends the program in one pass:
// the list closes, then the main window, which writes the day's dated copy.
TEST_F(MainRibbon, ATerminateRequestWithTheShopListOpenClosesBothAndWritesTheDatedCopy) {
  mainF->show();
  // Clicked on the pager directly, because click() would delete the list before the signal is
  // raised.
  mainF->tbp_menu_pager->button("btn_shopList")->click();
  QPointer<QWidget> list = func_FindFormOf<TShopListF>();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isVisible());
  // Set up before the signal, so that the closing cannot be missed.
  QSignalSpy closed(mainF.get(), &TMainF::closed);
  // The handler has to be in place before the raise below; with the default action SIGTERM would
  // end the test program itself.
  TerminateClose::proc_CatchTerminate();
  TerminateClose::proc_CloseOnTerminate(*qApp, QPointer<QWidget>(mainF.get()));

  // raise() returns once the handler has run, but the windows close later from the event loop,
  // hence the wait that follows.
  ASSERT_EQ(std::raise(SIGTERM), 0);
  ASSERT_TRUE(TestWait::func_Until([&] { return closed.count() == 1; }));
  // Back to the default action, so a later SIGTERM ends the test program as usual.
  std::signal(SIGTERM, SIG_DFL);
  // Either state counts as closed: the list may be freed by now, or hidden with its deletion still
  // to come.
  EXPECT_TRUE(list.isNull() || !list->isVisible());
  EXPECT_FALSE(mainF->isVisible());
  EXPECT_FALSE(TDmF::instance().connected());
  // The eight question marks stand for the date, as in 20260310_tarsel_manage.db. Comparing the
  // whole list also shows that there is just one copy.
  const QStringList copies = QDir(TDmF::backupFolder()).entryList({QStringLiteral("????????_tarsel_manage.db")}, QDir::Files);
  EXPECT_EQ(copies, QStringList{Clock::today().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_tarsel_manage.db")});
  // The flag outlives this window, so it is put back for the tests that follow.
  AppFlags::setCloseYn(false);
}

// Copies that cannot be written at the close (no room for the backup
// folder) are said before the program ends, in the console's own dialog.
TEST_F(MainRibbon, ABackupThatCannotBeWrittenAtTheCloseIsSaidBeforeTheEnd) {
  ScopedMessageDialog dialog;
  mainF->show();
  // Removed first, since a file cannot take the name of a folder that still exists.
  QDir(TDmF::backupFolder()).removeRecursively();
  // The folder's path ends in a separator and chopped(1) drops it: "x/y/" becomes "x/y". With a
  // file of that name the folder cannot be made, whatever room or rights the machine has.
  QFile blocker(TDmF::backupFolder().chopped(1));  // a file where the folder goes
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QSignalSpy closed(mainF.get(), &TMainF::closed);
  mainF->close();
  // Checked without waiting: close() has to send the signal before it returns.
  ASSERT_EQ(closed.count(), 1);
  // One message only, and the ASSERT covers the reads of shown[0] below.
  ASSERT_EQ(dialog.shown.size(), 1);
  EXPECT_EQ(dialog.shown[0].title, QStringLiteral("데이터 처리"));
  EXPECT_EQ(dialog.shown[0].instruction, TDmF::dialogMessage());
  AppFlags::setCloseYn(false);
}

// The task dialog ends on Esc as on its last button.
TEST(TaskDialog, EscEndsItAsItsLastButton) {
  // The three kinds end on three different results, so Esc cannot pass by giving one fixed answer.
  const struct {
    int kind;
    int result;
  } cases[] = {{3, DialogResult::ok}, {5, DialogResult::cancel}, {6, DialogResult::no}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::unique_ptr<QMessageBox> box(TMessageDialog::func_CreateDialog(QStringLiteral("데이터 처리"), c.kind,
                                                                         QStringLiteral("저장 공간이 부족합니다.")));
    box->show();
    // A key sent before the window is up could be lost, and the wait below would then run out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    QTest::keyClick(box.get(), Qt::Key_Escape);
    ASSERT_TRUE(TestWait::func_Until([&] { return !box->isVisible(); }, 5000));
    // The box was shown without a loop of its own, so the result is read from the box itself,
    // which must still exist after it has closed.
    EXPECT_EQ(TMessageDialog::func_DialogResult(*box), c.result);
  }
}

// A termination request while a start-up message waits (before any main
// window) ends that message, and no later one is shown: the start goes no
// further: from then on task dialogs answer at once.
TEST(TerminateRequest, EndsAStartUpMessageAndTheStart) {
  TMessageDialog real;
  // Installs a pointer to a local object, so it has to be taken out again before the test ends.
  proc_SetMessageDialog(&real);
  TerminateClose::proc_CatchTerminate();
  // The null pointer is the state at start-up, when there is no main window to close.
  TerminateClose::proc_CloseOnTerminate(*qApp, QPointer<QWidget>());
  // Raised once the message is up.
  QTimer poll;
  // The message below blocks the test, but its own event loop keeps the timer running, and that is
  // where the signal is raised from.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(w) && w->isVisible()) {
        // Stopped before the raise, so the signal comes once even if the box stays visible a
        // little longer.
        poll.stop();
        std::raise(SIGTERM);
      }
  });
  // Started before the message, because the next call does not return until the message has ended.
  poll.start(20);
  const int result = func_ShowMessageDialog(QStringLiteral("배달대행"), 3, QStringLiteral("필수 설정이 없습니다: host"));
  std::signal(SIGTERM, SIG_DFL);
  // Esc on a box of kind 3 gives ok, as the test above shows, so cancel here tells the termination
  // from a user's answer.
  EXPECT_EQ(result, DialogResult::cancel);
  EXPECT_TRUE(TerminateClose::func_Requested());
  // The timer has stopped by now, so a message that did wait here would hold the test up;
  // returning at all is part of the check.
  EXPECT_EQ(func_ShowMessageDialog(QStringLiteral("데이터 처리"), 5, QStringLiteral("다시 시도하시겠습니까?")),
            DialogResult::cancel);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<QMessageBox*>(w) && w->isVisible());
  // Taken out before the local dialog object goes out of scope.
  proc_SetMessageDialog(nullptr);
}

TEST_F(MainRibbon, ShopListTwiceIsOneWindowBroughtForward) {
  // Clicked on the pager and not through click(), which would delete the window the second click
  // is meant to find.
  mainF->tbp_menu_pager->button("btn_shopList")->click();
  QWidget* first = func_FindFormOf<TShopListF>();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(first->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_TRUE(first->isWindow());
  // Puts the window out of sight, so the second click has something to bring forward.
  first->showMinimized();
  mainF->tbp_menu_pager->button("btn_shopList")->click();
  // Counts over the whole registry, as a lookup by type returns one window and would not show a
  // second.
  int count = 0;
  for (QWidget* form : FormRegistry::func_Forms())
    if (FormRegistry::func_ClassNameOf(form) == "TShopListF") ++count;
  EXPECT_EQ(count, 1);
  EXPECT_EQ(func_FindFormOf<TShopListF>(), first);
  EXPECT_TRUE(first->isVisible());

  // Closing it frees it; the message window only hides.
  QPointer<QWidget> list = first;
  // The window is deleted some time after close(), so the test waits for the QPointer to turn
  // null.
  list->close();
  ASSERT_TRUE(TestWait::func_Until([&] { return list.isNull(); }, 5000));
  mainF->tbp_menu_pager->button("btn_message")->click();
  QPointer<QWidget> messages = func_FindFormOf<TMessageF>();
  ASSERT_TRUE(messages);
  messages->close();
  QCoreApplication::processEvents();
  // Compare the shop list above: this window has to outlive its closing, so only its visibility
  // changes.
  EXPECT_FALSE(messages.isNull());
  EXPECT_FALSE(messages->isVisible());
}

TEST_F(MainRibbon, AnOpenGroupWindowTakesThePageOfTheNextButtonWithFreshLists) {
  // Answers with a single group whose name is chosen by the caller; two different names let the
  // test tell a fresh list from the one loaded before.
  const auto groups = [](const char* name) {
    return Answer::ok(standin::Body::object(std::string(R"({"groups":[{"no":1,"name":")") + name +
                                            R"(","orderDelaySeconds":60,"color":""}]})"));
  };
  server_.answerAlways("SHOP_GROUPS_INFO_REQUEST", groups("역삼권"));
  server_.answerAlways("STAFF_GROUPS_INFO_REQUEST", Answer::ok(standin::Body::object(R"({"groups":[]})")));
  server_.answerAlways("ORDER_GROUPS_INFO_REQUEST", Answer::ok(standin::Body::object(R"({"groups":[]})")));
  mainF->tbp_menu_pager->button("btn_staffGroup")->click();
  ASSERT_TRUE(TestWait::func_Idle());  // its lists are in
  QPointer<QWidget> window = func_FindFormOf<TGroupListF>();
  ASSERT_TRUE(window);
  auto* pager = window->findChild<QTabWidget*>("pgr_groups");
  auto* shops = window->findChild<ColumnGrid*>("cg_shopGroups");
  ASSERT_TRUE(pager && shops);
  // The page follows the Tag the button writes: 1 for riders here, 0 for shops below.
  EXPECT_EQ(pager->currentIndex(), 1);
  // The only group stands in row 1.
  EXPECT_EQ(shops->cells(shops->columnByName("name"), 1), "역삼권");

  // Changed between the clicks, so the new name can only appear if the open window asks again.
  server_.answerAlways("SHOP_GROUPS_INFO_REQUEST", groups("선릉권"));
  mainF->tbp_menu_pager->button("btn_shopGroup")->click();
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(func_FindFormOf<TGroupListF>(), window.data());
  // The window still had 1 from the first button; a command that left out a Tag of 0 would keep it
  // on the riders' page.
  EXPECT_EQ(func_FormTag(window), 0) << "the Tag 0 is written too";
  EXPECT_EQ(pager->currentIndex(), 0);
  // One request for each click: the second is not served from the first load, and none is sent
  // twice.
  EXPECT_EQ(server_.received("SHOP_GROUPS_INFO_REQUEST").size(), 2u);
  EXPECT_EQ(shops->cells(shops->columnByName("name"), 1), "선릉권");
  // It was not opened through click(), so the test frees it itself.
  delete window.data();
}

TEST_F(MainRibbon, RiderCreateWithTheListsRiderWindowOpenRaisesItAsItIsAndFreesNothing) {
  server_.answerAlways("STAFF_INFO_REQUEST",
                       Answer::ok(standin::Body::object(
                           R"({"no":21,"id":"rider21","name":"김배달","statusCode":"Y","roles":["D"],)"
                           R"("company":{"no":200,"name":"강남지사","kindCode":"B","statusCode":"Y"}})")));
  // The rider list opens the rider window non-modally for rider 21.
  QPointer<QWidget> window = WindowFactory::func_CreateForm<TStaffCreateF>(mainF.get());
  ASSERT_TRUE(window);
  // Makes it a window of its own although the main window is its parent.
  window->setWindowFlag(Qt::Window);
  auto* no = window->findChild<QLineEdit*>("edt_no");
  auto* name = window->findChild<QLineEdit*>("edt_name");
  ASSERT_TRUE(no && name);
  // Set before the window is shown, so that the load which follows asks for rider 21.
  no->setText(QStringLiteral("21"));
  window->show();
  ASSERT_TRUE(TestWait::func_Idle());  // the rider's load answered
  ASSERT_EQ(name->text(), "김배달");
  // The count to compare with after the click.
  ASSERT_EQ(server_.receivedCount("STAFF_INFO_REQUEST"), 1u);

  const auto o = click("btn_staffCreate");
  // Nothing is expected for two reasons: the modal runner was not called, and the window was
  // already open when click() took its list.
  EXPECT_FALSE(o) << "not run modally: " << (o ? o->className.toStdString() : std::string());
  // Gives a wrongly sent load the time to arrive, without which the unchanged count below would
  // prove little.
  EXPECT_TRUE(TestWait::func_Idle());  // a load it sent would have answered
  ASSERT_FALSE(window.isNull()) << "the list's window is not freed";
  EXPECT_EQ(func_FindFormOf<TStaffCreateF>(), window.data());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(no->text(), "21");
  EXPECT_EQ(name->text(), "김배달");
  EXPECT_EQ(server_.receivedCount("STAFF_INFO_REQUEST"), 1u) << "the same rider is not loaded again";

  // Once the list's window is gone the command opens its own window, modally.
  delete window.data();
  const auto fresh = click("btn_staffCreate");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->className, "TStaffCreateF");
  EXPECT_TRUE(fresh->modal);
}

TEST_F(MainRibbon, StatisticsOpensOneWindowOfItsClassAndAFreshOneAfterClose) {
  mainF->tbp_menu_pager->button("btn_totalList")->click();
  QPointer<QWidget> first = func_FindFormOf<TTotalF>();
  ASSERT_NE(first, nullptr);
  // The registry finds windows by their registered kind; the cast shows that the object really is
  // of that class.
  EXPECT_NE(dynamic_cast<TTotalF*>(first.data()), nullptr);
  EXPECT_TRUE(first->isVisible());
  // The main window owns it, so it cannot outlive it.
  EXPECT_EQ(first->parentWidget(), mainF.get());
  first->showMinimized();
  mainF->tbp_menu_pager->button("btn_totalList")->click();
  int count = 0;
  for (QWidget* form : FormRegistry::func_Forms())
    if (FormRegistry::func_ClassNameOf(form) == "TTotalF") ++count;
  EXPECT_EQ(count, 1);
  EXPECT_EQ(func_FindFormOf<TTotalF>(), first);
  first->close();
  // The third click must come after the old window is gone, or it would find that one again
  // instead of making a new one.
  ASSERT_TRUE(TestWait::func_Until([&] { return first.isNull(); }, 5000));
  mainF->tbp_menu_pager->button("btn_totalList")->click();
  QPointer<QWidget> second = func_FindFormOf<TTotalF>();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->isVisible());
  delete second.data();
}

TEST_F(MainRibbon, ManualAndRemoteSupportOpenTheirAddressesByKind) {
  // Kinds "B" and "A" share one manual. Kind "H" has no actor of its own, yet the page still
  // opens, with the value left empty.
  const struct {
    const char* kind;
    const char* address;
  } cases[] = {{"Q", "https://www.agency.test/manual/?actor=quarter"},
               {"B", "https://www.agency.test/manual/?actor=branch"},
               {"A", "https://www.agency.test/manual/?actor=branch"},
               {"H", "https://www.agency.test/manual/?actor="}};
  for (const auto& c : cases) {
    setUser(c.kind, {"M"}, 0, true);
    urls_.opened.clear();
    mainF->tbp_menu_pager->button("btn_manual")->click();
    // Compares the whole list, so a second address opened by the same click would fail as well.
    EXPECT_EQ(urls_.opened, QStringList{c.address}) << c.kind;
  }
  urls_.opened.clear();
  mainF->tbp_menu_pager->button("btn_remote_center")->click();
  EXPECT_EQ(urls_.opened, QStringList{"https://help.agency.test/remote"});

  // A missing address is named, and nothing opens.
  DeploySettings::instance().set(QString::fromLatin1(SettingKey::remoteSupportUrl), QString());
  urls_.opened.clear();
  mainF->tbp_menu_pager->button("btn_remote_center")->click();
  EXPECT_TRUE(urls_.opened.isEmpty());
  // The alert has to contain the setting's key, so that the reader knows which one to fill in.
  EXPECT_TRUE(lastError().contains(QString::fromLatin1(SettingKey::remoteSupportUrl))) << lastError().toStdString();
}

TEST_F(MainRibbon, TheManualIsOnTheWebSiteWhereOneIsSetAndNoBrowserIsReported) {
  DeploySettings::instance().set(QString::fromLatin1(SettingKey::webSiteUrl), QStringLiteral("https://127.0.0.1:4443"));
  mainF->tbp_menu_pager->button("btn_manual")->click();
  // Only the front of the address changes; the path and the actor, here for kind "B", stay as they
  // were.
  EXPECT_EQ(urls_.opened, QStringList{"https://127.0.0.1:4443/manual/?actor=branch"});
  DeploySettings::instance().set(QString::fromLatin1(SettingKey::webSiteUrl), QString());

  // Without a handler for links (no browser here), the manager is told.
  for (const char* scheme : {"http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
  mainF->tbp_menu_pager->button("btn_manual")->click();
  const QString text = QStringLiteral("브라우저를 열 수 없습니다: https://www.agency.test/manual/?actor=branch");
  // The same text goes to two places: the log, under the name of the handler, and the alert
  // checked below.
  EXPECT_TRUE(ServiceTest::errorLog().contains(QStringLiteral("MainF.btn_manualClick:") + text))
      << ServiceTest::errorLog().toStdString();
  EXPECT_TRUE(lastError().contains(text)) << lastError().toStdString();
}

TEST_F(MainRibbon, AWindowThatCannotBeMadeIsLoggedUnderItsHandlerAndOpensNothing) {
  // Takes away the creator for this one class, so the command runs but cannot make its window.
  WindowFactory::proc_SetCreator<TCostManageF>(nullptr);
  EXPECT_FALSE(mainF->proc_RunCommand(QStringLiteral("btn_costManage")));
  EXPECT_EQ(func_FindFormOf<TCostManageF>(), nullptr);
  EXPECT_TRUE(ServiceTest::errorLog().contains("btn_costManageClick"));
  // The creators are shared by the whole program and not kept in the window, so they are
  // registered again; later tests need this one too.
  TMainF::proc_RegisterWindows();
  EXPECT_TRUE(mainF->proc_RunCommand(QStringLiteral("btn_costManage")));
  // proc_RunCommand leaves the window open, so it is freed here.
  delete func_FindFormOf<TCostManageF>();
}

TEST_F(MainRibbon, PasswordChangeFromTheRibbonShowsThePasswordPageWithOtpAndCompletesNoLogin) {
  server_.answerAlways("STAFF_PASSWORD_RESET_REQUEST", Answer::ok());
  // Set beforehand, so the check at the end can show that saving did not touch it.
  AppFlags::setLoginYn(true);
  // An ASSERT inside the hook leaves only the hook, not the test. The flag is set on its last line
  // and so shows that it ran to the end.
  bool checked = false;
  onModal = [&](QDialog* dialog) {
    auto* pwd = qobject_cast<TPwdSettingF*>(dialog);
    ASSERT_NE(pwd, nullptr);
    // The runner does not show the dialog, so the hook has to do it.
    pwd->show();
    // The page is looked at only once the dialog has finished its start-up work.
    ASSERT_TRUE(TestWait::func_Until([pwd] { return !pwd->busy(); }));
    EXPECT_EQ(pwd->pgr_pwdSetting->currentWidget(), pwd->pg_pwd);
    EXPECT_FALSE(pwd->findChild<QWidget*>("pnl_pwdOtp")->isHidden());
    EXPECT_FALSE(pwd->completesLogin());
    pwd->edt_pwdRePwd->setText(QStringLiteral("newpass!1"));
    pwd->edt_pwdRePwdConfirm->setText(QStringLiteral("newpass!1"));
    pwd->edt_pwdOtpCode->setText(QStringLiteral("123456"));
    // The answer to the save may free the dialog as well as hide it, so the wait below asks the
    // QPointer before it touches the object.
    const QPointer<TPwdSettingF> alive(pwd);
    pwd->btn_save->click();
    ASSERT_TRUE(TestWait::func_Until([&] { return !alive || !alive->isVisible(); })) << "the save's answer closes it";
    checked = true;
  };
  const auto o = click("btn_passwordReset");
  ASSERT_TRUE(o);
  EXPECT_TRUE(checked);
  // The password is sent encrypted, and the expected text is made with the same function. The OTP
  // code typed as text goes out as a JSON number, without quotes.
  EXPECT_EQ(sentBody("STAFF_PASSWORD_RESET_REQUEST"),
            R"({"id":"demo_b","resetPwd":")" +
                func_EncryptDecrypt(QStringLiteral("newpass!1"), QStringLiteral("E")).toStdString() +
                R"(","otpVerificationNo":123456})");
  EXPECT_TRUE(AppFlags::loginYn()) << "unchanged by the save";
  // The command frees its window after the runner returns.
  EXPECT_EQ(func_FindFormOf<TPwdSettingF>(), nullptr);
}

// The DISABLED_ prefix keeps it out of normal runs; GoogleTest runs it only when disabled tests
// are asked for, and it also needs the folder variable below.
TEST_F(MainRibbon, DISABLED_ShotOfEveryRibbonPage) {
  if (!qEnvironmentVariableIsSet("TARSEL_SCREENSHOT_DIR")) GTEST_SKIP() << "TARSEL_SCREENSHOT_DIR not set";
  mainF->resize(1600, 900);
  mainF->show();
  for (int page = 0; page < 5; ++page) {
    mainF->tbp_menu_pager->setActivePage(page);
    // Lets the page change be laid out and painted before the picture is taken.
    QCoreApplication::processEvents();
    mainF->tbp_menu_pager->grab().save(qEnvironmentVariable("TARSEL_SCREENSHOT_DIR") +
                                       QStringLiteral("/ribbon-%1.png").arg(page));
  }
}

}  // namespace

