// The rider window's settings page against the demo agency: its defaults, a
// loaded rider's setting, the save with its fee limits and lists, the values
// the page keeps without showing them, the day grid under simulated keys, the
// blocked shops through the real shop picker and the post-create save. With
// TARSEL_DIALOG_SHOT set (a folder) the page of a demo rider is saved there.
#include <QRegularExpression>
#include <QTest>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

#include "AlertTestSupport.h"
#include "GridTestSupport.h"
#include "StaffWindowFixture.h"
#include "core/Clock.h"
#include "services/CacheWriterSettings.h"
#include "support/EventWait.h"
#include "ui/shopstaff/ShopMiniFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

using standin::Answer;
using AlertTest::last;
using AlertTest::says;
using namespace StaffWindowTest;

namespace {

// Most tests open rider 21, change controls on the settings page, press save and look at the JSON
// the server received. The controls are found by object name, and the grids are compared as one
// string per row. The server keeps its requests for the whole test, so counts are compared with
// one taken before the save.
class StaffSettingTest : public StaffWindowFixture {
 protected:
  void SetUp() override {
    StaffWindowFixture::SetUp();
    // The company's partners.
    exec(TDbStatement(QStringLiteral("update t_company set partner_codes = 'TARSEL,DEMO_APP' where no = 300")));
    // The company row lists just the codes; the names shown beside them in the partner grid come
    // from these settings.
    CacheWriter::func_SaveSetting({"partner", "partnerCodes", "TARSEL", {"타르셀", "F"}});
    CacheWriter::func_SaveSetting({"partner", "partnerCodes", "DEMO_APP", {"데모앱", "Q"}});
  }
  void TearDown() override {
    // The runner outlives a test body and may hold references to its locals. Clearing it here also
    // covers a test that stopped early at an ASSERT.
    proc_SetModalRunner(nullptr);
    StaffWindowFixture::TearDown();
  }

