// The rider window against the demo agency: its modes by the login's company
// kind, the rights the user may change, the role clicks, the load of a demo
// rider, the checks before a save, the create and edit bodies and the
// removal with its two questions. With TARSEL_DIALOG_SHOT set (a folder) both
// modes are saved there as pictures.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/CipherUtils.h"
#include "localdb/DefaultSettings.h"
#include "net/Session.h"
#include "services/PushTargets.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/Typing.h"
#include "AlertTestSupport.h"
#include "StaffWindowFixture.h"
#include "VbankTestSupport.h"
#include "support/ScriptedMessageDialog.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/shopstaff/ShopStaffWindows.h"
#include "ui/shopstaff/StaffCreateFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/FormTag.h"
#include "widgets/SearchEdit.h"

using standin::Answer;

namespace {

using AlertTest::last;
using AlertTest::says;
using namespace StaffWindowTest;

// Adds nothing to the fixture; the name only groups the tests. In the calls below open(0) gives a
// window for a new rider, while open(21) or open(22) loads the rider with that number.
class StaffCreateTest : public StaffWindowFixture {};

}  // namespace

TEST_F(StaffCreateTest, AnUpperKindStartsWithoutACompanyAnOtherWithItsOwnAndItsGroups) {
  // The arguments are the company kind, the company number and the user's rights; the second login
  // below shows this, as its "A" and 300 come back in the company fields.
  logIn("Q", 100, {QStringLiteral("M")});
  {
    // The inner block lets go of this window before the login changes, so the second half cannot
    // read fields filled for kind Q.
    auto w = open(0);
    EXPECT_EQ(func_FormTag(w.get()), 6100);
    EXPECT_TRUE(w->edt_companyNo->text().isEmpty());
    EXPECT_TRUE(w->edt_companyName->text().isEmpty());
    EXPECT_TRUE(w->se_companies->isVisible());
    EXPECT_FALSE(w->btn_remove->isVisible());
    EXPECT_FALSE(w->pnl_jumin->isVisible());
    // A new rider has two states to choose from; a loaded one has three, as the load test expects.
    EXPECT_EQ(w->ccbb_statusCode->itemCount(), 2);
    // Counted after the window has opened, so requests made by opening do not matter. An equal
    // count after the click proves the refusal was decided locally.
    const std::size_t before = traffic();
    w->btn_save->click();
    EXPECT_TRUE(TestWait::func_Idle());
    EXPECT_TRUE(says(w->errAlert, "업체정보", "등록할 업체를 선택하세요."));
    EXPECT_EQ(traffic(), before);
  }
  logIn("A", 300, {QStringLiteral("M")});
  auto w = open(0);
  EXPECT_EQ(w->edt_companyNo->text(), QStringLiteral("300"));
  EXPECT_EQ(w->edt_companyKindCode->text(), QStringLiteral("A"));
  EXPECT_EQ(w->se_companies->tag(), 300);
  // The index must be above 0, so both a failed search and a hit in the first row fail the test.
  EXPECT_EQ(w->ccbb_group->findColumnText(1, QStringLiteral("신입")) > 0, true);
  EXPECT_EQ(w->ccbb_orderGroup->findColumnText(1, QStringLiteral("역삼권")) > 0, true);
  AlertTest::shot(*w, "staff-create.png");
}

