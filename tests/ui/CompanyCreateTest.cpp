// The company create and edit window against the demo agency, logged in as
// the manager of quarter 100 (companies 100 > 200 > 300 and 100 > 400): the
// call fee proposed from the parent's levels, the create with its first
// settings, the edit with the fee passed down, the business and id checks,
// the address search and the failures that keep or close the window. With
// TARSEL_DIALOG_SHOT set (a folder) both modes are saved there as pictures.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "localdb/DefaultSettings.h"
#include "net/Session.h"
#include "support/MainThreadSendCheck.h"
#include "services/CompanyService.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "AlertTestSupport.h"
#include "CompanyTestSupport.h"
#include "SaveAnswersSupport.h"
#include "VbankTestSupport.h"
#include "support/ScriptedMessageDialog.h"
#include "tools/standin/OutsideWeb.h"
#include "ui/common/ports/CompanyListPort.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/company/CompanyCreateFrm.h"
#include "ui/company/CompanyWindows.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"

using standin::Answer;
using standin::Body;

namespace {

// The hierarchy window as this window meets it: the opener with its own
// Alert, whose list is marked out of date.
class FakeCompanyList : public QWidget, public ICompanyListRefresh {
 public:
  // The object name is the one the real hierarchy window would go by, and the Alert is a Qt child,
  // so it is deleted together with this widget.
  FakeCompanyList() {
    setObjectName(QStringLiteral("CompanyListF"));
    Alert = new AlertWindow(this, QStringLiteral("Alert"));
    resize(1264, 729);
  }
  // Only counted, so a test can tell one refresh (marks 1) from none (marks 0) after a save.
  void proc_MarkListOutOfDate() override { ++marks; }

  AlertWindow* Alert = nullptr;
  int marks = 0;

 private:
  // Declared last so that it is constructed after the members above and destroyed before them. It
  // files this fake under the kind of TCompanyListF, which lets code looking for the hierarchy
  // window by kind meet the fake.
  TFormRegistration m_registration{this, func_FormKind<TCompanyListF>()};
};

using AlertTest::last;
using AlertTest::says;

class CompanyCreateTest : public ServiceTest::StandInCacheFixture {
 protected:
  // The order matters: the base brings up server_, the demo needs it to install its answers, and
  // the login needs the demo. The opener is shown last, ready to be the parent of the windows
  // under test.
  void SetUp() override {
    StandInCacheFixture::SetUp();
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "Q"));
    CompanyTest::proc_LoginQuarterManager();
    CompanyWindows::proc_RegisterWindows();
    DataSchemaService::proc_InitSetLocalDb();  // the code tables of a start
    opener_.show();
  }
  // The creator and the modal runner are held outside the fixture, and tests install lambdas that
  // capture their own locals by reference. Both are reset here so that none of them can be called
  // after the test body has returned.
  void TearDown() override {
    WindowFactory::proc_SetCreator<TFindAddressF>({});
    proc_SetModalRunner(nullptr);
    StandInCacheFixture::TearDown();
  }

  // The window for company `no` (0: a new one under `parentNo`), its load in.
  std::unique_ptr<TCompanyCreateF> open(qint32 no, qint32 parentNo = 0, const QString& parentName = QString()) {
    auto w = std::make_unique<TCompanyCreateF>(&opener_);
    // The number must be in the field before show(), since the load that follows reads which
    // company to ask for. For a new company the parent's number and name are put there too, as the
    // opener would do.
    w->edt_no->setText(QString::number(no));
    if (no == 0) {
      w->edt_parentCompanyNo->setText(QString::number(parentNo));
      w->edt_parentName->setText(parentName);
    }
    // The load is in once the company it asked for is cached again.
    const qint32 asked = no > 0 ? no : parentNo;
    // Without this delete a row left by an earlier open() in the same test would satisfy the wait
    // below at once, and the test would go on with a window whose load is still out.
    exec(TDbStatement(QStringLiteral("delete from t_company where no = ?"), {asked}));
    w->show();
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. A load that never arrives is therefore reported, but the caller still gets its
    // window.
    EXPECT_TRUE(TestWait::func_Until([&] { return !t_company(asked).isEmpty(); }));
    return w;
  }
  // What a manager types for a new company under the quarter.
  static void fillNew(TCompanyCreateF& w) {
    // The blanks around the name are deliberate: the requests and the cached row are expected to
    // hold it trimmed.
    w.edt_name->setText(QStringLiteral(" 삼성지사 "));
    w.edt_businessName->setText(QStringLiteral("삼성배달"));
    w.edt_registrationNo->setText(QStringLiteral("2208154321"));
    w.edt_registrationSubNo->setText(QStringLiteral("0001"));
    w.edt_bossName->setText(QStringLiteral("한삼성"));
    w.edt_businessType->setText(QStringLiteral("서비스"));
    w.edt_businessClass->setText(QStringLiteral("배달대행"));
    w.edt_contactName->setText(QStringLiteral("세무김"));
    w.edt_email->setText(QStringLiteral("tax@samsung.example"));
    w.edt_address->setText(QStringLiteral("서울특별시 강남구 삼성동"));
    w.edt_addressBunji->setText(QStringLiteral("159"));
    w.edt_addressDetail->setText(QStringLiteral("3층"));
    w.edt_addressStreet->setText(QStringLiteral("테헤란로"));
    w.edt_addressBuilding->setText(QStringLiteral("521"));
    // Fourteen decimals on purpose. The create is expected to send ten, cut and not rounded:
    // 127.05912345678912 goes out as 127.0591234567, where rounding would end in 4568.
    w.edt_lng->setText(QStringLiteral("127.05912345678912"));
    w.edt_lat->setText(QStringLiteral("37.50876543210987"));
    // The office fields differ from the business address here, so that the create test can see
    // them replaced: its request carries the business address and coordinates in the center fields
    // as well.
    w.edt_centerAddress->setText(QStringLiteral("서울특별시 강남구 대치동"));
    w.edt_centerLng->setText(QStringLiteral("0"));
    w.edt_centerLat->setText(QStringLiteral("37.5"));
  }
  // The id typed and found free.
  void checkedId(TCompanyCreateF& w, const char* id) {
    // The text goes in before the click because a change of the id clears its tag. Tag 1 on the
    // field means that this very text was checked and found free.
    w.edt_staffId->setText(QString::fromLatin1(id));
    w.btn_duplicatedId->click();
    EXPECT_TRUE(TestWait::func_Idle());  // the check is asked on a worker
    // A failed ASSERT leaves only this helper, not the test that called it, so the alert's last
    // text is added to explain the failures that may follow.
    ASSERT_EQ(func_FormTag(w.edt_staffId), 1) << last(w.errAlert).toStdString();
  }
  static bool closes(const TCompanyCreateF& w) {
    // Being hidden counts as closed. The wait has a limit, so a window that stays open makes this
    // return false instead of hanging the run.
    return TestWait::func_Until([&] { return !w.isVisible(); }, 5000);
  }
  QStringList t_company(qint32 no) {
    // Each row comes back as one string with its columns joined by "|", for example
    // "300|역삼지점|100|200". An empty list means the company is not cached, which several waits rely
    // on.
    return rows(TDbStatement(QStringLiteral("select no, name, quarter_no, branch_no from t_company where no = ?"), {no}));
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  FakeCompanyList opener_;
  // Takes the place of the message dialogs: `shown` records them, and `answers` are used in turn,
  // so Cancel then Ok answers the first question with Cancel and the second with Ok.
  ScopedMessageDialog dialogs_;
};