  // Searches below the settings page, not the whole window. A wrong name is reported but null is
  // still returned, so callers that use the result directly need a name that exists.
  template <class T>
  static T* find(const TStaffCreateF& w, const char* name) {
    T* control = w.pg_staffSetting->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  static AmountEdit* amount(const TStaffCreateF& w, const char* name) { return find<AmountEdit>(w, name); }
  static QCheckBox* box(const TStaffCreateF& w, const char* name) { return find<QCheckBox>(w, name); }
  static QLineEdit* edit(const TStaffCreateF& w, const char* name) { return find<QLineEdit>(w, name); }
  // One string per row: the box, then the texts, parted by slashes. "x" is a ticked box and "o" an
  // unticked one, as in "x/TARSEL/타르셀"; a blank row without a box reads "-//".
  static QStringList gridRows(const ColumnGrid* g) { return GridTest::boxRows(g); }

  std::size_t saves() const { return server_.received("STAFF_SETTING_EDIT_REQUEST").size(); }
  // Reads the latest save, so at least one must have been sent. The value comes back as JSON text,
  // which means strings keep their quotes.
  std::string sent(const char* key) const {
    return server_.received("STAFF_SETTING_EDIT_REQUEST").back().body()[key].toJson();
  }
  // Rider 21 loaded, his settings page shown.
  std::unique_ptr<TStaffCreateF> openRider() {
    auto w = open(21);
    w->pgr_staff->setCurrentIndex(1);
    return w;
  }
  // The call fee and its unit as the user sets them.
  static void setFee(TStaffCreateF& w, bool rate, double value) {
    box(w, "cb_orderDeliverCompanyFeeUnit")->setChecked(rate);
    // setChecked() raises toggled but not clicked, so the edit is switched between won and percent
    // by hand here. The value goes in last, to be taken in the chosen unit.
    proc_SetRateOrMoneyEdit(amount(w, "edt_orderDeliverCompanyFee"), box(w, "cb_orderDeliverCompanyFeeUnit"));
    amount(w, "edt_orderDeliverCompanyFee")->setValue(value);
  }
  // "입 력", then the answer handed back.
  void save(TStaffCreateF& w) {
    const std::size_t before = saves();
    w.btn_save->click();
    EXPECT_FALSE(w.btn_save->isEnabled()) << "held while the save is out";
    // A new request alone is not enough, as it is counted before its answer has been handled; the
    // button coming back marks the end. This works for refused saves too. A failed ASSERT here
    // leaves just this helper, not the calling test.
    ASSERT_TRUE(TestWait::func_Until([&] { return saves() > before && w.btn_save->isEnabled(); }));
    QCoreApplication::processEvents();
  }
    // Types `text` into a day cell through the grid's editor and leaves it.
  static void typeDay(TStaffCreateF& w, int row, const QString& text) {
    // Column 1 holds the day, column 0 the delete box and column 2 the change mark.
    GridTest::typeInto(&w, *w.cg_manageFeeDates, 1, row, text);
  }
};

}  // namespace

TEST_F(StaffSettingTest, TheDefaultsAtShow) {
  // Frozen while the window opens, because the contract date defaults to the current day, checked
  // below as 2026-03-10. The system clock is back before the rest of the checks.
  Clock::freezeAt(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
  auto w = open(0);
  Clock::useSystemClock();
  for (const char* name : {"dtp_workFromTime", "dtp_workToTime"}) {
    EXPECT_EQ(find<QTimeEdit>(*w, name)->text(), "08:00") << name;
    // The edit shows hours and minutes, while its tooltip holds the form with seconds. The fee and
    // its unit box carry their "0" and "F" in the tooltip in the same way.
    EXPECT_EQ(find<QTimeEdit>(*w, name)->toolTip(), "08:00:00") << name;
  }
  EXPECT_DOUBLE_EQ(amount(*w, "edt_orderDeliverCompanyFee")->value(), 0);
  EXPECT_TRUE(amount(*w, "edt_orderDeliverCompanyFee")->isMoneyInput());
  EXPECT_EQ(amount(*w, "edt_orderDeliverCompanyFee")->toolTip(), "0");
  EXPECT_FALSE(box(*w, "cb_orderDeliverCompanyFeeUnit")->isChecked());
  EXPECT_EQ(box(*w, "cb_orderDeliverCompanyFeeUnit")->toolTip(), "F");
  EXPECT_TRUE(box(*w, "cb_taxYn")->isChecked());
  for (const char* name : {"cb_1d", "cb_8d", "cb_15d", "cb_22d", "cb_28d"}) EXPECT_FALSE(box(*w, name)->isChecked());
  for (const char* name : {"cb_industrialInsuranceYn", "cb_employmentInsuranceYn"}) EXPECT_TRUE(box(*w, name)->isChecked());
  for (const char* name : {"edt_minDepositPrice", "edt_minExposeShopDistance", "edt_maxMonthDeliveryNetFee",
                           "edt_manageBaseFee", "edt_manageDayFee", "edt_orderDeliverCompanyTax"})
    EXPECT_DOUBLE_EQ(amount(*w, name)->value(), 0) << name;
  // The tax edit exists and has a value but stays out of sight.
  EXPECT_TRUE(amount(*w, "edt_orderDeliverCompanyTax")->isHidden());
  EXPECT_EQ(edit(*w, "edt_maxDeliverAssign")->text(), "0");
  EXPECT_EQ(edit(*w, "edt_memo")->text(), "");
  EXPECT_EQ(edit(*w, "edt_vanDeviceKindCode")->text(), "");
  EXPECT_TRUE(edit(*w, "edt_vanDeviceKindCode")->isReadOnly());
  EXPECT_EQ(find<QDateEdit>(*w, "dtp_contractDate")->date(), QDate(2026, 3, 10));
  const std::pair<ColumnGrid*, QStringList> grids[] = {{w->cg_manageFeeDates, {"삭제", "출금일", "수정구분"}},
                                                       {w->cg_blockOrderShopNos, {"삭제", "매장번호", "매 장 명"}},
                                                       {w->cg_partnerCodes, {"선택", "파트너코드", "업 무 명"}}};
  for (const auto& [g, headers] : grids) {
    ASSERT_EQ(g->colCount(), 3);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(g->cells(c, 0), headers[c]);
  }
  EXPECT_EQ(gridRows(w->cg_manageFeeDates), QStringList{"-//"});
  // The shop number is hidden by a zero width, not left out: the row still needs it for the save.
  EXPECT_EQ(w->cg_blockOrderShopNos->colWidth(1), 0);
  EXPECT_EQ(w->cg_blockOrderShopNos->colWidth(2), 225);  // the grid shows both its columns whole
  // The company choice lists its partners, unticked.
  EXPECT_EQ(gridRows(w->cg_partnerCodes), (QStringList{"o/DEMO_APP/데모앱", "o/TARSEL/타르셀"}));
  // The unit box switches the fee edit.
  box(*w, "cb_orderDeliverCompanyFeeUnit")->click();
  // Here the unit box was really clicked, so the window's own handler made the switch.
  EXPECT_FALSE(amount(*w, "edt_orderDeliverCompanyFee")->isMoneyInput());
  EXPECT_EQ(amount(*w, "edt_orderDeliverCompanyFee")->suffix(), "%");
}

TEST_F(StaffSettingTest, ALoadedRiderShowsHisSettingAndAnUntouchedSaveSendsItBack) {
  auto w = openRider();
  EXPECT_TRUE(box(*w, "cb_orderDeliverCompanyFeeUnit")->isChecked());
  // The rate is stored as a fraction and shown in percent: 0.033 appears as 3.3, and the save
  // below turns it back into 0.033.
  EXPECT_DOUBLE_EQ(amount(*w, "edt_orderDeliverCompanyFee")->value(), 3.3);
  EXPECT_FALSE(amount(*w, "edt_orderDeliverCompanyFee")->isMoneyInput());
  EXPECT_EQ(find<QTimeEdit>(*w, "dtp_workFromTime")->text(), "09:00");
  EXPECT_EQ(find<QDateEdit>(*w, "dtp_contractDate")->date(), QDate(2023, 5, 10));
  EXPECT_EQ(edit(*w, "edt_memo")->text(), "야간 가능");
  EXPECT_EQ(edit(*w, "edt_maxDeliverAssign")->text(), "5");
  EXPECT_FALSE(box(*w, "cb_15d")->isChecked()) << "day 10 has no box";
  EXPECT_EQ(gridRows(w->cg_manageFeeDates), (QStringList{"o/1/0", "o/15/0"}));
  EXPECT_EQ(gridRows(w->cg_blockOrderShopNos), QStringList{"o/1002/테헤란치킨"});
  // The rows are the company's partners and the ticks are the rider's own, so a partner he does
  // not have is still offered.
  EXPECT_EQ(gridRows(w->cg_partnerCodes), (QStringList{"o/DEMO_APP/데모앱", "x/TARSEL/타르셀"}));
  AlertTest::shot(*w, "staff-setting.png");

  // Has to exist before the save, as it records which riders the list is told to refresh.
  FakeStaffList list;
  save(*w);
  ASSERT_EQ(saves(), 1u);
  // Compares the whole body, key order included. Some values have no control checked here, such as
  // headofficeMemo and optionValues, and must still come back as loaded, or a save would wipe
  // them.
  EXPECT_EQ(server_.received("STAFF_SETTING_EDIT_REQUEST")[0].body().toJson(),
            R"({"staffNo":21,"taxYn":true,"partnerCodes":["TARSEL"],"workFromTime":"09:00:00","workToTime":"22:00:00",)"
            R"("industrialInsuranceYn":true,"employmentInsuranceYn":true,"maxMonthDeliveryNetFee":3000000,)"
            R"("blockOrderShopNos":[1002],"contractDate":"2023-05-10","manageFeeDates":[1,15],"manageBaseFee":15000.7,)"
            R"("manageDayFee":3000,"orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":0.033,)"
            R"("orderDeliverCompanyTax":0.033,"depositOutDates":[],"minDepositPrice":10000,"minExposeShopDistance":3000,)"
            R"("maxDeliverAssign":5,"memo":"야간 가능","headofficeMemo":"우수 기사","optionValues":{"uniform":"L","helmet":"Y"}})");
  EXPECT_TRUE(says(w->Alert, "직원설정", "설정완료되었습니다."));
  EXPECT_EQ(list.refreshed, QList<int>{21});
  EXPECT_EQ(gridRows(w->cg_manageFeeDates), (QStringList{"o/1/0", "o/15/0"})) << "refilled from the answer";
  EXPECT_DOUBLE_EQ(amount(*w, "edt_orderDeliverCompanyFee")->value(), 3.3);
}

// The page shows amounts cut to whole won: one the manager does not touch goes
// back exactly as stored, one he types goes as typed.
TEST_F(StaffSettingTest, AmountsShownInWholeWonGoBackAsLoadedUntilTyped) {
  standin::JsonValue rider;
  for (const standin::JsonValue& s : demo_.staff())
    if (s["no"].asInt() == 21) rider = s;
  standin::JsonValue* setting = rider.find("setting");
  ASSERT_NE(setting, nullptr);
  // Each amount gets a fraction that a whole-won display loses. 3000000.9 also tells cutting from
  // rounding, which would give 3000001.
  for (const auto& [key, stored] : {std::pair{"manageBaseFee", "15000.7"}, {"manageDayFee", "3000.25"},
                                    {"minDepositPrice", "10000.5"}, {"maxMonthDeliveryNetFee", "3000000.9"}}) {
    standin::JsonValue* value = setting->find(key);
    ASSERT_NE(value, nullptr) << key;
    *value = standin::JsonValue::number(stored);
  }
  // Puts the changed rider in the answer to the next load, so it has to be scripted before the
  // window is opened, and again before the second one.
  server_.script("STAFF_INFO_REQUEST", Answer::ok(standin::Body::of(rider)));
  auto w = openRider();
  // Everything but digits is stripped, so separators and the unit do not matter. 15000.7 must read
  // 15000: rounding would give 15001, and a shown fraction 150007.
  EXPECT_EQ(amount(*w, "edt_manageBaseFee")->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))), "15000");
  save(*w);
  EXPECT_EQ(sent("manageBaseFee"), "15000.7");
  EXPECT_EQ(sent("manageDayFee"), "3000.25");
  EXPECT_EQ(sent("minDepositPrice"), "10000.5");
  EXPECT_EQ(sent("maxMonthDeliveryNetFee"), "3000000.9");

  // Typed, an amount is the whole won typed.
  server_.script("STAFF_INFO_REQUEST", Answer::ok(standin::Body::of(rider)));
  w = openRider();
  AmountEdit* base = amount(*w, "edt_manageBaseFee");
  base->setFocus();
  // With the old amount selected the keys replace it instead of being added to it. Real key
  // presses are used because the page must tell typing from a value it was loaded with.
  base->selectAll();
  QTest::keyClicks(base, QStringLiteral("16000"));
  save(*w);
  EXPECT_EQ(sent("manageBaseFee"), "16000");
  // Typing in one amount does not affect another: the day fee still goes back with its fraction.
  EXPECT_EQ(sent("manageDayFee"), "3000.25");
}

