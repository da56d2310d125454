// The cost and allowance register windows against the demo agency: the
// bodies a new entry sends over a table of set days, tax rules by member
// kinds, password and OTP lengths; the allowance's same-member and base
// member checks; an existing entry loaded and locked, its edit body and the
// management window told; the picker refusals and the paying company handed
// to the receiving pickers; a refused load, a refused save and a stopped
// server. With TARSEL_DIALOG_SHOT set (a folder) both windows are saved
// there as pictures.
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "ui/common/ports/Windows.h"
#include "SaveAnswersSupport.h"
#include "ui/ProductTestSupport.h"
#include "ui/company/CompanyWindows.h"
#include "ui/company/CostCreateFrm.h"
#include "ui/company/CostReceiver.h"
#include "ui/company/RentCreateFrm.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnComboBox.h"
#include "GridTestSupport.h"
#include "support/ShotWait.h"

using namespace ProductTest;
using standin::Answer;
using standin::Body;

namespace {

// The management window the register reports to.
class FakeManage : public QWidget, public ICostReceiver {
 public:
  // The window registers itself under the form kind it is given, so one class stands in for either
  // the cost or the allowance management window.
  explicit FakeManage(const TFormKind& kind) : m_registration(this, kind) {
    alert = new AlertWindow(this, QStringLiteral("Alert"));
  }
  // Keeps each cost handed over, in order, so a test can check both that the right manager was
  // told and how often.
  void proc_SetUICost(const TCostDto& cost) override { costs.append(cost); }
  TFormRegistration m_registration;
  AlertWindow* alert;
  QList<TCostDto> costs;
};

// One new entry: members by kind and number, the kind and set days of a cost.
struct TEntry {
  // A label for failure messages only; fill() never writes it into the window.
  const char* what;
  QString fromKind = QStringLiteral("C");
  // The defaults make company 200 pay company 300. A number of 0 means that no member is chosen,
  // because member() then leaves the number field empty.
  int fromNo = 200;
  QString toKind = QStringLiteral("C");
  int toNo = 300;
  bool tax = false;
  // With "" fill() clicks neither radio button, so the window keeps the choice it already had.
  const char* kind = "D";  // "D" rb_day, "B" rb_base, "" none
  // The days go into the grid in this order, and the body is expected to keep it.
  QList<std::pair<QString, bool>> days;  // day text, "삭제" ticked
  QString password = QStringLiteral("demo-0000");
  QString otp = QStringLiteral("123456");
};

class CostRegisterTest : public ProductFixture {
 protected:
  void SetUp() override {
    ProductFixture::SetUp();
    CompanyWindows::proc_RegisterWindows();
  }
  // The managers are widgets a test may still hold open, so they go before the base fixture takes
  // down what they were built on.
  void TearDown() override {
    rentManage_.reset();
    costManage_.reset();
    ProductFixture::TearDown();
  }
  // Both managers are opened together so that a test can also prove the other one was not told.
  // Tests that skip this call save with no management window present.
  void openManagers() {
    rentManage_ = std::make_unique<FakeManage>(func_FormKind<TRentManageF>());
    costManage_ = std::make_unique<FakeManage>(func_FormKind<TCostManageF>());
  }
  template <class Form>
  std::unique_ptr<Form> open(QWidget* owner = nullptr, const QString& no = QString()) {
    // The number must be in edt_no before show(), since showing the window is what starts the load
    // of an existing entry; an empty number opens a new one. The return comes only after settle(),
    // so callers see the loaded fields.
    auto w = std::make_unique<Form>(owner);
    w->edt_no->setText(no);
    w->show();
    settle(*w);
    return w;
  }
  // Waits until the window has no request outstanding. A timeout is recorded as a failure but does
  // not end the test, so the checks after it still run and may fail too.
  static void settle(const TCostRegisterForm& w) {
    EXPECT_TRUE(TestWait::func_Until([&] { return w.pending() == 0; }));
  }
  // The manager picks an item of a combo.
  static void choose(ColumnComboBox* combo, int index) {
    // The signal is emitted by hand so that the window's reaction to a changed kind runs, such as
    // emptying the member or bringing the own company back.
    combo->setItemIndex(index);
    emit combo->itemChanged(index);
  }
  // A picker's choice, as the pickers write it.
  static void member(ColumnComboBox* combo, QLineEdit* name, QLineEdit* no, const QString& kind, int number) {
    // The kind is set before the name and number, so whatever a change of kind does to those two
    // fields, the values written here stand last.
    combo->setItemIndex(combo->findColumnText(0, kind));
    name->setText(QStringLiteral("회원 %1").arg(number));
    no->setText(number ? QString::number(number) : QString());
  }
  // Works on the shared base form, so it serves both windows. It sets the paying and receiving
  // members only; an allowance's base member keeps its earlier value until a test calls member()
  // on ccbb_callUser.
  static void fill(TCostRegisterForm& w, const TEntry& e) {
    // The spaces around the name are deliberate: the body must carry it trimmed, while the field
    // keeps it as typed after a refused save.
    w.edt_name->setText(QStringLiteral(" 사무실 임대료 "));
    member(w.ccbb_fromUser, w.edt_fromName, w.edt_fromNo, e.fromKind, e.fromNo);
    member(w.ccbb_toUser, w.edt_toName, w.edt_toNo, e.toKind, e.toNo);
    // The radio buttons and the day grid are tested for null because a form may lack them. A click
    // is used instead of setChecked() so that the window's click handling runs.
    if (w.rb_day && QLatin1String(e.kind) == QLatin1String("D")) w.rb_day->click();
    if (w.rb_base && QLatin1String(e.kind) == QLatin1String("B")) w.rb_base->click();
    if (w.cg_baseDates) {
      ColumnGrid* g = w.cg_baseDates;
      // Cutting the grid back to its header rows lets fill() be called again on the same window
      // without leaving the days of the previous entry behind.
      g->setRowCount(g->fixedRows());
      for (const auto& [day, ticked] : e.days) {
        g->addRow();
        const int r = g->rowCount() - 1;
        // Every row starts with an unticked box. The ticks follow in a second loop, once all rows
        // exist, where day i sits at firstDataRow() + i.
        g->addCheckBox(w.baseDatesCols.checkbox, r, false);
        g->setCells(w.baseDatesCols.day, r, day);
      }
      // The manager ticks "삭제" with a click.
      for (int i = 0; i < e.days.size(); ++i)
        if (e.days[i].second) GridTest::tickBox(*g, w.baseDatesCols.checkbox, g->firstDataRow() + i, true);
    }
    w.edt_price->setValue(30000);
    w.cb_taxYn->setChecked(e.tax);
    w.dtp_beginDate->setDate(QDate(2026, 1, 5));
    w.dtp_endDate->setDate(QDate(2026, 12, 31));
    w.edt_depositPwd->setText(e.password);
    w.edt_otpVerificationNo->setText(e.otp);
  }
  std::string lastBody(const std::string& code) const {
    const auto packets = server_.received(code);
    return packets.empty() ? std::string("<none>") : packets.back().body().toJson();
  }

