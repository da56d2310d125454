// "예치금 현황": the deposit ledger of a company, rider or shop, page by page,
// banded by transaction and coloured by kind, with its sums and export. Also
// the pieces the other list tabs share: the period check of "7일 이전", the
// paging and the page combo, and the white cells of the tax-bill and
// insurance grids.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolTip>

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/ResultMessages.h"
#include "dto/DepositDto.h"
#include "net/Session.h"
#include "services/DepositService.h"
#include "services/ServiceFrame.h"
#include "services/StaffService.h"
#include "ui/common/fills/PageCombo.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/statistics/TotalFrm.h"
#include "ui/statistics/TotalKinds.h"
#include "ui/statistics/TotalPaging.h"
#include "widgets/AlertWindow.h"
#include "widgets/CheckDropDown.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormTag.h"
#include "widgets/GridExcelExport.h"
#include "widgets/GridUtils.h"

namespace {

const QString ledgerTitle = QStringLiteral("예치금현황");

void showAlert(AlertWindow* alert, const QString& title, const QString& text) {
  proc_ShowAlert(alert, title, text, 1000, 2, 0, false);
}

// Column 0 of the chosen line carries the code that the callers compare with "C", "F", "S", "Y" or
// "N"; it is trimmed so that padding can't break those comparisons.
QString keyOf(const ColumnComboBox* combo) { return combo->columnText(combo->itemIndex(), 0).trimmed(); }

// The cell of a column the layout has; nothing for one it lacks.
void put(ColumnGrid* grid, int col, int row, const QString& text) {
  if (col >= 0) grid->setCells(col, row, text);
}

// The ledger's colour of a kind code, first match winning.
QColor kindColor(const QString& kind) {
  // Built once, on the first call, since the handler asks for a colour cell by cell. DF, for
  // example, gets the light blue of the second line, while DW is in no line and falls through to
  // white.
  static const struct {
    QStringList kinds;
    QColor color;
  } table[] = {
      {{"IF", "CIF", "CIP", "OF"}, Qt::white},
      {{"IP", "OP", "MV", "GD", "DF", "GDC"}, QColor(0xE6, 0xED, 0xFF)},
      {{"DCF", "CHF", "HOF"}, QColor(0xA6, 0xCA, 0xF0)},
      {{"BC", "PB"}, QColor(0xFF, 0xF2, 0xFF)},
      {{"CF", "BAD", "BAM", "BAA", "BFD", "BFB", "PBM"}, QColor(0xFF, 0xFB, 0xF0)},
  };
  for (const auto& line : table)
    if (line.kinds.contains(kind)) return line.color;
  return Qt::white;
}

// Any other type gives an empty text, so the cell stays blank instead of showing a raw code.
QString actorName(const QString& type) {
  if (type == u"F") return QStringLiteral("기사");
  if (type == u"C") return QStringLiteral("관리자");
  if (type == u"S") return QStringLiteral("매장");
  return {};
}

}  // namespace

// Both list tabs call this after storing the answer's page count, because the combo is built from
// the pager and not from the response.
void proc_FillPageCombo(QComboBox* combo, const TTotalPager& pager) { proc_SetPageCombo(combo, pager.pages, pager.page); }

// Meant to run once for the form: each further call would connect the lambdas again, and one click
// would then start several searches.
void TTotalF::proc_ConnectListTabs() {
  connect(btn_depositLogSearch, &QPushButton::clicked, this, [this] { btn_depositLogSearchClick(); });
  connect(btn_depositLogPrev, &QPushButton::clicked, this, [this] { btn_depositLogPrevClick(); });
  connect(btn_depositLogNext, &QPushButton::clicked, this, [this] { btn_depositLogNextClick(); });
  connect(btn_depositLogExcel, &QPushButton::clicked, this, [this] { btn_depositLogExcelClick(); });
  // One handler serves six grids. Each lambda captures its own grid, which is how
  // cg_depositLogGetCellColor can tell the ledger from the grids that only get white cells.
  for (ColumnGrid* grid : {cg_depositLog, cg_totalTaxBill, cg_InsuranceDirect, cg_InsuranceDirectShare,
                           cg_InsuranceBranch, cg_InsuranceBranchShare})
    grid->setCellColorHandler(
        [this, grid](int col, int row, TCellColor& color) { cg_depositLogGetCellColor(grid, col, row, color); });
  proc_ConnectOrderTab();
  proc_ConnectDepositTotalsTab();
  proc_ConnectTaxAndInsuranceTabs();
}