TEST_F(StaffSettingTest, TheFeeLimitsAndTheListsOfTheSave) {
  using Change = void (*)(TStaffCreateF&);
  // Each save is kept by the stand-in: a case sets what it checks.
  const struct {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and work on the window
    // passed in.
    Change change;
    const char* refusal;  // nullptr: sent
    // The keys to check with their expected JSON text; a string value therefore includes its
    // quotes.
    std::vector<std::pair<const char*, const char*>> sent;
  } cases[] = {
      {"2000 won", [](TStaffCreateF& w) { setFee(w, false, 2000); }, nullptr,
       {{"orderDeliverCompanyFeeUnit", R"("F")"}, {"orderDeliverCompanyFee", "2000"}}},
      {"2001 won", [](TStaffCreateF& w) { setFee(w, false, 2001); }, "콜수수료는 최대 2,000원 입니다.", {}},
      {"30 percent", [](TStaffCreateF& w) { setFee(w, true, 30); }, nullptr,
       {{"orderDeliverCompanyFeeUnit", R"("P")"}, {"orderDeliverCompanyFee", "0.3"}}},
      {"30.1 percent", [](TStaffCreateF& w) { setFee(w, true, 30.1); }, "콜수수료는 최대 30% 입니다.", {}},
      {"ticked days in their order",
       [](TStaffCreateF& w) {
         box(w, "cb_1d")->setChecked(false);
         // Day 22 is ticked before day 8, yet [8,22] is expected: the list follows the days, not
         // the order of ticking.
         box(w, "cb_22d")->setChecked(true);
         box(w, "cb_8d")->setChecked(true);
       },
       nullptr, {{"depositOutDates", "[8,22]"}}},
      {"no day ticked",
       [](TStaffCreateF& w) {
         for (const char* name : {"cb_1d", "cb_8d", "cb_15d", "cb_22d", "cb_28d"}) box(w, name)->setChecked(false);
       },
       nullptr, {{"depositOutDates", "[]"}}},
      {"ticked rows left out",
       [](TStaffCreateF& w) {
         // Column 0 of these two grids is the delete box, so ticking a row drops it from the save:
         // days 1 and 15 become [15], and the one blocked shop becomes an empty list. In the
         // partner grid a tick means the opposite, chosen.
         GridTest::tickBox(*w.cg_manageFeeDates, 0, 1, true);
         GridTest::tickBox(*w.cg_blockOrderShopNos, 0, 1, true);
       },
       nullptr, {{"manageFeeDates", "[15]"}, {"blockOrderShopNos", "[]"}}},
      {"a partner chosen, the stored one kept",
       [](TStaffCreateF& w) { GridTest::tickBox(*w.cg_partnerCodes, 0, 1, true); }, nullptr,
       {{"partnerCodes", R"(["DEMO_APP","TARSEL"])"}}},
      {"numbers cut",
       [](TStaffCreateF& w) {
         edit(w, "edt_maxDeliverAssign")->setText("7");
         // The spaces around the memo are trimmed before sending.
         edit(w, "edt_memo")->setText(" 주간 ");
         find<QTimeEdit>(w, "dtp_workToTime")->setTime(QTime(23, 30));
         find<QDateEdit>(w, "dtp_contractDate")->setDate(QDate(2025, 2, 1));
       },
       nullptr,
       {{"maxDeliverAssign", "7"}, {"memo", R"("주간")"}, {"workToTime", R"("23:30:00")"},
        {"contractDate", R"("2025-02-01")"}, {"manageBaseFee", "15000.7"}}},
  };
  // Both fee limits are inclusive: 2000 won and 30 percent are sent, the latter as 0.3, while 2001
  // won and 30.1 percent are refused.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = openRider();
    c.change(*w);
    const std::size_t before = saves();
    if (c.refusal) {
      // Clicked directly, because save() waits for a new request and a refused page sends none.
      // The check happens before anything goes out.
      w->btn_save->click();
      ASSERT_TRUE(TestWait::func_Idle());
      EXPECT_EQ(saves(), before);
      EXPECT_TRUE(says(w->Alert, "직원설정", c.refusal)) << last(w->Alert).toStdString();
      continue;
    }
    save(*w);
    ASSERT_EQ(saves(), before + 1);
    for (const auto& [key, value] : c.sent) EXPECT_EQ(sent(key), value) << key;
  }
}