  std::unique_ptr<FakeManage> rentManage_;
  std::unique_ptr<FakeManage> costManage_;
};

// These texts are looked for inside the alert with contains(), so they must match the window's
// wording letter for letter.
const QString missingMember = QStringLiteral("명칭, 지급회원, 받는회원은 필수 설정입니다.");
// Tax handling is refused by the pair of kinds: a company paying a shop gives this text, a rider
// paying a shop the next one, and a shop paying a rider the third. A company paying a rider and a
// shop paying a company both pass, as does a rider paying a rider with tax off.
const QString shopTax = QStringLiteral("받는 회원이 매장이 경우 세금자동처리를 적용할 수 없습니다.");
const QString riderTax =
    QStringLiteral("지급 회원이 직원이고 받는 회원이 직원, 매장은 경우 세금자동처리를 적용할 수 없습니다.");
const QString shopFromTax =
    QStringLiteral("지급 회원이 매장이고 받는 회원이 직원, 매장은 경우 세금자동처리를 적용할 수 없습니다.");
const QString noDays = QStringLiteral("비용구분, 설정일출금인 경우 출금일은 필수 설정입니다.");
const QString noSecret = QStringLiteral("예치금비밀번호, OTP 인증번호는 필수 정보입니다.");

TEST_F(CostRegisterTest, ANewCostSendsItsBodyOrIsRefusedByTheFirstFailedCheck) {
  logIn("B");
  const QString none;
  const struct {
    // The first case enters the days 15, 0, 1, 29, 5, 31 and 28 with 5 ticked for deletion. 0, 29
    // and 31 lie outside 1 to 28 and 5 is dropped by its tick, so [15,1,28] is sent, unsorted.
    // When nothing is left, as with 0, 29 and a ticked 7, the save is refused.
    TEntry entry;
    QString refusal;      // empty: sent
    // Null in a case that is sent means that only the begin date and the trimmed name are
    // compared; refused cases do not use it.
    const char* expect;   // the body sent, or the keys checked
  } cases[] = {
      {{"set days in range, unticked, in grid order", "C", 200, "C", 300, true, "B",
        {{"15", false}, {"0", false}, {"1", false}, {"29", false}, {"5", true}, {"31", false}, {"28", false}}},
       none,
       R"({"name":"사무실 임대료","fromCompanyNo":200,"toCompanyNo":300,"beginDate":"2026-01-05",)"
       R"("endDate":"2026-12-31","kindCode":"B","baseDates":[15,1,28],"price":30000,"taxYn":true,)"
       R"("statusCode":"Y","depositPwd":"*","otpVerificationNo":123456})"},
      {{"only days out of range or ticked", "C", 200, "C", 300, false, "B", {{"0", false}, {"29", false}, {"7", true}}},
       noDays, nullptr},
      {{"no kind", "C", 200, "C", 300, false, ""}, noDays, nullptr},
      {{"company to shop with tax", "C", 200, "S", 2001, true}, shopTax, nullptr},
      {{"company to rider with tax", "C", 200, "F", 21, true}, none, nullptr},
      {{"shop to company with tax", "S", 2001, "C", 200, true}, none, nullptr},
      {{"rider to shop with tax", "F", 21, "S", 2001, true}, riderTax, nullptr},
      {{"shop to rider with tax", "S", 2001, "F", 21, true}, shopFromTax, nullptr},
      {{"rider to rider without tax", "F", 21, "F", 22, false}, none, nullptr},
      {{"no receiving member", "C", 200, "F", 0}, missingMember, nullptr},
      {{"the same member on both sides of a cost", "C", 200, "C", 200}, none, nullptr},
      {{"a three-digit OTP", "C", 200, "C", 300, false, "D", {}, QStringLiteral("demo-0000"), QStringLiteral("123")},
       noSecret, nullptr},
      {{"a three-character password", "C", 200, "C", 300, false, "D", {}, QStringLiteral("dem"), QStringLiteral("1234")},
       noSecret, nullptr},
      {{"an OTP with a leading zero", "C", 200, "C", 300, false, "D", {}, QStringLiteral("demo"), QStringLiteral("0123")},
       none, nullptr},
  };
  for (const auto& c : cases) {
    // Each case starts with an empty record and a fresh window, so its request count and its alert
    // cannot come from the case before.
    server_.clearReceived();
    auto w = open<TRentCreateF>();
    fill(*w, c.entry);
    QTest::mouseClick(w->btn_save, Qt::LeftButton);
    settle(*w);
    const auto sent = server_.received("COST_CREATE_REQUEST");
    // A refusal must happen before anything is sent, name the failed rule under the cost title and
    // leave the window open.
    if (!c.refusal.isEmpty()) {
      EXPECT_TRUE(sent.empty()) << c.entry.what;
      EXPECT_TRUE(lastMessage(w->errAlert).contains(c.refusal)) << c.entry.what;
      EXPECT_TRUE(lastMessage(w->errAlert).contains("비용설정")) << c.entry.what;
      EXPECT_TRUE(w->isVisible()) << c.entry.what;
      continue;
    }
    // An ASSERT, because sent[0] is read next and must exist.
    ASSERT_EQ(sent.size(), 1u) << c.entry.what << " " << lastMessage(w->errAlert).toStdString();
    standin::JsonValue body = sent[0].body();
    EXPECT_EQ(body["beginDate"].asString(), "2026-01-05") << c.entry.what;
    EXPECT_EQ(body["name"].asString(), "사무실 임대료") << c.entry.what;
    if (c.expect) {
      // The password is overwritten before the comparison, so the expected body checks that the
      // key is there and where it stands, but not its value.
      body.find("depositPwd")->setString("*");
      EXPECT_EQ(body.toJson(), c.expect) << c.entry.what;
    }
  }
  // The OTP goes as the integer typed, "0123" as 123; the short password reaches the server.
  const auto last = server_.received("COST_CREATE_REQUEST").back().body();
  // The last case also marks the lower length limits: "demo" and "0123" pass with four characters
  // where "dem" and "123" were refused. The OTP's length is therefore judged on the typed text,
  // not on the number 123 it becomes.
  EXPECT_EQ(last["otpVerificationNo"].toJson(), "123");
}

TEST_F(CostRegisterTest, ASavedCostGoesToItsManagementWindowAndTheWindowCloses) {
  logIn("B");
  openManagers();
  auto w = open<TRentCreateF>(rentManage_.get());
  fill(*w, {"a daily cost", "C", 200, "F", 21, true, "D"});
  QTest::mouseClick(w->btn_save, Qt::LeftButton);
  settle(*w);
  EXPECT_EQ(lastMessage(w->errAlert), QString());
  // Closing only hides the window here; the test still owns it, so its fields can be read below.
  EXPECT_FALSE(w->isVisible());
  ASSERT_EQ(rentManage_->costs.size(), 1);
  EXPECT_EQ(rentManage_->costs[0].toStaffNo, 21);
  EXPECT_EQ(rentManage_->costs[0].kindCode, "D");
  EXPECT_TRUE(lastMessage(rentManage_->alert).contains("등록되었습니다."));
  // Both managers were open, so this shows that the cost was routed by kind and not sent to every
  // receiver.
  EXPECT_TRUE(costManage_->costs.isEmpty());
  // The password and OTP must not stay in the fields once the save has succeeded.
  EXPECT_TRUE(w->edt_depositPwd->text().isEmpty());
  EXPECT_TRUE(w->edt_otpVerificationNo->text().isEmpty());
}

TEST_F(CostRegisterTest, ANewEntryStartsWithTheLoggedInCompanyUnlessAHeadOffice) {
  // The first entry is spelled as std::tuple to fix the element type for the braced ones after it.
  // Kind "Q" expects empty names and numbers, so a head office has to choose its members itself.
  for (const auto& [kind, name, no] : {std::tuple{"B", "강남지사", "200"}, {"A", "역삼지점", "300"}, {"Q", "", ""}}) {
    logIn(kind);
    auto rent = open<TRentCreateF>();
    auto allowance = open<TCostCreateF>();
    for (QLineEdit* e : {rent->edt_fromName, rent->edt_toName, allowance->edt_fromName, allowance->edt_toName,
                         allowance->edt_callName})
      EXPECT_EQ(e->text(), QString::fromUtf8(name)) << kind << e->objectName().toStdString();
    for (QLineEdit* e : {rent->edt_fromNo, rent->edt_toNo, allowance->edt_callNo}) EXPECT_EQ(e->text(), no) << kind;
    EXPECT_TRUE(rent->ccbb_fromUser->isVisible());
    EXPECT_EQ(rent->edt_fromName->palette().color(QPalette::Base), QColor(Qt::white));
    // Neither kind is preselected, so the manager must choose one; saving without a choice is the
    // "no kind" refusal tested above.
    EXPECT_FALSE(rent->rb_day->isChecked());
    EXPECT_FALSE(rent->rb_base->isChecked());
    EXPECT_EQ(rent->ccbb_statusCode->columnText(rent->ccbb_statusCode->itemIndex(), 0), "Y");
    EXPECT_EQ(allowance->windowTitle(), "수당 등록 / 수정");
    EXPECT_EQ(rent->windowTitle(), "비용 등록 / 수정");
  }
  // Changing kinds: the cost's paying company comes back with "C"; the receiving member empties.
  logIn("B");
  auto w = open<TRentCreateF>();
  choose(w->ccbb_fromUser, 1);
  EXPECT_TRUE(w->edt_fromNo->text().isEmpty());
  choose(w->ccbb_fromUser, 0);
  EXPECT_EQ(w->edt_fromNo->text(), "200");
  choose(w->ccbb_toUser, 2);
  EXPECT_TRUE(w->edt_toNo->text().isEmpty());
}

TEST_F(CostRegisterTest, AnAllowanceChecksItsBaseMemberAndTheSameMemberOnBothSides) {
  logIn("B");
  openManagers();
  // Settling after the click covers both outcomes: a local refusal leaves nothing pending, and a
  // sent request is waited for.
  const auto save = [&](TCostCreateF& w) {
    QTest::mouseClick(w.btn_save, Qt::LeftButton);
    settle(w);
  };
  auto w = open<TCostCreateF>(costManage_.get());
  // The base member still holds the prefilled company 200, so only the same-member check can fail.
  // The cost window accepts equal members, as its 200 to 200 case shows.
  fill(*w, {"the same rider", "F", 21, "F", 21, false, ""});
  save(*w);
  EXPECT_TRUE(lastMessage(w->errAlert).contains("지급회원과 받는회원이 같습니다."));
  EXPECT_TRUE(lastMessage(w->errAlert).contains("수당설정"));
  // Tax to a shop is refused before the same-member check.
  fill(*w, {"company to shop", "C", 200, "S", 2001, true, ""});
  member(w->ccbb_toUser, w->edt_toName, w->edt_toNo, QStringLiteral("S"), 2001);
  save(*w);
  EXPECT_TRUE(lastMessage(w->errAlert).contains(shopTax));
  fill(*w, {"no base member", "C", 200, "F", 21, false, ""});
  // A base member without a number is refused with the same text as a missing paying or receiving
  // member.
  member(w->ccbb_callUser, w->edt_callName, w->edt_callNo, QStringLiteral("S"), 0);
  save(*w);
  EXPECT_TRUE(lastMessage(w->errAlert).contains(missingMember));
  EXPECT_EQ(count("COST_CREATE_REQUEST"), 0u);

  // Only the base member is put right. The rest is still there after three refusals, so this save
  // goes out: the rider as toStaffNo, the shop as callShopNo, kind "C" and an empty day list.
  member(w->ccbb_callUser, w->edt_callName, w->edt_callNo, QStringLiteral("S"), 1001);
  save(*w);
  ASSERT_EQ(count("COST_CREATE_REQUEST"), 1u);
  standin::JsonValue body = server_.received("COST_CREATE_REQUEST")[0].body();
  body.find("depositPwd")->setString("*");
  EXPECT_EQ(body.toJson(),
            R"({"name":"사무실 임대료","fromCompanyNo":200,"toStaffNo":21,"beginDate":"2026-01-05",)"
            R"("endDate":"2026-12-31","kindCode":"C","baseDates":[],"callShopNo":1001,"price":30000,)"
            R"("taxYn":false,"statusCode":"Y","depositPwd":"*","otpVerificationNo":123456})");
  EXPECT_FALSE(w->isVisible());
  ASSERT_EQ(costManage_->costs.size(), 1);
  EXPECT_EQ(costManage_->costs[0].callShopNo, 1001);
}

TEST_F(CostRegisterTest, AnExistingDailyCostIsLockedAndItsEditSendsNoMembersKindOrDays) {
  logIn("A");
  openManagers();
  auto w = open<TRentCreateF>(rentManage_.get(), QStringLiteral("9102"));
  EXPECT_EQ(server_.received("COST_INFO_REQUEST").at(0).body().toJson(), R"({"no":9102})");
  EXPECT_EQ(w->edt_name->text(), "오토바이 리스료");
  EXPECT_EQ(w->ccbb_fromUser->columnText(w->ccbb_fromUser->itemIndex(), 0), "F");
  EXPECT_EQ(w->edt_fromNo->text(), "21");
  EXPECT_EQ(w->edt_toNo->text(), "300");
  EXPECT_TRUE(w->rb_day->isChecked());
  EXPECT_EQ(w->edt_price->text(), "15,000");
  // The demo entry's dates move with today, so they are checked relative to it, here and in the
  // edit body below.
  EXPECT_EQ(w->dtp_beginDate->date(), Clock::today().addDays(-30));
  EXPECT_FALSE(w->ccbb_fromUser->isVisible());
  EXPECT_FALSE(w->btn_fromChange->isVisible());
  EXPECT_EQ(w->edt_fromName->palette().color(QPalette::Base), QColor(239, 239, 239));
  // The locked kind must withstand a real click: the other button does not take it and the first
  // stays checked.
  w->rb_base->click();
  EXPECT_TRUE(w->rb_day->isChecked());
  EXPECT_FALSE(w->rb_base->isChecked());

  // The edit checks run in the order name, price, secrets. Each step mends one field so that the
  // next rule is the first to fail, and no request may leave until all three are met.
  w->edt_name->setText(QString());
  QTest::mouseClick(w->btn_save, Qt::LeftButton);
  EXPECT_TRUE(lastMessage(w->errAlert).contains("명칭은 필수 설정입니다."));
  w->edt_name->setText(QStringLiteral("리스료"));
  w->edt_price->setValue(0);
  QTest::mouseClick(w->btn_save, Qt::LeftButton);
  EXPECT_TRUE(lastMessage(w->errAlert).contains("금액은 필수 설정입니다."));
  w->edt_price->setValue(17000);
  QTest::mouseClick(w->btn_save, Qt::LeftButton);
  EXPECT_TRUE(lastMessage(w->errAlert).contains(noSecret));
  EXPECT_EQ(count("COST_EDIT_REQUEST"), 0u);

  w->edt_depositPwd->setText(QStringLiteral("demo-0000"));
  w->edt_otpVerificationNo->setText(QStringLiteral("4321"));
  QTest::mouseClick(w->btn_save, Qt::LeftButton);
  settle(*w);
  ASSERT_EQ(count("COST_EDIT_REQUEST"), 1u);
  standin::JsonValue body = server_.received("COST_EDIT_REQUEST")[0].body();
  body.find("depositPwd")->setString("*");
  // Members, kind and days are absent because they cannot change once the entry exists. The
  // unchanged dates, status and tax flag are still sent along with the new name and price.
  EXPECT_EQ(body.toJson(), R"({"no":9102,"name":"리스료","beginDate":")" + today(-30).toStdString() +
                               R"(","endDate":")" + today(335).toStdString() +
                               R"(","statusCode":"Y","price":17000,"taxYn":false,"depositPwd":"*","otpVerificationNo":4321})");
  EXPECT_FALSE(w->isVisible());
  ASSERT_EQ(rentManage_->costs.size(), 1);
  EXPECT_EQ(rentManage_->costs[0].price, 17000);
  EXPECT_TRUE(lastMessage(rentManage_->alert).contains("수정되었습니다."));
}

