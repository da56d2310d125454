// The shop window's settings page against the demo agency: its defaults, the
// company's fee tables and defaults, a loaded shop's settings, the save with
// its checks and question, the post-create save and the rider picker. With
// TARSEL_DIALOG_SHOT set (a folder) the page of a demo shop is saved there.
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

#include "core/Clock.h"
#include "support/EventWait.h"
#include "ui/GridTestSupport.h"
#include "ui/ShopWindowFixture.h"
#include "ui/shopstaff/StaffMiniFrm.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/GridUtils.h"
#include "widgets/SearchEdit.h"

using standin::Answer;
using standin::Body;
using namespace ShopWindowTest;

namespace {

// Drives a real shop window whose requests are answered by a scripted server, and checks both what
// the page shows and what the save sends. A test opens the window, reaches controls by object name
// through the typed finders, changes them, clicks save and pumps events to idle before reading the
// recorded requests. Scripted answers and frozen clock values must be in place before the window
// opens, since the tables and defaults are taken then. The request record, the dialog record and
// the server's saved settings are shared by the windows of one test, so loops compare counts with
// an earlier count or clear the record first.
class ShopSettingTest : public ShopWindowFixture {
 protected:
  // The search starts at the settings page, so a control elsewhere in the window is not found. A
  // wrong name records a failure but still returns null, and the callers that use the result at
  // once would then crash.
  template <class T>
  static T* find(const TShopCreateF& w, const char* name) {
    T* control = w.pg_shopSetting->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  static AmountEdit* amount(const TShopCreateF& w, const char* name) { return find<AmountEdit>(w, name); }
  static QCheckBox* box(const TShopCreateF& w, const char* name) { return find<QCheckBox>(w, name); }
  static QLineEdit* edit(const TShopCreateF& w, const char* name) { return find<QLineEdit>(w, name); }
  // Compares the text as displayed, so the expectations also pin the hour and minute format.
  static QString time(const TShopCreateF& w, const char* name) { return find<QTimeEdit>(w, name)->text(); }
  static QString chosen(const ColumnComboBox* c, int col = 0) { return c->columnText(c->itemIndex(), col); }
  // Selects by the code in column 0, not by position. The assertion leaves this helper alone: with
  // an unknown code the test carries on with the old selection.
  static void choose(ColumnComboBox* c, const char* code) {
    const int index = c->findColumnText(0, QString::fromLatin1(code));
    ASSERT_GE(index, 0) << code;
    c->setItemIndex(index);
  }
  // Joins the first two columns of each row, for example "301/기본 거리요금", so one comparison covers
  // the codes, the names and their order.
  static QStringList items(const ColumnComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->itemCount(); ++i) out << c->columnText(i, 0) + QLatin1Char('/') + c->columnText(i, 1);
    return out;
  }
  // A grid without riders gives one "-//" row, so compare with that and not with an empty list.
  static QStringList gridRows(const ColumnGrid* g) { return GridTest::boxRows(g); }

  // Counts every settings save recorded so far, including those of windows opened earlier in the
  // same test.
  std::size_t saves() const { return server_.received("SHOP_SETTING_EDIT_REQUEST").size(); }
  // A member of the last settings save as JSON text.
  std::string sent(const char* key) const {
    // Needs at least one recorded save, because back() on an empty list is undefined; assert
    // saves() first. Strings keep their JSON quotes, so a type code compares as "D" with the
    // quotes, while a number is bare.
    return server_.received("SHOP_SETTING_EDIT_REQUEST").back().body()[key].toJson();
  }
  // Shop 1004 loaded, its settings page shown.
  std::unique_ptr<TShopCreateF> openShop() {
    auto w = open(1004);
    w->pgr_shop->setCurrentIndex(1);
    return w;
  }
};

}  // namespace

