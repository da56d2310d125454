// The operation settings page against the demo agency: the partner grid of
// the login's company, the fill from the loaded settings (and the cache row
// it writes), the save's packet by login and edited company, and the refused
// or unanswered save that keeps the page. With TARSEL_DIALOG_SHOT set (a
// folder) the page is saved there as a picture.
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>

#include "CompanySettingSupport.h"
#include "dto/PartnerDto.h"
#include "services/CompanySettingService.h"
#include "services/PartnerService.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "GridTestSupport.h"
#include "support/ShotWait.h"

namespace {

using namespace CompanySettingTestSupport;
using standin::Answer;
using standin::Body;
using standin::JsonValue;

class CompanySettingOperationTest : public CompanySettingFixture {
 protected:
  // The login company's cache row with its partner codes, and the partners.
  void cachePartners(qint32 companyNo) {
    // The bare row carries nothing but the number; the partner codes reach it through the service
    // call below.
    exec(TDbStatement(QStringLiteral("insert into t_company (no) values (?)"), {companyNo}));
    TCompanySettingDto s;
    s.companyNo = companyNo;
    // GONE gets no partner row on purpose: the grid must still list such a code, with an empty
    // name.
    s.partnerCodes = {QStringLiteral("TARSEL"), QStringLiteral("DEMO_APP"), QStringLiteral("GONE")};
    // ASSERT_TRUE needs a void function and on failure leaves just this helper, so the calling
    // test carries on.
    ASSERT_TRUE(CompanySettingService::proc_SaveDbCompanySetting(s));
    TPartnerDto tarsel;
    tarsel.code = QStringLiteral("TARSEL");
    tarsel.name = QStringLiteral("타르셀");
    tarsel.enabledYn = true;
    // A copy, so the enabled flag carries over and the second partner differs by code, name and
    // the order app flag.
    TPartnerDto app = tarsel;
    app.code = QStringLiteral("DEMO_APP");
    app.name = QStringLiteral("데모 주문앱");
    app.orderAppYn = true;
    PartnerService::proc_SaveDbPartnerList({tarsel, app});
  }
  // Looks the box up by object name; findChild gives nullptr for a name or type that does not
  // match, and the callers use the result unchecked.
  static QCheckBox* box(TCompanySettingF& w, const char* name) { return w.findChild<QCheckBox*>(name); }
  static AmountEdit* number(TCompanySettingF& w, const char* name) { return w.findChild<AmountEdit*>(name); }
  // Picks the item by the code in column 0, so the tests do not depend on the order of the list.
  static void chooseMode(TCompanySettingF& w, const char* code) {
    w.ccbb_orderAssignCode->setItemIndex(w.ccbb_orderAssignCode->findColumnText(0, QString::fromLatin1(code)));
  }
  // Clicks "입 력" on the first page and returns the packet it sent (missing: none).
  JsonValue save(TCompanySettingF& w) {
    // Without this, sent[0] below could be the packet of an earlier save in the same test.
    server_.clearReceived();
    w.pgr_companySetting->setCurrentIndex(0);
    w.btn_save->click();
    waitSaved(w);
    const auto sent = server_.received("COMPANY_SETTING_EDIT_REQUEST");
    // A save refused on the page sends nothing, and the default JsonValue then answers isMissing,
    // which the callers test for.
    return sent.empty() ? JsonValue() : sent[0].body();
  }
  // Gives each partner as code|name|tick from columns 1, 2 and 0, so a ticked partner reads
  // TARSEL|타르셀|Y and a code without a partner row GONE||N.
  static QStringList partnerRows(const TCompanySettingF& w) {
    const ColumnGrid& g = *w.cg_partnerCodes;
    QStringList out;
    // footerStart is the row after the last data row, so header and footer stay out.
    for (int r = g.firstDataRow(); r < g.footerStart(); ++r)
      out << g.cells(1, r) + u'|' + g.cells(2, r) + u'|' + (g.checkBoxState(0, r) ? u'Y' : u'N');
    return out;
  }
};

}  // namespace