// A parent's detail as COMPANY_INFO_REQUEST answers it, with the levels it has.
std::string parentDetail(int levels, double own) {
  // The object is left open here and closed by the last append, so each level can be added in
  // between. With levels 0 the parent is itself a quarter and names no upper company.
  std::string body = R"({"no":900,"name":"상위업체","kindCode":"A","statusCode":"Y")";
  if (levels >= 1)
    body += R"(,"quarterInfo":{"no":100,"name":"본사","setting":{"orderParentFee":10,"orderTaxFee":3.3}})";
  if (levels >= 2) body += R"(,"branchInfo":{"no":200,"name":"지사","setting":{"orderParentFee":20}})";
  const char* fees[] = {"30", "40", "50", "60"};
  // Child levels start at the third upper level. For levels 4 the loop runs for i = 0 and 1 (3 and
  // 4 are within 4) and adds childInfo1 as 301 with fee 30 and childInfo2 as 302 with fee 40; i =
  // 2 would need level 5.
  for (int i = 0; i < 4 && i + 3 <= levels; ++i)
    body += ",\"childInfo" + std::to_string(i + 1) + "\":{\"no\":" + std::to_string(301 + i) +
            ",\"name\":\"c\",\"orderParentFee\":" + fees[i] + "}";
  // The cast drops any fraction and makes 7.0 print as 7 and not as 7.000000. The two closing
  // braces end the setting and the object opened at the top.
  body += R"(,"setting":{"orderParentFee":)" + std::to_string(static_cast<int>(own)) + "}}";
  return body;
}

}  // namespace

// A new company's upper fees are its parent's upper levels plus the parent's own fee, which
// belongs to the next level down. This walks the parent through each depth and then shows that an
// edited company is treated differently.
TEST_F(CompanyCreateTest, TheParentsOwnFeeTakesItsLevelsFieldAndTheCallFeeIsTheSum) {
  // The own fee is 7 throughout, so each sum is the fees above plus 7: three levels give 10 + 20 +
  // 30 + 7 = 67, five give 10 + 20 + 30 + 40 + 50 + 7 = 157. A quarter has no field for its own
  // fee, hence nullptr, and its 7 shows only in the sum.
  const struct {
    const char* parent;
    int levels;         // upper levels the parent's detail names
    const char* field;  // the level field that takes the parent's own fee
    const char* callFee;
  } cases[] = {
      {"the quarter", 0, nullptr, "7"},
      {"a branch", 1, "edt_branchOrderParentFee", "17"},
      {"a child1", 2, "edt_child1OrderParentFee", "37"},
      {"a child2", 3, "edt_child2OrderParentFee", "67"},
      {"a child3", 4, "edt_child3OrderParentFee", "107"},
      {"a child4", 5, "edt_child4OrderParentFee", "157"},
  };
  // The order is that of the levels from the top, and index i here matches index i of upperFees.
  const char* const levelFields[] = {"edt_quarterOrderParentFee", "edt_branchOrderParentFee",
                                     "edt_child1OrderParentFee",  "edt_child2OrderParentFee",
                                     "edt_child3OrderParentFee",  "edt_child4OrderParentFee"};
  const char* const upperFees[] = {"10", "20", "30", "40", "50", "60"};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.parent);
    server_.script("COMPANY_INFO_REQUEST", Answer::ok(Body::object(parentDetail(k.levels, 7))));
    auto w = open(0, 900, QStringLiteral("상위업체"));
    EXPECT_EQ(w->edt_parentName->text(), QStringLiteral("상위업체"));
    for (int i = 0; i < 6; ++i) {
      const auto* field = w->findChild<QLineEdit*>(QString::fromLatin1(levelFields[i]));
      const bool own = k.field && QLatin1String(k.field) == QLatin1String(levelFields[i]);
      // Fields below index k.levels hold the upper fees, the field named by the case holds 7, and
      // deeper ones stay at "0". With two levels that reads 10, 20, 7, 0, 0, 0.
      EXPECT_EQ(field->text(), own ? "7" : (i < k.levels ? upperFees[i] : "0")) << levelFields[i];
    }
    EXPECT_EQ(w->edt_quarterOrderTaxFee->text(), k.levels >= 1 ? "3.3" : "0");
    EXPECT_EQ(w->edt_orderParentFee->text(), QString::fromLatin1(k.callFee));
  }

  // An edited company's own fee enters only the sum.
  server_.script("COMPANY_INFO_REQUEST", Answer::ok(Body::object(parentDetail(4, 7))));
  auto w = open(900);
  // The detail is the same as for "a child3" above, but 900 is now the edited company and not the
  // parent, so its 7 must not appear in the child3 field.
  EXPECT_EQ(w->edt_child3OrderParentFee->text(), "0");
  EXPECT_EQ(w->edt_child2OrderParentFee->text(), "40");
  // The sum still includes it: 10 + 20 + 30 + 40 + 7 = 107.
  EXPECT_EQ(w->edt_orderParentFee->text(), "107");
  EXPECT_EQ(w->edt_parentName->text(), "c");  // the deepest ancestor, child2 302
  EXPECT_EQ(w->edt_parentCompanyNo->text(), "302");
}

