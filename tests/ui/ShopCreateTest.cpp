// The shop window against the demo agency: its modes by the login's company
// kind and the company choice, the load of a demo shop, the window opened
// again, the checks of "입 력" in order, the create, edit and removal bodies,
// the id and registration checks, the block flags, the close questions and
// the map position. With TARSEL_DIALOG_SHOT set (a folder) both modes are
// saved there as pictures.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/CommonUtils.h"
#include "localdb/DefaultSettings.h"
#include "net/Session.h"
#include "services/PushTargets.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "ui/ShopWindowFixture.h"
#include "tools/standin/OutsideWeb.h"
#include "ui/common/ports/FormOpenedAgain.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/shopstaff/ShopCreateFrm.h"
#include "ui/shopstaff/ShopStaffWindows.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormTag.h"
#include "widgets/SearchEdit.h"

using standin::Answer;
using namespace ShopWindowTest;

namespace {

// The map window as this window meets it: its Tag and the centres asked.
class FakeMap : public QWidget, public IMapControl {
 public:
  // A widget with a parent would be drawn inside it. The window flag makes it a window of its own
  // while the owner still deletes it.
  explicit FakeMap(QWidget* owner) : QWidget(owner) { setWindowFlag(Qt::Window); }
  // Each centre is kept, so a test can tell one call from two and not just see the last position.
  void proc_SetCenter(const TPointDto& point) override { centres << point; }
  void proc_SetUIRiderAssigned(const QString&) override {}
  QList<TPointDto> centres;

 private:
  // Registers the fake under the kind of the real map window, so a lookup by that kind can find it
  // although its class is another.
  TFormRegistration m_registration{this, func_FormKind<TMapControlF>()};
};

class ShopCreateTest : public ShopWindowFixture {
 protected:
  // The creator is global and may hold a lambda writing to a test's local pointer, so it is
  // emptied before the next test can call it.
  void TearDown() override {
    WindowFactory::proc_SetCreator<TMapControlF>({});
    ShopWindowFixture::TearDown();
  }

  // Serves as a bookmark: take the value before an action, then compare it again or hand it to
  // codesSince().
  std::size_t traffic() const { return server_.receivedAll().size(); }
  // The service codes received from that bookmark on, in order of arrival. Comparing the whole
  // list catches a missing, an extra and a misplaced request alike.
  std::vector<std::string> codesSince(std::size_t from) const {
    std::vector<std::string> out;
    // One copy for the whole loop, so requests arriving meanwhile cannot change its end.
    const auto all = server_.receivedAll();
    for (std::size_t i = from; i < all.size(); ++i) out.push_back(all[i].serviceCode);
    return out;
  }
};

}  // namespace