// Returns the message to show, or an empty text when the period is allowed. The limit counts the
// days between the two dates: in the evening hours the 1st to the 8th is 7 days and passes, the
// 1st to the 9th is 8 and is refused. The same date twice gives 0 and passes, and a start after
// the end gives a negative count and is refused at any hour.
QString func_ArchivePeriodRefusal(int hour, const QDate& from, const QDate& to) {
  const bool evening = hour >= 17 && hour <= 21;
  const qint64 days = from.daysTo(to);
  if (days >= 0 && days <= (evening ? 7 : 31)) return {};
  return evening ? QStringLiteral("검색기간은 최대 7일이며 검색 시작일이 크면 안됩니다.(16시~22시)")
                 : QStringLiteral("검색기간은 최대 31일이며 검색 시작일이 크면 안됩니다.");
}

// Only the choice with id 1 is checked; with any other one the dates are accepted as they stand.
// That same id makes the searches send their VIEW_ service code, so the two uses must stay in
// step. The alert is shown here, and the caller just has to stop on false.
bool TTotalF::func_ArchivePeriodAllowed(const QButtonGroup* group, const QDate& from, const QDate& to,
                                        const QString& title) {
  if (group->checkedId() != 1) return true;
  const QString refusal = func_ArchivePeriodRefusal(Clock::now().time().hour(), from, to);
  if (refusal.isEmpty()) return true;
  showAlert(Alert, title, refusal);
  return false;
}

// The search is a member pointer so that both tabs can share the range check. On page 1 a step of
// -1 gives 0 and does nothing, as does a step past the page count of the last answer; with no
// pages yet, neither button sends anything.
void TTotalF::proc_PageStep(TTotalPager& pager, int step, void (TTotalF::*search)()) {
  const int page = pager.page + step;
  if (page < 1 || page > pager.pages) return;
  // Stored before the search runs, because the search builds its request from the pager.
  pager.page = page;
  (this->*search)();
}

void TTotalF::btn_depositLogSearchClick() {
  ServiceFrame::func_Guard({formName, "btn_depositLogSearchClick"}, [this] {
    // Without MD among the signed-in user's roles the click ends here, before the period is
    // checked or a request is built.
    if (!func_ArgOfStringHas(loginStaff->roles, QStringLiteral("MD")))
      return showAlert(errAlert, ledgerTitle, QStringLiteral("권한이 없습니다."));
    if (!func_ArchivePeriodAllowed(m_depositLogDateGroup, dtp_depositLogFromDate->date(),
                                   dtp_depositLogToDate->date(), QStringLiteral("예치금 현황")))
      return;
    // Page 1; the last answer's total and pages stay until an answer replaces
    // them, so a refused search leaves the pager as it was.
    depositLogPager.page = 1;
    proc_GetDepositLogSearch();
    // The layout may lack either column, so the cursor goes to the date, else to the sender's
    // name, and stays put if both are missing.
    const int col = depositLogCols.createdDt >= 0 ? depositLogCols.createdDt : depositLogCols.fromName;
    if (col >= 0) cg_depositLog->setCurrentCell(col, cg_depositLog->firstDataRow());
  });
}

void TTotalF::btn_depositLogPrevClick() { proc_PageStep(depositLogPager, -1, &TTotalF::proc_GetDepositLogSearch); }
void TTotalF::btn_depositLogNextClick() { proc_PageStep(depositLogPager, 1, &TTotalF::proc_GetDepositLogSearch); }