TEST_F(CompanySettingOperationTest, TheBranchEditingItselfSendsNoHeadOfficeKeysAndTheFifteenPairsInOrder) {
  login("B", 200, "강남지사", "B");
  auto w = openBranch();
  const JsonValue body = save(*w);
  ASSERT_TRUE(body.isObject());
  // These keys must be absent altogether; a false or zero value in the packet would fail here too.
  for (const char* key : {"orderShareFee", "orderCompanyQuarterLoan", "taxToQuarterYn", "insuranceToQuarterYn",
                          "taxFeeToQuarterYn", "depositChildrenYn", "partnerCodes", "orderTaxFee", "orderTaxFeeUnit",
                          "orderParentFee", "taxSendYn"})
    EXPECT_FALSE(body.has(key)) << key << " in " << body.toJson();
  EXPECT_EQ(body["companyNo"].asInt(), 200);
  // Comparing whole vectors pins the order as well as the set: a swapped, missing or additional
  // key fails.
  EXPECT_EQ(body["optionValues"].keys(),
            (std::vector<std::string>{"orderOtherDeliverViewYn", "deliverEditAddressYn", "orderDeliverShareSortYn",
                                      "orderAssignCode", "shopCompleteTimeShowYn", "deliverShareViewYn",
                                      "orderShareViewYn", "orderShareRoleYn", "anyShareOrderYn", "orderGroupsShareYn",
                                      "deliverUnusedSeconds", "companyDispatchDeliverConfirmYn",
                                      "deliverAddressDetailHideYn", "recommendYn", "pgSRegistrationNo"}));
  // The demo branch's own options come back as loaded.
  EXPECT_EQ(body["optionValues"]["anyShareOrderYn"].asString(), "Y");
  EXPECT_EQ(body["optionValues"]["orderShareRoleYn"].asString(), "N");
  EXPECT_EQ(body["optionValues"]["recommendYn"].asString(), "Y");  // absent: on
  EXPECT_EQ(body["optionValues"]["orderAssignCode"].asString(), "DDO");
  // Settings outside optionValues travel as JSON booleans, while the options above are the strings
  // Y and N.
  EXPECT_TRUE(body["deliverCancelYn"].isBool());
  EXPECT_TRUE(TestWait::func_Until([&] { return last(w->Alert).contains(QStringLiteral("설정완료되었습니다.")); }));
}

TEST_F(CompanySettingOperationTest, TheSaveFollowsTheAutoLogoutBoundsAndTheAssignmentMode) {
  login("B", 200, "강남지사", "B");
  auto w = openBranch();
  // Minutes go out as seconds: 10 gives 600 and 15 gives 900, while 0 and an empty field both give
  // 0. Anything between 0 and 10 is refused, 9.9 included. The delay counts in mode LDA, where 0
  // is raised to 1 and 7 stays 7; DDA with 30 on the screen sends 0.
  const struct {
    const char* minutes;
    const char* mode;
    int delay;
    const char* sentMinutes;  // nullptr: refused, nothing sent
    int sentDelay;
  } cases[] = {
      {"5", "DDO", 0, nullptr, 0},    {"9.9", "DDO", 0, nullptr, 0}, {"0", "DDO", 0, "0", 0},
      {"10", "DDO", 0, "600", 0},     {"", "DDO", 0, "0", 0},        {"15", "LDA", 0, "900", 1},
      {"15", "LDA", 7, "900", 7},     {"15", "DDA", 30, "900", 0},
  };
  // One window serves all the cases, so each case sets all three fields again and inherits nothing
  // from the one before.
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.minutes) + " " + k.mode);
    // Clears the previous case's message, which would otherwise satisfy the refusal check below.
    w->Alert->clearMessages();
    w->edt_deliverUnusedSeconds->setText(QString::fromLatin1(k.minutes));
    chooseMode(*w, k.mode);
    number(*w, "edt_deliverAssignDelaySeconds")->setValue(k.delay);
    const JsonValue body = save(*w);
    if (!k.sentMinutes) {
      EXPECT_TRUE(body.isMissing());
      EXPECT_TRUE(last(w->Alert).contains(QStringLiteral("기사앱 미사용시 자동로그아웃은 10분이상 설정하셔야 합니다.")));
      EXPECT_TRUE(last(w->Alert).contains(QStringLiteral("운영설정")));
      // There is no body to look into after a refusal, so the remaining checks are skipped.
      continue;
    }
    ASSERT_TRUE(body.isObject());
    EXPECT_EQ(body["optionValues"]["deliverUnusedSeconds"].asString(), k.sentMinutes);
    EXPECT_EQ(body["optionValues"]["orderAssignCode"].asString(), k.mode);
    EXPECT_EQ(body["deliverAssignDelaySeconds"].asInt(), k.sentDelay);
  }
}

