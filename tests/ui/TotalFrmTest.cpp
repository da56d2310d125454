// The statistics window's frame: its tabs and controls, the company combos
// by the user's kind, the first dates by the clock, one preparation per
// window, the company combos' handler and the busy bar's timer.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "support/EventWait.h"
#include "ui/TotalTestSupport.h"
#include "widgets/CheckDropDown.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"

using namespace TotalTest;

namespace {

// These tests check the state in which the window opens, and how its combos, close buttons and
// busy bar react, without sending a search. What the window shows at first depends on the login,
// the cached company rows and the frozen clock, so a test changes those before it calls open().
// Later changes are made through the controls or their signals, and a new window is opened to see
// new starting values.
class TotalFrmTest : public TotalFixture {};

// The blank company item as items() writes it: four columns of one space each, joined by bars.
const char* const blank = " | | | ";

TEST_F(TotalFrmTest, HasItsEightPagesInOrderWithCompanyFirst) {
  TTotalF& w = open();
  EXPECT_EQ(w.windowTitle(), "통계관리");
  EXPECT_EQ(w.objectName(), "TotalF");
  // The close buttons rely on this flag: the test that reopens the window waits for the closed one
  // to be deleted.
  EXPECT_TRUE(w.testAttribute(Qt::WA_DeleteOnClose));
  // Names and captions are matched by index, so a page that is added or moved needs the same
  // change in both lists.
  const QStringList names{"pg_company", "pg_staff", "pg_shop", "pg_order", "AdvOfficePage1", "pg_deposit",
                          "pg_taxBill", "pg_employmentInsurance"};
  const QStringList captions{"업체 통계",   "직원별 통계", "매장별 통계",        "배달완료 현황",
                             "예치금 통계", "예치금 현황", "세금계산서 발행내역", "고용보험 전자신고용"};
  ASSERT_EQ(w.pgr_total->count(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(w.pgr_total->widget(i)->objectName(), names[i]);
    EXPECT_EQ(w.pgr_total->tabText(i), captions[i]);
  }
  EXPECT_EQ(w.pgr_total->currentWidget(), w.pg_company);
}

TEST_F(TotalFrmTest, ControlsCarryTheirCaptionsEmptyTextsAndHints) {
  TTotalF& w = open();
  const struct {
    const char* name;
    const char* caption;
  } buttons[] = {{"btn_totalCompanySearch", "검 색"}, {"btn_totalCompanyExcel", "엑셀변환"},
                 {"btn_totaStaffSearch", "검 색"},    {"btn_totaShopSearch", "검 색"},
                 {"btn_orderSearchValueReset", "초기화"}, {"btn_orderPrev", "◀"},
                 {"btn_orderNext", "▶"},              {"btn_order_tran_log", "변경이력"},
                 {"btn_order_detail", "상세보기"},    {"btn_insuranceEmail", "이메일로 받기"},
                 {"btn_closeCompany", "닫 기"},       {"btn_insuranceClose", "닫 기"}};
  for (const auto& b : buttons) {
    // Looked up by object name, so a renamed control fails with its name in the message; the
    // assertion after it stops the test before the null pointer is used.
    auto* button = w.findChild<QPushButton*>(b.name);
    ASSERT_NE(button, nullptr) << b.name;
    EXPECT_EQ(button->text(), QString::fromUtf8(b.caption)) << b.name;
  }
  EXPECT_EQ(w.btn_orderExcel->toolTip(), "검색된 자료만 엑셀변환 됩니다.");
  EXPECT_EQ(w.cb_orderShareYn->text(), "자사기사 수행 완료주문");
  EXPECT_EQ(w.cb_orderShareYn->toolTip(), "자사기사가 완료한 주문을 확인할 수 있습니다.");
  EXPECT_EQ(w.cb_totalStaffExcel->text(), "선택직원 일별통계");
  EXPECT_EQ(w.cb_insuranceIncludeNoTaxYn->text(), "부가세 수동처리 자료 포함");
  const struct {
    const char* name;
    const char* empty;
  } edits[] = {{"edt_orderShopValue", "매장명 검색"}, {"edt_orderStaffValue", "직원 검색"},
               {"edt_taxBillSearchShopNo", "매장 선택"}, {"edt_depositLogSearchValue", ""},
               {"edt_totalDepositLogSearchValue", ""}};
  for (const auto& e : edits) {
    auto* edit = w.findChild<QLineEdit*>(e.name);
    ASSERT_NE(edit, nullptr) << e.name;
    EXPECT_EQ(edit->placeholderText(), QString::fromUtf8(e.empty)) << e.name;
    EXPECT_FALSE(edit->isReadOnly()) << e.name;
  }
  EXPECT_EQ(w.lb_orderPaymentChange->text(), "결제변경");
  EXPECT_EQ(w.lb_orderCancel->text(), "주문취소");
  EXPECT_EQ(w.lb_orderShareStaff->text(), "공유기사");
  EXPECT_EQ(w.ddi_depositLogKindCodes->text(), "예치금 구분");
  EXPECT_EQ(w.ddi_totalDepositLogKindCodes->text(), "예치금 구분");
  // The two kind lists are not the same: the statistics tab has one item more than the ledger.
  EXPECT_EQ(w.ddi_depositLogKindCodes->itemCount(), 27);
  EXPECT_EQ(w.ddi_totalDepositLogKindCodes->itemCount(), 28);
  EXPECT_TRUE(w.ddi_totalDepositLogKindCodes->checkedItems().isEmpty());
  for (QGroupBox* group : {w.rdg_orderDate, w.rdg_depositLogDate}) {
    // The buttons are found by the group's name plus their index, for instance rdg_orderDate_0, so
    // renaming a group breaks the lookup.
    auto* recent = group->findChild<QRadioButton*>(group->objectName() + "_0");
    auto* older = group->findChild<QRadioButton*>(group->objectName() + "_1");
    ASSERT_TRUE(recent && older);
    EXPECT_EQ(recent->text(), "최근 7일");
    EXPECT_EQ(older->text(), "7일 이전");
    EXPECT_TRUE(recent->isChecked());
  }
  // Footer rows on the pages 1 to 4 and the ledger.
  for (const char* name : {"cg_totalCompany", "cg_totalCompanyDays", "cg_totalStaff", "cg_totalStaffDays",
                           "cg_totalShop", "cg_totalShopDays", "cg_orderList", "cg_depositLog"})
    EXPECT_EQ(w.findChild<ColumnGrid*>(name)->fixedFooters(), 1) << name;
  for (const char* name : {"cg_totalDepositLog", "cg_totalTaxBill", "cg_InsuranceDirect", "cg_InsuranceBranchShare"})
    EXPECT_EQ(w.findChild<ColumnGrid*>(name)->fixedFooters(), 0) << name;
  EXPECT_FALSE(w.spb_progress->isVisible());
  EXPECT_EQ(w.spb_progress->format(), "%p%");
  EXPECT_EQ(w.tm_progress->interval(), 100);
  EXPECT_FALSE(w.tm_progress->isActive());
  EXPECT_FALSE(w.pnl_employmentInsuranceCompanies->isVisible());
  EXPECT_EQ(w.ccbb_insuranceCompanies->itemCount(), 0);
  // isHidden() and not isVisible(): a panel on a tab page that is not current is never visible,
  // but it counts as hidden only when it was hidden explicitly.
  for (QWidget* panel : {w.pnl_companyCompanies, w.pnl_staffCompanies, w.pnl_shopCompanies, w.pnl_orderCompanies,
                         w.pnl_totalDepositLogCompanies, w.pnl_depositLogCompanies, w.pnl_taxBillCompanies})
    EXPECT_FALSE(panel->isHidden()) << panel->objectName().toStdString();
}

TEST_F(TotalFrmTest, CompanyCombosFollowTheUsersKind) {
  // Each item reads number, name, kind and a flag. The tag must match the first column and
  // func_ComboHint the third.
  const QStringList tree{"200|강남지사|B|Y", "300|역삼지점|A|Y", "100|본사|Q|Y"};
  // Quarter 100: all companies everywhere but the deposit statistics, which
  // has no blank item and shows the own company.
  loginAs(100, "q");
  TTotalF& q = open();
  for (ColumnComboBox* c : q.companyCombos()) {
    const bool totals = c == q.ccbb_totalDepositLogCompanies;
    EXPECT_EQ(items(c), totals ? tree : QStringList{blank} + tree) << c->objectName().toStdString();
    // Company 100 stands at index 2 of the list without a blank item. The other combos stay on the
    // blank item at index 0, with tag 0 and an empty hint.
    EXPECT_EQ(c->itemIndex(), totals ? 2 : 0) << c->objectName().toStdString();
    EXPECT_EQ(c->tag(), totals ? 100 : 0) << c->objectName().toStdString();
    EXPECT_EQ(TTotalF::func_ComboHint(c), totals ? "Q" : "") << c->objectName().toStdString();
    // The kind is readable through func_ComboHint but must not appear to the user as a tooltip.
    EXPECT_TRUE(c->toolTip().isEmpty());
  }
  // Branch 200: its own company in all seven.
  loginAs(200, "B");
  TTotalF& b = open();
  // A branch sees itself and the companies of its own list, without 100.
  const QStringList branchTree{"200|강남지사|B|Y", "300|역삼지점|A|Y"};
  for (ColumnComboBox* c : b.companyCombos()) {
    const bool totals = c == b.ccbb_totalDepositLogCompanies;
    EXPECT_EQ(items(c), totals ? branchTree : QStringList{blank} + branchTree) << c->objectName().toStdString();
    // Checked by name because the index differs: company 200 is item 0 in the deposit statistics
    // and item 1 after a blank item.
    EXPECT_EQ(c->columnText(c->itemIndex(), 1), "강남지사") << c->objectName().toStdString();
    EXPECT_EQ(c->tag(), 200);
    EXPECT_EQ(TTotalF::func_ComboHint(c), "B");
  }
  // The own company missing from the cache leaves each combo on its first
  // item with Tag 0; the deposit statistics then shows its first company.
  exec(TDbStatement(QStringLiteral("delete from t_company where no = 200")));
  TTotalF& none = open();
  for (ColumnComboBox* c : none.companyCombos()) {
    EXPECT_EQ(c->itemIndex(), 0);
    EXPECT_EQ(c->tag(), 0);
  }
  // The shown item and the tag differ here: the combo displays company 300 while its tag stays 0.
  // A deposit search with tag 0 falls back to the login's company.
  EXPECT_EQ(none.ccbb_totalDepositLogCompanies->columnText(0, 1), "역삼지점");
}

TEST_F(TotalFrmTest, TheUsersComboChoiceKeepsNumberAndKind) {
  TTotalF& w = open();
  for (ColumnComboBox* c : w.companyCombos()) {
    // Searched by number, since the blank item moves the companies down by one in all combos but
    // one.
    const int row = c->findColumnText(0, QStringLiteral("300"));
    c->setItemIndex(row);
    // Emitted by hand to stand for the user's choice, because the tag and the hint are set by the
    // handler of this signal.
    emit c->itemChanged(row);
    EXPECT_EQ(c->tag(), 300);
    EXPECT_EQ(TTotalF::func_ComboHint(c), "A");
    EXPECT_TRUE(c->toolTip().isEmpty());
  }
  ColumnComboBox* c = w.ccbb_orderCompanies;
  // Going back to the blank item must clear both values, or a search would still use company 300.
  c->setItemIndex(0);
  emit c->itemChanged(0);
  EXPECT_EQ(c->tag(), 0);
  EXPECT_EQ(TTotalF::func_ComboHint(c), "");
}

TEST_F(TotalFrmTest, AnUnreadableCompanyCacheLeavesTheBlankItemsAndTheWindowOpens) {
  // Dropping the table makes the query itself fail, unlike the deleted row in the test above,
  // which leaves a readable list.
  exec(TDbStatement(QStringLiteral("drop table t_company")));
  TTotalF& w = open();
  for (ColumnComboBox* c : w.companyCombos()) {
    // The deposit statistics combo gets no blank item, so without companies it is left with no
    // items at all.
    EXPECT_EQ(items(c), c == w.ccbb_totalDepositLogCompanies ? QStringList{} : QStringList{blank});
    EXPECT_EQ(c->tag(), 0);
  }
  // One entry per combo: a failure in the first does not keep the other six from being tried.
  EXPECT_EQ(ServiceTest::errorLog().count("proc_SetDbCompanyCombo"), 7);
  // The later steps ran.
  EXPECT_EQ(w.cbb_orderSize->currentText(), "100");
  EXPECT_EQ(w.dtp_totalCompanyToDate->date(), QDate(2024, 3, 9));
}

// The value and the limits of a from and to picker. The tables below fill it by position, so the
// order of the members matters.
struct TDates {
  QDate from, fromMin, fromMax, to, toMin, toMax;
};

TDates dates(const QDateEdit* from, const QDateEdit* to) {
  return {from->date(), from->minimumDate(), from->maximumDate(), to->date(), to->minimumDate(), to->maximumDate()};
}

// Joins all six dates into one string, so that a single comparison covers them and a failure
// prints them readably, as in 2024-03-08 [1752-09-14..2024-03-09] ~ and so on.
std::string text(const TDates& d) {
  auto t = [](const QDate& x) { return x.toString("yyyy-MM-dd").toStdString(); };
  return t(d.from) + " [" + t(d.fromMin) + ".." + t(d.fromMax) + "] ~ " + t(d.to) + " [" + t(d.toMin) + ".." +
         t(d.toMax) + "]";
}

// The business day changes at 06:00. At 05:59 on 10 March the order list starts on the 9th, the
// deposit statistics on the 8th and the tax bills on the 9th; one minute later each is a day
// further. The company, staff and shop tabs go by the calendar and keep the 8th to the 9th in both
// cases. The third case carries the same rules over a year's end.
TEST_F(TotalFrmTest, FirstDatesAndLimitsFollowTheBusinessDay) {
  const QDate open_ = QDate(1752, 9, 14);  // a picker without a minimum
  const QDate openMax = QDate(9999, 12, 31);
  const struct {
    const char* now;
    // party serves the company, staff and shop tabs, list the orders and the ledger, totals the
    // deposit statistics and bill the tax bills. In list each minimum lies seven days before its
    // own picker's date, so 10 March gives 3 March.
    TDates party, list, totals, bill;
    // One month before the clock's date: 10 March gives 10 February, and 1 January 2024 gives 1
    // December 2023.
    QDate insurance;
  } cases[] = {
      {"2024-03-10 05:59:00",
       {{2024, 3, 8}, open_, {2024, 3, 9}, {2024, 3, 9}, open_, {2024, 3, 9}},
       {{2024, 3, 9}, {2024, 3, 2}, {2024, 3, 9}, {2024, 3, 10}, {2024, 3, 3}, {2024, 3, 10}},
       {{2024, 3, 8}, open_, {2024, 3, 8}, {2024, 3, 8}, open_, {2024, 3, 8}},
       {{2024, 3, 9}, open_, {2024, 3, 9}, {2024, 3, 10}, open_, {2024, 3, 10}},
       {2024, 2, 10}},
      {"2024-03-10 06:00:00",
       {{2024, 3, 8}, open_, {2024, 3, 9}, {2024, 3, 9}, open_, {2024, 3, 9}},
       {{2024, 3, 10}, {2024, 3, 3}, {2024, 3, 10}, {2024, 3, 10}, {2024, 3, 3}, {2024, 3, 10}},
       {{2024, 3, 9}, open_, {2024, 3, 9}, {2024, 3, 9}, open_, {2024, 3, 9}},
       {{2024, 3, 10}, open_, {2024, 3, 10}, {2024, 3, 11}, open_, {2024, 3, 11}},
       {2024, 2, 10}},
      {"2024-01-01 10:00:00",
       {{2023, 12, 30}, open_, {2023, 12, 31}, {2023, 12, 31}, open_, {2023, 12, 31}},
       {{2024, 1, 1}, {2023, 12, 25}, {2024, 1, 1}, {2024, 1, 1}, {2023, 12, 25}, {2024, 1, 1}},
       {{2023, 12, 31}, open_, {2023, 12, 31}, {2023, 12, 31}, open_, {2023, 12, 31}},
       {{2024, 1, 1}, open_, {2024, 1, 1}, {2024, 1, 2}, open_, {2024, 1, 2}},
       {2023, 12, 1}},
  };
  (void)openMax;
  for (const auto& c : cases) {
    // The clock is set before the window opens because the first dates are worked out during
    // opening.
    Clock::freezeAt(at(c.now));
    TTotalF& w = open();
    for (auto [from, to] : {std::pair{w.dtp_totalCompanyFromDate, w.dtp_totalCompanyToDate},
                            std::pair{w.dtp_totalStaffFromDate, w.dtp_totalStaffToDate},
                            std::pair{w.dtp_totalShopFromDate, w.dtp_totalShopToDate}})
      EXPECT_EQ(text(dates(from, to)), text(c.party)) << c.now << " " << from->objectName().toStdString();
    EXPECT_EQ(text(dates(w.dtp_orderFromDate, w.dtp_orderToDate)), text(c.list)) << c.now;
    EXPECT_EQ(text(dates(w.dtp_depositLogFromDate, w.dtp_depositLogToDate)), text(c.list)) << c.now;
    EXPECT_EQ(text(dates(w.dtp_totalDepositLogFromDate, w.dtp_totalDepositLogToDate)), text(c.totals)) << c.now;
    EXPECT_EQ(text(dates(w.dtp_taxBillFromItemDate, w.dtp_taxBillToItemDate)), text(c.bill)) << c.now;
    EXPECT_EQ(w.dtp_insuranceDate->date(), c.insurance) << c.now;
    // The party pickers never take today.
    EXPECT_LT(w.dtp_totalCompanyToDate->maximumDate(), Clock::today());
  }
}

TEST_F(TotalFrmTest, PickerFormatsAndTheInsuranceMonthRange) {
  TTotalF& w = open();
  for (QDateEdit* d : w.findChildren<QDateEdit*>()) {
    // The insurance picker selects a month and has its own format, checked below.
    if (d == w.dtp_insuranceDate) continue;
    EXPECT_EQ(d->displayFormat(), "yyyy-MM-dd") << d->objectName().toStdString();
  }
  // Seven from and to pairs plus the insurance month. A new picker fails here until it is counted.
  EXPECT_EQ(w.findChildren<QDateEdit*>().size(), 15);
  EXPECT_EQ(w.dtp_insuranceDate->displayFormat(), "yyyy-MM");
  EXPECT_EQ(w.dtp_insuranceDate->minimumDate(), QDate(2022, 1, 1));
  EXPECT_EQ(w.dtp_insuranceDate->maximumDate(), QDate(2100, 12, 31));
}

TEST_F(TotalFrmTest, CriteriaCombosGetTheirItemsOnce) {
  TTotalF& w = open();
  EXPECT_EQ(items(w.ccbb_orderCompleteStatusCode), (QStringList{" |상태구분", "Y|완료", "N|취소"}));
  // Item 1 is the completed state, so the order list does not start on the blank item.
  EXPECT_EQ(w.ccbb_orderCompleteStatusCode->itemIndex(), 1);
  EXPECT_EQ(items(w.ccbb_totalDepositLogSearchKey),
            (QStringList{"A|전체조회", "C|업체(지사)", "F|직원(기사)", "S|매장(가맹점)"}));
  EXPECT_EQ(items(w.ccbb_depositLogSearchKey), (QStringList{"A|전체조회", "C|업체예치금", "F|직원예치금", "S|매장예치금"}));
  EXPECT_EQ(items(w.ccbb_depositLogDeliverWithholing),
            (QStringList{" |원천징수구분", "Y|부가세 자동처리", "N|부가세 수동처리"}));
  for (ColumnComboBox* c : {w.ccbb_totalDepositLogSearchKey, w.ccbb_depositLogSearchKey, w.ccbb_depositLogDeliverWithholing})
    EXPECT_EQ(c->itemIndex(), 0);
  for (QComboBox* size : {w.cbb_orderSize, w.cbb_depositLogSize}) {
    EXPECT_EQ(size->count(), 3);
    EXPECT_EQ(size->itemText(2), "1,000");
    EXPECT_EQ(size->currentText(), "100");
  }
  for (QComboBox* page : {w.cbb_orderPage, w.cbb_depositLogPage}) {
    EXPECT_EQ(page->count(), 1);
    EXPECT_EQ(page->currentText(), "1");
  }
  // A default-built pager is the state before any search, in line with the single page in the
  // combos above.
  EXPECT_EQ(w.orderPager, TTotalPager());
  EXPECT_EQ(w.depositLogPager, TTotalPager());

  // Minimised and restored (shown again): nothing is added twice.
  w.showMinimized();
  QCoreApplication::processEvents();
  // Hiding and showing again raises a second show event, so preparation that runs on showing must
  // not run twice.
  w.hide();
  w.showNormal();
  QCoreApplication::processEvents();
  EXPECT_EQ(w.ccbb_orderCompleteStatusCode->itemCount(), 3);
  EXPECT_EQ(w.ccbb_depositLogSearchKey->itemCount(), 4);
  EXPECT_EQ(w.cbb_orderPage->count(), 1);
  // Four is the upper limit: the three cached companies and the blank item.
  for (ColumnComboBox* c : w.companyCombos()) EXPECT_LE(c->itemCount(), 4);
}

TEST_F(TotalFrmTest, ClosedAndOpenedAgainIsAFreshWindowOfTheCurrentTime) {
  TTotalF& first = open();
  first.pgr_total->setCurrentWidget(first.pg_deposit);
  // Moves the tab and a date away from their defaults, so that anything carried over to a later
  // window would be noticed.
  first.dtp_depositLogFromDate->setDate(QDate(2024, 3, 5));
  // Turns null once the window is deleted. The reference first must not be used after that.
  QPointer<TTotalF> closed = &first;
  for (QPushButton* b : {first.btn_closeDepositLog}) b->click();
  // Closing defers the deletion to the event loop, so the test has to wait for it instead of
  // checking right after the click.
  ASSERT_TRUE(TestWait::func_Until([&] { return closed.isNull(); }, 5000));
  // Every close button closes.
  const char* closers[] = {"btn_closeCompany", "btn_closeStaff",  "btn_closeShop",    "btn_closeOrder",
                           "btn_closeTotalDepositLog", "btn_closeDepositLog", "btn_closeTaxBill", "btn_insuranceClose"};
  for (const char* name : closers) {
    // Each button needs its own window, as the click destroys the one it belongs to.
    TTotalF& w = open();
    QPointer<TTotalF> p = &w;
    w.findChild<QPushButton*>(name)->click();
    EXPECT_TRUE(TestWait::func_Until([&] { return p.isNull(); }, 5000)) << name;
  }
  Clock::freezeAt(at("2024-03-12 12:00:00"));
  TTotalF& again = open();
  EXPECT_EQ(again.pgr_total->currentWidget(), again.pg_company);
  // At noon the business day is the calendar day, 12 March, and the company tab starts two days
  // earlier, on the 10th.
  EXPECT_EQ(again.dtp_depositLogFromDate->date(), QDate(2024, 3, 12));
  EXPECT_EQ(again.dtp_totalCompanyFromDate->date(), QDate(2024, 3, 10));
}

TEST_F(TotalFrmTest, ThirtyTicksHideTheBusyBar) {
  TTotalF& w = open();
  w.FTimeOut = 0;
  w.tm_progress->start();
  // Calls the timer's slot directly, so the ticks take no real time. The event loop does not run
  // in between, which keeps the started timer from adding ticks of its own.
  for (int i = 0; i < 30; ++i) w.tm_progressTimer();
  EXPECT_TRUE(w.spb_progress->isVisible());
  EXPECT_EQ(w.FTimeOut, 30);
  // The thirtieth tick still leaves the bar up and the thirty-first ends it, about three seconds
  // at the 100 ms interval. The counter goes back to 0, so the next wait has its full length.
  w.tm_progressTimer();
  EXPECT_FALSE(w.spb_progress->isVisible());
  EXPECT_EQ(w.spb_progress->value(), 0);
  EXPECT_FALSE(w.tm_progress->isActive());
  EXPECT_EQ(w.FTimeOut, 0);
  // Off again changes nothing.
  proc_SetProgressBusy(w.spb_progress, w.tm_progress, false);
  EXPECT_FALSE(w.spb_progress->isVisible());
  EXPECT_EQ(w.spb_progress->value(), 0);
  EXPECT_FALSE(w.tm_progress->isActive());
}

}  // namespace