// open(0) means a new shop. For the branch its own company is set at once and the lists are asked
// for. The quarter has to choose a company first, and until then nothing is sent.
TEST_F(ShopCreateTest, ABranchStartsWithItsOwnCompanyAndItsGroupsAQuarterWithout) {
  std::size_t before = traffic();
  auto w = open(0);
  EXPECT_EQ(func_FormTag(w.get()), 4100);
  EXPECT_EQ(w->size(), QSize(1274, 739));
  EXPECT_EQ(w->pgr_shop->currentIndex(), 0);
  // The tag of the fee grid carries its state: -1 for a new shop, 0 after a load, 1 with unsaved
  // fees.
  EXPECT_EQ(func_FormTag(w->cg_amountFee), -1);
  EXPECT_EQ(w->edt_companyNo->text(), "300");
  EXPECT_EQ(w->edt_companyName->text(), "역삼지점");
  EXPECT_EQ(w->se_companies->tag(), 300);
  EXPECT_EQ(w->edt_companyShopSettingYn->text(), "Y");
  // The company's shop defaults are asked for first, because the lists are wanted only if there
  // are any. The quarter's part below shows the chain stopping after this one request.
  EXPECT_EQ(codesSince(before),
            (std::vector<std::string>{"COMPANY_SHOP_SETTING_INFO_REQUEST", "SHOP_GROUPS_INFO_REQUEST",
                                      "ORDER_GROUPS_INFO_REQUEST", "COMPANY_DISTANCES_INFO_REQUEST",
                                      "COMPANY_MANAGE_ACCS_INFO_REQUEST", "COMPANY_MANAGE_CALLS_INFO_REQUEST",
                                      "COMPANY_AMOUNTS_INFO_REQUEST"}));
  EXPECT_GT(w->ccbb_group->findColumnText(1, QStringLiteral("역삼권")), 0);
  EXPECT_GT(w->ccbb_orderGroup->findColumnText(1, QStringLiteral("역삼권")), 0);
  EXPECT_TRUE(w->se_companies->isVisible());
  EXPECT_TRUE(w->btn_duplicatedId->isVisible());
  EXPECT_FALSE(w->btn_remove->isVisible());
  EXPECT_TRUE(w->pnl_partners->isHidden());
  EXPECT_FALSE(w->edt_id->isReadOnly());
  // "D", which the removal sends, is not on offer here.
  ASSERT_EQ(w->ccbb_statusCode->itemCount(), 2);
  EXPECT_EQ(w->ccbb_statusCode->columnText(0, 0), "Y");
  EXPECT_EQ(w->ccbb_statusCode->columnText(1, 0), "N");
  EXPECT_TRUE(w->edt_vanKStoreCode->isReadOnly()) << "only a quarter holding MV types terminal ids";
  EXPECT_EQ(w->edt_vanKStoreCode->palette().color(QPalette::Base), func_BgrColor(15724527));
  EXPECT_FALSE(w->edt_vanIStoreCode->isVisible());
  shot(*w, "shop-create.png");
  w.reset();

  // A quarter: no company yet; choosing its own, which set no defaults, is refused.
  logIn("Q", 100, {QStringLiteral("M"), QStringLiteral("MV")});
  // Taken again after the login, so only the window's own requests count.
  before = traffic();
  w = open(0);
  EXPECT_TRUE(w->edt_companyNo->text().isEmpty());
  EXPECT_TRUE(w->edt_companyName->text().isEmpty());
  EXPECT_EQ(traffic(), before);
  EXPECT_FALSE(w->edt_vanKStoreCode->isReadOnly());
  w->se_companies->setItemIndex(w->se_companies->findCategory(100));
  // The signal is sent by hand, as a press of the search button would. Further down itemChosen is
  // the other way to choose a company, and it leaves the tag alone.
  emit w->se_companies->searchButtonClicked();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(w->edt_companyNo->text(), "100");
  EXPECT_EQ(w->edt_companyShopSettingYn->text(), "N");
  EXPECT_TRUE(saysShown(w->errAlert, "업체매장설정", "설정>환경설정>매장설정초기정보 설정을 먼저 해주세요."));
  // The answer without defaults ends the chain: no list is asked for.
  EXPECT_EQ(codesSince(before), std::vector<std::string>{"COMPANY_SHOP_SETTING_INFO_REQUEST"});
  // Its branch has defaults: the groups follow.
  w->se_companies->setItemIndex(w->se_companies->findCategory(200));
  emit w->se_companies->itemChosen(w->se_companies->itemIndex());
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(w->edt_companyNo->text(), "200");
  EXPECT_EQ(w->edt_companyShopSettingYn->text(), "Y");
  EXPECT_EQ(w->se_companies->tag(), 100) << "only the search button keeps the number";
  EXPECT_GT(w->ccbb_group->findColumnText(1, QStringLiteral("논현권")), 0);
}