// Builds the request from the form and the pager's current page, so the search button and the page
// buttons can share it. The answer comes back to the lambda at the end, which hands it to
// proc_SetUIDepositLogSearch.
void TTotalF::proc_GetDepositLogSearch() {
  const ServiceFrame::TRoutine routine{formName, "proc_GetDepositLogSearch"};
  ServiceFrame::func_Guard(routine, [&] {
    ddi_depositLogKindCodes->setText(QString());
    TDepositLogSearchRequest request;
    const bool older = m_depositLogDateGroup->checkedId() == 1;
    request.header.serviceCode =
        older ? QStringLiteral("VIEW_DEPOSIT_SEARCH_REQUEST") : QStringLiteral("DEPOSIT_SEARCH_REQUEST");
    TDepositSearchParams& body = request.body;
    proc_SetPageParams(body, depositLogPager, cbb_depositLogSize, cb_depositLogDirection, dtp_depositLogFromDate->date(),
                       dtp_depositLogToDate->date());
    const QString key = keyOf(ccbb_depositLogSearchKey);
    const qint32 company = ccbb_depositLogCompanies->tag();
    const qint32 chosen = func_FormTag(edt_depositLogSearchValue);
    // Just one of the four numbers is set. A rider or shop search without a chosen person or shop
    // has a tag of 0 and falls to the last branch, the company's transactions;
    // proc_SetUIDepositLogSearch then drops the lines that don't fit the key.
    if (key == u"C")
      body.companyNo = company;
    else if (key == u"F" && chosen > 0)
      body.staffNo = chosen;
    else if (key == u"S" && chosen > 0)
      body.shopNo = chosen;
    else
      body.tranCompanyNo = company;
    const TKindFilter kinds = func_KindFilter(*ddi_depositLogKindCodes, func_LedgerKindItems(), "ci_depositLogAll");
    ddi_depositLogKindCodes->setText(kinds.caption);
    // The codes go out in table order, as func_KindFilter gathered them.
    proc_TextToArgOfString(kinds.codes.join(u','), body.kindCodes);
    const QString withholding = keyOf(ccbb_depositLogDeliverWithholing);
    // Both answers put DW in the excluded codes, but only Y also names DT in the included ones.
    // Any other key leaves both lists as they were.
    if (withholding == u"Y") {
      proc_TextToArgOfString(QStringLiteral("DT"), body.includeKindCodes);
      proc_TextToArgOfString(QStringLiteral("DW"), body.excludeKindCodes);
    } else if (withholding == u"N") {
      proc_TextToArgOfString(QStringLiteral("DW"), body.excludeKindCodes);
    }
    proc_SendTab<TDepositLogSearchResponse>(&m_depositLogTurn, routine, request, DepositService::proc_GetRestDepositLogSearch,
                     [this](const TDepositLogSearchResponse& response) {
                       // A refused answer ends in the alert, so the rows, the page count and the
                       // page combo of the previous answer stay on screen.
                       if (!ServiceFrame::func_IsOk(response.header))
                         return showAlert(errAlert, QStringLiteral("예치금조회"), func_ResultText(response.header));
                       proc_SetUIDepositLogSearch(response);
                     });
  });
}