// The refusals come one at a time, so each step clears the obstacle just reported to reach the
// next: company state, then id check, then business number. Swapping the checks in the window
// breaks this test even if each still works.
TEST_F(StaffCreateTest, TheCreateRefusesInOrderWithoutTraffic) {
  auto w = open(0);
  const std::size_t before = traffic();
  // A stopped company chosen from the list.
  w->edt_companyStatusCode->setText(QStringLiteral("N"));
  w->btn_save->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(says(w->errAlert, "업체정보", "업체가 중지상태입니다."));
  // With the company active again the save gets as far as the id, which is empty and has not been
  // checked.
  w->edt_companyStatusCode->setText(QStringLiteral("Y"));
  w->btn_save->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(says(w->errAlert, "아이디 중복확인", "아이디 중복확인 하세요"));
  EXPECT_EQ(traffic(), before);
  // The id checked as the manager checks it; a typed business number is due
  // its own check before the save.
  QTest::keyClicks(w->edt_id, QStringLiteral("newrider9"));
  QTest::mouseClick(w->btn_duplicatedId, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  // Tag 1 on the id edit means the id passed its check. Without it the save below would stop at
  // the id again and never reach the business number, hence the ASSERT.
  ASSERT_EQ(func_FormTag(w->edt_id), 1) << last(w->errAlert).toStdString();
  // A new baseline is needed because the id check itself sends a request.
  const std::size_t checked = traffic();
  QTest::keyClicks(w->edt_registrationNo, QStringLiteral("12345"));
  // The tag reads the other way round here: on this button 1 means a check is still due, while on
  // the id edit 1 means it is done.
  ASSERT_EQ(func_FormTag(w->btn_businessStatus), 1);
  w->btn_save->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(says(w->errAlert, "사업자확인", "사업자 검증을 진행하세요."));
  EXPECT_EQ(traffic(), checked);
}

// Runs the same bad inputs through both modes, five cases in all: three for a create and two for
// an edit. What differs is where the refusal appears: a bad id in Alert, the other create refusals
// in a message dialog of kind 1, and the edit refusals in errAlert.
TEST_F(StaffCreateTest, TheChecksOfBothSavesWithTheirDialogKinds) {
  struct Case {
    const char* id;
    const char* name;
    const char* email;
    // True in the first two rows so that a missing role cannot be the reason for the refusal; the
    // last row sets it false, and with the manager box off no role is left.
    bool deliver;
    const char* title;  // the refusal's title
    const char* text;
  };
  const Case cases[] = {
      {"Ab_1", "홍길동", "", true, "직원정보", "아이디는 4자에서 20자로"},
      {"rider90", "홍길동", "bad@", true, "이메일", "이메일 형식이 일치하지 않습니다."},
      {"rider90", "홍길동", "", false, "직원권한", "배달기사 또는 관리자권한을 한가지 이상 선택해야 합니다."},
  };
  for (const bool creating : {true, false}) {
    // One window serves all rows of a mode, so each row has to set every field it depends on.
    auto w = open(creating ? 0 : 21);
    ASSERT_TRUE(w->isVisible());
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(creating ? "create " : "edit ") + k.text);
      // Both sides wrap the same raw bytes of the literals, so the comparison holds although the
      // text is not Latin-1. Such a string must not be shown; the texts for display go through
      // fromUtf8.
      const bool idCase = QLatin1String(k.title) == QLatin1String("직원정보");
      if (idCase && !creating) continue;  // an edit keeps the loaded id
      const std::size_t before = traffic();
      // Emptied for each row, or a message left by the row before could satisfy the expectation.
      dialogs_.clear();
      w->Alert->clearMessages();
      w->errAlert->clearMessages();
      if (creating) w->edt_id->setText(QString::fromLatin1(k.id));
      // Must follow the setText above, since changing the id drops the tag to 0. Setting it by
      // hand passes the duplicate check without a request.
      proc_SetFormTag(w->edt_id, 1);
      w->edt_name->setText(QString::fromUtf8(k.name));
      w->edt_email->setText(QString::fromLatin1(k.email));
      w->cb_deliver->setChecked(k.deliver);
      w->cb_manager->setChecked(false);
      w->btn_save->click();
      EXPECT_TRUE(TestWait::func_Idle());
      EXPECT_EQ(traffic(), before);
      if (idCase) {
        EXPECT_TRUE(says(w->Alert, k.title, k.text)) << last(w->Alert).toStdString();
      } else if (creating) {
        // Guards the index below: with no dialog shown, shown[0] would be out of range.
        ASSERT_EQ(dialogs_.shown.size(), 1);
        EXPECT_EQ(dialogs_.shown[0].kind, 1);
        EXPECT_EQ(dialogs_.shown[0].title, QString::fromUtf8(k.title));
        EXPECT_EQ(dialogs_.shown[0].instruction, QString::fromUtf8(k.text));
      } else {
        EXPECT_TRUE(says(w->errAlert, k.title, k.text)) << last(w->errAlert).toStdString();
      }
    }
  }
}