// Unlike a new shop, an edited one asks for itself first, takes its fees from
// SHOP_AMOUNTS_INFO_REQUEST and not from the company's, and adds its regions and partners at the
// end.
TEST_F(ShopCreateTest, AnEditedShopIsLoadedInOrderWithItsFieldsMasksAndRegistrationState) {
  const std::size_t before = traffic();
  auto w = open(1004);
  EXPECT_EQ(codesSince(before),
            (std::vector<std::string>{"SHOP_INFO_REQUEST", "COMPANY_SHOP_SETTING_INFO_REQUEST", "SHOP_GROUPS_INFO_REQUEST",
                                      "ORDER_GROUPS_INFO_REQUEST", "COMPANY_DISTANCES_INFO_REQUEST",
                                      "COMPANY_MANAGE_ACCS_INFO_REQUEST", "COMPANY_MANAGE_CALLS_INFO_REQUEST",
                                      "SHOP_AMOUNTS_INFO_REQUEST",
                                      "SHOP_REGIONS_INFO_REQUEST", "SHOP_PARTNERS_INFO_REQUEST"}));
  EXPECT_EQ(server_.received("SHOP_INFO_REQUEST").back().body().toJson(), R"({"no":1004})");
  EXPECT_EQ(w->edt_no->text(), "1004");
  EXPECT_TRUE(w->edt_no->isVisible());
  EXPECT_FALSE(w->se_companies->isVisible());
  EXPECT_FALSE(w->pnl_partners->isHidden());
  EXPECT_TRUE(w->btn_remove->isVisible());
  EXPECT_TRUE(w->btn_shopStatusEdit->isVisible());
  EXPECT_TRUE(w->edt_id->isReadOnly());
  // A loaded id counts as checked, so saving an edit does not ask for the duplicate check.
  EXPECT_EQ(func_FormTag(w->edt_id), 1);
  EXPECT_EQ(func_FormTag(w->cg_amountFee), 0);
  const std::pair<QLineEdit*, const char*> shown[] = {
      {w->edt_companyNo, "300"},       {w->edt_companyName, "역삼지점"}, {w->edt_id, "shop1004"},
      {w->edt_name, "역삼커피"},        {w->edt_telNo, "0255551004"},     {w->edt_registrationNo, "1201001004"},
      {w->edt_registrationSubNo, "0012"}, {w->edt_bossName, "정사장"},   {w->edt_addressStreet, "서울특별시 강남구 테헤란로"},
      {w->edt_addressBuildingNo, "129"}, {w->edt_lng, "127.0332"},       {w->edt_lat, "37.4989"},
      {w->edt_vanSStoreCode, "SM-1004"}, {w->edt_vanNStoreCode, "KN-1004"}, {w->edt_contactTelNo, "01044441004"}};
  for (const auto& [edit, text] : shown) EXPECT_EQ(edit->text(), QString::fromUtf8(text)) << edit->objectName().toStdString();
  // Account number and owner are shown masked. The expected text is made with the same function,
  // so the test holds even if the mask's form changes.
  EXPECT_EQ(w->edt_bankAccountNo->text(), func_MaskText(QStringLiteral("12340001004"), 6, 5));
  EXPECT_EQ(w->edt_bankAccountOwner->text(), func_MaskText(QStringLiteral("정사장"), 3, 20));
  EXPECT_EQ(w->edt_registrationNo->toolTip(), "1201001004");
  EXPECT_EQ(w->ccbb_statusCode->toolTip(), "Y");
  EXPECT_EQ(w->ccbb_group->columnText(w->ccbb_group->itemIndex(), 1), "테헤란권");
  EXPECT_TRUE(w->cb_telNoConfirm->isChecked());
  // A number of ten characters is closed, with "수 정".
  EXPECT_TRUE(w->edt_registrationNo->isReadOnly());
  EXPECT_FALSE(w->btn_businessStatus->isVisible());
  EXPECT_TRUE(w->btn_businessEdit->isVisible());
  EXPECT_EQ(w->btn_businessEdit->text(), "수 정");
  shot(*w, "shop-edit.png");
}

// Both a refusal and a dropped connection must close the window, since a form without its shop has
// nothing to edit. The refusal's own text is checked only where the server sent one.
TEST_F(ShopCreateTest, ARefusedOrUnansweredLoadAlertsAndCloses) {
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stopped" : "refused");
    server_.script("SHOP_INFO_REQUEST", stopped ? Answer::dropConnection() : Answer::fail("1001", "없는 매장입니다."));
    auto w = open(1001);
    EXPECT_TRUE(lastShown(w->errAlert).contains(QStringLiteral("[매장정보]"))) << lastShown(w->errAlert).toStdString();
    if (!stopped) { EXPECT_TRUE(saysShown(w->errAlert, "매장정보", "없는 매장입니다.")); }
    // The window may close some time after the alert, so this waits for it.
    ASSERT_TRUE(TestWait::func_Until([&] { return !w->isVisible(); }));
  }
}