TEST_F(CostRegisterTest, APickerIsRefusedForALockedMemberAndGetsThePayingCompany) {
  logIn("A");
  // A paying company without the right to move other companies' deposits.
  auto w = open<TRentCreateF>();
  QTest::mouseClick(w->btn_fromChange, Qt::LeftButton);
  EXPECT_TRUE(lastMessage(w->errAlert).contains(
      "수정할 수 없는 상태 또는 타 업체 예치금 이동 권한이 없습니다."));
  // The right is checked before the picker is made, so no dialog may have run.
  EXPECT_EQ(modals_, 0);

  // The receiving rider picker opens on the paying company.
  int shownTag = -1;
  // A bare dialog takes the place of the rider picker. It has just the combo that the register
  // looks up by name to hand over the paying company.
  WindowFactory::proc_SetCreator<TStaffMiniF>([&](QWidget* owner) {
    auto* picker = new QDialog(owner);
    (new ColumnComboBox(picker))->setObjectName(QStringLiteral("ccbb_companies"));
    return picker;
  });
  // The script runs while the dialog is open, so the tag is read before the dialog goes away;
  // reject() then ends it without choosing anyone.
  script_ = [&](QDialog* d) {
    shownTag = d->findChild<ColumnComboBox*>(QStringLiteral("ccbb_companies"))->tag();
    d->reject();
  };
  w->ccbb_toUser->setItemIndex(w->ccbb_toUser->findColumnText(0, QStringLiteral("F")));
  QTest::mouseClick(w->btn_toChange, Qt::LeftButton);
  EXPECT_EQ(modals_, 1);
  // 300 is the logged-in company, which the new entry took as its paying member.
  EXPECT_EQ(shownTag, 300);

  // With the right, the paying company picker opens with its purpose code.
  TCompanyDetailDto company;
  // The right is granted after the window was opened, so the click below passes only if the window
  // reads the company settings at that moment and not once at opening.
  company.setting.depositChildrenYn = true;
  loginCompany.replace(company);
  script_ = [](QDialog* d) { d->reject(); };
  QTest::mouseClick(w->btn_fromChange, Qt::LeftButton);
  EXPECT_EQ(modals_, 2);
  EXPECT_EQ(modalClass_, "TCompanyMiniF");

  // An existing entry refuses both pickers.
  auto existing = open<TCostCreateF>(nullptr, QStringLiteral("9103"));
  // The button stays visible here, so the refusal has to come from the click. The right granted
  // above still holds, which leaves the existing entry as the cause.
  EXPECT_TRUE(existing->btn_fromChange->isVisible());
  EXPECT_FALSE(existing->ccbb_callUser->isVisible());
  QTest::mouseClick(existing->btn_toChange, Qt::LeftButton);
  EXPECT_TRUE(lastMessage(existing->errAlert).contains("수정할 수 없는 상태 입니다."));
  QTest::mouseClick(existing->btn_callChange, Qt::LeftButton);
  EXPECT_TRUE(lastMessage(existing->errAlert).contains("타 업체 예치금 이동 권한이 없습니다."));
  EXPECT_EQ(existing->edt_callNo->text(), "1001");
  EXPECT_EQ(modals_, 2);
  // The creator was set on the factory and not on this fixture, so the fake picker is taken out
  // before other tests run.
  WindowFactory::proc_SetCreator<TStaffMiniF>(nullptr);
}