TEST_F(ShopSettingTest, TheDefaultsAtShowAndTheUnitBoxesSwitchTheirEdits) {
  // A quarter chooses no company: the page keeps its defaults.
  logIn("Q", 100);
  // The contract date defaults to today, so the clock stands still while the window opens and the
  // date can be compared exactly. The system clock returns right after, before the test waits on
  // anything.
  Clock::freezeAt(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
  auto w = open(0);
  Clock::useSystemClock();
  const std::pair<const char*, const char*> edits[] = {
      {"edt_manageFeeDate", "0"}, {"edt_requestPickupSeconds", "10"}, {"edt_settingMemo", ""},
      {"edt_settingStaffMemo", ""}, {"edt_ownerId", ""}};
  for (const auto& [name, text] : edits) EXPECT_EQ(edit(*w, name)->text(), text) << name;
  // The maximum fee is the one amount here that does not start at zero.
  const std::pair<const char*, double> amounts[] = {
      {"edt_manageBaseFee", 0},  {"edt_manageDayFee", 0},    {"edt_amountOverFeePer", 0}, {"edt_amountOverFee", 0},
      {"edt_maxDistance", 0},    {"edt_maxFee", 50000},      {"edt_minDepositPrice", 0},  {"edt_rainFee", 0},
      {"edt_snowFee", 0},        {"edt_saturdayFee", 0},     {"edt_sundayFee", 0},        {"edt_holidayFee", 0},
      {"edt_busyTimeFee", 0},    {"edt_nightFee", 0},        {"edt_freeTimeFee", 0},      {"edt_orderDeliverCompanyFee", 0}};
  for (const auto& [name, value] : amounts) {
    EXPECT_EQ(amount(*w, name)->value(), value) << name;
    // Won input goes with the unticked unit boxes checked below; a ticked box would mean a
    // percentage.
    EXPECT_TRUE(amount(*w, name)->isMoneyInput()) << name;
  }
  for (const char* name : {"cb_rainFeeUnit", "cb_snowFeeUnit", "cb_saturdayFeeUnit", "cb_sundayFeeUnit",
                           "cb_holidayFeeUnit", "cb_busyTimeFeeUnit", "cb_nightFeeUnit", "cb_freeTimeFeeUnit",
                           "cb_orderDeliverCompanyFeeUnit", "cb_distanceFeeExcludeRegion", "cb_weatherFeeExcludeRegion",
                           "cb_weekendFeeExcludeWeather", "cb_nightFeeExcludeWeekend", "cb_freeTimeFeeExcludeWeekend",
                           "cb_regionFeeInclude", "cb_orderShareYn", "cb_shopRejectUnassignYn", "cb_cardApprovalSmsYn",
                           "cb_shopQuickYn", "cb_couponUseYn"})
    EXPECT_FALSE(box(*w, name)->isChecked()) << name;
  EXPECT_TRUE(box(*w, "cb_taxYn")->isChecked());
  for (const char* name : {"dtp_busyTimeFeeFromTime", "dtp_busyTimeFeeToTime", "dtp_nightFeeFromTime",
                           "dtp_nightFeeToTime", "dtp_freeTimeFeeFromTime", "dtp_freeTimeFeeToTime", "dtp_toBlockTime",
                           "dtp_fromBlockTime", "dtp_preferOrderFromTime", "dtp_preferOrderToTime"})
    EXPECT_EQ(time(*w, name), "06:00") << name;
  EXPECT_EQ(find<QDateEdit>(*w, "dtp_contractDate")->date(), QDate(2026, 3, 10));
  EXPECT_EQ(chosen(w->ccbb_feeTypeCode), w->ccbb_feeTypeCode->columnText(0, 0));
  // Guards the next check: the manage type starts on the second entry, unlike the other type
  // combos, so the list must have two.
  ASSERT_GT(w->ccbb_manageTypeCode->itemCount(), 1);
  EXPECT_EQ(w->ccbb_manageTypeCode->itemIndex(), 1);
  EXPECT_EQ(w->ccbb_paymentCashTypeCode->itemIndex(), 0);
  EXPECT_EQ(items(w->ccbb_distanceKind), (QStringList{"S/직선거리계산방식", "C/네비거리계산방식"}));
  EXPECT_EQ(chosen(w->ccbb_distanceKind), "S");
  EXPECT_TRUE(w->ccbb_distanceKind->isHidden());
  EXPECT_EQ(w->ccbb_distanceNo->itemCount(), 0);
  // Column 1 holds the rider number, which the save sends. It is hidden by a width of zero and not
  // removed, so the name stays at column 2.
  for (ColumnGrid* g : {w->cg_preferOrderStaffs, w->cg_blockOrderStaffs}) {
    ASSERT_EQ(g->colCount(), 3);
    EXPECT_EQ(g->cells(0, 0), "삭제");
    EXPECT_EQ(g->cells(2, 0), "기사이름");
    EXPECT_EQ(g->colWidth(0), 35);
    EXPECT_EQ(g->colWidth(1), 0);
    EXPECT_EQ(g->colWidth(2), 95);
    EXPECT_EQ(gridRows(g), QStringList{"-//"});
  }
  EXPECT_EQ(find<QGroupBox>(*w, "pnl_deliveryFee")->title(),
            "배달요금설정 [할증요금 % 는 기본 배달 요금을 기준으로 할증됩니다]");

  // A unit box's click turns its edit into a percentage and back.
  w->pgr_shop->setCurrentIndex(1);
  QCheckBox* unit = box(*w, "cb_nightFeeUnit");
  AmountEdit* fee = amount(*w, "edt_nightFee");
  unit->click();
  // The edit is read once the event loop has settled, so the check holds even if the switch is not
  // finished inside the click.
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_FALSE(fee->isMoneyInput());
  EXPECT_EQ(fee->suffix(), "%");
  EXPECT_EQ(fee->decimals(), 1);
  // One decimal and this maximum keep a rate below 100 percent.
  EXPECT_DOUBLE_EQ(fee->maximum(), 99.9);
  unit->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(fee->isMoneyInput());
  EXPECT_EQ(fee->suffix(), "원");
}

TEST_F(ShopSettingTest, TheCompanyChoiceFillsTheTablesAndTheCompanyDefaults) {
  const std::size_t before = server_.receivedAll().size();
  auto w = open(0);
  // Opening the window asks for each table exactly once, with the company's number and nothing
  // else in the body.
  for (const char* code : {"COMPANY_DISTANCES_INFO_REQUEST", "COMPANY_MANAGE_ACCS_INFO_REQUEST",
                           "COMPANY_MANAGE_CALLS_INFO_REQUEST"}) {
    ASSERT_EQ(server_.received(code).size(), 1u) << code;
    EXPECT_EQ(server_.received(code)[0].body().toJson(), R"({"companyNo":300})") << code;
  }
  EXPECT_GT(server_.receivedAll().size(), before);
  // The first row is a blank choice whose code is a single space. Selecting it means no table, and
  // the save then sends 0 for that number.
  EXPECT_EQ(items(w->ccbb_distanceNo), (QStringList{" / ", "301/기본 거리요금", "302/심야 거리요금"}));
  EXPECT_EQ(items(w->ccbb_manageAccNo), (QStringList{" / ", "311/월 누적 관리비"}));
  EXPECT_EQ(items(w->ccbb_manageCallNo), (QStringList{" / ", "321/건당 관리비"}));
  // The company's table numbers are selected.
  EXPECT_EQ(chosen(w->ccbb_distanceNo), "301");
  EXPECT_EQ(chosen(w->ccbb_manageAccNo), "311");
  EXPECT_EQ(chosen(w->ccbb_manageCallNo), "321");
  EXPECT_EQ(chosen(w->ccbb_manageTypeCode), "D");
  // The tooltip carries the code of the selected entry, while the combo itself shows a name.
  EXPECT_EQ(w->ccbb_manageTypeCode->toolTip(), "D");
  EXPECT_EQ(w->ccbb_feeTypeCode->toolTip(), "S");
  EXPECT_EQ(chosen(w->ccbb_paymentCashTypeCode), "T");
  EXPECT_EQ(chosen(w->ccbb_distanceKind), "S") << "an empty kind keeps the default";
  // A percentage shows as its percentage, an amount as won.
  EXPECT_TRUE(box(*w, "cb_holidayFeeUnit")->isChecked());
  // The edit holds 10 for ten percent, not the fraction 0.1 that a save puts in its body.
  EXPECT_DOUBLE_EQ(amount(*w, "edt_holidayFee")->value(), 10);
  EXPECT_FALSE(amount(*w, "edt_holidayFee")->isMoneyInput());
  EXPECT_FALSE(box(*w, "cb_snowFeeUnit")->isChecked());
  EXPECT_DOUBLE_EQ(amount(*w, "edt_snowFee")->value(), 1500);
  EXPECT_DOUBLE_EQ(amount(*w, "edt_manageDayFee")->value(), 3000);
  EXPECT_DOUBLE_EQ(amount(*w, "edt_maxFee")->value(), 15000);
  // The page shows minutes while the requests carry seconds, so 15 here stands for 900.
  EXPECT_EQ(edit(*w, "edt_requestPickupSeconds")->text(), "15");
  EXPECT_EQ(time(*w, "dtp_nightFeeFromTime"), "22:00");
  EXPECT_EQ(time(*w, "dtp_toBlockTime"), "23:00");
  EXPECT_EQ(time(*w, "dtp_fromBlockTime"), "09:00");
  EXPECT_TRUE(box(*w, "cb_freeTimeFeeExcludeWeekend")->isChecked());
  EXPECT_TRUE(box(*w, "cb_regionFeeInclude")->isChecked());
  // The shop's own fields stay as they were.
  EXPECT_EQ(time(*w, "dtp_preferOrderFromTime"), "06:00");
  EXPECT_TRUE(box(*w, "cb_taxYn")->isChecked());
  EXPECT_DOUBLE_EQ(amount(*w, "edt_orderDeliverCompanyFee")->value(), 0);
}

TEST_F(ShopSettingTest, TheCompanyDefaultsLeaveTheShopsOwnFieldsAsLoaded) {
  auto w = openShop();
  // Filled by hand and applied straight to a loaded shop, so a value that changes comes from this
  // object and one that stays comes from the shop.
  TCompanyShopSettingDto company;
  company.manageTypeCode = QStringLiteral("A");
  company.rainFeeUnit = QStringLiteral("F");
  company.rainFee = 800;
  // Seconds become minutes on the page: 300 / 60 = 5, replacing the loaded 20.5.
  company.requestPickupSeconds = 300;
  w->proc_SetUICompanyShopSetting(company);
  EXPECT_DOUBLE_EQ(amount(*w, "edt_rainFee")->value(), 800);
  EXPECT_EQ(edit(*w, "edt_requestPickupSeconds")->text(), "5");
  EXPECT_EQ(edit(*w, "edt_settingMemo")->text(), "점심 피크 매장");
  EXPECT_EQ(edit(*w, "edt_ownerId")->text(), "OWN-1004");
  EXPECT_EQ(edit(*w, "edt_manageFeeDate")->text(), "5");
  EXPECT_EQ(gridRows(w->cg_preferOrderStaffs), QStringList{"o/21/김배달"});
  EXPECT_EQ(gridRows(w->cg_blockOrderStaffs), QStringList{"o/22/이라이더"});
  // The rider fee unit belongs to the shop, so its loaded percentage survives although the company
  // object sets no such unit.
  EXPECT_TRUE(box(*w, "cb_orderDeliverCompanyFeeUnit")->isChecked());
}

TEST_F(ShopSettingTest, AnEmptyTableLeavesItsComboEmptyAndTheSaveSendsNoTable) {
  // Scripted before the window opens, because the table is requested during opening.
  server_.script("COMPANY_DISTANCES_INFO_REQUEST", Answer::ok(Body::object(R"({"distances":[]})")));
  auto w = openShop();
  EXPECT_EQ(w->ccbb_distanceNo->itemCount(), 0);
  // The shop's own table is 301, but an empty list has no row to select. The index stays at -1 and
  // the save sends 0 in place of 301.
  EXPECT_EQ(w->ccbb_distanceNo->itemIndex(), -1);
  w->btn_save->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(saves(), 1u);
  EXPECT_EQ(sent("distanceNo"), "0");
}

TEST_F(ShopSettingTest, ARefusedOrUnansweredTableClosesAnEditedShopAndAlertsANewOne) {
  const struct {
    const char* code;
    const char* title;
  } tables[] = {{"COMPANY_DISTANCES_INFO_REQUEST", "거리계산요금제"},
                {"COMPANY_MANAGE_ACCS_INFO_REQUEST", "누적관리비"},
                {"COMPANY_MANAGE_CALLS_INFO_REQUEST", "건당관리비"}};
  for (const auto& t : tables) {
    // An edited shop cannot be shown properly without its table, so a message is raised and the
    // window closes. A new shop gets an alert inside the window, which stays open.
    for (const bool editing : {true, false}) {
      for (const bool stopped : {false, true}) {
        SCOPED_TRACE(std::string(t.code) + (editing ? " edit" : " create") + (stopped ? " stopped" : " refused"));
        // The dialog record outlives each window, so without this the first entry could belong to
        // an earlier pass.
        dialogs_.clear();
        server_.script(t.code, stopped ? Answer::dropConnection() : Answer::fail("1001", "요금제를 읽을 수 없습니다."));
        auto w = open(editing ? 1004 : 0);
        const QString title = QString::fromUtf8(t.title);
        if (editing) {
          ASSERT_FALSE(dialogs_.shown.isEmpty());
          EXPECT_EQ(dialogs_.shown[0].title, title);
          EXPECT_EQ(dialogs_.shown[0].kind, 1);
          // The wording is compared just for a refusal, where the server supplies it; for a
          // dropped connection the title alone is pinned.
          if (!stopped) { EXPECT_EQ(dialogs_.shown[0].instruction, "요금제를 읽을 수 없습니다."); }
          // Closing may come after open() has returned, so the test waits for it and does not
          // check at once.
          ASSERT_TRUE(TestWait::func_Until([&] { return !w->isVisible(); }));
        } else {
          EXPECT_TRUE(dialogs_.shown.isEmpty());
          EXPECT_TRUE(lastShown(w->errAlert).contains(QStringLiteral("[") + title + QStringLiteral("]")))
              << lastShown(w->errAlert).toStdString();
          if (!stopped) { EXPECT_TRUE(saysShown(w->errAlert, title, QStringLiteral("요금제를 읽을 수 없습니다."))); }
          ASSERT_TRUE(TestWait::func_Idle());  // a close it posted would have run
          EXPECT_TRUE(w->isVisible());
        }
      }
    }
  }
}

TEST_F(ShopSettingTest, ALoadedSettingShowsPercentagesMinutesTheInvertedShareOptionsAndRiders) {
  auto w = openShop();
  EXPECT_TRUE(box(*w, "cb_rainFeeUnit")->isChecked());
  // The server's 0.125 is shown multiplied by 100, and the ticked unit box is what marks it as a
  // rate.
  EXPECT_DOUBLE_EQ(amount(*w, "edt_rainFee")->value(), 12.5);
  EXPECT_EQ(amount(*w, "edt_rainFee")->suffix(), "%");
  EXPECT_TRUE(box(*w, "cb_orderDeliverCompanyFeeUnit")->isChecked());
  EXPECT_DOUBLE_EQ(amount(*w, "edt_orderDeliverCompanyFee")->value(), 3);
  EXPECT_EQ(edit(*w, "edt_requestPickupSeconds")->text(), "20.5") << "1230 seconds";
  EXPECT_EQ(edit(*w, "edt_manageFeeDate")->text(), "5");
  EXPECT_EQ(edit(*w, "edt_manageFeeDate")->toolTip(), "5");
  // This box runs against its field: orderShareYn is true for this shop, so the box is empty, and
  // ticking it sends false. The reject box below follows its field directly.
  EXPECT_FALSE(box(*w, "cb_orderShareYn")->isChecked()) << "shared: not ticked";
  EXPECT_TRUE(box(*w, "cb_shopRejectUnassignYn")->isChecked());
  EXPECT_TRUE(box(*w, "cb_cardApprovalSmsYn")->isChecked());
  EXPECT_FALSE(box(*w, "cb_shopQuickYn")->isChecked());
  EXPECT_TRUE(box(*w, "cb_couponUseYn")->isChecked());
  EXPECT_EQ(edit(*w, "edt_ownerId")->text(), "OWN-1004");
  EXPECT_EQ(edit(*w, "edt_settingMemo")->text(), "점심 피크 매장");
  EXPECT_EQ(edit(*w, "edt_settingStaffMemo")->text(), "후문 픽업대에서 수령");
  EXPECT_EQ(find<QDateEdit>(*w, "dtp_contractDate")->date(), QDate(2024, 1, 15));
  EXPECT_EQ(time(*w, "dtp_preferOrderFromTime"), "11:00");
  EXPECT_EQ(time(*w, "dtp_toBlockTime"), "09:00");
  EXPECT_DOUBLE_EQ(amount(*w, "edt_minDepositPrice")->value(), 10000);
  EXPECT_EQ(chosen(w->ccbb_distanceNo), "301");
  // A table number of 0 selects the blank row, whose code is one space.
  EXPECT_EQ(chosen(w->ccbb_manageAccNo), " ");
  EXPECT_EQ(gridRows(w->cg_preferOrderStaffs), QStringList{"o/21/김배달"});
  EXPECT_EQ(gridRows(w->cg_blockOrderStaffs), QStringList{"o/22/이라이더"});
  shot(*w, "shop-setting.png");
}

TEST_F(ShopSettingTest, AnUntouchedSettingGoesBackAsLoaded) {
  auto w = openShop();
  w->btn_save->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(saves(), 1u);
  // The whole body is compared as text, so the member order and number formats are pinned too.
  // Values must survive both conversions: 0.125 shows as 12.5 and returns as 0.125, and 1230
  // seconds show as 20.5 minutes and return as 1230. The bundle fee members and amountTypeCode are
  // checked nowhere else here.
  EXPECT_EQ(server_.received("SHOP_SETTING_EDIT_REQUEST")[0].body().toJson(),
            R"({"shopNo":1004,"manageFeeDate":5,"manageTypeCode":"D","manageBaseFee":100000,"manageDayFee":3000,)"
            R"("manageAccNo":0,"manageCallNo":0,"feeTypeCode":"S","amountTypeCode":"D","paymentCashTypeCode":"T",)"
            R"("distanceNo":301,"distanceKind":"S","distanceFeeExcludeRegion":false,"amountOverFeePer":50000,)"
            R"("amountOverFee":500,"rainFeeUnit":"P","rainFee":0.125,"snowFeeUnit":"F","snowFee":1500,)"
            R"("weatherFeeExcludeRegion":true,"weekendFeeExcludeWeather":true,"saturdayFeeUnit":"F","saturdayFee":500,)"
            R"("sundayFeeUnit":"F","sundayFee":500,"holidayFeeUnit":"P","holidayFee":0.1,)"
            R"("busyTimeFeeFromTime":"11:30:00","busyTimeFeeToTime":"13:30:00","busyTimeFeeUnit":"F","busyTimeFee":500,)"
            R"("bundleFeeUnit":"F","bundleFee":0,"bundleFeeExcludeWeekend":false,"nightFeeFromTime":"22:00:00",)"
            R"("nightFeeToTime":"06:00:00","nightFeeUnit":"F","nightFee":1000,"nightFeeExcludeWeekend":false,)"
            R"("freeTimeFeeFromTime":"14:00:00","freeTimeFeeToTime":"17:00:00","freeTimeFeeUnit":"F","freeTimeFee":300,)"
            R"("freeTimeFeeExcludeWeekend":true,"regionFeeInclude":true,"contractDate":"2024-01-15",)"
            R"("fromBlockTime":"02:00:00","toBlockTime":"09:00:00","maxDistance":8000,"maxFee":20000,)"
            R"("orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":0.03,"preferOrderFromTime":"11:00:00",)"
            R"("preferOrderToTime":"14:00:00","taxYn":true,"orderShareYn":true,"shopRejectUnassignYn":true,)"
            R"("memo":"점심 피크 매장","staffMemo":"후문 픽업대에서 수령","requestPickupSeconds":1230,"minDepositPrice":10000,)"
            R"("preferOrderStaffNos":[21],"blockOrderStaffNos":[22],)"
            R"("optionValues":{"cardApprovalSmsYn":"Y","shopQuickYn":"N","couponUseYn":"Y","ownerId":"OWN-1004"}})");
}

TEST_F(ShopSettingTest, TheSaveBodyFollowsThePage) {
  using Change = void (*)(TShopCreateF&);
  const struct {
    const char* name;
    Change change;
    // Expected values are raw JSON text, which is why strings carry their quotes. Members not
    // listed are not compared.
    std::vector<std::pair<const char*, const char*>> sent;
  } cases[] = {
      {"a typed rate keeps its decimal",
       [](TShopCreateF& w) { amount(w, "edt_rainFee")->setValue(12.5); },
       {{"rainFeeUnit", R"("P")"}, {"rainFee", "0.125"}}},
      {"a fixed surcharge in won",
       [](TShopCreateF& w) {
         // The loaded fee is a percentage, so this click turns it into won. It has to come before
         // the value: a percentage edit stops at 99.9 and has no room for 1500.
         box(w, "cb_rainFeeUnit")->click();
         EXPECT_TRUE(TestWait::func_Idle());
         amount(w, "edt_rainFee")->setValue(1500);
       },
       {{"rainFeeUnit", R"("F")"}, {"rainFee", "1500"}}},
      {"a rider fee turned into won",
       [](TShopCreateF& w) {
         // Same order as for the rain fee: leave percentage mode first, or 700 would exceed its
         // maximum.
         box(w, "cb_orderDeliverCompanyFeeUnit")->click();
         EXPECT_TRUE(TestWait::func_Idle());
         amount(w, "edt_orderDeliverCompanyFee")->setValue(700);
       },
       {{"orderDeliverCompanyFeeUnit", R"("F")"}, {"orderDeliverCompanyFee", "700"}}},
      {"a night rate", [](TShopCreateF& w) {
         // The other direction: the night fee loads in won, and after the click 7.5 means percent,
         // sent as 7.5 / 100 = 0.075.
         box(w, "cb_nightFeeUnit")->click();
         EXPECT_TRUE(TestWait::func_Idle());
         amount(w, "edt_nightFee")->setValue(7.5);
       },
       {{"nightFeeUnit", R"("P")"}, {"nightFee", "0.075"}}},
      {"not shared", [](TShopCreateF& w) { box(w, "cb_orderShareYn")->setChecked(true); }, {{"orderShareYn", "false"}}},
      {"15 minutes", [](TShopCreateF& w) { edit(w, "edt_requestPickupSeconds")->setText("15"); },
       {{"requestPickupSeconds", "900"}}},
      {"trimmed texts",
       [](TShopCreateF& w) {
         // Surrounding spaces are removed from both texts. The owner id travels inside
         // optionValues, which is compared as a whole, so the quick flag turning from N to Y shows
         // there as well.
         edit(w, "edt_settingMemo")->setText(" 메모 ");
         edit(w, "edt_ownerId")->setText(" 800101 ");
         box(w, "cb_shopQuickYn")->setChecked(true);
       },
       {{"memo", R"("메모")"},
        {"optionValues", R"({"cardApprovalSmsYn":"Y","shopQuickYn":"Y","couponUseYn":"Y","ownerId":"800101"})"}}},
      {"ticked riders left out",
       [](TShopCreateF& w) { GridTest::tickBox(*w.cg_preferOrderStaffs, 0, 1, true); },
       {{"preferOrderStaffNos", "[]"}, {"blockOrderStaffNos", "[22]"}}},
      {"empty grids",
       [](TShopCreateF& w) {
         // A cleared grid must send an empty array; its remaining blank row must not turn into a
         // rider number.
         proc_ClearColumnGrid(w.cg_preferOrderStaffs);
         proc_ClearColumnGrid(w.cg_blockOrderStaffs);
       },
       {{"preferOrderStaffNos", "[]"}, {"blockOrderStaffNos", "[]"}}},
      {"a daily fee with the daily type",
       [](TShopCreateF& w) { amount(w, "edt_manageDayFee")->setValue(1000); },
       {{"manageDayFee", "1000"}, {"manageTypeCode", R"("D")"}}},
      {"the other tables and times",
       [](TShopCreateF& w) {
         // Picks a code from the company's list; a number outside that list could not be selected.
         choose(w.ccbb_distanceNo, "302");
         find<QTimeEdit>(w, "dtp_fromBlockTime")->setTime(QTime(7, 30));
         find<QDateEdit>(w, "dtp_contractDate")->setDate(QDate(2025, 2, 1));
         edit(w, "edt_manageFeeDate")->setText("28");
       },
       {{"distanceNo", "302"}, {"fromBlockTime", R"("07:30:00")"}, {"contractDate", R"("2025-02-01")"},
        {"manageFeeDate", "28"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The server keeps what was saved, so a case loads the page as the earlier cases left it.
    // Moving a case or adding one can change the starting values, for example whether a unit box
    // is ticked.
    auto w = openShop();
    c.change(*w);
    // Earlier cases have already added saves, so one more than this count proves that this click
    // sent exactly one request.
    const std::size_t before = saves();
    w->btn_save->click();
    EXPECT_TRUE(TestWait::func_Idle());
    ASSERT_EQ(saves(), before + 1);
    for (const auto& [key, value] : c.sent) EXPECT_EQ(sent(key), value) << key;
  }
}

TEST_F(ShopSettingTest, TheFeeChecksAndTheTaxQuestionStopTheSave) {
  using Change = void (*)(TShopCreateF&);
  const struct {
    const char* name;
    Change change;
    const char* text;
  } refusals[] = {
      {"a daily fee with the accumulated type",
       [](TShopCreateF& w) {
         // Any daily fee above zero conflicts with a type other than daily, so the amount itself
         // does not matter.
         amount(w, "edt_manageDayFee")->setValue(1000);
         choose(w.ccbb_manageTypeCode, "A");
       },
       "일일관리비가 설정되었으나 관리비 구분이 일일관리비가 아닙니다."},
      {"an accumulated table with the daily type", [](TShopCreateF& w) { choose(w.ccbb_manageAccNo, "311"); },
       "누적관리비가 설정되었으나 관리비 구분이 누적관리비가 아닙니다."},
      {"a per-call table with the accumulated type",
       [](TShopCreateF& w) {
         // The shop loads with a daily fee of 3000, which would itself conflict with type A.
         // Zeroing it leaves the per-call table as the one conflict, so the expected message is
         // certain.
         amount(w, "edt_manageDayFee")->setValue(0);
         choose(w.ccbb_manageTypeCode, "A");
         choose(w.ccbb_manageCallNo, "321");
       },
       "건당관리비가 설정되었으나 관리비 구분이 건당관리비가 아닙니다."},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.name);
    auto w = openShop();
    r.change(*w);
    w->btn_save->click();
    EXPECT_TRUE(TestWait::func_Idle());
    // Zero holds across all the cases, since none of them may reach the server.
    EXPECT_EQ(saves(), 0u);
    EXPECT_TRUE(saysShown(w->errAlert, "관리비설정", QString::fromUtf8(r.text))) << lastShown(w->errAlert).toStdString();
  }

  auto w = openShop();
  box(*w, "cb_taxYn")->setChecked(false);
  dialogs_.clear();
  // Set after the clear so that it is still queued when the question comes. It covers one
  // question; the second save below is answered with OK without a new entry.
  dialogs_.answers = {ScriptedMessageDialog::kCancel};
  w->btn_save->click();
  EXPECT_TRUE(TestWait::func_Idle());
  // Cancelling the question sends nothing and leaves the box unticked, so the next click asks from
  // the same state.
  EXPECT_EQ(saves(), 0u);
  ASSERT_EQ(dialogs_.shown.size(), 1);
  EXPECT_EQ(dialogs_.shown[0].title, "매장설정");
  EXPECT_EQ(dialogs_.shown[0].kind, 4);
  EXPECT_EQ(dialogs_.shown[0].instruction, "세무 자동 처리를 설정하지 않았습니다.\r저장하시겠습니까?");
  w->btn_save->click();  // OK
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(saves(), 1u);
  EXPECT_EQ(sent("taxYn"), "false");
}

TEST_F(ShopSettingTest, AFailedSaveKeepsThePageASavedOneReachesTheCacheTheListAndTheNextLoad) {
  // A refusal and a lost connection must end the same way: an alert, the typed text kept and the
  // button usable for another try.
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stopped" : "refused");
    auto w = openShop();
    edit(*w, "edt_settingMemo")->setText(QStringLiteral("바뀐 메모"));
    if (stopped)
      server_.script("SHOP_SETTING_EDIT_REQUEST", Answer::dropConnection());
    else
      server_.script("SHOP_SETTING_EDIT_REQUEST", Answer::fail("1002", "수정할 수 없습니다."));
    w->btn_save->click();
    EXPECT_TRUE(TestWait::func_Idle());
    EXPECT_TRUE(lastShown(w->errAlert).contains(QStringLiteral("[매장정보]"))) << lastShown(w->errAlert).toStdString();
    if (!stopped) { EXPECT_TRUE(saysShown(w->errAlert, "매장정보", "수정할 수 없습니다.")); }
    EXPECT_EQ(edit(*w, "edt_settingMemo")->text(), "바뀐 메모");
    EXPECT_TRUE(w->btn_save->isEnabled());
  }

  // Has to exist before the save, because it records the refresh that a successful save triggers.
  FakeShopList list;
  auto w = openShop();
  edit(*w, "edt_settingMemo")->setText(QStringLiteral("바뀐 메모"));
  edit(*w, "edt_manageFeeDate")->setText(QStringLiteral("12"));
  // Nothing is scripted again here, and this save succeeds: each scripted failure was used up by
  // one request.
  w->btn_save->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(saysShown(w->Alert, "매장설정", "완료되었습니다."));
  // Exactly one refresh is expected, and its second number is the saved shop.
  EXPECT_EQ(list.refreshed, (QList<QPair<int, int>>{{4000, 1004}}));
  // The joined columns check the local row in one go. The memo and fee date are the edited ones,
  // while 301 and OWN-1004 show that untouched settings are stored along with them.
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select setting_memo || '/' || manage_fee_date || '/' || distance_no || "
                                             "'/' || option_values_owner_id from t_shop where no = 1004"))),
            QStringList{"바뀐 메모/12/301/OWN-1004"});
  EXPECT_EQ(gridRows(w->cg_preferOrderStaffs), QStringList{"o/21/김배달"}) << "refilled from the answer";
  // The first window is destroyed so that the values read next come from a new load and not from
  // its controls.
  w.reset();
  // The stand-in keeps it for the run.
  auto again = openShop();
  EXPECT_EQ(edit(*again, "edt_settingMemo")->text(), "바뀐 메모");
  EXPECT_EQ(edit(*again, "edt_manageFeeDate")->text(), "12");
  EXPECT_EQ(chosen(again->ccbb_distanceNo), "301");
}