// Goes through the window factory, because opening a window that is already there is what is
// tested. The wanted shop is passed as the text of edt_no.
TEST_F(ShopCreateTest, OpenedAgainForAnotherShopLoadsItTheSameOneOnlyComesForward) {
  QWidget owner;
  ASSERT_TRUE(WindowFactory::func_ShowForm<TShopCreateF>(&owner, std::nullopt,
                                           {{QStringLiteral("edt_no"), QStringLiteral("1001")}}));
  EXPECT_TRUE(TestWait::func_Idle());
  // The test does not own this window. A QPointer turns null if the window is deleted, where a
  // plain pointer would dangle.
  QPointer<TShopCreateF> w = func_FindForm<TShopCreateF>();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->edt_name->text(), "역삼분식");
  std::size_t before = traffic();
  WindowFactory::func_ShowForm<TShopCreateF>(&owner, std::nullopt,
                               {{QStringLiteral("edt_no"), QStringLiteral("1001")}});
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(traffic(), before) << "the same shop: nothing asked";
  WindowFactory::func_ShowForm<TShopCreateF>(&owner, std::nullopt,
                               {{QStringLiteral("edt_no"), QStringLiteral("1002")}});
  EXPECT_TRUE(TestWait::func_Idle());
  // The same object as before: the window is loaded anew, not replaced by a second one.
  EXPECT_EQ(func_FindForm<TShopCreateF>(), w.data());
  EXPECT_EQ(w->edt_name->text(), "테헤란치킨");
  EXPECT_EQ(w->edt_no->text(), "1002");
  // Unsaved fees: Cancel keeps the shop under its own number.
  proc_SetFormTag(w->cg_amountFee, 1);
  dialogs_.answers = {ScriptedMessageDialog::kCancel};
  before = traffic();
  WindowFactory::func_ShowForm<TShopCreateF>(&owner, std::nullopt,
                               {{QStringLiteral("edt_no"), QStringLiteral("1001")}});
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(dialogs_.shown.size(), 1);
  EXPECT_EQ(dialogs_.shown[0].title, "기본배달요금");
  // The caller asked for 1001, but after Cancel the number must be 1002 again. With 1001 left
  // above the fields of 1002, the next save would write one shop's data over the other's.
  EXPECT_EQ(w->edt_no->text(), "1002");
  EXPECT_EQ(w->edt_name->text(), "테헤란치킨");
  EXPECT_EQ(traffic(), before);
  // A new shop after it: OK, and the window starts over.
  WindowFactory::func_ShowForm<TShopCreateF>(&owner, std::nullopt,
                               {{QStringLiteral("edt_no"), QStringLiteral("0")}});
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(w->edt_name->text().isEmpty());
  EXPECT_TRUE(w->se_companies->isVisible());
  delete w.data();
}

// Each case spoils one thing in an otherwise complete form, so its message can come only from that
// check. Nothing may reach the server in any of them.
TEST_F(ShopCreateTest, SaveChecksComeInOrderEachWithItsTextAndNothingSent) {
  struct TCase {
    const char* name;
    std::function<void(TShopCreateF&)> change;
    const char* title;
    const char* text;
    bool dialog = false;  // the length checks show their own dialog
  };
  // Two cases use the same nine digits: with the number's check still open the window asks for
  // that check, and without it the incomplete number itself is refused. So the open check comes
  // before the length. A latitude of 0.5 shows that a position can be refused without being empty
  // or zero.
  const TCase cases[] = {
      {"no company", [](TShopCreateF& w) { w.edt_companyNo->clear(); }, "매장등록", "등록할 지점정보가 없습니다."},
      {"no defaults", [](TShopCreateF& w) { w.edt_companyShopSettingYn->setText("N"); }, "업체매장설정",
       "설정>환경설정>매장설정초기정보 설정을 먼저 해주세요."},
      {"id unchecked", [](TShopCreateF& w) { proc_SetFormTag(w.edt_id, 0); }, "아이디 중복확인", "아이디 중복확인 하세요"},
      {"number unchecked",
       [](TShopCreateF& w) {
         w.edt_registrationNo->setText("120100999");
         // Tag 1 on this button means the number was opened for changing and is not confirmed yet.
         proc_SetFormTag(w.btn_businessStatus, 1);
       },
       "사업자확인", "사업자확인을 진행하세요."},
      {"short id", [](TShopCreateF& w) { w.edt_id->setText("abc"); }, "아이디", "", true},
      {"short name", [](TShopCreateF& w) { w.edt_name->setText("김"); }, "관리상호", "", true},
      {"short phone", [](TShopCreateF& w) { w.edt_telNo->setText("02-555"); }, "전화번호", "", true},
      {"no bunji", [](TShopCreateF& w) { w.edt_addressBunji->setText(" "); }, "매장정보",
       "상호, 전화번호, 사업자정보(상호,사업자번호,대표자성명,업태,업종,담당자,이메일,주소)를 입력하세요."},
      {"nine digits", [](TShopCreateF& w) { w.edt_registrationNo->setText("120100999"); }, "매장정보",
       "상호, 전화번호, 사업자정보(상호,사업자번호,대표자성명,업태,업종,담당자,이메일,주소)를 입력하세요."},
      {"e-mail", [](TShopCreateF& w) { w.edt_email->setText("kim@"); }, "이메일", "이메일 형식이 일치하지 않습니다."},
      {"no position", [](TShopCreateF& w) { w.edt_lat->setText("0.5"); }, "매장정보", "주소를 정확히 입력하세요."},
  };
  auto w = open(0);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    fillNewShop(*w);
    // The first two cases change these two fields, so they are set again for each case.
    w->edt_companyNo->setText("300");
    w->edt_companyShopSettingYn->setText("Y");
    c.change(*w);
    dialogs_.clear();
    const std::size_t before = traffic();
    w->btn_save->click();
    // Lets a late request arrive before the traffic is compared.
    EXPECT_TRUE(TestWait::func_Idle());
    EXPECT_EQ(traffic(), before);
    if (c.dialog) {
      // The length checks name the field inside the dialog's text, so the case's title is looked
      // for there.
      ASSERT_EQ(dialogs_.shown.size(), 1);
      EXPECT_TRUE(dialogs_.shown[0].instruction.contains(QString::fromUtf8(c.title)));
    } else {
      // The title is turned into a std::string to compare the letters, since two char pointers
      // would compare addresses. Only the first case reports in Alert, the others in errAlert.
      EXPECT_TRUE(saysShown(c.title == std::string("매장등록") ? w->Alert : w->errAlert, QString::fromUtf8(c.title),
                       QString::fromUtf8(c.text)))
          << lastShown(w->errAlert).toStdString();
    }
  }
}