// Each row puts the boxes in a known state, clicks one and compares all nine. A manager unticked
// with MV held ends as "D MR", so the van box goes too; without MV held it ends as "D MV MR",
// because the user may not take away a right he lacks. Ticking the staff box brings the manager
// box along, ticking rent does not.
TEST_F(StaffCreateTest, TheRoleClicksFollowTheirRules) {
  struct Case {
    // Written into the window's company kind field after opening; the login itself stays kind A in
    // every row.
    const char* kind;
    const char* held;     // the user's extra right
    // A pointer to member lets the table name a box before any window exists; it is resolved for
    // each row's own window.
    QCheckBox* TStaffCreateF::*box;
    bool before;          // the box's state before the click
    const char* ticked;   // the boxes ticked after it, in table order
  };
  const Case cases[] = {
      {"Q", "MV", &TStaffCreateF::cb_deliver, false, ""},
      {"A", "MV", &TStaffCreateF::cb_deliver, false, "D"},
      {"Q", "MV", &TStaffCreateF::cb_manager, true, "D MR"},
      {"A", "", &TStaffCreateF::cb_manager, true, "D MV MR"},
      {"A", "MV", &TStaffCreateF::cb_managerStaff, false, "M MF"},
      {"A", "MV", &TStaffCreateF::cb_managerRent, false, "MR"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.kind) + " " + k.ticked);
    // MFR matters here: a user with M alone finds the manager boxes disabled, as a later test
    // shows.
    QStringList roles{QStringLiteral("M"), QStringLiteral("MFR")};
    // Tests the first character, so an empty string adds no right at all instead of an empty one.
    if (*k.held) roles << QString::fromLatin1(k.held);
    logIn("A", 300, roles);
    auto w = open(0);
    w->edt_companyKindCode->setText(QString::fromLatin1(k.kind));
    if (k.box == &TStaffCreateF::cb_manager) {
      // A manager with every sub-right and rent.
      for (QCheckBox* b : {w->cb_manager, w->cb_managerRole, w->cb_managerDeposit, w->cb_managerCompany,
                           w->cb_managerStaff, w->cb_managerShop, w->cb_managerVan, w->cb_managerRent})
        b->setChecked(true);
      // After these five lines only the manager, van and rent boxes stay ticked, which is the
      // start state for both manager rows. setChecked does not emit clicked, so preparing the
      // boxes is not a user's click.
      w->cb_managerRole->setChecked(false);
      w->cb_managerDeposit->setChecked(false);
      w->cb_managerCompany->setChecked(false);
      w->cb_managerShop->setChecked(false);
      w->cb_managerStaff->setChecked(false);
    }
    // The window is held by a smart pointer, which is dereferenced first so that .* can be applied
    // to the object.
    QCheckBox* box = (*w).*(k.box);
    // click() does nothing on a disabled button, so the box is enabled to make sure the click
    // happens.
    box->setEnabled(true);
    box->setChecked(k.before);
    // The click flips the box first: a row with before = false has its rule run on a ticked box,
    // one with before = true on an unticked box.
    box->click();
    EXPECT_TRUE(TestWait::func_Idle());
    QStringList ticked;
    // The order of this table fixes the order of the codes in the joined string, so the expected
    // texts above must follow it.
    const std::pair<const char*, QCheckBox*> boxes[] = {
        {"D", w->cb_deliver},       {"M", w->cb_manager},         {"MFR", w->cb_managerRole},
        {"MD", w->cb_managerDeposit}, {"MC", w->cb_managerCompany}, {"MF", w->cb_managerStaff},
        {"MS", w->cb_managerShop},  {"MV", w->cb_managerVan},     {"MR", w->cb_managerRent}};
    for (const auto& [code, b] : boxes)
      if (b->isChecked()) ticked << QString::fromLatin1(code);
    EXPECT_EQ(ticked.join(u' '), QString::fromLatin1(k.ticked));
    if (QLatin1String(k.kind) == QLatin1String("Q") && k.box == &TStaffCreateF::cb_deliver) {
      EXPECT_TRUE(says(w->errAlert, "직원권한", "본사직원은 배달기사로 등록할 수 없습니다."));
    }
  }
}