TEST_F(StaffSettingTest, AStoredPartnerTheCompanyNoLongerListsAndAnEmptyContractDateSurviveASave) {
  auto w = openRider();
  // A setting built by hand, with its contract date left empty, replaces the loaded one on the
  // page.
  TStaffSettingDto s;
  s.staffNo = 21;
  s.partnerCodes = {QStringLiteral("TARSEL"), QStringLiteral("GONE")};
  s.headofficeMemo = QStringLiteral("본사 메모");
  w->proc_SetStaffSettingInfo(s);
  // The stored code that the company does not list is added after the company's own rows, already
  // ticked. It has no stored name, so the code stands in both columns.
  EXPECT_EQ(gridRows(w->cg_partnerCodes), (QStringList{"o/DEMO_APP/데모앱", "x/TARSEL/타르셀", "x/GONE/GONE"}));
  EXPECT_EQ(find<QDateEdit>(*w, "dtp_contractDate")->text().trimmed(), "");
  save(*w);
  EXPECT_EQ(sent("partnerCodes"), R"(["TARSEL","GONE"])");
  // An empty date is sent as empty. Falling back to the current day here would give the rider a
  // contract date nobody entered.
  EXPECT_EQ(sent("contractDate"), R"("")");
  EXPECT_EQ(sent("headofficeMemo"), R"("본사 메모")");
  EXPECT_TRUE(w->isVisible());
}

