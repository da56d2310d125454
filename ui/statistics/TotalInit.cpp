// The first values of every tab, set once when the window is first shown.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalBlocker>
#include <stdexcept>

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/LogUtils.h"
#include "net/Session.h"
#include "ui/common/fills/CompanyFills.h"
#include "ui/statistics/TotalFrm.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/GridUtils.h"

namespace {

// Logs under the one name proc_Init, also for errors raised in the company and date steps.
void reportInit(const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TTotalF::formName), QStringLiteral("proc_Init"), QString::fromUtf8(e.what()));
}

// The one look of the statistics grids.
void proc_SetTotalGridStyle(ColumnGrid* grid) {
  // Starts from the grid's own font, so the header keeps its family and size and differs only in
  // weight.
  QFont header = grid->font();
  header.setBold(true);
  grid->resetHeaderFonts(header, QColor(0x1f, 0x3f, 0x6f));
  grid->setHintColor(QColor(0xe4, 0xec, 0xf7));
  grid->setShowSelection(true);
  grid->setEditing(false);
}

// A picker's limits and date, set without running its change handler;
// an invalid limit leaves that side open.
void setDate(QDateEdit* picker, const QDate& date, const QDate& minimum, const QDate& maximum) {
  const QSignalBlocker blocker(picker);
  // Old limits go first because Qt moves one limit when the other crosses it, and the date goes
  // last because it is forced into the range in force. With an old maximum of the 5th still set, a
  // date of the 9th would not be taken.
  picker->clearMinimumDate();
  picker->clearMaximumDate();
  if (maximum.isValid()) picker->setMaximumDate(maximum);
  if (minimum.isValid()) picker->setMinimumDate(minimum);
  picker->setDate(date);
}

// Each item is a row of columns, the code first and the shown text second; `chosen` is a row
// index, not a code.
void setCodeItems(ColumnComboBox* combo, const QList<QStringList>& items, int chosen) {
  const QSignalBlocker blocker(combo);
  combo->clearItems();
  for (const QStringList& item : items) combo->addColumnItem(item);
  combo->setItemIndex(chosen);
}

// Adding to an empty QComboBox selects its first item and signals that. The blocker keeps a change
// handler from taking the fill for a user's choice.
void setTextItems(QComboBox* combo, const QStringList& items, int chosen) {
  const QSignalBlocker blocker(combo);
  combo->clear();
  combo->addItems(items);
  combo->setCurrentIndex(chosen);
}

// A plain QString::toInt gives 0 for "1,000" because of the comma, so code that reads a size from
// the text has to deal with it.
const QStringList pageSizes{QStringLiteral("100"), QStringLiteral("500"), QStringLiteral("1,000")};

}  // namespace

// Runs before proc_SetUIGrid. Each block has its own try, so a failed company fill still lets the
// dates be set, but an exception skips the rest of its own block.
void TTotalF::proc_Init() {
  // Steps 1 to 7: a failure is reported and the preparation goes on, so the
  // window still gets its grid layouts.
  try {
    for (ColumnGrid* grid : {cg_totalCompany, cg_totalCompanyDays, cg_totalStaff, cg_totalStaffDays, cg_totalShop,
                             cg_totalShopDays, cg_orderList, cg_depositLog, cg_totalTaxBill})
      proc_SetTotalGridStyle(grid);
    for (QWidget* panel : {pnl_companyCompanies, pnl_staffCompanies, pnl_shopCompanies, pnl_orderCompanies,
                           pnl_totalDepositLogCompanies, pnl_depositLogCompanies, pnl_taxBillCompanies})
      panel->show();
  } catch (const std::exception& e) {
    reportInit(e);
  }
  try {
    proc_InitCompanyCombos();
  } catch (const std::exception& e) {
    reportInit(e);
  }
  try {
    proc_InitDates();
  } catch (const std::exception& e) {
    reportInit(e);
  }
  try {
    edt_taxBillSearchShopNo->clear();
    for (ColumnGrid* grid : {cg_totalCompany, cg_totalCompanyDays, cg_totalStaff, cg_totalStaffDays, cg_totalShop,
                             cg_totalShopDays, cg_orderList, cg_depositLog})
      proc_ClearColumnGrid(grid);
  } catch (const std::exception& e) {
    reportInit(e);
  }

  // Steps 8 to 10, each guarded on its own; their errors are ignored.
  try {
    // Row 1 is chosen, the "Y" code, so the tab starts on completed orders and not on the blank
    // status.
    setCodeItems(ccbb_orderCompleteStatusCode,
                 {{QStringLiteral(" "), QStringLiteral("상태구분")},
                  {QStringLiteral("Y"), QStringLiteral("완료")},
                  {QStringLiteral("N"), QStringLiteral("취소")}},
                 1);
    setTextItems(cbb_orderSize, pageSizes, 0);
    setTextItems(cbb_orderPage, {QStringLiteral("1")}, 0);
    // The combo already shows "1" while the pager holds 0 pages and page 0, the state before any
    // answer has come.
    orderPager = TTotalPager();
  } catch (...) {
  }
  try {
    setCodeItems(ccbb_totalDepositLogSearchKey,
                 {{QStringLiteral("A"), QStringLiteral("전체조회")},
                  {QStringLiteral("C"), QStringLiteral("업체(지사)")},
                  {QStringLiteral("F"), QStringLiteral("직원(기사)")},
                  {QStringLiteral("S"), QStringLiteral("매장(가맹점)")}},
                 0);
  } catch (...) {
  }
  try {
    setCodeItems(ccbb_depositLogSearchKey,
                 {{QStringLiteral("A"), QStringLiteral("전체조회")},
                  {QStringLiteral("C"), QStringLiteral("업체예치금")},
                  {QStringLiteral("F"), QStringLiteral("직원예치금")},
                  {QStringLiteral("S"), QStringLiteral("매장예치금")}},
                 0);
    setCodeItems(ccbb_depositLogDeliverWithholing,
                 {{QStringLiteral(" "), QStringLiteral("원천징수구분")},
                  {QStringLiteral("Y"), QStringLiteral("부가세 자동처리")},
                  {QStringLiteral("N"), QStringLiteral("부가세 수동처리")}},
                 0);
    setTextItems(cbb_depositLogSize, pageSizes, 0);
    setTextItems(cbb_depositLogPage, {QStringLiteral("1")}, 0);
    depositLogPager = TTotalPager();
    const QSignalBlocker blocker(dtp_insuranceDate);
    // addMonths keeps the date valid: 31 March becomes the last day of February.
    dtp_insuranceDate->setDate(Clock::now().date().addMonths(-1));
  } catch (...) {
  }
}