// Checks the load field by field, then the reopening of a window that already holds a rider.
TEST_F(StaffCreateTest, ALoadFillsTheRiderAndTicksHisBoxesWithoutRules) {
  auto w = open(21);
  ASSERT_TRUE(w->isVisible());
  EXPECT_EQ(server_.receivedCount("STAFF_INFO_REQUEST"), 1u);
  EXPECT_EQ(sentBody("STAFF_INFO_REQUEST"), R"({"no":21})");
  // Looked up by object name, so the edit must also carry its member's name.
  EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("edt_id"))->text(), QStringLiteral("rider21"));
  EXPECT_TRUE(w->edt_id->isReadOnly());
  // A loaded id counts as checked, so saving an edit does not ask for the duplicate check.
  EXPECT_EQ(func_FormTag(w->edt_id), 1);
  EXPECT_EQ(w->edt_name->text(), QStringLiteral("김배달"));
  EXPECT_EQ(w->edt_companyNo->text(), QStringLiteral("300"));
  EXPECT_EQ(w->edt_companyName->text(), QStringLiteral("역삼지점"));
  EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("edt_bankAccountNo"))->text(), QStringLiteral("11122*****0021"));
  // The owner's name arrives masked like the account number: its first two characters, then twenty
  // asterisks. The name for the resident number on the next line is in full.
  EXPECT_EQ(w->edt_bankAccountOwner->text(), QStringLiteral("김배") + QString(20, QLatin1Char('*')));
  EXPECT_EQ(w->edt_juminName->text(), QStringLiteral("김배달"));
  EXPECT_TRUE(w->cb_deliver->isChecked());
  EXPECT_FALSE(w->cb_manager->isChecked());
  // Reads the second column of the selected row, so this proves the rider's group was selected and
  // not merely listed.
  EXPECT_EQ(w->ccbb_group->columnText(w->ccbb_group->itemIndex(), 1), QStringLiteral("신입"));
  EXPECT_EQ(w->ccbb_orderGroup->columnText(w->ccbb_orderGroup->itemIndex(), 1), QStringLiteral("역삼권"));
  EXPECT_TRUE(w->btn_remove->isVisible());
  EXPECT_TRUE(w->pnl_jumin->isVisible());
  EXPECT_TRUE(w->btn_juminReset->isVisible());
  EXPECT_EQ(w->ccbb_statusCode->itemCount(), 3);
  AlertTest::shot(*w, "staff-edit.png");

  // Opened again for rider 22 the window shows 22.
  w->edt_no->setText(QStringLiteral("22"));
  // Reopening compares the number now in edt_no with the rider already loaded. 22 differs from 21,
  // so a second request goes out.
  w->proc_FormOpenedAgain();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(w->edt_id->text(), QStringLiteral("rider22"));
  EXPECT_EQ(server_.receivedCount("STAFF_INFO_REQUEST"), 2u);
  // The same one only comes forward.
  w->proc_FormOpenedAgain();
  EXPECT_TRUE(TestWait::func_Idle());
  // Still two requests: the number had not changed, so nothing was loaded again.
  EXPECT_EQ(server_.receivedCount("STAFF_INFO_REQUEST"), 2u);
}

TEST_F(StaffCreateTest, ARefusedOrDeadLoadShowsItsDialogAndCloses) {
  // The refused case has to run first, because the server is stopped for the dead one and not
  // started again.
  for (const bool dead : {false, true}) {
    SCOPED_TRACE(dead ? "dead" : "refused");
    dialogs_.clear();
    if (dead)
      server_.stop();
    else
      server_.script("STAFF_INFO_REQUEST", Answer::fail("0002", "없는 직원입니다."));
    auto w = open(21);
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0].kind, 3);
    EXPECT_EQ(dialogs_.shown[0].title, QStringLiteral("직원정보"));
    EXPECT_EQ(dialogs_.shown[0].instruction, QStringLiteral("직원정보를 가져오지 못했습니다."));
    // The window may close after the dialog has been answered, so the test waits for it instead of
    // looking once.
    EXPECT_TRUE(TestWait::func_Until([&] { return !w->isVisible(); }));
  }
}