TEST_F(StaffSettingTest, AnUnreadableContractDateEndsTheFillAndClosesTheWindow) {
  auto w = openRider();
  TStaffSettingDto s;
  s.staffNo = 21;
  // Text that is no date, as opposed to the empty one, which the page accepts.
  s.contractDate = QStringLiteral("다음 달");
  w->proc_SetStaffSettingInfo(s);
  EXPECT_TRUE(says(w->Alert, "직원정보", "정보 호출 중 문제가 있습니다. 잠시 후 진행하세요."));
  // The closing is waited for, since it need not have happened by the time the fill returns.
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->isVisible(); }));
}

TEST_F(StaffSettingTest, ARefusalOrAStoppedServerKeepsThePageASavedOneReachesTheCache) {
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stopped" : "refused");
    auto w = openRider();
    edit(*w, "edt_memo")->setText(QStringLiteral("바뀐 메모"));
    // Both kinds of failure go through the same save: a reply that refuses, and a connection
    // dropped without a reply.
    server_.script("STAFF_SETTING_EDIT_REQUEST",
                   stopped ? Answer::dropConnection() : Answer::fail("1002", "수정할 수 없습니다."));
    save(*w);
    EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("[직원설정]"))) << last(w->errAlert).toStdString();
    // The server's own text exists only for a refusal; a dropped connection is checked for the
    // bracketed title alone.
    if (!stopped) { EXPECT_TRUE(says(w->errAlert, "직원설정", "수정할 수 없습니다.")); }
    EXPECT_EQ(edit(*w, "edt_memo")->text(), "바뀐 메모");
  }
  // The cache needs a row for rider 21, as the memo is read back from that row after the
  // successful save.
  exec(TDbStatement(QStringLiteral("insert into t_staff (no, company_no, id, name) values (21, 300, 'rider21', '김배달')")));
  auto w = openRider();
  edit(*w, "edt_memo")->setText(QStringLiteral("바뀐 메모"));
  save(*w);
  EXPECT_TRUE(says(w->Alert, "직원설정", "설정완료되었습니다."));
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select memo from t_staff where no = 21"))), QStringList{"바뀐 메모"});
}