TEST_F(CompanySettingOperationTest, AHeadOfficeLoginSendsItsKeysAndATaxRateAsAFraction) {
  login("Q", 100, "타르셀 운영본사", "Q");
  cachePartners(100);
  auto w = open("100", "Q", "타르셀 운영본사");
  // isHidden reads the widget's own flag, whereas isVisible would also depend on its parents being
  // shown.
  EXPECT_FALSE(w->pnl_quaterOnlySetting->isHidden());
  w->edt_orderShareFee->setValue(300);
  w->cb_taxToQuarterYn->setChecked(true);
  // A click toggles, so it is made just when the box is off. The unit has to be switched before
  // the value is set, because 3.3 is meant as a rate and not as an amount.
  if (!w->cb_orderTaxFeeUnit->isChecked()) w->cb_orderTaxFeeUnit->click();  // "%적용": the edit takes a rate
  w->edt_orderTaxFee->setValue(3.3);
  // The leading blank checks that the number is trimmed before it is sent.
  w->edt_pgSRegistrationNo->setText(QStringLiteral(" 123456789"));
  JsonValue body = save(*w);
  ASSERT_TRUE(body.isObject());
  EXPECT_EQ(body["orderShareFee"].asDouble(), 300);
  EXPECT_TRUE(body["taxToQuarterYn"].asBool());
  EXPECT_EQ(body["orderTaxFeeUnit"].asString(), "P");
  // The edit shows percent and the packet carries the fraction: 3.3 / 100 = 0.033. The answer is
  // turned back the same way, so the edit must read 3.3 again below.
  EXPECT_DOUBLE_EQ(body["orderTaxFee"].asDouble(), 0.033);
  EXPECT_FALSE(body.has("depositChildrenYn"));  // the company is the login's own
  EXPECT_EQ(body["optionValues"]["pgSRegistrationNo"].asString(), "123456789");
  // Shown again from the answer.
  EXPECT_TRUE(w->cb_orderTaxFeeUnit->isChecked());
  EXPECT_DOUBLE_EQ(w->edt_orderTaxFee->value(), 3.3);
  EXPECT_EQ(w->edt_orderTaxFee->suffix(), QStringLiteral("%"));

  // The head office on one of its branches: the branch's partners and its deposit move.
  w.reset();
  server_.clearReceived();
  // The login stays the head office; what changes is the edited company, and with it the set of
  // keys.
  w = open("200", "B", "강남지사");
  EXPECT_TRUE(w->pnl_quaterOnlySetting->isHidden());
  // Column 0 holds the tick, and row 2 is the second cached code, after the header row and TARSEL.
  GridTest::tickBox(*w->cg_partnerCodes, 0, 2, false);  // DEMO_APP off
  box(*w, "cb_depositChildrenYn")->setChecked(true);
  body = save(*w);
  ASSERT_TRUE(body.isObject());
  EXPECT_TRUE(body["depositChildrenYn"].asBool());
  // Just the ticked codes are sent, so neither the one switched off nor the unticked GONE appears.
  EXPECT_EQ(body["partnerCodes"].toJson(), R"(["TARSEL"])");
  EXPECT_FALSE(body.has("orderTaxFee"));
}