// A user without the right to change manager roles must not alter them by saving. The rider is
// loaded with four roles, and the edit has to send the same four back although most of their boxes
// are disabled.
TEST_F(StaffCreateTest, WithoutTheSuperRightTheManagerBoxesAreFixedAndGoBackAsLoaded) {
  logIn("A", 300, {QStringLiteral("M")});
  // The scripted answer replaces the demo rider 21, who is no manager, and has to be in place
  // before the window opens and loads.
  server_.script("STAFF_INFO_REQUEST",
                 Answer::ok(standin::Body::object(
                     R"({"no":21,"id":"rider21","name":"김배달","company":{"no":300,"name":"역삼지점","kindCode":"A","statusCode":"Y"},)"
                     R"("statusCode":"Y","roles":["D","M","MS","MR"]})")));
  auto w = open(21);
  for (QCheckBox* b : {w->cb_manager, w->cb_managerRole, w->cb_managerDeposit, w->cb_managerCompany,
                       w->cb_managerStaff, w->cb_managerShop, w->cb_managerVan, w->cb_managerRent})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_TRUE(w->cb_deliver->isEnabled());
  EXPECT_FALSE(w->btn_juminReset->isVisible());
  w->cb_managerShop->click();  // refused: nothing changes
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(w->cb_managerShop->isChecked());
  EXPECT_TRUE(TestWait::func_Idle());
  w->btn_save->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(server_.receivedCount("STAFF_EDIT_REQUEST"), 1u);
  const std::string body = sentBody("STAFF_EDIT_REQUEST");
  // Compared as text, so the order counts as well as the set: a role that is lost, added or moved
  // fails here.
  EXPECT_NE(body.find(R"("roles":["D","M","MS","MR"])"), std::string::npos) << body;
  // An edit names the rider by number only; the id is not sent.
  EXPECT_EQ(body.find(R"("id")"), std::string::npos) << body;
}

// Follows one window from create to edit. The create puts the new rider's number into edt_no, and
// that number turns the next save into an edit instead of a second create.
TEST_F(StaffCreateTest, ACreateSendsTheTickedRolesInOrderThenTheNextSaveEdits) {
  FakeStaffList list;
  list.show();
  EXPECT_TRUE(TestWait::func_Idle());
  auto w = open(0);
  QTest::keyClicks(w->edt_id, QStringLiteral("newrider9"));
  QTest::mouseClick(w->btn_duplicatedId, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(func_FormTag(w->edt_id), 1) << last(w->errAlert).toStdString();
  // Typed with a blank at each end on purpose; the body below has the name without them.
  proc_TypeText(w->edt_name, QStringLiteral(" 새기사 "));
  QTest::keyClicks(w->edt_telNo, QStringLiteral("010-1234-5678"));
  // Shop is clicked before deliver, yet the body lists D, M, MS: the roles go out in a fixed
  // order, not in click order. M was never clicked; it comes with the shop box.
  w->cb_managerShop->click();
  EXPECT_TRUE(TestWait::func_Idle());
  w->cb_deliver->click();
  EXPECT_TRUE(TestWait::func_Idle());
  // This group goes out as groupNo 2, while the untouched order group goes out as 0.
  w->ccbb_group->setItemIndex(w->ccbb_group->findColumnText(1, QStringLiteral("우수")));
  w->btn_save->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(server_.receivedCount("STAFF_CREATE_REQUEST"), 1u) << last(w->errAlert).toStdString();
  // The whole body is compared, so a changed field order fails too. The phone number loses its
  // hyphens before it is enciphered: 010-1234-5678 becomes 01012345678.
  const std::string body = sentBody("STAFF_CREATE_REQUEST");
  // The phone number goes enciphered; the rest as typed and ticked, trimmed.
  EXPECT_EQ(body, R"({"companyNo":300,"id":"newrider9","statusCode":"Y","bossName":"","name":"새기사","telNo":")" +
                      func_EncryptDecrypt(QStringLiteral("01012345678"), QStringLiteral("E")).toStdString() +
                      R"(","roles":["D","M","MS"],"groupNo":2,"orderGroupNo":0,"businessName":"","registrationNo":"",)"
                      R"("businessClass":"","businessType":"","contactName":"","email":"","address":"",)"
                      R"("addressBunji":"","addressDetail":"","addressStreet":"","addressBuilding":"",)"
                      R"("vanSStoreCode":"","vanKStoreCode":"","vanIStoreCode":"","vanCStoreCode":"","vanNStoreCode":""})");
  EXPECT_TRUE(says(w->Alert, "직원정보", "완료되었습니다.")) << last(w->errAlert).toStdString();
  const qint32 no = w->edt_no->text().toInt();
  EXPECT_GT(no, 0);
  // Exactly one refresh, for the new number; the list is compared before the second save adds
  // anything to it.
  EXPECT_EQ(list.refreshed, QList<int>{no});
  // The window now holds the new rider: "입 력" edits him.
  w->btn_save->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(server_.receivedCount("STAFF_EDIT_REQUEST"), 1u) << last(w->errAlert).toStdString();
  EXPECT_NE(sentBody("STAFF_EDIT_REQUEST").find("\"no\":" + std::to_string(no)), std::string::npos);
  EXPECT_TRUE(says(w->Alert, "직원정보", "수정되었습니다."));
}