TEST_F(StaffSettingTest, TheDayGridChecksTypedDaysPaintsNewOnesAndAppendsRows) {
  auto w = openRider();
  ColumnGrid* g = w->cg_manageFeeDates;
  // Row 2 holds day 15, the second of the loaded days 1 and 15. 29 is the first value above the
  // allowed range.
  typeDay(*w, 2, QStringLiteral("29"));
  EXPECT_TRUE(says(w->Alert, "직원관리비", "1일~28일까지 설정할 수 있습니다."));
  EXPECT_EQ(g->cells(1, 2), "15") << "the typed day is refused";
  // The count is remembered because the last message would look the same whether or not 0 raised
  // another alert.
  const int alerts = int(w->Alert->messages().size());
  typeDay(*w, 2, QStringLiteral("0"));
  EXPECT_EQ(int(w->Alert->messages().size()), alerts) << "0 is refused silently";
  EXPECT_EQ(g->cells(1, 2), "15");
  // A valid day: its row is marked and painted; Enter in the last row appends one.
  typeDay(*w, 2, QStringLiteral("20"));
  EXPECT_EQ(g->cells(1, 2), "20");
  // Column 2 marks a day entered here with 1; loaded days have 0, and the colour differs between
  // the two as well.
  EXPECT_EQ(g->cells(2, 2), "1");
  TCellColor color;
  // The colour handler is called directly, so the test does not depend on the grid being painted.
  w->cg_manageFeeDatesCellColor(1, 2, color);
  EXPECT_EQ(color.background, QColor(Qt::yellow));
  TCellColor loaded;
  w->cg_manageFeeDatesCellColor(1, 1, loaded);
  EXPECT_FALSE(loaded.background.isValid()) << "a loaded day stays as it is";
  // Enter in the last row appended rows, each with an unticked box.
  ASSERT_GT(g->rowCount(), 3);
  for (int row = 3; row < g->rowCount(); ++row) {
    EXPECT_TRUE(g->hasCheckBox(0, row)) << row;
    EXPECT_FALSE(g->checkBoxState(0, row)) << row;
  }
  save(*w);
  // 20 takes the place of 15, and the blank rows appended below add nothing to the list.
  EXPECT_EQ(sent("manageFeeDates"), "[1,20]");
}