TEST_F(CompanySettingOperationTest, ThePartnerGridListsTheLoginsCodesAndEveryFillTicksTheStoredOnes) {
  login("Q", 100, "타르셀 운영본사", "Q");
  cachePartners(100);
  // The rows come from the login company's cached codes and the ticks from the branch being
  // edited; the two lists need not match.
  auto w = open("200", "B", "강남지사");
  // The demo branch stores both demo partners; "GONE" has no partner row.
  EXPECT_EQ(partnerRows(*w), (QStringList{"TARSEL|타르셀|Y", "DEMO_APP|데모 주문앱|Y", "GONE||N"}));
  // A code ticked on the screen that the server does not keep is unticked by the refill.
  GridTest::tickBox(*w->cg_partnerCodes, 0, 3, true);
  // The answer keeps TARSEL alone, so the refill has to untick both DEMO_APP, stored before, and
  // GONE, ticked just now.
  server_.script("COMPANY_SETTING_EDIT_REQUEST",
                 Answer::ok(Body::object(R"({"companyNo":200,"partnerCodes":["TARSEL"],"optionValues":{}})")));
  ASSERT_TRUE(save(*w).isObject());
  EXPECT_EQ(partnerRows(*w), (QStringList{"TARSEL|타르셀|Y", "DEMO_APP|데모 주문앱|N", "GONE||N"}));
}

TEST_F(CompanySettingOperationTest, TheFillShowsTheLoadedSettingsAndWritesTheCacheRow) {
  login("B", 200, "강남지사", "B");
  // The row exists before the window opens, and the select further down reads what the fill wrote
  // into it.
  exec(TDbStatement(QStringLiteral("insert into t_company (no) values (?)"), {200}));
  // Seconds are shown as minutes: 630 / 60 = 10.5, and a missing value shows 0. recommendYn is off
  // for N, but on when it is missing or empty. An unknown mode such as XYZ, or none, falls back to
  // DDO.
  const struct {
    const char* options;
    bool recommend;
    const char* minutes;
    const char* mode;
  } cases[] = {
      {R"({"orderAssignCode":"LDA","deliverUnusedSeconds":"630"})", true, "10.5", "LDA"},
      {R"({"recommendYn":"N","deliverUnusedSeconds":"600","orderAssignCode":"XYZ"})", false, "10", "DDO"},
      {R"({"recommendYn":"","orderOtherDeliverViewYn":"Y","deliverEditAddressYn":"y"})", true, "0", "DDO"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.options);
    server_.clearReceived();
    // Has to be scripted before openBranch, because opening the window is what sends this request.
    server_.script("COMPANY_SETTING_INFO_REQUEST",
                   Answer::ok(Body::object(std::string(R"({"companyNo":200,"exposeBeforeSeconds":300,
        "bankInFeeFreePrice":12000,"toBlockTime":"09:30:00","fromBlockTime":"23:00:00","bundleAutoYn":true,
        "deliverEditPriceYn":false,"depositChildrenYn":true,"optionValues":)") +
                                           k.options + "}")));
    auto w = openBranch();
    EXPECT_EQ(number(*w, "edt_exposeBeforeSeconds")->value(), 300);
    EXPECT_EQ(w->edt_bankInFeeFreePrice->value(), 12000);
    EXPECT_EQ(w->dtp_companyToBlockTime->time(), QTime(9, 30));
    EXPECT_EQ(w->dtp_companyFromBlockTime->time(), QTime(23, 0));
    EXPECT_TRUE(box(*w, "cb_bundleAutoYn")->isChecked());
    // The box is hidden but still holds the loaded value, and the save below must send it back as
    // true; dropping the widget would lose the setting.
    EXPECT_TRUE(box(*w, "cb_bundleAutoYn")->isHidden());
    EXPECT_FALSE(box(*w, "cb_deliverEditPriceYn")->isChecked());
    EXPECT_EQ(box(*w, "cb_recommendYn")->isChecked(), k.recommend);
    EXPECT_EQ(w->edt_deliverUnusedSeconds->text(), QString::fromLatin1(k.minutes));
    EXPECT_EQ(w->ccbb_orderAssignCode->columnText(w->ccbb_orderAssignCode->itemIndex(), 0), QString::fromLatin1(k.mode));
    EXPECT_EQ(rows(TDbStatement(QStringLiteral("select bank_in_fee_free_price, deposit_children_yn from t_company where no = ?"),
                                {200})),
              QStringList{"12000|Y"});
    // An unchanged page sends back what it loaded.
    const JsonValue body = save(*w);
    ASSERT_TRUE(body.isObject());
    // Turns the shown minutes back into seconds, so 10.5 * 60 must give the loaded 630 again.
    EXPECT_EQ(body["optionValues"]["deliverUnusedSeconds"].asString(),
              std::to_string(static_cast<int>(QString::fromLatin1(k.minutes).toDouble() * 60)));
    EXPECT_EQ(body["fromBlockTime"].asString(), "23:00:00");
    EXPECT_EQ(body["toBlockTime"].asString(), "09:30:00");
    EXPECT_TRUE(body["bundleAutoYn"].asBool());
  }
}