// Fills the combos in a first pass, then moves them to the user's own company in a second. The own
// number is read once from the snapshot, so every combo is compared with the same company.
void TTotalF::proc_InitCompanyCombos() {
  const auto staff = loginStaff.snapshot();
  const qint32 own = staff->company.no;
  for (ColumnComboBox* combo : companyCombos()) {
    const QSignalBlocker blocker(combo);
    // The deposit statistics combo gets no blank row, so its row 0 is not an "all companies"
    // choice as in the others.
    const int blanks = combo == ccbb_totalDepositLogCompanies ? 0 : 1;
    // The fill reports its own failure and leaves the blank items.
    CompanyService::proc_SetDbCompanyCombo(combo, 0, blanks, 0, false, 0, false);
    combo->setItemIndex(0);
    // Set by hand because the blocked signal does not reach ccbb_CompaniesChange; 0 stands for no
    // particular company.
    combo->setTag(0);
  }
  // Upper kinds keep "all companies" but in the deposit statistics.
  const QList<ColumnComboBox*> positioned = func_UpperLevelKind(staff->company.kindCode)
                                                ? QList<ColumnComboBox*>{ccbb_totalDepositLogCompanies}
                                                : companyCombos();
  // The deposit statistics combo is in both lists, as it has no blank row to rest on.
  for (ColumnComboBox* combo : positioned) {
    for (int i = 0; i < combo->itemCount(); ++i) {
      // The first row with the own number wins. If none has it, the combo keeps row 0 and tag 0.
      if (func_TextToInt(combo->columnText(i, 0)) != own) continue;
      const QSignalBlocker blocker(combo);
      combo->setItemIndex(i);
      // Called directly since the signal is blocked, and after setItemIndex because it reads the
      // current row. Without it the combo would show the own company with tag 0.
      ccbb_CompaniesChange(combo);
      break;
    }
  }
}

// All dates come from one reading of the clock, so midnight passing during the call cannot set the
// tabs apart.
void TTotalF::proc_InitDates() {
  const QDateTime now = Clock::now();
  // Before 6 in the morning the previous date still counts as the current day: at 05:30 on 10 May
  // the lists start from 9 May.
  const bool dayStarted = now.time().hour() >= 6;
  const QDate today = now.date();
  const QDate yesterday = now.addSecs(-24 * 3600).date();
  const QDate dayBefore = now.addSecs(-48 * 3600).date();
  const QDate tomorrow = now.addSecs(24 * 3600).date();
  // A default QDate is invalid, which setDate takes as no limit.
  const QDate none;

  for (auto [from, to] : {std::pair{dtp_totalCompanyFromDate, dtp_totalCompanyToDate},
                          std::pair{dtp_totalStaffFromDate, dtp_totalStaffToDate},
                          std::pair{dtp_totalShopFromDate, dtp_totalShopToDate}}) {
    // These tabs ignore the 6 o'clock rule and end at yesterday: on 10 May they show 8 to 9 May,
    // and today cannot be picked.
    setDate(from, dayBefore, none, yesterday);
    setDate(to, yesterday, none, yesterday);
  }
  const QDate listFrom = dayStarted ? today : yesterday;
  const QDate weekAgo = now.addDays(-7).date();
  for (auto [from, to] : {std::pair{dtp_orderFromDate, dtp_orderToDate},
                          std::pair{dtp_depositLogFromDate, dtp_depositLogToDate}}) {
    // The start's limits follow listFrom, the end's follow the calendar date. At 05:00 on 10 May
    // the start is 9 May, from 2 May on, and the end is 10 May, from 3 May on; at 08:00 both are
    // 10 May, from 3 May on.
    setDate(from, listFrom, listFrom.addDays(-7), listFrom);
    setDate(to, today, weekAgo, today);
  }
  // The last day already over by the 6 o'clock rule, used for both ends: on 10 May it is 8 May at
  // 05:00 and 9 May at 08:00.
  const QDate totalsDay = dayStarted ? yesterday : dayBefore;
  setDate(dtp_totalDepositLogFromDate, totalsDay, none, totalsDay);
  setDate(dtp_totalDepositLogToDate, totalsDay, none, totalsDay);
  const QDate billFrom = dayStarted ? today : yesterday;
  // The end lies one day after the start: on 10 May the pair is 9 and 10 May at 05:00, and 10 and
  // 11 May at 08:00. Each value is also its picker's maximum, so only earlier dates can be chosen.
  const QDate billTo = dayStarted ? tomorrow : today;
  setDate(dtp_taxBillFromItemDate, billFrom, none, billFrom);
  setDate(dtp_taxBillToItemDate, billTo, none, billTo);
}
