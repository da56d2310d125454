// The statistics window's search controls: the date limits of "최근 7일" and
// "7일 이전", the from-date spans, the search keys and the pickers they open,
// the deposit-kind check lists and the page and size choices.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "support/EventWait.h"
#include "support/ShotWait.h"
#include "ui/TotalTestSupport.h"
#include "ui/common/ports/WindowFactory.h"
#include "widgets/AlertWindow.h"
#include "widgets/CheckDropDown.h"
#include "widgets/FormTag.h"

using namespace TotalTest;

namespace {

// Sets the statistics window's date, key, kind and paging controls as a user would and checks the
// limits, captions, notices and openings that follow, with the clock frozen where dates matter.
// Pickers are replaced through WindowFactory by a dialog that appends its class and Tag to a list
// in the fixture, so a test reads there which picker opened and in what order. The page and size
// test uses a subclass whose searches only count. The last test needs a real window system,
// because it depends on real activation and focus.
struct TPicked {
  QString className;
  qint32 tag = 0;
};

// Stands in for a picker: records its class and Tag, and closes at once
// (after a short showing when `shown` is set) without a choice.
class FakePicker : public QDialog {
 public:
  FakePicker(QWidget* owner, QString className, QList<TPicked>* seen, bool shown)
      : QDialog(owner), className_(std::move(className)), seen_(seen), shown_(shown) {}
  int exec() override {
    // The Tag is read when the dialog is run and not in the constructor, because it can only be
    // set on a dialog that already exists.
    seen_->append({className_, func_FormTag(this)});
    if (!shown_) return QDialog::Rejected;
    return QDialog::exec();
  }

 protected:
  // Closed by the manager once it is the active window.
  bool event(QEvent* e) override {
    // The close is queued so that this activation event finishes first. With the dialog as its
    // context, the timer is dropped if the dialog is destroyed before it fires.
    if (e->type() == QEvent::WindowActivate) QTimer::singleShot(0, this, [this] { reject(); });
    return QDialog::event(e);
  }

 private:
  QString className_;
  QList<TPicked>* seen_;
  bool shown_;
};

// Counts the searches the page and size choices run.
class SpiedTotalF : public TTotalF {
 public:
  int orderSearches = 0;
  int ledgerSearches = 0;
  void proc_GetOrderSearch() override { ++orderSearches; }
  void proc_GetDepositLogSearch() override { ++ledgerSearches; }
};

class TotalSearchTest : public TotalFixture {
 protected:
  void TearDown() override {
    // The creators hold this fixture's address, so they are taken back before the fixture is
    // destroyed.
    usePickers(false);
    TotalFixture::TearDown();
  }
  void usePickers(bool on, bool shown = false) {
    for (const TFormKind& kind : {func_FormKind<TShopMiniF>(), func_FormKind<TStaffMiniF>()}) {
      if (on)
        WindowFactory::proc_SetCreator(kind, [this, kind, shown](QWidget* owner) {
          return new FakePicker(owner, QString::fromLatin1(kind.className), &picked_, shown);
        });
      else
        WindowFactory::proc_SetCreator(kind, {});
    }
  }
  // The user's entry into an edit, as a Tab gives it.
  void enter(QLineEdit* edit) {
    // The event goes straight to the edit, so neither an active window nor real focus is needed.
    // The processEvents call then runs whatever the handler left queued.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &in);
    QCoreApplication::processEvents();
  }
  static void choose(QGroupBox* group, int id) {
    // Buttons are found by object name, the group's name plus the id: rdg_orderDate with 1 is
    // rdg_orderDate_1. In these tests 0 is the recent week and 1 the older dates.
    group->findChild<QRadioButton*>(group->objectName() + QLatin1Char('_') + QString::number(id))->click();
  }
  static void chooseKey(ColumnComboBox* key, const char* code) {
    // The code is looked up in column 0 of the list. The signal is then sent by hand, so the
    // window's handler runs as it would for a user's choice.
    const int i = key->findColumnText(0, QString::fromLatin1(code));
    key->setItemIndex(i);
    emit key->itemChanged(i);
  }
  // Finds the item by its object name and triggers it. A trigger toggles, so a second call with
  // the same name unticks the item.
  static void tick(CheckDropDown* list, const QString& name) { list->item(list->itemIndex(name))->trigger(); }