TEST_F(CompanySettingOperationTest, ARefusedOrUnansweredSaveKeepsThePageAsEdited) {
  login("B", 200, "강남지사", "B");
  // The refusal runs first: stop() takes the server down, and each round needs it running to load
  // a new window.
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stopped stand-in" : "refusal");
    auto w = openBranch();
    number(*w, "edt_exposeOutsideBeforeSeconds")->setValue(777);
    box(*w, "cb_shopAssignYn")->setChecked(true);
    if (stopped)
      server_.stop();
    else
      server_.script("COMPANY_SETTING_EDIT_REQUEST", Answer::fail("5001", "설정을 저장할 수 없습니다."));
    w->btn_save->click();
    waitSaved(*w);
    // The progress timer must end in both cases, even when no answer comes at all.
    EXPECT_TRUE(TestWait::func_Until([&] { return !w->tm_progress->isActive(); }));
    EXPECT_EQ(number(*w, "edt_exposeOutsideBeforeSeconds")->value(), 777);
    EXPECT_TRUE(box(*w, "cb_shopAssignYn")->isChecked());
    const QString shown = last(w->Alert);
    EXPECT_TRUE(shown.contains(QStringLiteral("업체설정")));
    EXPECT_FALSE(shown.contains(QStringLiteral("설정완료")));
    // The server's own text can be expected just for the refusal; with the server stopped there is
    // none.
    if (!stopped) { EXPECT_TRUE(shown.contains(QStringLiteral("설정을 저장할 수 없습니다."))) << shown.toStdString(); }
    EXPECT_TRUE(w->isVisible());
  }
}

TEST_F(CompanySettingOperationTest, TheHeadOfficePageOfTheQuarter) {
  login("Q", 100, "타르셀 운영본사", "Q");
  cachePartners(100);
  auto w = open("100", "Q", "타르셀 운영본사");
  // An unset variable reads as an empty string; no picture is written then, and the checks below
  // still run.
  const QString folder = qEnvironmentVariable("TARSEL_DIALOG_SHOT");
  if (!folder.isEmpty()) {
    TestShot::proc_Save(*w, folder + QStringLiteral("/company_setting_operation.png"));
  }
  EXPECT_EQ(w->ccbb_orderAssignCode->itemCount(), 3);
  // The box is shown but locked, so both states are checked: not hidden and not enabled.
  EXPECT_TRUE(w->cb_taxSendYn->isHidden() == false && !w->cb_taxSendYn->isEnabled());
}