TEST_F(CostRegisterTest, RefusalsAndAStoppedServerKeepTheInput) {
  logIn("B");
  openManagers();
  // A refused load: the cost window stays, the allowance window closes.
  server_.script("COST_INFO_REQUEST", Answer::fail("0001", "비용정보가 없습니다."));
  auto rent = open<TRentCreateF>(rentManage_.get(), QStringLiteral("9999"));
  EXPECT_TRUE(rent->isVisible());
  EXPECT_TRUE(lastMessage(rent->errAlert).contains("정보확인"));
  EXPECT_TRUE(lastMessage(rent->errAlert).contains("비용정보가 없습니다."));
  // Scripted again so that the allowance window's own load is refused as well.
  server_.script("COST_INFO_REQUEST", Answer::fail("0001", "비용정보가 없습니다."));
  auto allowance = open<TCostCreateF>(costManage_.get(), QStringLiteral("9999"));
  // Polled because the window may close a moment after its last request has been counted as done.
  EXPECT_TRUE(TestWait::func_Until([&] { return !allowance->isVisible(); }));

  // A wrong password: the server's text, the input kept.
  auto w = open<TRentCreateF>(rentManage_.get());
  // "wrong-1" is long enough to pass the window's own length check, so the refusal has to come
  // from the server.
  fill(*w, {"wrong password", "C", 200, "C", 300, false, "D", {}, QStringLiteral("wrong-1")});
  QTest::mouseClick(w->btn_save, Qt::LeftButton);
  settle(*w);
  EXPECT_TRUE(lastMessage(w->errAlert).contains("예치금 비밀번호가 일치하지 않습니다."));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->edt_name->text(), " 사무실 임대료 ");
  EXPECT_EQ(w->edt_toNo->text(), "300");
  // Save must be usable again, since the next step retries with the same input.
  EXPECT_TRUE(w->btn_save->isEnabled());
  EXPECT_TRUE(rentManage_->costs.isEmpty());

  server_.stop();
  QTest::mouseClick(w->btn_save, Qt::LeftButton);
  settle(*w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(lastMessage(w->errAlert).contains("비용설정"));
  // The alert must be a new one for the lost connection, not the password refusal left from the
  // first try.
  EXPECT_FALSE(lastMessage(w->errAlert).contains("예치금 비밀번호가 일치하지 않습니다."));
  EXPECT_EQ(w->edt_price->text(), "30,000");
}