// Follows one new company the whole way: the load of its parent, the create, its first settings,
// the message and mark on the opener, the cached row, and at last its own load for an edit.
TEST_F(CompanyCreateTest, ANewCompanyIsCreatedWithTheBusinessAddressAsOfficeThenItsFirstSettings) {
  auto w = open(0, 100, QStringLiteral("타르셀 운영본사"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("업체 등록"));
  EXPECT_EQ(w->tag(), 8100);
  // A new company has no detail of its own yet, so the load asks for the parent.
  EXPECT_EQ(sentBody("COMPANY_INFO_REQUEST"), R"({"no":100})");
  EXPECT_TRUE(w->pnl_staffInfo->isVisible());
  EXPECT_TRUE(w->pnl_companySetting->isVisible());
  EXPECT_FALSE(w->pnl_parentOrderFee->isVisible());
  EXPECT_TRUE(w->btn_businessStatus->isVisible());
  EXPECT_FALSE(w->btn_businessEdit->isVisible());
  EXPECT_FALSE(w->edt_registrationNo->isReadOnly());
  EXPECT_FALSE(w->edt_employmentInsuranceNo->isReadOnly());  // a quarter's manager
  fillNew(*w);
  checkedId(*w, "samsung01");
  // Typed over the proposed fee, with a fraction to show that it is neither rounded nor cut on its
  // way to the settings and back.
  w->edt_orderParentFee->setText(QStringLiteral("250.5"));
  AlertTest::shot(*w, "company_create.png");
  w->btn_save->click();
  ASSERT_TRUE(closes(*w));
  // The phones go through the field cipher.
  std::string create = sentBody("COMPANY_CREATE_REQUEST");
  // Puts "*" in place of whatever stands between the quotes after the key, so that the rest of the
  // body can be compared as one string whatever the cipher gives.
  for (const char* phone : {"\"telNo\":\"", "\"cellNo\":\""}) {
    const std::size_t at = create.find(phone) + std::strlen(phone);
    create.replace(at, create.find('"', at) - at, "*");
  }
  // Compared as text, so the order of the fields and the way numbers are written are pinned too.
  EXPECT_EQ(create,
            R"({"parentNo":100,"name":"삼성지사","telNo":"*","employmentInsuranceNo":"","statusCode":"Y",)"
            R"("businessName":"삼성배달","registrationNo":"2208154321","registrationSubNo":"0001","cellNo":"*",)"
            R"("bossName":"한삼성","businessType":"서비스","businessClass":"배달대행","contactName":"세무김",)"
            R"("email":"tax@samsung.example","address":"서울특별시 강남구 삼성동","addressBunji":"159",)"
            R"("addressDetail":"3층","addressStreet":"테헤란로","addressBuilding":"521","lng":127.0591234567,)"
            R"("lat":37.5087654321,"centerAddress":"서울특별시 강남구 삼성동","centerAddressBunji":"159",)"
            R"("centerAddressDetail":"3층","centerAddressStreet":"테헤란로","centerAddressBuilding":"521",)"
            R"("centerLng":127.0591234567,"centerLat":37.5087654321,"id":"samsung01"})");
  // The quarter's own fee is 0 and it has no upper levels: the whole call fee.
  const qint32 created = static_cast<qint32>(server_.received("COMPANY_SETTING_EDIT_REQUEST").at(0).body()["companyNo"].asInt());
  EXPECT_GT(created, 920);  // a number the demo had not given
  // The settings name the number the server gave the new company, so they can go out only after
  // the create was answered.
  EXPECT_EQ(sentBody("COMPANY_SETTING_EDIT_REQUEST"),
            R"({"companyNo":)" + std::to_string(created) + R"(,"partnerCodes":["TARSEL"],"exposeBeforeSeconds":0,"exposeOutsideBeforeSeconds":0,)"
            R"("bankInFeeFreePrice":0,"minDepositPrice":0,"exposeUnassignSeconds":0,)"
            R"("deliverAssignForUnassignSeconds":0,"deliverTouchLockSeconds":0,"maxDeliverAssign":0,)"
            R"("deliverAssignCancelSeconds":0,"deliverAssignDelaySeconds":0,"orderShareFee":0,)"
            R"("orderCompanyQuarterLoan":0,"orderTaxFeeUnit":"","orderTaxFee":0,"deliverRejectYn":true,)"
            R"("deliverCancelYn":true,"bundleAutoYn":true,"shopUnassignYn":true,"shopAssignYn":true,)"
            R"("deliverEditPriceYn":true,"deliverEditPaymentYn":true,"shopRejectUnassignYn":true,)"
            R"("orderParentFee":250.5,"optionValues":{"orderOtherDeliverViewYn":"N","deliverEditAddressYn":"Y",)"
            R"("orderDeliverShareSortYn":"N","orderAssignCode":"LDA","shopCompleteTimeShowYn":"Y",)"
            R"("deliverShareViewYn":"N","orderShareViewYn":"Y","orderShareRoleYn":"Y","anyShareOrderYn":"N",)"
            R"("orderGroupsShareYn":"N"}})");
  // The message belongs on the opener's Alert, since the window that saved is closing and could
  // not show it.
  EXPECT_TRUE(says(opener_.Alert, "업체정보", "등록되었습니다."));
  EXPECT_EQ(opener_.marks, 1);
  // The cached row carries the ancestors as well: quarter 100, and 0 for the branch because the
  // company hangs directly under the quarter.
  EXPECT_EQ(t_company(created), QStringList{QString::number(created) + QStringLiteral("|삼성지사|100|0")});

  // The new company is found by the search and loads for its edit.
  TCompanySearchRequest search;
  search.body.quarterNo = 100;
  TCompanySearchResponse found;
  {
    // The braces end the permission right after this one search, so sends from the main thread
    // stay checked for the rest of the test.
    const TMainThreadSendAllowed allowed;  // the test's own look at the server
    CompanyService::proc_GetRestCompanySearch(search, found);
  }
  // Nine other companies of the quarter and the new one, which comes last in the list.
  ASSERT_EQ(found.body.list.size(), 10);
  EXPECT_EQ(found.body.list.last().name, QStringLiteral("삼성지사"));
  // The window opened here loads from the server, so these values show what was stored and not
  // what the first window still held.
  auto edit = open(created);
  EXPECT_EQ(edit->edt_name->text(), QStringLiteral("삼성지사"));
  EXPECT_EQ(edit->edt_parentName->text(), QStringLiteral("타르셀 운영본사"));
  EXPECT_EQ(edit->edt_orderParentFee->text(), "250.5");
  EXPECT_EQ(edit->edt_centerAddress->text(), QStringLiteral("서울특별시 강남구 삼성동"));
}

// The typed call fee is the whole sum, but the settings store only the company's own share, which
// must not fall below zero.
TEST_F(CompanyCreateTest, ACallFeeBelowTheUpperFeesSendsZero) {
  auto w = open(0, 300, QStringLiteral("역삼지점"));  // quarter 0, branch 100 and its own 150
  EXPECT_EQ(w->edt_branchOrderParentFee->text(), "100");
  EXPECT_EQ(w->edt_child1OrderParentFee->text(), "150");
  // 0 of the quarter, 100 of the branch and 150 of the parent itself.
  EXPECT_EQ(w->edt_orderParentFee->text(), "250");
  fillNew(*w);
  checkedId(*w, "yeoksam02");
  w->edt_orderParentFee->setText(QStringLiteral("200"));
  w->btn_save->click();
  ASSERT_TRUE(closes(*w));
  // The share would be 200 - 250 = -50, so 0 is sent instead.
  EXPECT_NE(sentBody("COMPANY_SETTING_EDIT_REQUEST").find(R"("orderParentFee":0,)"), std::string::npos);
  const qint32 created = static_cast<qint32>(server_.received("COMPANY_SETTING_EDIT_REQUEST").at(0).body()["companyNo"].asInt());
  // Branch 200 comes from the parent's own ancestors, not from the parent's number.
  EXPECT_EQ(t_company(created), QStringList{QString::number(created) + QStringLiteral("|삼성지사|100|200")});
}

// An edit sends the company first and then, as a second request, the share of the fee. For the
// company of the logged-in manager that second request is left out.
TEST_F(CompanyCreateTest, AnEditPassesTheFeeDownExceptForTheOwnCompany) {
  // Another company: the edit, then the fee-only edit.
  auto w = open(300);
  EXPECT_FALSE(w->pnl_staffInfo->isVisible());
  EXPECT_TRUE(w->pnl_companySetting->isVisible());
  EXPECT_EQ(w->edt_parentName->text(), QStringLiteral("강남지사"));
  // Quarter 0 and branch 100 above it, and its own 150.
  EXPECT_EQ(w->edt_orderParentFee->text(), "250");
  EXPECT_TRUE(w->edt_registrationNo->isReadOnly());
  EXPECT_TRUE(w->btn_businessEdit->isVisible());
  EXPECT_FALSE(w->btn_businessStatus->isVisible());
  AlertTest::shot(*w, "company_edit.png");
  w->edt_name->setText(QStringLiteral("역삼지점2"));
  w->edt_orderParentFee->setText(QStringLiteral("300"));
  w->btn_save->click();
  ASSERT_TRUE(closes(*w));
  const std::string edit = sentBody("COMPANY_EDIT_REQUEST");
  // rfind with position 0 can match only at the start, so this checks the beginning of the body
  // without pinning the rest.
  EXPECT_EQ(edit.rfind(R"({"no":300,"name":"역삼지점2",)", 0), 0u) << edit;
  // The parent and the manager's id belong to a create and must not be part of an edit.
  EXPECT_EQ(edit.find("parentNo"), std::string::npos);
  EXPECT_EQ(edit.find(R"("id")"), std::string::npos);
  // The upper fees are 0 + 100, so the typed 300 leaves 200 for this company. Only the fee is
  // sent, so the other settings are not named in the request.
  EXPECT_EQ(sentBody("COMPANY_SETTING_EDIT_REQUEST"), R"({"companyNo":300,"orderParentFee":200})");
  EXPECT_TRUE(says(opener_.Alert, "업체정보", "등록되었습니다."));
  EXPECT_EQ(opener_.marks, 1);

  // The own company: the fee is not offered and no settings go out.
  auto own = open(100);
  EXPECT_FALSE(own->pnl_companySetting->isVisible());
  own->btn_save->click();
  ASSERT_TRUE(closes(*own));
  // Counts run over both windows of this test: two edits, but still the single settings request of
  // company 300.
  EXPECT_EQ(server_.receivedCount("COMPANY_EDIT_REQUEST"), 2u);
  EXPECT_EQ(server_.receivedCount("COMPANY_SETTING_EDIT_REQUEST"), 1u);
}

// For an editor at the last level the save ends differently: the message appears in the window
// itself, which stays open, and the opener is not marked.
TEST_F(CompanyCreateTest, ALastLevelEditorStaysOpenAfterTheEdit) {
  // Giving the logged-in staff a child4 company is what puts the editor at the last level. It is
  // done before open(), so the window is built for that level.
  loginStaff.edit([](TStaffDetailDto& s) { s.company.child4.no = 330; });
  auto w = open(300);
  EXPECT_FALSE(w->pnl_companySetting->isVisible());
  w->btn_save->click();
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->Alert->messages().isEmpty(); }));
  EXPECT_TRUE(says(w->Alert, "업체정보", "수정되었습니다."));
  ASSERT_TRUE(TestWait::func_Idle());  // a close is posted, so it would have run
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(server_.receivedCount("COMPANY_SETTING_EDIT_REQUEST"), 0u);
  EXPECT_EQ(opener_.marks, 0);
}