// Redraws the whole page from one answer. The order counts: the pager is stored before the combo
// is filled from it, and the row count before the sums that show it.
void TTotalF::proc_SetUIDepositLogSearch(const TDepositLogSearchResponse& response) {
  ServiceFrame::func_Guard({formName, "proc_SetUIDepositLogSearch"}, [&] {
    ColumnGrid* grid = cg_depositLog;
    const TDepositLogCols& c = depositLogCols;
    proc_ClearColumnGrid(grid);
    depositLogPager.total = response.body.total;
    depositLogPager.pages = response.body.pages;
    proc_FillPageCombo(cbb_depositLogPage, depositLogPager);

    const QString key = keyOf(ccbb_depositLogSearchKey);
    // No rider chosen means the request asked for the company's transactions in general, so lines
    // without a rider on either side have to be left out here. The shop flag below works the same
    // way.
    const bool anyRider = key == u"F" && func_FormTag(edt_depositLogSearchValue) <= 0;
    const bool anyShop = key == u"S" && func_FormTag(edt_depositLogSearchValue) <= 0;
    const qint32 company = ccbb_depositLogCompanies->tag();
    const auto number = [](qint64 v) { return QString::number(v); };
    const auto amount = [](double v) { return func_FloatToText(v); };
    grid->beginUpdate();
    int band = 0;
    int filled = 0;
    QString lastTran;
    // Taken by value, since balances are zeroed below and the response itself is const.
    for (TDepositLogDto line : response.body.list) {
      if (anyRider && line.fromStaffNo == 0 && line.toStaffNo == 0) continue;
      if (anyShop && line.fromShopNo == 0 && line.toShopNo == 0) continue;
      // The first line uses the data row that is already there, so a row is added only from the
      // second one on. Counting filled lines instead of list positions keeps skipped lines from
      // leaving gaps: if the second of three is skipped, the third lands directly below the first.
      if (filled > 0) grid->addRow();
      const int row = grid->firstDataRow() + filled;
      // The running totals and reserve amounts of a side that belongs to another company are shown
      // as 0, while its price stays. A side without a company number keeps its figures. This must
      // come before the amounts are written to the cells.
      if (line.fromCompanyNo > 0 && line.fromCompanyNo != company)
        line.fromTotalPrice = line.fromReadyManagePrice = line.fromReadyManageTax = line.fromTotalReadyManagePrice =
            line.fromTotalReadyManageTax = 0;
      if (line.toCompanyNo > 0 && line.toCompanyNo != company)
        line.toTotalPrice = line.toReadyManagePrice = line.toReadyManageTax = line.toTotalReadyManagePrice =
            line.toTotalReadyManageTax = 0;
      if (c.checkbox >= 0) grid->addCheckBox(c.checkbox, row, false);
      const std::pair<int, qint64> numbers[] = {
          {c.no, line.no},
          {c.tranFromCompanyNo, line.tranFromCompanyNo},
          {c.tranToCompanyNo, line.tranToCompanyNo},
          {c.fromCompanyNo, line.fromCompanyNo},
          {c.fromStaffNo, line.fromStaffNo},
          {c.fromShopNo, line.fromShopNo},
          {c.toCompanyNo, line.toCompanyNo},
          {c.toStaffNo, line.toStaffNo},
          {c.toShopNo, line.toShopNo},
          {c.orderNo, line.orderNo}};
      for (const auto& [col, value] : numbers) put(grid, col, row, number(value));
      // Pointers into this line's copy avoid copying each text again; they are used up before the
      // copy goes out of scope.
      const std::pair<int, const QString*> texts[] = {
          {c.tranCode, &line.tranCode}, {c.fromPartnerCode, &line.fromPartnerCode}, {c.fromName, &line.fromName},
          {c.toPartnerCode, &line.toPartnerCode}, {c.toName, &line.toName}, {c.memo, &line.memo},
          {c.kindCode, &line.kindCode}, {c.createdDt, &line.createdDt}};
      for (const auto& [col, value] : texts) put(grid, col, row, *value);
      const std::pair<int, double> amounts[] = {{c.fromPrice, line.fromPrice},
                                                {c.fromTotalPrice, line.fromTotalPrice},
                                                {c.fromReadyManagePrice, line.fromReadyManagePrice},
                                                {c.fromReadyManageTax, line.fromReadyManageTax},
                                                {c.fromTotalReadyManagePrice, line.fromTotalReadyManagePrice},
                                                {c.fromTotalReadyManageTax, line.fromTotalReadyManageTax},
                                                {c.toPrice, line.toPrice},
                                                {c.toTotalPrice, line.toTotalPrice},
                                                {c.toReadyManagePrice, line.toReadyManagePrice},
                                                {c.toReadyManageTax, line.toReadyManageTax},
                                                {c.toTotalReadyManagePrice, line.toTotalReadyManagePrice},
                                                {c.toTotalReadyManageTax, line.toTotalReadyManageTax},
                                                {c.supplyCost, line.supplyCost}};
      for (const auto& [col, value] : amounts) put(grid, col, row, amount(value));
      put(grid, c.viewKindCode, row, line.viewKindCode());
      // The band flips whenever the transaction code differs from that of the previous shown line.
      // Codes A, A, B, A give 1, 1, 0, 1, so the lines of one transaction share a shade as long as
      // they stand together.
      if (filled == 0 || line.tranCode != lastTran) band = 1 - band;
      put(grid, c.viewColor, row, QString::number(band));
      put(grid, c.viewShareYn, row, func_BoolToYN(line.viewShareYn()));
      put(grid, c.viewCreatedActorType, row, actorName(line.createdActorType));
      // Only riders and staff are looked up by number; for a shop the type is shown and the name
      // cell is not written.
      if (line.createdActorType == u"F" || line.createdActorType == u"C") {
        TStaffAbbrDto creator;  // fresh for each row: a creator not cached shows no name
        StaffService::proc_GetDbStaffAbbr(line.createdNo, creator);
        put(grid, c.viewCreatedName, row, creator.name);
      }
      lastTran = line.tranCode;
      ++filled;
    }
    grid->endUpdate();
    // proc_SetUIDepositLogSum prints this count, so it has to be set before the call.
    m_depositLogRows = filled;
    proc_SetUIDepositLogSum();
    grid->setCurrentRow(grid->firstDataRow());
  });
}