TEST_F(ShopSettingTest, ANewShopSendsItsSettingsOnlyWhenItsTypesDifferFromTheCompanys) {
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed" : "as the company's");
    auto w = open(0);
    fillNewShop(*w);
    if (changed) {
      // The company's type is D, so A makes the settings differ. The daily fee and the per-call
      // table that came with the company defaults would be refused with type A, so both are taken
      // out; the accumulated table 311 fits and is sent.
      choose(w->ccbb_manageTypeCode, "A");
      amount(*w, "edt_manageDayFee")->setValue(0);
      choose(w->ccbb_manageCallNo, " ");
    }
    const std::size_t before = saves();
    w->btn_save->click();
    EXPECT_TRUE(TestWait::func_Idle());
    // Creations add up over the two passes: one after the first, two after the second.
    ASSERT_EQ(server_.received("SHOP_CREATE_REQUEST").size(), changed ? 2u : 1u);
    // A successful creation writes the new number into this field, and the settings save that
    // follows must carry the same number.
    const qint32 no = w->edt_no->text().toInt();
    ASSERT_GT(no, 0);
    ASSERT_EQ(saves(), before + (changed ? 1 : 0));
    if (changed) {
      EXPECT_EQ(sent("shopNo"), std::to_string(no));
      EXPECT_EQ(sent("manageTypeCode"), R"("A")");
      EXPECT_EQ(sent("manageAccNo"), "311");
    }
    EXPECT_TRUE(saysShown(w->Alert, "매장정보", "완료되었습니다."));
  }
}

