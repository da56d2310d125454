// The shop defaults page of the company settings window against the demo
// agency (강남지사's defaults): the fill, the body of the save over the
// surcharge, preparation-time and plan cases, the values sent back as loaded
// (a rate with a decimal, a navigation distance kind, a preparation time that
// is no whole number of minutes), the fixed values and the key order, the
// plan combos whichever answer comes first, and a refused or unanswered save.
// With TARSEL_DIALOG_SHOT set (a folder) the page is saved there as a picture.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <functional>

#include "CompanySettingSupport.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnComboBox.h"
#include "support/ShotWait.h"

namespace {

using namespace CompanySettingTestSupport;
using standin::Answer;
using standin::Body;
using standin::JsonValue;

// The key order the save body must have. The fill test compares this whole list with the keys of
// the body sent, so a key added, dropped or moved there has to change here too.
const char* const shopSettingKeys[] = {
    "companyNo",           "manageTypeCode",
    "fromBlockTime",       "toBlockTime",
    "requestPickupSeconds", "distanceKind",
    "maxFee",              "maxDistance",
    "amountOverFeePer",    "amountOverFee",
    "manageBaseFee",       "manageDayFee",
    "freeTimeFeeExcludeWeekend", "distanceFeeExcludeRegion",
    "regionFeeInclude",    "saturdayFeeUnit",
    "saturdayFee",         "sundayFeeUnit",
    "sundayFee",           "holidayFeeUnit",
    "holidayFee",          "weekendFeeExcludeWeather",
    "rainFeeUnit",         "rainFee",
    "snowFeeUnit",         "snowFee",
    "weatherFeeExcludeRegion", "nightFeeUnit",
    "nightFee",            "nightFeeFromTime",
    "nightFeeToTime",      "nightFeeExcludeWeekend",
    "busyTimeFeeUnit",     "busyTimeFee",
    "busyTimeFeeFromTime", "busyTimeFeeToTime",
    "bundleFeeUnit",       "bundleFee",
    "bundleFeeExcludeWeekend", "freeTimeFeeUnit",
    "freeTimeFee",         "freeTimeFeeFromTime",
    "freeTimeFeeToTime",   "feeTypeCode",
    "amountTypeCode",      "paymentCashTypeCode",
    "distanceNo",          "manageAccNo",
    "manageCallNo"};

class CompanySettingShopTest : public CompanySettingFixture {
 protected:
  std::unique_ptr<TCompanySettingF> openB() {
    login("B", 200, "강남지사", "B");
    auto w = openBranch();
    // btn_save is shared by the pages. With index 2 current its click sends
    // COMPANY_SHOP_SETTING_EDIT_REQUEST, which save() waits for.
    w->pgr_companySetting->setCurrentIndex(2);
    return w;
  }
  template <class T>
  static T& control(TCompanySettingF& w, const char* name) {
    // The search goes by type and object name among the page's descendants, so renaming a widget
    // in the form or changing its class breaks the lookup.
    T* c = w.pg_companyShopSetting->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
  // Column 0 of the selected row holds the code that is compared, such as "201" for a plan or "T"
  // for a payment type.
  static QString planCode(const ColumnComboBox* combo) { return combo->columnText(combo->itemIndex(), 0); }
  static QStringList plans(const TCompanySettingF& w) {
    return {planCode(w.ccbb_distanceNo), planCode(w.ccbb_manageAccNo), planCode(w.ccbb_manageCallNo)};
  }
  // Saves the page and returns the body sent.
  JsonValue save(TCompanySettingF& w) {
    // sent() is satisfied by any recorded request of its code and takes the last one. Without
    // clearing, a second save could be judged by the body of the first.
    server_.clearReceived();
    w.btn_save->click();
    return sent("COMPANY_SHOP_SETTING_EDIT_REQUEST");
  }
  // Gives the value as JSON text, so a string is expected with its quotes, as in R"("P")", and a
  // number without, as in 0.075. This also catches a number sent as a string.
  static std::string text(const JsonValue& body, const char* key) { return body[key].toJson(); }
};

}  // namespace

TEST_F(CompanySettingShopTest, TheBranchDefaultsFillThePageAndGoBackAsLoaded) {
  auto w = openB();
  EXPECT_FALSE(w->pnl_button->isHidden());
  auto& rain = control<AmountEdit>(*w, "edt_rainFee");
  EXPECT_TRUE(control<QCheckBox>(*w, "cb_rainFeeUnit").isChecked());
  // A ticked unit box means a rate: 0.075 is shown as 7.5 with a % suffix and goes back as 0.075.
  // An unticked one means won: 700 is shown and sent as it is.
  EXPECT_EQ(rain.valueText(), QStringLiteral("7.5"));
  EXPECT_EQ(rain.suffix(), QStringLiteral("%"));
  auto& saturday = control<AmountEdit>(*w, "edt_saturdayFee");
  EXPECT_FALSE(control<QCheckBox>(*w, "cb_saturdayFeeUnit").isChecked());
  EXPECT_EQ(saturday.valueText(), QStringLiteral("700"));
  EXPECT_EQ(saturday.suffix(), QStringLiteral("원"));
  // A whole rate is still shown with one decimal: 0.15 becomes "15.0", not "15".
  EXPECT_EQ(control<AmountEdit>(*w, "edt_nightFee").valueText(), QStringLiteral("15.0"));
  EXPECT_EQ(control<QTimeEdit>(*w, "dtp_nightFeeFromTime").time(), QTime(23, 0));
  EXPECT_EQ(control<QTimeEdit>(*w, "dtp_nightFeeToTime").time(), QTime(5, 0));
  EXPECT_TRUE(control<QCheckBox>(*w, "cb_distanceFeeExcludeRegion").isChecked());
  EXPECT_FALSE(control<QCheckBox>(*w, "cb_regionFeeInclude").isChecked());
  EXPECT_EQ(plans(*w), (QStringList{"201", "211", "221"}));
  EXPECT_EQ(w->ccbb_manageAccNo->tag(), 211);
  // The field is in minutes although its name and the request say seconds: 20 here goes out below
  // as 20 * 60 = 1200.
  EXPECT_EQ(w->edt_requestPickupSeconds->text(), QStringLiteral("20"));
  EXPECT_EQ(w->edt_maxDistance->valueText(), QStringLiteral("8000"));
  EXPECT_EQ(w->dtp_toBlockTime->time(), QTime(8, 0));
  EXPECT_EQ(w->dtp_fromBlockTime->time(), QTime(2, 0));
  // The distance kind is hidden from the user, yet its loaded value "C" must still be in the body.
  EXPECT_TRUE(w->ccbb_distanceKind->isHidden());
  EXPECT_EQ(planCode(w->ccbb_paymentCashTypeCode), QStringLiteral("T"));
  EXPECT_EQ(planCode(w->ccbb_manageTypeCode), QStringLiteral("D"));
  EXPECT_EQ(planCode(w->ccbb_feeTypeCode), QStringLiteral("S"));

  const JsonValue body = save(*w);
  // The vectors are compared element by element, so this fails on a wrong order as well as on a
  // missing or extra key.
  EXPECT_EQ(body.keys(), std::vector<std::string>(std::begin(shopSettingKeys), std::end(shopSettingKeys)));
  // Values are checked for these keys only. The others in shopSettingKeys are covered by the key
  // comparison alone.
  const std::pair<const char*, const char*> expected[] = {
      {"companyNo", "200"},        {"rainFeeUnit", R"("P")"},        {"rainFee", "0.075"},
      {"snowFee", "0.1"},          {"saturdayFeeUnit", R"("F")"},    {"saturdayFee", "700"},
      {"nightFee", "0.15"},        {"nightFeeFromTime", R"("23:00:00")"}, {"nightFeeToTime", R"("05:00:00")"},
      {"distanceKind", R"("C")"},  {"requestPickupSeconds", "1200"}, {"maxDistance", "8000"},
      {"maxFee", "20000"},         {"distanceNo", "201"},            {"manageAccNo", "211"},
      {"manageCallNo", "221"},     {"fromBlockTime", R"("02:00:00")"}, {"toBlockTime", R"("08:00:00")"},
      {"amountTypeCode", R"("D")"}, {"bundleFeeUnit", R"("F")"},     {"bundleFee", "0"},
      {"paymentCashTypeCode", R"("T")"}, {"manageTypeCode", R"("D")"}, {"feeTypeCode", R"("S")"},
      {"bundleFeeExcludeWeekend", "false"}, {"distanceFeeExcludeRegion", "true"}};
  for (const auto& [key, value] : expected) EXPECT_EQ(text(body, key), value) << key;
  EXPECT_TRUE(last(w->Alert).contains(QStringLiteral("완료되었습니다."))) << last(w->Alert).toStdString();
  EXPECT_TRUE(last(w->Alert).contains(QStringLiteral("매장설정초기정보")));
  // sent() has already waited for the workers and run the pending events, so the answer is handled
  // and the progress timer must be off by now.
  EXPECT_FALSE(w->tm_progress->isActive());
  // The demo keeps the save: shown again the same.
  EXPECT_EQ(rain.valueText(), QStringLiteral("7.5"));
  EXPECT_EQ(plans(*w), (QStringList{"201", "211", "221"}));
}

TEST_F(CompanySettingShopTest, TheSaveSendsSurchargesPreparationTimeAndPlansAsThePageShowsThem) {
  auto w = openB();
  // The cases share one window and run in order, so each starts from what the save before it left
  // on the page.
  const struct {
    const char* name;
    std::function<void(TCompanySettingF&)> edit;
    std::vector<std::pair<const char*, const char*>> sent;
    // Runs after the save has been answered, to check that the page still shows the edited value
    // and unit.
    std::function<void(TCompanySettingF&)> shownAgain;
  } cases[] = {
      {"saturday 10 as a rate",
       [](TCompanySettingF& f) {
         auto& box = control<QCheckBox>(f, "cb_saturdayFeeUnit");
         // A click toggles the box, so it is clicked only when it is not yet in the wanted state.
         // The unit is set before the value, so that 10 is entered as a percentage and sent as
         // 0.1.
         if (!box.isChecked()) box.click();
         control<AmountEdit>(f, "edt_saturdayFee").setValue(10);
       },
       {{"saturdayFeeUnit", R"("P")"}, {"saturdayFee", "0.1"}},
       [](TCompanySettingF& f) {
         EXPECT_EQ(control<AmountEdit>(f, "edt_saturdayFee").valueText(), QStringLiteral("10.0"));
         EXPECT_EQ(control<AmountEdit>(f, "edt_saturdayFee").suffix(), QStringLiteral("%"));
       }},
      {"saturday 10 as an amount",
       [](TCompanySettingF& f) {
         auto& box = control<QCheckBox>(f, "cb_saturdayFeeUnit");
         // The case before left the box ticked. Once it is unticked the same 10 is won and goes
         // out undivided, as 10.
         if (box.isChecked()) box.click();
         control<AmountEdit>(f, "edt_saturdayFee").setValue(10);
       },
       {{"saturdayFeeUnit", R"("F")"}, {"saturdayFee", "10"}},
       [](TCompanySettingF& f) {
         EXPECT_EQ(control<AmountEdit>(f, "edt_saturdayFee").suffix(), QStringLiteral("원"));
       }},
      {"a rain rate typed with a decimal keeps it",
       [](TCompanySettingF& f) {
         auto& edit = control<AmountEdit>(f, "edt_rainFee");
         // Selecting the old text first makes the typed 6.5 replace it instead of being inserted
         // into it.
         edit.selectAll();
         QTest::keyClicks(&edit, QStringLiteral("6.5"));
       },
       {{"rainFeeUnit", R"("P")"}, {"rainFee", "0.065"}},
       [](TCompanySettingF& f) {
         EXPECT_EQ(control<AmountEdit>(f, "edt_rainFee").valueText(), QStringLiteral("6.5"));
       }},
      {"preparation 15 minutes",
       [](TCompanySettingF& f) { f.edt_requestPickupSeconds->setText(QStringLiteral("15")); },
       {{"requestPickupSeconds", "900"}},
       [](TCompanySettingF& f) { EXPECT_EQ(f.edt_requestPickupSeconds->text(), QStringLiteral("15")); }},
      {"no plan chosen",
       [](TCompanySettingF& f) {
         // Row 0 of a plan combo stands for no plan and is sent as 0. The manageCallNo combo is
         // left alone, so its 221 must survive next to the two zeros.
         f.ccbb_manageAccNo->setItemIndex(0);
         f.ccbb_distanceNo->setItemIndex(0);
       },
       {{"manageAccNo", "0"}, {"distanceNo", "0"}, {"manageCallNo", "221"}},
       [](TCompanySettingF&) {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    k.edit(*w);
    const JsonValue body = save(*w);
    for (const auto& [key, value] : k.sent) EXPECT_EQ(text(body, key), value) << key;
    k.shownAgain(*w);
  }
  // The preparation edit takes minutes up to 60 only.
  w->edt_requestPickupSeconds->clear();
  // The 7 is accepted, but the 5 would make 75, above the limit of 60, so that key is refused and
  // "7" stays.
  QTest::keyClicks(w->edt_requestPickupSeconds, QStringLiteral("75"));
  EXPECT_EQ(w->edt_requestPickupSeconds->text(), QStringLiteral("7"));
}

TEST_F(CompanySettingShopTest, WhatWasLoadedGoesBackUnchangedAndTheFixedValuesAreSent) {
  login("B", 200, "강남지사", "B");
  // The first case loads a P amount type, a P bundle unit and a bundle fee of 1000, and expects D,
  // F and 0 whatever was loaded. The second loads gaps and bad values: an empty distance kind goes
  // out as S, the payment code Z as M, an empty or unreadable time as 00:00:00, and a plan that
  // was not loaded as 0.
  const struct {
    const char* name;
    const char* loaded;
    std::vector<std::pair<const char*, const char*>> sent;
    // The loaded seconds divided by 60: 930 is shown as 15.5 and must go back as 930, not rounded
    // to whole minutes.
    const char* minutesShown;
  } cases[] = {
      {"a fraction of a percent, navigation distance, half a minute",
       R"({"companyNo":200,"rainFeeUnit":"P","rainFee":0.075,"distanceKind":"C","requestPickupSeconds":930,
           "amountTypeCode":"P","bundleFeeUnit":"P","bundleFee":1000,"bundleFeeExcludeWeekend":true})",
       {{"rainFee", "0.075"}, {"distanceKind", R"("C")"}, {"requestPickupSeconds", "930"},
        {"amountTypeCode", R"("D")"}, {"bundleFeeUnit", R"("F")"}, {"bundleFee", "0"},
        {"bundleFeeExcludeWeekend", "false"}},
       "15.5"},
      {"no distance kind loaded, no time in a band",
       R"({"companyNo":200,"distanceKind":"","paymentCashTypeCode":"Z","nightFeeFromTime":"","nightFeeToTime":"abc","requestPickupSeconds":0})",
       {{"distanceKind", R"("S")"}, {"nightFeeFromTime", R"("00:00:00")"}, {"nightFeeToTime", R"("00:00:00")"},
        {"requestPickupSeconds", "0"}, {"rainFeeUnit", R"("F")"}, {"manageAccNo", "0"},
        {"paymentCashTypeCode", R"("M")"}, {"manageTypeCode", R"("D")"}},
       "0"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Scripted before the window opens, because showing it sends the load. For the same reason the
    // test logs in directly instead of calling openB().
    server_.script("COMPANY_SHOP_SETTING_INFO_REQUEST", Answer::ok(Body::object(k.loaded)));
    auto w = openBranch();
    w->pgr_companySetting->setCurrentIndex(2);
    EXPECT_EQ(w->edt_requestPickupSeconds->text(), QString::fromLatin1(k.minutesShown));
    const JsonValue body = save(*w);
    for (const auto& [key, value] : k.sent) EXPECT_EQ(text(body, key), value) << key;
  }
}

TEST_F(CompanySettingShopTest, ThePlanCombosShowTheLoadedPlansWhicheverAnswerComesFirst) {
  login("B", 200, "강남지사", "B");
  const char* settings =
      R"({"companyNo":200,"distance":{"no":201,"name":"지사 거리요금"},"manageAcc":{"no":211,"name":"지사 누적 관리비"},
          "manageCall":{"no":221,"name":"지사 건당 관리비"}})";
  // Each list puts the wanted plan second, so a combo that merely selected its first plan would
  // fail.
  const std::pair<const char*, const char*> lists[] = {
      {"COMPANY_DISTANCES_INFO_REQUEST", R"({"distances":[{"no":202,"name":"다른 요금"},{"no":201,"name":"지사 거리요금"}]})"},
      {"COMPANY_MANAGE_ACCS_INFO_REQUEST", R"({"manageAccs":[{"no":212,"name":"다른"},{"no":211,"name":"지사 누적 관리비"}]})"},
      {"COMPANY_MANAGE_CALLS_INFO_REQUEST", R"({"manageCalls":[{"no":222,"name":"다른"},{"no":221,"name":"지사 건당 관리비"}]})"}};
  for (const bool settingsLast : {true, false}) {
    SCOPED_TRACE(settingsLast ? "the plan lists first" : "the settings first");
    // The delay goes to the settings in one round and to the three lists in the other, which turns
    // round the order in which the answers arrive.
    const auto late = std::chrono::milliseconds(400);
    server_.script("COMPANY_SHOP_SETTING_INFO_REQUEST",
                   Answer::ok(Body::object(settings)).withDelay(settingsLast ? late : std::chrono::milliseconds(0)));
    for (const auto& [code, body] : lists)
      server_.script(code, Answer::ok(Body::object(body)).withDelay(settingsLast ? std::chrono::milliseconds(0) : late));
    auto w = openBranch();
    EXPECT_EQ(plans(*w), (QStringList{"201", "211", "221"}));
    // Two plans from the list plus the row for no plan.
    EXPECT_EQ(w->ccbb_distanceNo->itemCount(), 3);
  }
}