// One window saves three times: the first save creates, the second edits under the number the
// first one got, and the third is refused.
TEST_F(ShopCreateTest, ACreatedShopIsKeptAndTheNextSaveEditsIt) {
  FakeShopList list;
  auto w = open(0);
  fillNewShop(*w);
  w->btn_save->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(server_.received("SHOP_CREATE_REQUEST").size(), 1u);
  const std::string body = server_.received("SHOP_CREATE_REQUEST")[0].body().toJson();
  // Looks for single parts and not the whole body, so the order of the keys and further fields
  // stay free.
  for (const char* part : {R"("companyNo":300)", R"("statusCode":"Y")", R"("id":"newshop")", R"("name":"선릉김밥")",
                           R"("registrationNo":"1201009999")", R"("addressDetail":"1층")", R"("lng":127.0495)",
                           R"("lat":37.5045)"})
    EXPECT_NE(body.find(part), std::string::npos) << part << " in " << body;
  EXPECT_TRUE(saysShown(w->Alert, "매장정보", "완료되었습니다."));
  // The number from the answer is put into the form. From then on it is an edit, which the next
  // save shows.
  const qint32 no = w->edt_no->text().toInt();
  EXPECT_GE(no, 1100);
  EXPECT_FALSE(w->pnl_partners->isHidden());
  // The shop list is told once, with the new number, and the row is in the cache too.
  EXPECT_EQ(list.refreshed, (QList<QPair<int, int>>{{4000, no}}));
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select name from t_shop where no = ?"), {no})), QStringList{"선릉김밥"});

  w->edt_name->setText(QStringLiteral("선릉김밥2"));
  w->btn_save->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(server_.received("SHOP_EDIT_REQUEST").size(), 1u);
  const std::string edit = server_.received("SHOP_EDIT_REQUEST")[0].body().toJson();
  // rfind with position 0 asks whether the body starts with this text, so the number has to be the
  // first key.
  EXPECT_EQ(edit.rfind(R"({"no":)" + std::to_string(no) + ",", 0), 0u) << edit;
  // The id is fixed once the shop exists and is left out of an edit.
  EXPECT_EQ(edit.find(R"("id")"), std::string::npos);

  // A refusal keeps the fields.
  server_.script("SHOP_EDIT_REQUEST", Answer::fail("1002", "수정할 수 없습니다."));
  w->edt_name->setText(QStringLiteral("선릉김밥3"));
  w->btn_save->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(saysShown(w->errAlert, "매장정보", "수정할 수 없습니다."));
  EXPECT_EQ(w->edt_name->text(), "선릉김밥3");
}

// A removal is an edit that carries the number and the status "D" and nothing else. Neither the
// server's record nor the cached row is dropped: the row stays with its new status.
TEST_F(ShopCreateTest, RemovalAsksFirstThenSendsTheDeletedStatusAndCloses) {
  FakeShopList list;
  auto w = open(1002);
  dialogs_.answers = {ScriptedMessageDialog::kCancel};
  w->btn_remove->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(dialogs_.shown.size(), 1);
  EXPECT_EQ(dialogs_.shown[0].title, "매장삭제");
  EXPECT_EQ(dialogs_.shown[0].kind, 4);
  EXPECT_EQ(dialogs_.shown[0].instruction, "삭제하면 복구할 수 없습니다.\r삭제하시겠습니까?");
  // Checked before the second click, which does send the request.
  EXPECT_TRUE(server_.received("SHOP_EDIT_REQUEST").empty());
  // No answer is scripted any more, so the question is accepted this time.
  w->btn_remove->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(server_.received("SHOP_EDIT_REQUEST").size(), 1u);
  EXPECT_EQ(server_.received("SHOP_EDIT_REQUEST")[0].body().toJson(), R"({"no":1002,"statusCode":"D"})");
  EXPECT_EQ(list.refreshed, (QList<QPair<int, int>>{{4000, 1002}}));
  // The window hides after the answer, so this waits and does not look just once.
  EXPECT_TRUE(TestWait::func_Until([&] { return !w->isVisible(); }));
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select status_code from t_shop where no = 1002"))), QStringList{"D"});
}