  QList<TPicked> picked_;
};

// At 18:00 and 21:59 the span is seven days with both ends counted, so March 1 reaches March 7. At
// 10:00 and 22:00 it is a month less a day: March 1 to 31, February 1 to 29. Today caps the
// result, so on March 5 a span from March 1 stops at March 5.
TEST_F(TotalSearchTest, OlderDatesGetASpanByTheHourNeverBeyondNow) {
  const struct {
    const char* now;
    QDate from, toMax;
  } cases[] = {
      {"2024-04-15 18:00:00", {2024, 3, 1}, {2024, 3, 7}},
      {"2024-04-15 21:59:00", {2024, 3, 1}, {2024, 3, 7}},
      {"2024-04-15 10:00:00", {2024, 3, 1}, {2024, 3, 31}},
      {"2024-04-15 22:00:00", {2024, 2, 1}, {2024, 2, 29}},
      {"2024-03-05 10:00:00", {2024, 3, 1}, {2024, 3, 5}},
  };
  for (const auto& c : cases) {
    Clock::freezeAt(at(c.now));
    TTotalF& w = open();
    const struct {
      QGroupBox* group;
      QDateEdit* from;
      QDateEdit* to;
    } pages[] = {{w.rdg_orderDate, w.dtp_orderFromDate, w.dtp_orderToDate},
                 {w.rdg_depositLogDate, w.dtp_depositLogFromDate, w.dtp_depositLogToDate}};
    for (const auto& p : pages) {
      choose(p.group, 1);
      // September 14, 1752 is the earliest date a Qt date edit takes by default, so here it means
      // that no lower limit is set.
      EXPECT_EQ(p.from->minimumDate(), QDate(1752, 9, 14)) << c.now;
      EXPECT_EQ(p.to->maximumDate(), Clock::today()) << c.now;
      p.from->setDate(c.from);
      EXPECT_EQ(p.to->maximumDate(), c.toMax) << c.now << " " << p.from->objectName().toStdString();
      EXPECT_EQ(p.to->date(), c.toMax) << c.now;  // pulled down from today
    }
  }
}

TEST_F(TotalSearchTest, ToDateBeforeANewFromDateBecomesTheFromDate) {
  Clock::freezeAt(at("2024-04-15 10:00:00"));
  TTotalF& w = open();
  choose(w.rdg_orderDate, 1);
  w.dtp_orderFromDate->setDate(QDate(2024, 3, 1));
  w.dtp_orderToDate->setDate(QDate(2024, 3, 2));
  // March 5 passes the chosen to date, March 2, so the to date has to move up with it. The new
  // limit is a month less a day from March 5, which is April 4.
  w.dtp_orderFromDate->setDate(QDate(2024, 3, 5));
  EXPECT_EQ(w.dtp_orderToDate->date(), QDate(2024, 3, 5));
  EXPECT_EQ(w.dtp_orderToDate->maximumDate(), QDate(2024, 4, 4));
}

TEST_F(TotalSearchTest, RecentWeekKeepsItsLimitsAndMovesNothing) {
  Clock::freezeAt(at("2024-04-15 18:00:00"));
  TTotalF& w = open();
  w.dtp_orderFromDate->setDate(QDate(2024, 4, 9));
  EXPECT_EQ(w.dtp_orderToDate->date(), QDate(2024, 4, 15));
  EXPECT_EQ(w.dtp_orderToDate->maximumDate(), QDate(2024, 4, 15));
  // Back from "7일 이전": a week again, and the dates stay as they are
  // (an older from date is the earliest choice until it is changed).
  choose(w.rdg_depositLogDate, 1);
  w.dtp_depositLogFromDate->setDate(QDate(2024, 3, 28));
  w.dtp_depositLogToDate->setDate(QDate(2024, 4, 2));
  choose(w.rdg_depositLogDate, 0);
  EXPECT_EQ(w.dtp_depositLogFromDate->date(), QDate(2024, 3, 28));
  EXPECT_EQ(w.dtp_depositLogToDate->date(), QDate(2024, 4, 2));
  // A week back from April 15 is April 8. A date edit moves its date up when the minimum passes
  // it, so to leave the dates alone each minimum has to go down to the date held: March 28 here,
  // April 2 for the to date.
  EXPECT_EQ(w.dtp_depositLogFromDate->minimumDate(), QDate(2024, 3, 28));
  EXPECT_EQ(w.dtp_depositLogFromDate->maximumDate(), QDate(2024, 4, 15));
  EXPECT_EQ(w.dtp_depositLogToDate->minimumDate(), QDate(2024, 4, 2));
  EXPECT_EQ(w.dtp_depositLogToDate->maximumDate(), QDate(2024, 4, 15));
  // Dates within the week keep the week's limit.
  choose(w.rdg_orderDate, 1);
  choose(w.rdg_orderDate, 0);
  EXPECT_EQ(w.dtp_orderFromDate->date(), QDate(2024, 4, 9));
  EXPECT_EQ(w.dtp_orderFromDate->minimumDate(), QDate(2024, 4, 8));
}

// Here the span is a full month and not a day less: March 1 reaches April 1. January 31 has no
// counterpart in February and ends on the 29th. May 20 would reach June 20 but stops at today,
// June 1.
TEST_F(TotalSearchTest, DepositStatisticsSpanAMonthByTheCalendar) {
  Clock::freezeAt(at("2024-06-01 10:00:00"));
  TTotalF& w = open();
  const struct {
    QDate from, toMax;
  } cases[] = {{{2024, 3, 1}, {2024, 4, 1}}, {{2024, 1, 31}, {2024, 2, 29}}, {{2024, 5, 20}, {2024, 6, 1}}};
  for (const auto& c : cases) {
    w.dtp_totalDepositLogFromDate->setDate(c.from);
    EXPECT_EQ(w.dtp_totalDepositLogToDate->maximumDate(), c.toMax) << c.from.toString().toStdString();
    // The window is kept across the cases, so the to date left by the January case lies before May
    // 20 and has to be moved up, not just capped.
    EXPECT_GE(w.dtp_totalDepositLogToDate->date(), c.from);
    EXPECT_LE(w.dtp_totalDepositLogToDate->date(), c.toMax);
  }
}

TEST_F(TotalSearchTest, SearchKeysSetTheEditsEmptyTextAndLock) {
  TTotalF& w = open();
  const struct {
    ColumnComboBox* key;
    QLineEdit* edit;
  } pages[] = {{w.ccbb_depositLogSearchKey, w.edt_depositLogSearchValue},
               {w.ccbb_totalDepositLogSearchKey, w.edt_totalDepositLogSearchValue}};
  for (const auto& p : pages) {
    p.edit->setText(QStringLiteral("매장A"));
    // Text and tag together hold an earlier choice. Changing the key has to clear both, or the
    // number would outlive the text it belongs to.
    proc_SetFormTag(p.edit, 55);
    chooseKey(p.key, "S");
    EXPECT_TRUE(p.edit->text().isEmpty());
    EXPECT_EQ(func_FormTag(p.edit), 0);
    EXPECT_EQ(p.edit->placeholderText(), "매장 검색");
    EXPECT_FALSE(p.edit->isReadOnly());
    chooseKey(p.key, "F");
    EXPECT_EQ(p.edit->placeholderText(), "직원 검색");
    EXPECT_FALSE(p.edit->isReadOnly());
    chooseKey(p.key, "C");
    // C sets no hint of its own: the one from F stays, and the lock is what tells the two keys
    // apart.
    EXPECT_EQ(p.edit->placeholderText(), "직원 검색");
    EXPECT_TRUE(p.edit->isReadOnly());
  }
}

TEST_F(TotalSearchTest, EditsOpenTheirPickersWithTheirCodes) {
  usePickers(true);
  TTotalF& w = open();
  chooseKey(w.ccbb_depositLogSearchKey, "S");
  enter(w.edt_depositLogSearchValue);
  chooseKey(w.ccbb_depositLogSearchKey, "F");
  enter(w.edt_depositLogSearchValue);
  chooseKey(w.ccbb_totalDepositLogSearchKey, "S");
  enter(w.edt_totalDepositLogSearchValue);
  chooseKey(w.ccbb_totalDepositLogSearchKey, "F");
  enter(w.edt_totalDepositLogSearchValue);
  enter(w.edt_orderShopValue);
  enter(w.edt_orderStaffValue);
  enter(w.edt_taxBillSearchShopNo);
  // The key decides the class and the edit decides the Tag: S and F on the depositLog edit both
  // give 7006, and on the totalDepositLog edit both give 7005.
  QStringList seen;
  for (const TPicked& p : picked_) seen << p.className + QLatin1Char('/') + QString::number(p.tag);
  EXPECT_EQ(seen, (QStringList{"TShopMiniF/7006", "TStaffMiniF/7006", "TShopMiniF/7005", "TStaffMiniF/7005",
                               "TShopMiniF/7004", "TStaffMiniF/7004", "TShopMiniF/7008"}));
  // Focus given by the program, or coming back from a window, opens nothing.
  picked_.clear();
  QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(w.edt_orderShopValue, &back);
  QFocusEvent other(QEvent::FocusIn, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(w.edt_orderStaffValue, &other);
  // An opening that the handler had queued would run here, so the check for an empty list means
  // nothing without this call.
  QCoreApplication::processEvents();
  EXPECT_TRUE(picked_.isEmpty());
}

TEST_F(TotalSearchTest, KeysWithoutAPickerShowTheirNoticeOrNothing) {
  usePickers(true);
  TTotalF& w = open();
  const struct {
    ColumnComboBox* key;
    QLineEdit* edit;
    const char* code;
    const char* title;  // nullptr: nothing shown
  } cases[] = {
      {w.ccbb_depositLogSearchKey, w.edt_depositLogSearchValue, "A", "예치금현황"},
      {w.ccbb_depositLogSearchKey, w.edt_depositLogSearchValue, "C", "예치금현황"},
      {w.ccbb_totalDepositLogSearchKey, w.edt_totalDepositLogSearchValue, "A", "예치금 통계"},
      {w.ccbb_totalDepositLogSearchKey, w.edt_totalDepositLogSearchValue, "C", nullptr},
  };
  for (const auto& c : cases) {
    w.Alert->clearMessages();
    chooseKey(c.key, c.code);
    enter(c.edit);
    if (c.title) {
      EXPECT_EQ(w.Alert->messages(), QStringList{func_AlertHtml(QString::fromUtf8(c.title),
                                                                QStringLiteral("검색대상을 선택하세요."))})
          << c.code;
    } else {
      EXPECT_TRUE(w.Alert->messages().isEmpty()) << c.code;
    }
  }
  EXPECT_TRUE(picked_.isEmpty());
}

TEST_F(TotalSearchTest, EnteringAgainClearsTheChoiceAndWithoutAPickerNothingOpens) {
  usePickers(true);
  TTotalF& w = open();
  w.edt_orderShopValue->setText(QStringLiteral("매장A"));
  proc_SetFormTag(w.edt_orderShopValue, 55);
  enter(w.edt_orderShopValue);
  EXPECT_TRUE(w.edt_orderShopValue->text().isEmpty());
  EXPECT_EQ(func_FormTag(w.edt_orderShopValue), 0);
  EXPECT_EQ(picked_.size(), 1);
  // With the creators taken away, an entry still clears the edit, but no picker is recorded and
  // the window stays up.
  usePickers(false);
  w.edt_taxBillSearchShopNo->setText(QStringLiteral("매장B"));
  enter(w.edt_taxBillSearchShopNo);
  EXPECT_TRUE(w.edt_taxBillSearchShopNo->text().isEmpty());
  EXPECT_EQ(picked_.size(), 1);
  EXPECT_TRUE(w.isVisible());
}

TEST_F(TotalSearchTest, KindTicksSumUpTheCaption) {
  TTotalF& w = open();
  for (auto [list, prefix] : {std::pair{w.ddi_depositLogKindCodes, "ci_depositLog"},
                              std::pair{w.ddi_totalDepositLogKindCodes, "ci_totalDepositLog"}}) {
    const QString p = QString::fromLatin1(prefix);
    tick(list, (p + "InPrice"));
    tick(list, (p + "OutPrice"));
    EXPECT_EQ(list->text(), "예치금 입금,예치금 출금");
    tick(list, (p + "All"));
    EXPECT_EQ(list->text(), "예치금 전체");
    EXPECT_EQ(list->checkedItems(), QList<int>{0});
    // Unticking changes nothing.
    tick(list, (p + "All"));
    // The caption stays as it was when a tick goes away: nothing is ticked now, yet it still names
    // all kinds. The next trigger ticks the item again, so that MovePrice can then be seen to take
    // the tick from it.
    EXPECT_EQ(list->text(), "예치금 전체");
    tick(list, (p + "All"));
    tick(list, (p + "MovePrice"));
    EXPECT_EQ(list->text(), "예치금 이동");
    EXPECT_FALSE(list->itemChecked(0));
    tick(list, (p + "MovePrice"));
    EXPECT_EQ(list->text(), "예치금 이동");
  }
  // The items the other lists' handlers leave out behave as their sisters.
  tick(w.ddi_depositLogKindCodes, QStringLiteral("ci_depositLogAll"));
  tick(w.ddi_depositLogKindCodes, QStringLiteral("ci_taxFee"));
  EXPECT_EQ(w.ddi_depositLogKindCodes->text(), "세무처리비용");
  EXPECT_FALSE(w.ddi_depositLogKindCodes->itemChecked(0));
  tick(w.ddi_totalDepositLogKindCodes, QStringLiteral("ci_totalDepositLogDeliverWithholding"));
  tick(w.ddi_totalDepositLogKindCodes, QStringLiteral("ci_totalCompanyShareFee"));
  EXPECT_EQ(w.ddi_totalDepositLogKindCodes->text(), "기사 원천징수,공유 수수료");
}

TEST_F(TotalSearchTest, KindListsHoldTheirItemsInOrder) {
  TTotalF& w = open();
  const CheckDropDown* ledger = w.ddi_depositLogKindCodes;
  const CheckDropDown* totals = w.ddi_totalDepositLogKindCodes;
  EXPECT_EQ(ledger->item(9)->objectName(), "ci_companyShareFee");
  EXPECT_EQ(ledger->itemCaption(9), "공유수수료");
  EXPECT_EQ(totals->itemCaption(9), "공유 수수료");
  // The totals list has this item at 14, where the other list already has 고용보험, so the captions
  // checked below stand one place later in it: 15 against 14, and 27 against 26.
  EXPECT_EQ(totals->item(14)->objectName(), "ci_totalDepositLogPayBackManage");
  EXPECT_EQ(ledger->itemCaption(14), "고용보험");
  EXPECT_EQ(totals->itemCaption(15), "고용보험");
  EXPECT_EQ(ledger->itemCaption(26), "원천신고 운영본사 이동");
  EXPECT_EQ(totals->itemCaption(27), "원천신고 운영본사 이동");
  // Ticks set from code tell nobody.
  QSignalSpy spy(totals, &CheckDropDown::itemTicked);
  w.ddi_totalDepositLogKindCodes->setItemChecked(3, true);
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(totals->text(), "예치금 구분");
}

TEST_F(TotalSearchTest, PageAndSizeChoicesSearchAndRefillsDoNot) {
  auto* w = new SpiedTotalF;
  window_ = w;
  w->show();
  // A refill after an answer, as the list tabs make it.
  for (QComboBox* page : {w->cbb_orderPage, w->cbb_depositLogPage}) {
    page->clear();
    page->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Setting the index from code makes Qt send currentIndexChanged but not activated. The
    // searches must hang on activated, or the refill after each answer could start the next
    // search.
    page->setCurrentIndex(1);
  }
  EXPECT_EQ(w->orderSearches + w->ledgerSearches, 0);
  w->cbb_orderPage->setCurrentIndex(2);
  emit w->cbb_orderPage->activated(2);
  EXPECT_EQ(w->orderSearches, 1);
  // Pages count from 1 and combo indexes from 0, so index 2 is page 3.
  EXPECT_EQ(w->orderPager.page, 3);
  w->cbb_orderSize->setCurrentIndex(2);
  emit w->cbb_orderSize->activated(2);
  EXPECT_EQ(w->orderSearches, 2);
  // A new size changes which rows a page number covers, so the search starts again from page 1.
  EXPECT_EQ(w->orderPager.page, 1);
  w->cbb_depositLogPage->setCurrentIndex(1);
  emit w->cbb_depositLogPage->activated(1);
  EXPECT_EQ(w->depositLogPager.page, 2);
  emit w->cbb_depositLogSize->activated(0);
  EXPECT_EQ(w->depositLogPager.page, 1);
  EXPECT_EQ(w->ledgerSearches, 2);
  EXPECT_EQ(w->orderSearches, 2);
}

// Under a real window system: a click into the edit opens its picker once,
// and the focus coming back when it closes does not open it again.
TEST_F(TotalSearchTest, AClickOpensThePickerOnce) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a window system (Xvfb)";
  usePickers(true, true);
  TTotalF& w = open();
  w.pgr_total->setCurrentWidget(w.pg_order);
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::mouseClick(w.edt_orderShopValue, Qt::LeftButton);
  ASSERT_TRUE(TestWait::func_Until([&] { return picked_.size() == 1; }, 5000));
  // The picker closed, the window active again and the focus back in the
  // edit: whatever that return starts has run once drained.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == nullptr; }, 5000));
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.edt_orderShopValue->hasFocus(); }, 5000));
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(picked_.size(), 1);
  const QString folder = qEnvironmentVariable("TARSEL_TOTAL_SHOT");
  if (!folder.isEmpty()) {
    w.pgr_total->setCurrentWidget(w.pg_deposit);
    // showMenu keeps control until the menu closes, so the picture is queued beforehand and taken
    // while the menu is open. Closing the menu there lets showMenu return.
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(TestShot::func_Settled(*w.ddi_depositLogKindCodes->dropDownMenu()));
      QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath("total-kind-list.png"));
      w.ddi_depositLogKindCodes->dropDownMenu()->close();
    });
    w.ddi_depositLogKindCodes->showMenu();
  }
}

}  // namespace