TEST_F(StaffSettingTest, TheShopPickerAddsABlockedShopOnce) {
  auto w = openRider();
  int runs = 0;
  // Takes the place of the modal loop, which would otherwise block the test. It runs inside the
  // button click further down, so it has to be set before that click and does the user's part in
  // the picker itself.
  proc_SetModalRunner([&](QDialog* dialog) {
    ++runs;
    auto* picker = qobject_cast<TShopMiniF*>(dialog);
    EXPECT_NE(picker, nullptr);
    // An ASSERT needs a function returning void, so after the failed check the lambda has to leave
    // by itself before using the null pointer.
    if (!picker) return 0;
    picker->show();
    EXPECT_EQ(picker->tag(), 6101);
    // The shop list arrives from the server, so the first row is waited for, up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker->cg_shopList->cells(picker->shopSearchCols().no, 1) != ""; }, 5000));
    ColumnGrid* g = picker->cg_shopList;
    // Stays -1 when shop 1004 is not listed, which the check after the loop reports.
    int row = -1;
    for (int r = g->firstDataRow(); r < g->rowCount(); ++r)
      if (g->cells(picker->shopSearchCols().no, r) == "1004") row = r;
    EXPECT_GT(row, 0);
    g->setCurrentRow(row);
    picker->btn_selected->click();
    EXPECT_TRUE(says(picker->Alert, "제한매장", "추가되었습니다."));
    // The same shop chosen a second time is refused with an error, and the picker stays open for
    // another choice.
    picker->btn_selected->click();
    EXPECT_TRUE(says(picker->errAlert, "제한매장", "추가된 매장입니다."));
    EXPECT_TRUE(picker->isVisible());
    return 0;
  });
  w->btn_blockOrderShop->click();
  EXPECT_EQ(runs, 1);
  // Shop 1004 stands once although it was chosen twice, below the shop that was already blocked.
  EXPECT_EQ(gridRows(w->cg_blockOrderShopNos), (QStringList{"o/1002/테헤란치킨", "o/1004/역삼커피"}));
  save(*w);
  EXPECT_EQ(sent("blockOrderShopNos"), "[1002,1004]");
}

TEST_F(StaffSettingTest, ANewRiderSendsHisSettingsOnlyWhenTheyDifferFromTheReturnedOnes) {
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed" : "as returned");
    auto w = open(0);
    // Both passes create a rider on the same server, so each needs its own id.
    w->edt_id->setText(changed ? QStringLiteral("newrider2") : QStringLiteral("newrider1"));
    proc_SetFormTag(w->edt_id, 1);
    w->edt_name->setText(QStringLiteral("신입기사"));
    w->edt_telNo->setText(QStringLiteral("01012345678"));
    w->cb_deliver->setChecked(true);
    if (changed) {
      find<QTimeEdit>(*w, "dtp_workToTime")->setTime(QTime(18, 0));
      // Row 2 is TARSEL, as the grid lists DEMO_APP first.
      GridTest::tickBox(*w->cg_partnerCodes, 0, 2, true);
    }
    const std::size_t before = saves();
    w->btn_save->click();
    ASSERT_FALSE(server_.received("STAFF_CREATE_REQUEST").empty()) << last(w->errAlert).toStdString();
    // toInt() gives 0 for an empty edit, so a create that brought back no number stops the test
    // here.
    const qint32 no = w->edt_no->text().toInt();
    ASSERT_GT(no, 0) << last(w->errAlert).toStdString();
    if (!changed) {
      ASSERT_TRUE(TestWait::func_Idle());
      // Counted after the window has gone idle, so a settings request sent late would still be
      // noticed.
      EXPECT_EQ(saves(), before);
      continue;
    }
    // The settings go out as a second request after the create, because they need the number the
    // server has just given the rider.
    ASSERT_TRUE(TestWait::func_Until([&] { return saves() == before + 1; }));
    EXPECT_EQ(sent("staffNo"), std::to_string(no));
    EXPECT_EQ(sent("workToTime"), R"("18:00:00")");
    EXPECT_EQ(sent("partnerCodes"), R"(["TARSEL"])") << "the choice made before the create";
  }
}