TEST_F(ShopCreateTest, TheIdCheckPassesOnlyAFreeIdAndAnEditAsksAgain) {
  auto w = open(0);
  const struct {
    const char* id;
    // Without a value the demo agency answers by its own data, where shop1001 is taken and newshop
    // is free.
    std::optional<Answer> answer;
    int mark;
    const char* title;  // of errAlert; empty: the confirmation in Alert
    const char* text;   // empty: any text
  } cases[] = {
      {"ab", std::nullopt, 0, "매장정보", "아이디는 4자에서 20자로 입력하세요.\na~z, 0~9, -_ 문자를 입력할 수 있습니다."},
      {"shop1001", std::nullopt, 0, "아이디", "사용할 수 없는 아이디 입니다"},
      {"newshop", std::nullopt, 1, "", "사용할 수 있습니다."},
      {"newshop", Answer::fail("9001", "점검중입니다."), 0, "아이디", "점검중입니다."},
      {"newshop", Answer::dropConnection(), 0, "아이디", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Cleared for each case, or the mark of the passed check would hide that a later failure sets
    // none.
    proc_SetFormTag(w->edt_id, 0);
    w->edt_id->setText(QString::fromLatin1(c.id));
    if (c.answer) server_.script("SHOP_ID_DUPLICATED_REQUEST", *c.answer);
    lastShown(w->errAlert);
    // Old messages would satisfy the next case's check, so both alerts start empty.
    w->errAlert->clearMessages();
    w->Alert->clearMessages();
    w->btn_duplicatedId->click();
    EXPECT_TRUE(TestWait::func_Idle());
    EXPECT_EQ(func_FormTag(w->edt_id), c.mark);
    // A passed check reports in Alert. The failures go to errAlert, and for the dropped connection
    // only the title is compared.
    if (!*c.title) {
      EXPECT_TRUE(saysShown(w->Alert, "아이디", QString::fromUtf8(c.text)));
    } else if (*c.text) {
      EXPECT_TRUE(saysShown(w->errAlert, QString::fromUtf8(c.title), QString::fromUtf8(c.text))) << lastShown(w->errAlert).toStdString();
    } else {
      EXPECT_TRUE(lastShown(w->errAlert).contains(QStringLiteral("[아이디]"))) << lastShown(w->errAlert).toStdString();
    }
  }
  const auto sent = server_.received("SHOP_ID_DUPLICATED_REQUEST");
  // Five cases but four requests: "ab" is shorter than the four characters asked for and is
  // refused in the window.
  ASSERT_EQ(sent.size(), 4u) << "the rule failure asks nothing";
  // A new shop has no number yet, and its "no" goes out as an empty text.
  EXPECT_EQ(sent[0].body().toJson(), R"({"no":"","id":"shop1001"})");
  // Passed, then typed over: a new check is needed.
  proc_SetFormTag(w->edt_id, 1);
  w->edt_id->setFocus();
  // A real key press, as typing over a checked id is what has to take the mark away.
  QTest::keyClick(w->edt_id, Qt::Key_X);
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(func_FormTag(w->edt_id), 0);
  // Typed keys outside the id's letters are dropped.
  w->edt_id->clear();
  QTest::keyClicks(w->edt_id, QStringLiteral("a-b.c_D9"));
  EXPECT_EQ(w->edt_id->text(), "abc_D9");
}

// The same number is known to both services, so the test can let the first one fail and still
// expect a confirmation from the second.
TEST_F(ShopCreateTest, TheRegistrationCheckFallsBackToTheTaxQueryAndCancelRestoresTheLoadedNumber) {
  standin::OutsideWeb web(server_, standin::OutsideWebKeys{"", "", "", "key"});
  pointAtOutsideWeb();
  web.addBusiness("1201001001", "01", "계속사업자", "부가가치세 일반과세자");
  web.addTaxpayer("1201001001", "부가가치세 일반과세자 입니다.");

  auto w = open(1001);
  w->btn_businessEdit->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(w->btn_businessEdit->text(), "취 소");
  EXPECT_FALSE(w->edt_registrationNo->isReadOnly());
  // From here the number needs a check: 1 is the state in which the save test above is refused
  // with "사업자확인".
  EXPECT_EQ(func_FormTag(w->btn_businessStatus), 1);
  w->edt_registrationNo->clear();
  // Nine digits, one short of a registration number, so the form of the number is refused.
  QTest::keyClicks(w->edt_registrationNo, QStringLiteral("120100100"));
  w->btn_businessStatus->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(saysShown(w->errAlert, "사업자번호", "형식이 일치하지 않습니다."));
  // "취 소": the loaded number back; the save sends it.
  w->btn_businessEdit->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(w->edt_registrationNo->text(), "1201001001");
  EXPECT_TRUE(w->edt_registrationNo->isReadOnly());
  EXPECT_EQ(w->btn_businessEdit->text(), "수 정");
  // The save asks for an e-mail and a contact, so both are filled in to let it through.
  w->edt_email->setText(QStringLiteral("shop1001@example.com"));
  w->edt_contactName->setText(QStringLiteral("최실장"));
  w->btn_save->click();
  EXPECT_TRUE(TestWait::func_Idle());
  // The save goes out without a new check, so the cancel has ended the open one and not just put
  // the digits back.
  ASSERT_EQ(server_.received("SHOP_EDIT_REQUEST").size(), 1u);
  EXPECT_NE(server_.received("SHOP_EDIT_REQUEST")[0].body().toJson().find(R"("registrationNo":"1201001001")"),
            std::string::npos);

  // The status service failing: the tax query answers.
  w->btn_businessEdit->click();
  EXPECT_TRUE(TestWait::func_Idle());
  // Fails a single call of the status service, which makes the window turn to the tax query.
  server_.routeOnce("POST", standin::OutsideWeb::statusPath, standin::WebAnswer::serverError());
  w->btn_businessStatus->click();
  EXPECT_TRUE(TestWait::func_Idle());
  // Exactly one tax query in the whole test: the nine-digit attempt above did not cause one.
  EXPECT_EQ(server_.receivedWeb(standin::OutsideWeb::taxpayerPath).size(), 1u);
  EXPECT_TRUE(saysShown(w->Alert, "사업자번호", "정상 확인되었습니다.")) << lastShown(w->errAlert).toStdString();
  EXPECT_FALSE(w->btn_businessStatus->isVisible());
  // Confirmed, the number is back in its closed state: no open check, the field read-only, the
  // button gone.
  EXPECT_EQ(func_FormTag(w->btn_businessStatus), 0);
  EXPECT_TRUE(w->edt_registrationNo->isReadOnly());
}

TEST_F(ShopCreateTest, BlockFlagsCloseQuestionsAndTheMapPosition) {
  auto w = open(1001);
  w->cb_orderBlockYn->setChecked(true);
  w->cb_messageBlockYn->setChecked(false);
  w->btn_shopStatusEdit->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_TRUE(server_.waitReceived("SHOP_STATUS_EDIT_REQUEST", 1));
  // Both flags are sent, the cleared one too, in a list with this one shop.
  EXPECT_EQ(server_.received("SHOP_STATUS_EDIT_REQUEST")[0].body().toJson(),
            R"({"statusList":[{"shopNo":1001,"orderBlockYn":true,"messageBlockYn":false}]})");
  ASSERT_TRUE(TestWait::func_Until([&] { return saysShown(w->Alert, "매장 상태", "완료되었습니다"); }));

  // Close questions: Cancel keeps the window.
  const struct {
    ColumnGrid* grid;
    const char* title;
    const char* text;
  } questions[] = {
      {w->cg_amountFee, "기본배달요금", "기본배달요금 정보를 저장하지 않았습니다.\r저장하지 않고 종료하시겠습니까?"},
      {w->cg_partnerShops, "파트너설정", "파트너 설정 정보를 저장하지 않았습니다.\r저장하지 않고 종료하시겠습니까?"},
  };
  for (const auto& q : questions) {
    // Both marks are cleared before one is set, so a single question appears and it belongs to the
    // grid of this round.
    proc_SetFormTag(w->cg_amountFee, 0);
    proc_SetFormTag(w->cg_partnerShops, 0);
    proc_SetFormTag(q.grid, 1);
    dialogs_.clear();
    // Clearing also empties the answers, so Cancel has to be scripted anew for each round.
    dialogs_.answers = {ScriptedMessageDialog::kCancel};
    w->btn_close->click();
    EXPECT_TRUE(TestWait::func_Idle());
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0].title, QString::fromUtf8(q.title));
    EXPECT_EQ(dialogs_.shown[0].instruction, QString::fromUtf8(q.text));
    EXPECT_TRUE(w->isVisible());
  }

  // The map: not open, it is made; ticked, it shows with 1100 and is centred.
  FakeMap* made = nullptr;
  // Hands out the fake when the window asks for a map and keeps the pointer, so the test can look
  // at what was made.
  WindowFactory::proc_SetCreator<TMapControlF>([&](QWidget* owner) { return made = new FakeMap(owner); });
  // click() and not setChecked(), so the box also reports a click as it does for a user.
  w->cb_mapPointUse->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(saysShown(w->Alert, "지도실행", "지도가 실행되지 않았습니다.\r지도를 실행합니다."));
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->isVisible());
  EXPECT_EQ(func_FormTag(made), 1100);
  // Centred once, on the position shop 1001 was loaded with.
  ASSERT_EQ(made->centres.size(), 1);
  EXPECT_DOUBLE_EQ(made->centres[0].lng, 127.0338);
  EXPECT_DOUBLE_EQ(made->centres[0].lat, 37.4961);
  // Called as the map would when its centre moves. While the box is ticked the point is written
  // into the position fields.
  w->proc_GetMapCenter(TPointDto{127.5, 37.25});
  EXPECT_EQ(w->edt_lng->text(), "127.5");
  EXPECT_EQ(w->edt_lat->text(), "37.25");
  w->cb_mapPointUse->click();  // unticked: the centre no longer lands
  EXPECT_TRUE(TestWait::func_Idle());
  w->proc_GetMapCenter(TPointDto{128, 38});
  EXPECT_EQ(w->edt_lng->text(), "127.5");
  // Gone before the window and the local pointer that the creator writes to.
  delete made;
}