// Each case spoils one thing in an otherwise complete form and expects one message and no request.
// The window is shared by the cases, which works because a refused save leaves it open.
TEST_F(CompanyCreateTest, EachRefusedSaveSendsNothing) {
  const struct {
    const char* name;
    std::function<void(TCompanyCreateF&)> change;
    // Which of the window's two alerts must take the message: true for errAlert, false for Alert.
    bool errAlert;
    const char* title;
    const char* text;
  } cases[] = {
      {"no id", [](TCompanyCreateF& w) { w.edt_staffId->clear(); }, true, "업체등록", "관리자 계정을 입력하세요."},
      {"an unchecked id", [](TCompanyCreateF& w) { w.edt_staffId->setText(QStringLiteral("samsung02")); }, true,
       "아이디 중복확인", "아이디 중복확인을 하세요"},
      {"a typed number unchecked",
       [](TCompanyCreateF& w) {
         // Typed key by key because typing marks the number as unchecked, while setText does not.
         // That is why the short number further down ends at the required fields and not at the
         // business check.
         w.edt_registrationNo->clear();
         QTest::keyClicks(w.edt_registrationNo, QStringLiteral("2208154322"));
       },
       true, "사업자확인",
       "사업자 검증을 진행하세요."},
      {"no bunji", [](TCompanyCreateF& w) { w.edt_addressBunji->clear(); }, false, "업체정보",
       "필수정보(상호, 전화번호, 사업자정보[전체])를 입력하세요."},
      {"a short number", [](TCompanyCreateF& w) { w.edt_registrationNo->setText(QStringLiteral("220815432")); },
       false, "업체정보", "필수정보"},
      {"no e-mail", [](TCompanyCreateF& w) { w.edt_email->setText(QStringLiteral("  ")); }, false, "업체정보",
       "필수정보"},
  };
  auto w = open(0, 100, QStringLiteral("타르셀 운영본사"));
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Writes back the fields an earlier case emptied or changed; the id is typed and checked again
    // right after.
    fillNew(*w);
    checkedId(*w, "samsung01");
    // The typed number of an earlier case leaves this tag at 1, which would stop the later cases
    // at the business check before they reach their own message.
    proc_SetFormTag(w->btn_businessStatus, 0);
    k.change(*w);
    // The id check has just written its own message to Alert, so both alerts are emptied and what
    // is read below can only come from the save.
    w->Alert->clearMessages();
    w->errAlert->clearMessages();
    w->btn_save->click();
    EXPECT_TRUE(says(k.errAlert ? w->errAlert : w->Alert, k.title, k.text));
  }
  // Waits for pending work first, so a request that was still on its way would be counted.
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(server_.receivedCount("COMPANY_CREATE_REQUEST"), 0u);
  EXPECT_TRUE(w->isVisible());
}

// Three numbers in a row: one too short to be asked about, one the tax office does not know, and
// one it confirms, after which the number is locked.
TEST_F(CompanyCreateTest, TheBusinessCheckClosesTheNumberOrSaysWhy) {
  standin::OutsideWeb web(server_, {});
  const QString host = QString::fromStdString(server_.host()) + QLatin1Char(':') +
                       QString::number(server_.webHttpsPort());
  DeploySettings::instance().set(SettingKey::caFile, QString::fromStdString(server_.caFilePath()));
  DeploySettings::instance().set(SettingKey::ntsQueryUrl, QStringLiteral("https://") + host + QLatin1Char('/'));
  web.addTaxpayer("2208154321", "부가가치세 일반과세자 입니다.");

  auto w = open(0, 100, QStringLiteral("타르셀 운영본사"));
  QTest::keyClicks(w->edt_registrationNo, QStringLiteral("22081"));
  // Tag 1 on the button means that the typed number still has to be checked.
  EXPECT_EQ(func_FormTag(w->btn_businessStatus), 1);
  w->btn_businessStatus->click();
  EXPECT_TRUE(says(w->errAlert, "사업자번호", "형식이 일치하지 않습니다."));
  // Five digits are refused in the window itself, without a request.
  EXPECT_TRUE(server_.receivedWeb(standin::OutsideWeb::taxpayerPath).empty());

  // The keys are added to the five already there, giving 2208199999: the right length, but not a
  // known number.
  QTest::keyClicks(w->edt_registrationNo, QStringLiteral("99999"));
  w->btn_businessStatus->click();
  EXPECT_TRUE(TestWait::func_Idle());  // the check is asked on a worker
  EXPECT_TRUE(says(w->errAlert, "사업자번호", "국세청에 등록되어 있지 않은 사업자등록번호입니다."));
  // A failed check leaves the tag and the button in place, so another number can be tried.
  EXPECT_EQ(func_FormTag(w->btn_businessStatus), 1);
  EXPECT_TRUE(w->btn_businessStatus->isVisible());

  w->edt_registrationNo->setText(QStringLiteral("2208154321"));
  w->btn_businessStatus->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(says(w->Alert, "사업자번호", "정상 확인되었습니다."));
  // Tag 0 lets the save pass. With the number confirmed, the check button makes room for the edit
  // button and the field can no longer be typed in.
  EXPECT_EQ(func_FormTag(w->btn_businessStatus), 0);
  EXPECT_FALSE(w->btn_businessStatus->isVisible());
  EXPECT_TRUE(w->btn_businessEdit->isVisible());
  EXPECT_TRUE(w->edt_registrationNo->isReadOnly());
}

// btn_businessEdit works as a switch: the first press opens the number for editing and the second
// drops the edit and puts the loaded number back.
TEST_F(CompanyCreateTest, CancellingTheNumberEditRestoresTheLoadedNumber) {
  auto w = open(300);
  const QString loaded = w->edt_registrationNo->text();
  ASSERT_EQ(loaded.size(), 10);
  EXPECT_EQ(w->loadedRegistrationNo(), loaded);
  w->btn_businessEdit->click();
  EXPECT_EQ(w->btn_businessEdit->text(), QStringLiteral("수정취소"));
  EXPECT_FALSE(w->edt_registrationNo->isReadOnly());
  EXPECT_TRUE(w->btn_businessStatus->isVisible());
  w->edt_registrationNo->clear();
  QTest::keyClicks(w->edt_registrationNo, QStringLiteral("1112233333"));
  // The number was typed but not checked, so the save must stop here although the window was
  // opened with a valid number.
  w->btn_save->click();
  EXPECT_TRUE(says(w->errAlert, "사업자확인", "사업자 검증을 진행하세요."));

  w->btn_businessEdit->click();
  EXPECT_EQ(w->edt_registrationNo->text(), loaded);
  EXPECT_TRUE(w->edt_registrationNo->isReadOnly());
  EXPECT_FALSE(w->btn_businessStatus->isVisible());
  // The cancel has to clear the tag along with the text. If it stayed at 1, the save below would
  // still ask for a check of a number that did not change.
  EXPECT_EQ(func_FormTag(w->btn_businessStatus), 0);
  EXPECT_EQ(w->btn_businessEdit->text(), QStringLiteral("사업자수정"));
  // A changed sub-number alone needs no check.
  QTest::keyClicks(w->edt_registrationSubNo, QStringLiteral("2"));
  w->btn_save->click();
  ASSERT_TRUE(closes(*w));
  // The edit goes out with the restored number and not with the one typed and cancelled.
  EXPECT_NE(sentBody("COMPANY_EDIT_REQUEST").find("\"registrationNo\":\"" + loaded.toStdString() + "\""),
            std::string::npos);
}