// Fills the last grid row from the cells on screen, so the sums and the count cover the page shown
// and not the whole period. Running totals are left out, as adding up balances would mean nothing.
void TTotalF::proc_SetUIDepositLogSum() {
  ServiceFrame::func_Guard({formName, "proc_SetUIDepositLogSum"}, [this] {
    ColumnGrid* grid = cg_depositLog;
    const TDepositLogCols& c = depositLogCols;
    const int footer = grid->rowCount() - 1;
    put(grid, c.createdDt, footer, QStringLiteral("%1 건").arg(func_IntToMoneyText(m_depositLogRows)));
    // The column is tested here as well as in put, because the sum is worked out before put gets
    // to see the index.
    for (int col : {c.fromPrice, c.fromReadyManagePrice, c.fromReadyManageTax, c.toPrice, c.toReadyManagePrice,
                    c.toReadyManageTax, c.defaultFee})
      put(grid, col, footer, col >= 0 ? func_ExcelSumText(grid->columnSum(col)) : QString());
  });
}

// Called for each cell as it is painted. It relies on the viewColor and kindCode cells that
// proc_SetUIDepositLogSearch has filled; when the layout lacks one of them, the cells it would
// colour stay white.
void TTotalF::cg_depositLogGetCellColor(const ColumnGrid* sender, int col, int row, TCellColor& color) const {
  if (!sender || !sender->isDataRow(row)) return;
  color.background = Qt::white;
  // The tax-bill and insurance grids stop here with white cells, and so does the ledger's first
  // column.
  if (sender != cg_depositLog || col == 0) return;
  const TDepositLogCols& c = depositLogCols;
  // The date column alone shows the transaction bands. The return below keeps the kind colour from
  // painting over them.
  if (col == c.createdDt) {
    if (c.viewColor >= 0 && sender->cells(c.viewColor, row) == u"1")
      color.background = QToolTip::palette().color(QPalette::ToolTipBase);
    return;
  }
  if (c.kindCode >= 0) color.background = kindColor(sender->cells(c.kindCode, row));
}

// Exports the grid as it stands, without a new search. The offered file name is made of the title,
// the search text if there is one, and both dates.
void TTotalF::btn_depositLogExcelClick() {
  ServiceFrame::func_Guard({formName, "btn_depositLogExcelClick"}, [this] {
    QStringList parts{QStringLiteral("예치금현황")};
    const QString search = edt_depositLogSearchValue->text().trimmed();
    if (!search.isEmpty()) parts << search;
    parts << func_ExcelDateText(dtp_depositLogFromDate->date()) << func_ExcelDateText(dtp_depositLogToDate->date());
    TGridExcelRule rule = TGridExcelRule::namedKeys(
        cg_depositLog,
        {"createdDt", "fromName", "fromPrice", "fromTotalPrice", "fromReadyManagePrice", "fromReadyManageTax",
         "fromTotalReadyManagePrice", "fromTotalReadyManageTax", "toName", "toPrice", "toTotalPrice",
         "toReadyManagePrice", "toReadyManageTax", "toTotalReadyManagePrice", "toTotalReadyManageTax", "memo",
         "viewKindCode", "viewCreatedActorType", "viewCreatedName"},
        120);
    rule.firstRow = cg_depositLog->firstDataRow();
    // The last row is the one above the footer, so the sums on screen are not exported as if they
    // were a line.
    rule.lastRow = cg_depositLog->footerStart() - 1;
    // Positions in the key list above, counted from 0: 2 is fromPrice, 4 and 5 the reserve price
    // and tax, and 9, 11 and 12 the same on the receiving side. The running totals at 3, 6, 7, 10,
    // 13 and 14 are not summed. Adding or moving a key means renumbering these.
    rule.sumColumns = {2, 4, 5, 9, 11, 12};
    func_ExportGridExcel({Alert, errAlert, QStringLiteral("예치금현황 엑셀변환"), QString::fromLatin1(formName),
                          QStringLiteral("btn_depositLogExcelClick")},
                         func_OfferedExcelName(parts), rule);
  });
}