TEST_F(CompanySettingShopTest, ARefusedOrUnansweredSaveKeepsThePageAsEdited) {
  login("B", 200, "강남지사", "B");
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stopped stand-in" : "refusal");
    auto w = openBranch();
    w->pgr_companySetting->setCurrentIndex(2);
    control<AmountEdit>(*w, "edt_sundayFee").setValue(777);
    // The demo loads 20 minutes, so a 33 still there afterwards shows that the failed save did not
    // refill the page.
    w->edt_requestPickupSeconds->setText(QStringLiteral("33"));
    if (stopped)
      server_.stop();
    else
      server_.script("COMPANY_SHOP_SETTING_EDIT_REQUEST", Answer::fail("4001", "저장할 수 없습니다."));
    w->btn_save->click();
    // The timer has to run as soon as the click returns, before any answer is handled.
    EXPECT_TRUE(w->tm_progress->isActive());
    EXPECT_TRUE(TestWait::func_Until([&] { return !w->tm_progress->isActive(); }));
    waitSaved(*w);
    EXPECT_EQ(control<AmountEdit>(*w, "edt_sundayFee").valueText(), QStringLiteral("777"));
    EXPECT_EQ(w->edt_requestPickupSeconds->text(), QStringLiteral("33"));
    EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("매장설정초기정보")));
    if (!stopped) { EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("저장할 수 없습니다."))); }
    EXPECT_FALSE(last(w->Alert).contains(QStringLiteral("완료되었습니다.")));
    EXPECT_TRUE(w->isVisible());
  }
}

// The DISABLED_ prefix keeps GoogleTest from running this unless disabled tests are asked for.
TEST_F(CompanySettingShopTest, DISABLED_ShotOfThePageOfTheBranch) {
  auto w = openB();
  const QString folder = qEnvironmentVariable("TARSEL_DIALOG_SHOT");
  if (folder.isEmpty()) GTEST_SKIP() << "TARSEL_DIALOG_SHOT names no folder";
  w->resize(1274, 771);
  TestShot::proc_Save(*w, folder + QStringLiteral("/company_setting_shop.png"));
}