TEST_F(ShopSettingTest, TheOwnerIdOfAShopIsNotCarriedIntoTheNextNewShop) {
  // One window object is used for both shops; a fresh one would start empty and prove nothing.
  auto w = openShop();
  EXPECT_EQ(edit(*w, "edt_ownerId")->text(), "OWN-1004");
  w->close();
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->isVisible(); }));
  // Number 0 means a new shop. It is set while the window is hidden, because showing it is what
  // fills the page again.
  w->edt_no->setText(QStringLiteral("0"));
  w->show();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(edit(*w, "edt_ownerId")->text(), "");
  EXPECT_EQ(gridRows(w->cg_preferOrderStaffs), QStringList{"-//"});
}

TEST_F(ShopSettingTest, TheRiderPickerAddsARiderOnceAndStaysOpen) {
  auto w = openShop();
  int runs = 0;
  // Takes the place of running the dialog modally and plays the user's part. It holds references
  // to runs and w, so both must outlive the picker calls.
  proc_SetModalRunner([&](QDialog* dialog) {
    // The first run serves the preferred riders and the second the blocked ones; the rider, tag
    // and alert title below depend on it.
    ++runs;
    auto* picker = qobject_cast<TStaffMiniF*>(dialog);
    EXPECT_NE(picker, nullptr);
    // The lambda returns a value, so a fatal assertion cannot be used in it; the null case is left
    // by hand.
    if (!picker) return 0;
    picker->show();
    EXPECT_TRUE(TestWait::func_Idle());
    EXPECT_EQ(picker->tag(), runs == 1 ? 4101 : 4102);
    EXPECT_EQ(picker->parentWidget(), w.get());
    ColumnGrid* g = picker->cg_staffList;
    const int noCol = picker->staffSearchCols().no;
    int row = -1;
    // Finds the row by rider number and not by position, so the list's sorting does not matter.
    // Each run picks the rider already in the other grid, which shows that the duplicate check
    // looks at one grid and not at both.
    for (int r = g->firstDataRow(); r < g->rowCount(); ++r)
      if (g->cells(noCol, r) == (runs == 1 ? "22" : "21")) row = r;
    EXPECT_GT(row, 0);
    g->setCurrentRow(row);
    picker->btn_selected->click();
    EXPECT_TRUE(TestWait::func_Idle());
    QCoreApplication::processEvents();
    EXPECT_FALSE(picker->Alert->messages().isEmpty());
    if (!picker->Alert->messages().isEmpty()) {
      EXPECT_EQ(picker->Alert->messages().last(),
                func_AlertHtml(runs == 1 ? QStringLiteral("우선배정기사") : QStringLiteral("차단기사"),
                               QStringLiteral("추가되었습니다.")));
    }
    // The same row is chosen again: the picker must report it as already added, and the grids
    // checked at the end hold each rider once.
    picker->btn_selected->click();
    EXPECT_TRUE(TestWait::func_Idle());
    QCoreApplication::processEvents();
    EXPECT_FALSE(picker->errAlert->messages().isEmpty());
    if (!picker->errAlert->messages().isEmpty()) {
      EXPECT_EQ(picker->errAlert->messages().last(),
                func_AlertHtml(runs == 1 ? QStringLiteral("우선배정기사") : QStringLiteral("차단기사"),
                               QStringLiteral("추가된 직원입니다.")));
    }
    EXPECT_TRUE(picker->isVisible()) << "it stays open for the next choice";
    return 0;
  });
  w->btn_preferOrderStaffs->click();
  EXPECT_TRUE(TestWait::func_Idle());
  w->btn_blockOrderStaffs->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(gridRows(w->cg_preferOrderStaffs), (QStringList{"o/21/김배달", "o/22/이라이더"}));
  EXPECT_EQ(gridRows(w->cg_blockOrderStaffs), (QStringList{"o/22/이라이더", "o/21/김배달"}));
  // The pickers are children of the window and may be deleted later through the event loop, so the
  // test waits until none is left.
  EXPECT_TRUE(TestWait::func_Until([&] { return w->findChildren<TStaffMiniF*>().isEmpty(); })) << "freed after";
  w->btn_save->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(saves(), 1u);
  // The numbers go out in grid order, with the added rider after the loaded one.
  EXPECT_EQ(sent("preferOrderStaffNos"), "[21,22]");
  EXPECT_EQ(sent("blockOrderStaffNos"), "[22,21]");
}