// The tag may become 1 only on a clear answer that the id is free. A refusal, an answer without
// the verdict and an answer that is not JSON must all leave it at 0.
TEST_F(CompanyCreateTest, TheIdCheckSetsTheFlagOnlyForAFreeId) {
  auto w = open(0, 100, QStringLiteral("타르셀 운영본사"));
  const struct {
    const char* id;
    std::optional<Answer> answer;  // none: the demo's
    bool free;
    const char* title;
    const char* text;
  } cases[] = {
      {"abc", std::nullopt, false, "직원정보", "아이디는 4자에서 20자로 입력하세요."},
      {"demo", std::nullopt, false, "아이디", "사용할 수 없는 아이디 입니다"},
      {"demo_b", std::nullopt, false, "아이디", "사용할 수 없는 아이디 입니다"},
      {"samsung01", std::nullopt, true, "아이디", "사용할 수 있습니다."},
      {"samsung01", Answer::fail("9001", "잠시 후 다시 시도하세요."), false, "아이디", "잠시 후 다시 시도하세요."},
      {"samsung01", Answer::ok(Body::object("{}")), false, "아이디", ""},
      {"samsung01", Answer::rawText("not json"), false, "아이디", ""},
  };
  // Requests expected so far. "abc" is too short and refused in the window, so it alone does not
  // add to the count.
  std::size_t asked = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.id) + " " + k.text);
    if (k.answer) server_.script("STAFF_ID_DUPLICATED_REQUEST", *k.answer);
    w->edt_staffId->setText(QString::fromLatin1(k.id));
    proc_SetFormTag(w->edt_staffId, 1);  // a change clears it anyway
    // Setting the same text again would not be a change, so the text goes to "_" at the end and
    // back. This leaves the id as it was, with the tag cleared by the change itself.
    w->edt_staffId->setText(QString::fromLatin1(k.id) + QStringLiteral("_"));
    w->edt_staffId->setText(QString::fromLatin1(k.id));
    EXPECT_EQ(func_FormTag(w->edt_staffId), 0);
    w->btn_duplicatedId->click();
    EXPECT_TRUE(TestWait::func_Idle());  // the check is asked on a worker
    EXPECT_EQ(func_FormTag(w->edt_staffId), k.free ? 1 : 0);
    EXPECT_TRUE(says(k.free ? w->Alert : w->errAlert, k.title, k.text)) << last(w->errAlert).toStdString();
    if (QLatin1String(k.id) != QLatin1String("abc")) ++asked;
    EXPECT_EQ(server_.receivedCount("STAFF_ID_DUPLICATED_REQUEST"), asked);
  }
  // The first request received is that of "demo", because "abc" never went out. A new company has
  // no number yet, hence the empty "no".
  EXPECT_EQ(sentBody("STAFF_ID_DUPLICATED_REQUEST"), R"({"no":"","id":"demo"})");
  // Only letters, digits and "_" are typed in.
  w->edt_staffId->clear();
  // The "-", the blank and the "!" are dropped as they are typed, and the rest stays in order.
  QTest::keyClicks(w->edt_staffId, QStringLiteral("ab-c 1_Z!"));
  EXPECT_EQ(w->edt_staffId->text(), QStringLiteral("abc1_Z"));
}

// One search window serves both addresses and tells them apart by its tag: 8100 for the business
// fields and 8101 for the office fields.
TEST_F(CompanyCreateTest, TheAddressSearchFillsTheBusinessOrTheOfficeFields) {
  QList<int> tags;
  // A bare dialog is enough, as the runner below does the filling. It must be owned by the window
  // under test, because the fields are looked up through its parent.
  WindowFactory::proc_SetCreator<TFindAddressF>([](QWidget* owner) {
    auto* d = new QDialog(owner);
    d->setObjectName(QStringLiteral("FindAddressF"));
    return d;
  });
  // Runs in place of the modal loop, so a click on the address button returns as soon as the
  // fields are filled. The 1 it returns is the value of QDialog::Accepted.
  proc_SetModalRunner([&](QDialog* d) {
    const int tag = func_FormTag(d);
    tags << tag;
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    const QString prefix = tag == 8101 ? QStringLiteral("edt_center") : QStringLiteral("edt_");
    auto set = [&](const char* part, const QString& text) {
      QString name = prefix + QString::fromLatin1(part);
      // "edt_" is four characters long, so index 4 is the first letter of the part: "edt_Address"
      // becomes "edt_address". With the prefix "edt_center" the capital is kept, as in
      // "edt_centerAddress".
      if (tag != 8101) name[4] = name[4].toLower();
      d->parentWidget()->findChild<QLineEdit*>(name)->setText(text);
    };
    set("Address", QStringLiteral("서울 강남구 역삼동"));
    set("Lng", QStringLiteral("127.03"));
    set("Lat", QStringLiteral("37.49"));
    return 1;
  });
  auto w = open(300);
  w->btn_address->click();
  w->btn_centerAddress->click();
  EXPECT_EQ(tags, (QList<int>{8100, 8101}));
  EXPECT_EQ(w->edt_address->text(), QStringLiteral("서울 강남구 역삼동"));
  EXPECT_EQ(w->edt_centerLng->text(), QStringLiteral("127.03"));

  // Without the search window nothing opens and nothing breaks.
  WindowFactory::proc_SetCreator<TFindAddressF>({});
  w->btn_address->click();
  // Still two entries, so the third click did not reach the runner.
  EXPECT_EQ(tags.size(), 2);
}

// With no company to show, the window has to say so and close by itself. It is built here without
// open(), which would wait for a cached row that never comes.
TEST_F(CompanyCreateTest, BothNumbersZeroOrARefusedLoadCloseAfterTheirDialog) {
  {
    TCompanyCreateF w(&opener_);
    // The parent's number is left unset as well, so there is nothing to load, neither a company
    // nor a parent.
    w.edt_no->setText(QStringLiteral("0"));
    w.show();
    EXPECT_TRUE(closes(w));
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0].title, QStringLiteral("업체정보"));
    EXPECT_EQ(dialogs_.shown[0].kind, 1);
    EXPECT_EQ(dialogs_.shown[0].instruction, QStringLiteral("업체 번호가 없습니다."));
    EXPECT_TRUE(server_.receivedAll().size() == 1);  // the login only
  }
  // Emptied so that the count of one below covers only the dialog of the second window.
  dialogs_.clear();
  TCompanyCreateF w(&opener_);
  w.edt_no->setText(QStringLiteral("777"));
  w.show();
  EXPECT_TRUE(closes(w));
  ASSERT_EQ(dialogs_.shown.size(), 1);
  EXPECT_EQ(dialogs_.shown[0].instruction, QStringLiteral("업체 정보를 확인할 수 없습니다."));
}

TEST_F(CompanyCreateTest, AnEditLoadReplacesTheCachedRow) {
  // A stale row with another name, quarter and branch, so that each of these columns has to
  // change. open() would delete it, so the window is made by hand.
  exec(TDbStatement(QStringLiteral("insert into t_company (no, name, quarter_no, branch_no) values (300, '옛이름', 9, 9)")));
  TCompanyCreateF w(&opener_);
  w.edt_no->setText(QStringLiteral("300"));
  w.show();
  // Waits for the full row and not just for a row, because the stale one is there from the start.
  EXPECT_TRUE(TestWait::func_Until([&] { return t_company(300) == QStringList{"300|역삼지점|100|200"}; }));
  EXPECT_EQ(w.edt_name->text(), QStringLiteral("역삼지점"));
}