TEST_F(CostRegisterTest, BothWindowsShowADemoEntry) {
  const QByteArray folder = qgetenv("TARSEL_DIALOG_SHOT");
  logIn("A");
  auto rent = open<TRentCreateF>(nullptr, QStringLiteral("9101"));
  // Row 0 is the header, so the stored days begin at row 1.
  EXPECT_EQ(rent->cg_baseDates->cells(rent->baseDatesCols.day, 1), "1");
  EXPECT_EQ(rent->cg_baseDates->cells(rent->baseDatesCols.day, 2), "15");
  EXPECT_TRUE(rent->rb_base->isChecked());
  auto allowance = open<TCostCreateF>(nullptr, QStringLiteral("9103"));
  EXPECT_EQ(allowance->ccbb_callUser->columnText(allowance->ccbb_callUser->itemIndex(), 0), "S");
  EXPECT_TRUE(allowance->cb_taxYn->isChecked());
  // The checks above run on every call; the pictures are made only when a folder is named.
  if (folder.isEmpty()) return;
  // The casts give both pointers one type, which the braced list needs.
  for (QWidget* w : {static_cast<QWidget*>(rent.get()), static_cast<QWidget*>(allowance.get())}) {
    w->activateWindow();
    TestShot::proc_Save(*w, QString::fromLocal8Bit(folder) + u'/' + w->objectName() + QStringLiteral(".png"));
  }
}

}  // namespace