// Only the answer that the id is free sets the tag to 1; a bad length, a taken id, a failed
// request and a dead server all leave 0.
TEST_F(StaffCreateTest, TheIdCheckPassesOnlyAFreeIdAndAnEditAsksAgain) {
  auto w = open(0);
  const struct {
    const char* id;
    // Without an answer of its own a row gets the demo agency's reply; a given one is scripted
    // just before the click. The last row repeats the id of the row before, so its text does not
    // change and the tag must fall from 1 to 0 through the failed check itself.
    std::optional<Answer> answer;
    bool free;
    const char* title;
    const char* text;
  } cases[] = {
      {"abc", std::nullopt, false, "직원정보", "아이디는 4자에서 20자로 입력하세요."},
      {"rider21", std::nullopt, false, "아이디", "사용할 수 없는 아이디 입니다"},
      {"free0001", std::nullopt, true, "아이디", "사용할 수 있습니다."},
      {"free0001", Answer::fail("9001", "잠시 후 다시 시도하세요."), false, "아이디", "잠시 후 다시 시도하세요."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.id);
    if (k.answer) server_.script("STAFF_ID_DUPLICATED_REQUEST", *k.answer);
    w->edt_id->setText(QString::fromLatin1(k.id));
    w->btn_duplicatedId->click();
    EXPECT_TRUE(TestWait::func_Idle());
    EXPECT_EQ(func_FormTag(w->edt_id), k.free ? 1 : 0);
    EXPECT_TRUE(says(k.free ? w->Alert : w->errAlert, k.title, k.text)) << last(w->errAlert).toStdString();
  }
  w->edt_id->setText(QStringLiteral("free0001"));
  w->btn_duplicatedId->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(func_FormTag(w->edt_id), 1);
  // Changing one character is enough to lose the pass, so an id cannot be checked and then swapped
  // before the save.
  w->edt_id->setText(QStringLiteral("free0002"));
  EXPECT_EQ(func_FormTag(w->edt_id), 0);
  server_.stop();
  w->btn_duplicatedId->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(func_FormTag(w->edt_id), 0);
}