// First the server refuses the edit, then it cannot be reached at all. In both cases the window
// has to stay open with what was typed, and the opener must not be marked.
TEST_F(CompanyCreateTest, ARefusedOrDeadSaveKeepsTheInput) {
  auto w = open(300);
  w->edt_name->setText(QStringLiteral("바뀐이름"));
  server_.script("COMPANY_EDIT_REQUEST", Answer::fail("0011", "연결된 자료가 있습니다."));
  w->btn_save->click();
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->errAlert->messages().isEmpty(); }));
  EXPECT_TRUE(says(w->errAlert, "업체정보", "연결된 자료가 있습니다."));
  server_.stop();
  // The refusal's message must go first, or the wait below would end on it before the second save
  // has failed.
  w->errAlert->clearMessages();
  w->btn_save->click();
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->errAlert->messages().isEmpty(); }));
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("[업체정보]")));
  // A close would have run by the time everything is idle, so a window still visible now really
  // stays.
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->edt_name->text(), QStringLiteral("바뀐이름"));
  EXPECT_EQ(opener_.marks, 0);
}

// Moving a company away from "Y" asks first: Cancel puts the old status back, and Ok lets the new
// one stand and go out with the save.
TEST_F(CompanyCreateTest, CancelInTheStatusQuestionKeepsApproved) {
  auto w = open(300);
  ASSERT_EQ(w->loadedStatusCode(), QStringLiteral("Y"));
  // Acts as a user's pick: sets the row whose column 0 holds the code and emits the signal itself.
  // The question is answered during the emit, so the code returned is the one the window settled
  // on.
  auto pick = [&](const char* code) {
    w->ccbb_statusCode->setItemIndex(w->ccbb_statusCode->findColumnText(0, QString::fromLatin1(code)));
    emit w->ccbb_statusCode->itemChanged(w->ccbb_statusCode->itemIndex());
    return w->ccbb_statusCode->columnText(w->ccbb_statusCode->itemIndex(), 0);
  };
  dialogs_.answers = {ScriptedMessageDialog::kCancel, ScriptedMessageDialog::kOk};
  EXPECT_EQ(pick("N"), QStringLiteral("Y"));
  ASSERT_EQ(dialogs_.shown.size(), 1);
  EXPECT_EQ(dialogs_.shown[0].title, QStringLiteral("상태변경"));
  EXPECT_EQ(dialogs_.shown[0].kind, 4);
  EXPECT_EQ(pick("N"), QStringLiteral("N"));
  w->btn_save->click();
  ASSERT_TRUE(closes(*w));
  EXPECT_NE(sentBody("COMPANY_EDIT_REQUEST").find(R"("statusCode":"N")"), std::string::npos);
}

// Goes through the window factory and the modal runner instead of open(), with only the company
// number passed in, and checks that the form is gone afterwards.
TEST_F(CompanyCreateTest, TheRibbonsEditOpensTheOwnCompanyThroughTheFactory) {
  int shown = 0;
  // Shows the form without a modal loop, so the test can wait for the load, look at the fields and
  // close it. The cast holds because the factory is asked for this form only.
  proc_SetModalRunner([&](QDialog* d) {
    auto* w = static_cast<TCompanyCreateF*>(d);
    d->show();
    EXPECT_TRUE(TestWait::func_Until([&] { return !w->edt_name->text().isEmpty(); }));
    EXPECT_EQ(w->edt_name->text(), QStringLiteral("타르셀 운영본사"));
    // Company 100 is the manager's own, and its fee may not be changed from here.
    EXPECT_TRUE(w->edt_orderParentFee->isReadOnly());
    ++shown;
    d->close();
    return 0;
  });
  EXPECT_TRUE(WindowFactory::func_ShowModalForm<TCompanyCreateF>(&opener_, 0,
                                                [](QWidget* form) {
                                                  // Runs on the new form before it is shown, so the
                                                  // number is in place when the load starts.
                                                  static_cast<TCompanyCreateF*>(form)->edt_no->setText("100");
                                                }));
  EXPECT_EQ(shown, 1);
  // After the call returns no form of this kind may be left behind.
  EXPECT_EQ(func_FindForm<TCompanyCreateF>(), nullptr);
}

// ---------------------------------------------------------------------------
// The virtual account panel