// The account request follows the shop's creation, because it carries the number the new shop has
// just got.
TEST_F(ShopCreateTest, ANewShopGetsItsAccountOnlyWithTheBoxTicked) {
  for (const bool ticked : {true, false}) {
    SCOPED_TRACE(ticked ? "ticked" : "unticked");
    auto w = open(0);
    fillNewShop(*w);
    // The shop of the first round stays in the demo agency, so the second needs an id of its own.
    w->edt_id->setText(ticked ? QStringLiteral("vbankshop1") : QStringLiteral("vbankshop2"));
    // The id was changed after the form was filled, so it is marked as checked again, or the save
    // would stop at the duplicate check.
    proc_SetFormTag(w->edt_id, 1);
    auto* button = w->findChild<QPushButton*>(QStringLiteral("btn_vbankEdit"));
    auto* number = w->findChild<QLineEdit*>(QStringLiteral("edt_vbankAccountNo"));
    ASSERT_TRUE(w->cb_vbankCreate->isChecked()) << "ticked for a new shop";
    w->cb_vbankCreate->setChecked(ticked);
    // The server's record runs on over both rounds, so each one compares with the count before its
    // own save.
    const std::size_t accounts = server_.received("VBANK_CREATE_REQUEST").size();
    w->btn_save->click();
    EXPECT_TRUE(TestWait::func_Idle());
    ASSERT_TRUE(saysShown(w->Alert, "매장정보", "완료되었습니다."));
    const qint32 no = w->edt_no->text().toInt();
    ASSERT_GT(no, 0);
    if (!ticked) {
      // The save has settled by now, so an unwanted account request would already be counted.
      EXPECT_EQ(server_.received("VBANK_CREATE_REQUEST").size(), accounts);
      EXPECT_TRUE(number->text().isEmpty());
      continue;
    }
    // The button is enabled when the account step is over, and only then is there a number to
    // read.
    ASSERT_TRUE(TestWait::func_Until([&] { return button->isEnabled(); }));
    ASSERT_EQ(server_.received("VBANK_CREATE_REQUEST").size(), accounts + 1);
    EXPECT_EQ(server_.received("VBANK_CREATE_REQUEST").back().body().toJson(),
              "{\"shopNo\":" + std::to_string(no) + R"(,"vbankCode":"004","vbankAccountOwner":"문사장","minAmount":0})");
    EXPECT_GE(number->text().size(), 8);
    EXPECT_TRUE(lastShown(w->errAlert).isEmpty());
  }
}