TEST_F(StaffCreateTest, TheRemovalAsksTwiceAndCancelSendsNothing) {
  FakeStaffList list;
  list.show();
  EXPECT_TRUE(TestWait::func_Idle());
  // The first list cancels at the first question, the second agrees once and cancels at the
  // second. The number of answers is therefore also the number of dialogs expected: one, then two.
  for (const QList<int>& answers : {QList<int>{ScriptedMessageDialog::kCancel},
                                    QList<int>{ScriptedMessageDialog::kOk, ScriptedMessageDialog::kCancel}}) {
    auto w = open(22);
    dialogs_.clear();
    dialogs_.answers = answers;
    w->btn_remove->click();
    EXPECT_TRUE(TestWait::func_Idle());
    EXPECT_EQ(dialogs_.shown.size(), static_cast<qsizetype>(answers.size()));
    EXPECT_EQ(server_.receivedCount("STAFF_EDIT_REQUEST"), 0u);
  }
  auto w = open(22);
  // No answers are set this time, and the removal still goes through: the scripted dialogs agree
  // by default.
  dialogs_.clear();
  w->btn_remove->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(dialogs_.shown.size(), 2);
  EXPECT_EQ(dialogs_.shown[0].kind, 4);
  EXPECT_EQ(dialogs_.shown[0].title, QStringLiteral("직원삭제"));
  EXPECT_EQ(dialogs_.shown[0].instruction,
            QStringLiteral("이라이더 님의 정보를 삭제합니다.\r삭제하면 복구할 수 없습니다."));
  EXPECT_EQ(dialogs_.shown[1].instruction, QStringLiteral("삭제하면 복구할 수 없습니다.\r삭제하시겠습니까?"));
  // A removal is an edit that carries only the number and the state D, so no other field of the
  // rider is sent.
  EXPECT_EQ(sentBody("STAFF_EDIT_REQUEST"), R"({"no":22,"statusCode":"D"})");
  // One entry only, so the two cancelled attempts did not refresh the list either.
  EXPECT_EQ(list.refreshed, QList<int>{22});
  EXPECT_TRUE(TestWait::func_Until([&] { return !w->isVisible(); }));
}

TEST_F(StaffCreateTest, ANewRiderGetsHisAccountOnlyWithTheBoxTicked) {
  for (const bool ticked : {true, false}) {
    SCOPED_TRACE(ticked ? "ticked" : "unticked");
    auto w = open(0);
    const VbankTest::TPanel p(*w);
    EXPECT_FALSE(p.create->isChecked()) << "unticked for a new rider";
    // Each pass creates a rider, so the second uses another id and does not depend on the first
    // one still being free.
    w->edt_id->setText(ticked ? QStringLiteral("vbankrider1") : QStringLiteral("vbankrider2"));
    w->btn_duplicatedId->click();
    EXPECT_TRUE(TestWait::func_Idle());
    ASSERT_EQ(func_FormTag(w->edt_id), 1) << last(w->errAlert).toStdString();
    w->edt_name->setText(QStringLiteral("계좌기사"));
    w->edt_telNo->setText(QStringLiteral("010-2222-3333"));
    w->cb_deliver->click();
    EXPECT_TRUE(TestWait::func_Idle());
    // Set by hand in both passes, after the role click, so nothing before it decides whether an
    // account is asked for.
    p.create->setChecked(ticked);
    // Counted before the save and used twice: the count must grow by one, and as a zero-based
    // index it picks out the body of that new request.
    const std::size_t accounts = server_.receivedCount("VBANK_CREATE_REQUEST");
    w->btn_save->click();
    EXPECT_TRUE(TestWait::func_Idle());
    ASSERT_TRUE(says(w->Alert, "직원정보", "완료되었습니다.")) << last(w->errAlert).toStdString();
    const qint32 no = w->edt_no->text().toInt();
    ASSERT_GT(no, 0);
    if (!ticked) {
      EXPECT_EQ(server_.receivedCount("VBANK_CREATE_REQUEST"), accounts);
      continue;
    }
    // The account is requested after the rider is created, so the save message alone does not mean
    // it is done; the panel's button becoming enabled does.
    ASSERT_TRUE(TestWait::func_Until([&] { return p.button->isEnabled(); }));
    ASSERT_EQ(server_.receivedCount("VBANK_CREATE_REQUEST"), accounts + 1);
    // staffNo is the number the create has just returned, so the account request cannot go first.
    // The owner is the typed rider name, though the test never fills in an owner.
    EXPECT_EQ(sentBody("VBANK_CREATE_REQUEST", accounts),
              "{\"staffNo\":" + std::to_string(no) + R"(,"vbankCode":"004","vbankAccountOwner":"계좌기사","minAmount":0})");
    EXPECT_GE(p.number->text().size(), 8);
  }
}