TEST_F(CompanyCreateTest, TheAccountPanelSendsTheCompanysRequestsWithTheLoadedAccount) {
  struct TCase {
    const char* what;
    qint32 no;
    std::function<void(TCompanyCreateF&, const VbankTest::TPanel&)> prepare;
    const char* code;  // nullptr: nothing sent
    const char* body;
  };
  const TCase cases[] = {
      {"a company without account creates one, the boss as holder", 310,
       [](TCompanyCreateF&, const VbankTest::TPanel&) {}, "VBANK_CREATE_REQUEST",
       R"({"companyNo":310,"vbankCode":"004","vbankAccountOwner":"오지점","minAmount":0})"},
      {"holder, boss and name empty: an empty holder", 320,
       [](TCompanyCreateF& w, const VbankTest::TPanel&) {
         // An empty holder falls back to the boss and then to the name. With the boss cleared and
         // the name only blanks, nothing is left and the request carries an empty holder.
         w.edt_bossName->clear();
         w.edt_name->setText(QStringLiteral("  "));
       },
       "VBANK_CREATE_REQUEST", R"({"companyNo":320,"vbankCode":"004","vbankAccountOwner":"","minAmount":0})"},
      {"an edit carries the loaded bank code and the number's digits", 200,
       [](TCompanyCreateF&, const VbankTest::TPanel& p) {
         // The bank and minimum chosen in the panel do not reach this request: it keeps the bank
         // code 088 of the loaded account and a minAmount of 0. Only the holder is taken from the
         // panel, and it is trimmed.
         p.holder->setText(QStringLiteral(" 강남예금 "));
         p.bank->setItemIndex(0);
         p.minimum->setValue(50000);
       },
       "VBANK_EDIT_REQUEST",
       R"({"bankCd":"088","acctNo":"90012345678200","companyNo":200,"vbankAccountOwner":"강남예금","minAmount":0})"},
      {"Cancel in the question sends nothing", 400,
       [this](TCompanyCreateF&, const VbankTest::TPanel& p) {
         // Ticking the removal makes the button ask before it sends, so this case needs its answer
         // ready before the press.
         p.remove->setChecked(true);
         dialogs_.answers = {ScriptedMessageDialog::kCancel};
       },
       nullptr, nullptr},
      {"a removal carries the bank code, the digits and the owner", 300,
       [this](TCompanyCreateF&, const VbankTest::TPanel& p) {
         p.remove->setChecked(true);
         dialogs_.answers = {ScriptedMessageDialog::kOk};
       },
       "VBANK_REMOVE_REQUEST", R"({"bankCd":"020","acctNo":"90012345678300","companyNo":300})"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the dialogs of the previous case, so that exactly one question is expected where one
    // is asked.
    dialogs_.clear();
    auto w = open(c.no);
    const VbankTest::TPanel p(*w);
    ASSERT_TRUE(w->pnl_vbankInfo->isVisible()) << "shown with MC";
    EXPECT_TRUE(p.button->isVisible());
    EXPECT_FALSE(p.create->isVisible());
    EXPECT_FALSE(p.create->isChecked());
    EXPECT_FALSE(p.remove->isChecked());
    // The removal is offered only for an account number of at least 8 characters; the companies
    // without an account do not get it.
    EXPECT_EQ(p.remove->isVisible(), p.number->text().size() >= 8);
    c.prepare(*w, p);
    // Taken after the load and the preparation, so the list below holds only what the button press
    // itself sent.
    const std::size_t before = server_.receivedAll().size();
    ASSERT_TRUE(p.press());
    const std::vector<std::string> sent = VbankTest::func_CodesSince(server_, before);
    if (!c.code) {
      EXPECT_TRUE(sent.empty());
      ASSERT_EQ(dialogs_.shown.size(), 1);
      EXPECT_EQ(dialogs_.shown[0].title, "가상계좌");
      EXPECT_EQ(dialogs_.shown[0].kind, 4);
      EXPECT_EQ(dialogs_.shown[0].instruction, "가상계좌를 삭제하시겠습니까?");
      continue;
    }
    ASSERT_EQ(sent, std::vector<std::string>{c.code});
    EXPECT_EQ(server_.received(c.code).back().body().toJson(), c.body);
    // A request that went well leaves both alerts empty.
    EXPECT_TRUE(last(w->errAlert).isEmpty());
    EXPECT_TRUE(last(w->Alert).isEmpty());
  }
}

TEST_F(CompanyCreateTest, TheAccountPanelShowsByLengthAndARemovalOffersANewAccount) {
  // The length of the account number decides two things on its own: up to 4 characters the button
  // creates an account and from 5 it edits one, while the removal is offered only from 8. The
  // cases sit on both sides of each limit.
  struct TCase {
    const char* number;
    bool removeShown;
    const char* sent;
  };
  const TCase cases[] = {{"", false, "VBANK_CREATE_REQUEST"},
                         {"1234", false, "VBANK_CREATE_REQUEST"},
                         {"12345", false, "VBANK_EDIT_REQUEST"},
                         {"1234567", false, "VBANK_EDIT_REQUEST"},
                         {"12345678", true, "VBANK_EDIT_REQUEST"}};
  auto w = open(330);
  const VbankTest::TPanel p(*w);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.number);
    // Both boxes are ticked beforehand, so finding them unticked below shows that the call cleared
    // them.
    p.create->setChecked(true);
    p.remove->setChecked(true);
    // Fills the panel directly, without a load, so one window can go through all the lengths.
    w->proc_SetUIVbankInfo(QStringLiteral("COMPANY_INFO_RESPONSE"), VbankTest::account(c.number));
    EXPECT_FALSE(p.create->isVisible());
    EXPECT_EQ(p.remove->isVisible(), c.removeShown);
    EXPECT_FALSE(p.create->isChecked());
    EXPECT_FALSE(p.remove->isChecked());
    EXPECT_TRUE(p.button->isVisible());
    EXPECT_EQ(p.minimum->value(), 5000);
    const std::size_t before = server_.received(c.sent).size();
    ASSERT_TRUE(p.press());
    EXPECT_EQ(server_.received(c.sent).size(), before + 1);
  }

  // The demo account of company 400, removed: the panel cleared, "가상계좌생성"
  // offered again, and the button creates a new one.
  w = open(400);
  // A new panel is needed because the window that `p` looked into was destroyed when `w` was given
  // the new one.
  const VbankTest::TPanel r(*w);
  EXPECT_EQ(r.number->text(), "90012345678400");
  AlertTest::shot(*w, "company_vbank.png");
  r.remove->setChecked(true);
  ASSERT_TRUE(r.press());
  // A removal resets the whole panel to its state without an account: first bank, no number, no
  // holder, minimum 0.
  EXPECT_EQ(r.bank->itemIndex(), 0);
  EXPECT_TRUE(r.number->text().isEmpty());
  EXPECT_TRUE(r.holder->text().isEmpty());
  EXPECT_EQ(r.minimum->value(), 0);
  EXPECT_TRUE(r.create->isVisible());
  EXPECT_FALSE(r.remove->isVisible());
  EXPECT_TRUE(r.button->isVisible());
  ASSERT_TRUE(r.press());
  EXPECT_EQ(server_.received("VBANK_CREATE_REQUEST").back().body()["companyNo"].asInt(), 400);
  // The number comes from the answer to the create, and its length brings the removal back.
  EXPECT_GE(r.number->text().size(), 8);
  EXPECT_FALSE(r.create->isVisible());
  EXPECT_TRUE(r.remove->isVisible());
  auto* note = w->findChild<QLabel*>(QStringLiteral("lbl_vbankNote"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), "입금이 필요한 업체만 가상계좌를 생성하면 됩니다.");
}

// A failed request must not touch the panel: the number stays as loaded, the holder as typed, and
// the button can be pressed again.
TEST_F(CompanyCreateTest, ARefusedOrDeadAccountRequestKeepsThePanel) {
  auto w = open(200);
  const VbankTest::TPanel p(*w);
  p.holder->setText(QStringLiteral("바뀐예금주"));
  server_.script("VBANK_EDIT_REQUEST", Answer::fail("0012", "자료가 없습니다."));
  ASSERT_TRUE(p.press());
  EXPECT_TRUE(says(w->errAlert, "가상계좌", "자료가 없습니다."));
  EXPECT_EQ(p.number->text(), "90012345678200");
  EXPECT_EQ(p.holder->text(), "바뀐예금주");
  server_.stop();
  w->errAlert->clearMessages();
  ASSERT_TRUE(p.press());
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("[가상계좌]")));
  EXPECT_EQ(p.number->text(), "90012345678200");
  EXPECT_TRUE(p.remove->isVisible());
  EXPECT_TRUE(p.button->isEnabled());
}