// The cost's load answered after the window was shown: until it is in, the
// window takes no typing and no "입 력"; what is typed afterwards stays.
TEST_F(CostRegisterTest, ALateCostLoadNeverOverwritesTyping) {
  logIn("A");
  openManagers();
  // The answer is held under the name "load" until the test releases it, which keeps the window in
  // its loading state for as long as the checks need.
  server_.script("COST_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"no":9102,"name":"오토바이 리스료","price":15000,"statusCode":"Y"})"))
                     .held("load"));
  // Built by hand because open() waits until nothing is pending, and that would not happen while
  // the answer is held.
  auto w = std::make_unique<TRentCreateF>(rentManage_.get());
  w->edt_no->setText(QStringLiteral("9102"));
  w->show();
  // Makes sure the load has reached the server before the locked state is checked; otherwise the
  // checks could run too early.
  ASSERT_TRUE(server_.waitHeld("load"));
  EXPECT_FALSE(w->edt_name->isEnabled());
  EXPECT_FALSE(w->btn_save->isEnabled());
  EXPECT_TRUE(w->btn_close->isEnabled());
  // These keys go to a disabled field and must be lost: after the release the name is the loaded
  // one, with nothing typed mixed in.
  SaveAnswersTest::keyChars(w->edt_name, QStringLiteral("새 명칭"));
  server_.release("load");
  settle(*w);
  EXPECT_TRUE(w->edt_name->isEnabled());
  EXPECT_EQ(w->edt_name->text(), QStringLiteral("오토바이 리스료"));
  EXPECT_EQ(server_.receivedCount("COST_EDIT_REQUEST"), 0u);
  w->edt_name->setFocus();
  // Selecting everything makes the typing replace the loaded name, so the field must end up with
  // exactly the new text.
  w->edt_name->selectAll();
  SaveAnswersTest::keyChars(w->edt_name, QStringLiteral("새 명칭"));
  EXPECT_EQ(w->edt_name->text(), QStringLiteral("새 명칭"));
}