// For a new company the account is part of the save: it goes after the create, which gives the
// company its number, and before the settings. If it is refused, the settings still go out.
TEST_F(CompanyCreateTest, ANewCompanyAsksItsAccountBeforeItsSettingsOnlyWhenTicked) {
  struct TCase {
    const char* what;
    bool ticked;
    bool refused;
    const char* id;
  };
  const TCase cases[] = {{"ticked", true, false, "vbank01"},
                         {"ticked and refused", true, true, "vbank02"},
                         {"unticked", false, false, "vbank03"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = open(0, 100, QStringLiteral("타르셀 운영본사"));
    const VbankTest::TPanel p(*w);
    EXPECT_TRUE(p.create->isVisible());
    // Ticked from the start for a new company. The panel's own button is hidden, as there is no
    // company number to send yet.
    EXPECT_TRUE(p.create->isChecked());
    EXPECT_FALSE(p.remove->isVisible());
    EXPECT_FALSE(p.button->isVisible());
    fillNew(*w);
    checkedId(*w, c.id);
    p.create->setChecked(c.ticked);
    if (c.refused) server_.script("VBANK_CREATE_REQUEST", Answer::fail("0013", "중복된 자료가 있습니다."));
    const std::size_t before = server_.receivedAll().size();
    w->btn_save->click();
    ASSERT_TRUE(closes(*w));
    const std::vector<std::string> sent = VbankTest::func_CodesSince(server_, before);
    // The full list in order is compared, so an extra request or a swap would fail as well.
    std::vector<std::string> expected{"COMPANY_CREATE_REQUEST"};
    if (c.ticked) expected.push_back("VBANK_CREATE_REQUEST");
    expected.push_back("COMPANY_SETTING_EDIT_REQUEST");
    EXPECT_EQ(sent, expected);
    if (c.refused) {
      // The refused account stays readable on the opener after the close.
      EXPECT_TRUE(says(opener_.Alert, "가상계좌", "중복된 자료가 있습니다.")) << last(opener_.Alert).toStdString();
      // The refusal is the last message, but the success of the company itself must be among the
      // earlier ones.
      EXPECT_TRUE(opener_.Alert->messages().join(u'|').contains(QStringLiteral("등록되었습니다.")));
    } else {
      EXPECT_TRUE(says(opener_.Alert, "업체정보", "등록되었습니다."));
    }
    if (!c.ticked) continue;
    const long long created = server_.received("COMPANY_SETTING_EDIT_REQUEST").back().body()["companyNo"].asInt();
    // The holder field was left empty, so the boss typed by fillNew stands in for it.
    EXPECT_EQ(server_.received("VBANK_CREATE_REQUEST").back().body().toJson(),
              "{\"companyNo\":" + std::to_string(created) +
                  R"(,"vbankCode":"004","vbankAccountOwner":"한삼성","minAmount":0})");
    // A refused account leaves nothing for the reload below to show.
    if (c.refused) continue;
    // The account of the company made in the run shows with its load.
    auto edit = open(static_cast<qint32>(created));
    const VbankTest::TPanel shown(*edit);
    EXPECT_GE(shown.number->text().size(), 8);
    EXPECT_EQ(shown.holder->text(), "한삼성");
    EXPECT_TRUE(shown.remove->isVisible());
  }
}

// A close asked for while the new company's account is out waits: the
// settings still go out, then the window closes.
TEST_F(CompanyCreateTest, ACloseWhileTheNewCompanysAccountIsOutWaitsForItsSettings) {
  // The answer to the account request is held back by name, which keeps the save half done while
  // the window is asked to close.
  auto w = open(0, 100, QStringLiteral("타르셀 운영본사"));
  fillNew(*w);
  checkedId(*w, "vbank09");
  server_.script("VBANK_CREATE_REQUEST",
                 Answer::fail("0013", "중복된 자료가 있습니다.").held("account"));
  w->btn_save->click();
  // The account goes out from the create's answer, on this thread: wait with its events running.
  ASSERT_TRUE(TestWait::func_Until([&] { return server_.heldCount("account") >= 1; }));
  // Tries both ways out, the close button and Escape, as either one could drop the settings that
  // are still to be sent.
  QTest::mouseClick(w->btn_close, Qt::LeftButton);
  QTest::keyClick(w.get(), Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible());
  // The settings wait for the account's answer even if that answer is a refusal.
  EXPECT_EQ(server_.receivedCount("COMPANY_SETTING_EDIT_REQUEST"), 0u);
  server_.release("account");
  ASSERT_TRUE(closes(*w));
  EXPECT_EQ(server_.receivedCount("COMPANY_SETTING_EDIT_REQUEST"), 1u);
  EXPECT_TRUE(says(opener_.Alert, "가상계좌", "중복된 자료가 있습니다.")) << last(opener_.Alert).toStdString();
}

// --- answers that are no save of the record sent, and a late load -------------

TEST_F(CompanyCreateTest, AnAnswerThatIsNotCompany300KeepsTheFormTheCacheAndSendsNoFee) {
  // Goes through answers that do not confirm company 300, given the right answer and that of
  // another company to build them from. None of them may count as a save.
  for (const SaveAnswersTest::TWrongAnswer& c : SaveAnswersTest::wrongAnswers(R"({"no":300,"name":"역삼지점"})", R"({"no":310,"name":"선릉지점"})")) {
    SCOPED_TRACE(c.what);
    // Each turn opens company 300 again, so its row is removed for the wait below to see the new
    // load.
    exec(TDbStatement(QStringLiteral("delete from t_company where no = 300")));
    TCompanyCreateF w(&opener_);
    w.edt_no->setText(QStringLiteral("300"));
    w.show();
    // The row alone is not enough: the form takes typing only once the save button is enabled, and
    // the lines below type into it.
    ASSERT_TRUE(TestWait::func_Until([&] { return !t_company(300).isEmpty() && w.btn_save->isEnabled(); }));
    const QStringList before = t_company(300);
    SaveAnswersTest::type(w.edt_name, QStringLiteral("바뀐지점"));
    SaveAnswersTest::type(w.edt_orderParentFee, QStringLiteral("3000"));
    server_.script("COMPANY_EDIT_REQUEST", c.answer);
    // Drops the load from the record, so that the codes compared at the end are those of the two
    // saves.
    server_.clearReceived();
    SaveAnswersTest::clickSave(w.btn_save);
    ASSERT_TRUE(TestWait::func_Until([&] { return !w.errAlert->messages().isEmpty(); })) << last(w.Alert).toStdString();
    EXPECT_TRUE(says(w.errAlert, "업체정보", SaveAnswersTest::unnamedError)) << last(w.errAlert).toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.edt_no->text(), QStringLiteral("300"));
    EXPECT_EQ(w.edt_name->text(), QStringLiteral("바뀐지점"));
    EXPECT_EQ(w.edt_orderParentFee->text(), QStringLiteral("3000"));
    EXPECT_EQ(t_company(300), before);
    // 310 is the other company an answer may name, and 0 is the row that an answer without a
    // number could leave behind.
    EXPECT_TRUE(t_company(310).isEmpty());
    EXPECT_TRUE(t_company(0).isEmpty());
    // Nothing more went out: the next "입 력" is company 300's edit again.
    w.errAlert->clearMessages();
    server_.script("COMPANY_EDIT_REQUEST", Answer::fail("0011", "연결된 자료가 있습니다."));
    SaveAnswersTest::clickSave(w.btn_save);
    ASSERT_TRUE(TestWait::func_Until([&] { return !w.errAlert->messages().isEmpty(); }));
    // Two edits and nothing in between, so the changed fee did not go out as settings after the
    // first one.
    EXPECT_EQ(SaveAnswersTest::receivedCodes(server_), (std::vector<std::string>{"COMPANY_EDIT_REQUEST", "COMPANY_EDIT_REQUEST"}));
    // Index 1 is the second edit, which shows that the form still works on company 300 and did not
    // take over the other number.
    EXPECT_EQ(sentBody("COMPANY_EDIT_REQUEST", 1).rfind(R"({"no":300,)", 0), 0u) << sentBody("COMPANY_EDIT_REQUEST", 1);
    EXPECT_EQ(opener_.marks, 0);
  }
}

// The load answered after the manager began: until it is in, the form takes
// no typing and no "입 력"; what is typed afterwards stays.
TEST_F(CompanyCreateTest, ALateLoadNeverOverwritesTyping) {
  server_.script("COMPANY_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"no":300,"name":"역삼지점","kindCode":"A","statusCode":"Y",)"
                                         R"("registrationNo":"2208154321","setting":{"orderParentFee":700}})"))
                     .held("load"));
  TCompanyCreateF w(&opener_);
  w.edt_no->setText(QStringLiteral("300"));
  w.show();
  // From here the load is out but unanswered, which keeps the form in its locked state for the
  // checks below.
  ASSERT_TRUE(server_.waitHeld("load"));
  EXPECT_FALSE(w.edt_orderParentFee->isEnabled());
  EXPECT_FALSE(w.edt_name->isEnabled());
  EXPECT_FALSE(w.btn_save->isEnabled());
  // Closing must stay possible while the load is out.
  EXPECT_TRUE(w.btn_close->isEnabled());
  QTest::keyClicks(w.edt_orderParentFee, QStringLiteral("3000"));
  QTest::mouseClick(w.btn_save, Qt::LeftButton);
  // Calls the handler directly and so passes by the disabled button: the handler itself has to
  // refuse while the load is out.
  w.btn_saveClick();  // a keyboard press of the button too
  server_.release("load");
  ASSERT_TRUE(TestWait::func_Until([&] { return w.btn_save->isEnabled(); }));
  // The loaded 700 and not the 3000 typed earlier, which shows that the keys were not taken. The
  // answer names no upper levels, so the call fee is the company's own fee alone.
  EXPECT_EQ(w.edt_orderParentFee->text(), QStringLiteral("700"));
  EXPECT_EQ(w.edt_name->text(), QStringLiteral("역삼지점"));
  EXPECT_EQ(server_.receivedCount("COMPANY_EDIT_REQUEST"), 0u);
  SaveAnswersTest::type(w.edt_orderParentFee, QStringLiteral("3000"));
  EXPECT_EQ(w.edt_orderParentFee->text(), QStringLiteral("3000"));
}
