// "예치금 통계": the server's deposit totals of a period by day, party and
// kind, filled and sorted once, and exported. The request runs on a worker
// while the window takes no input and the busy bar moves.
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "core/CommonUtils.h"
#include "core/ResultMessages.h"
#include "dto/TotalDto.h"
#include "net/Session.h"
#include "services/ServiceFrame.h"
#include "services/TotalService.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/statistics/TotalFrm.h"
#include "ui/statistics/TotalKinds.h"
#include "widgets/AlertWindow.h"
#include "widgets/CheckDropDown.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"
#include "widgets/GridExcelExport.h"
#include "widgets/GridUtils.h"

namespace {

// A negative column means the layout doesn't have it; its value is then dropped without a message.
void put(ColumnGrid* grid, int col, int row, const QString& text) {
  if (col >= 0) grid->setCells(col, row, text);
}

// Returns void, so the handlers can show a message and leave in one `return showAlert(...)`
// statement.
void showAlert(AlertWindow* alert, const QString& title, const QString& text) {
  proc_ShowAlert(alert, title, text, 1000, 2, 0, false);
}

}  // namespace

// Needs both buttons to exist already, and should run once: connecting again would make one click
// run its handler twice.
void TTotalF::proc_ConnectDepositTotalsTab() {
  connect(btn_totalDepositLogSearch, &QPushButton::clicked, this, [this] { btn_totalDepositLogSearchClick(); });
  connect(btn_totalDepositLogExcel, &QPushButton::clicked, this, [this] { btn_totalDepositLogExcelClick(); });
}

void TTotalF::btn_totalDepositLogSearchClick() {
  ServiceFrame::func_Guard({formName, "btn_totalDepositLogSearchClick"}, [this] {
    // Without the role "MD" in the staff's role list the search ends here, before a request is
    // built.
    if (!func_ArgOfStringHas(loginStaff->roles, QStringLiteral("MD")))
      return showAlert(errAlert, QStringLiteral("예치금현황"), QStringLiteral("권한이 없습니다."));
    // daysTo is negative when the start date is the later one. The same day gives 0 and passes;
    // January 1 to February 1 gives 31 and passes, to February 2 gives 32 and is refused.
    const qint64 days = dtp_totalDepositLogFromDate->date().daysTo(dtp_totalDepositLogToDate->date());
    if (days < 0 || days > 31)
      return showAlert(Alert, QStringLiteral("예치금 현황"),
                       QStringLiteral("검색기간은 최대 1개월이며 검색 시작일이 크면 안됩니다."));
    proc_GetTotalDepositLogList();
    const TTotalDepositLogCols& c = totalDepositLogCols;
    // The cursor goes to the date column, or to the sender's name in a layout without dates; with
    // neither it stays where it is.
    const int col = c.date >= 0 ? c.date : c.fromName;
    if (col >= 0) cg_totalDepositLog->setCurrentCell(col, cg_totalDepositLog->firstDataRow());
  });
}

// Turns the tab's controls into one request and passes it on with a handler for the answer. The
// grid isn't touched here, so the old rows stay until a good answer is filled in.
void TTotalF::proc_GetTotalDepositLogList() {
  const ServiceFrame::TRoutine routine{formName, "proc_GetTotalDepositLogList"};
  const bool sent = ServiceFrame::func_Guard(routine, [&] {
    // A tag of 0 means no company is chosen; the signed-in staff's company is then stored in the
    // combo itself, so later searches start from it too.
    if (ccbb_totalDepositLogCompanies->tag() == 0) ccbb_totalDepositLogCompanies->setTag(loginStaff->company.no);
    ddi_totalDepositLogKindCodes->setText(QString());
    TTotalDepositLogListRequest request;
    request.header.serviceCode = QStringLiteral("TOTAL_DEPOSIT_LOG_LIST_REQUEST");
    TTotalDepositLogParams& body = request.body;
    body.searchFromDate = func_DateToText(QStringLiteral("-"), dtp_totalDepositLogFromDate->date());
    body.searchToDate = func_DateToText(QStringLiteral("-"), dtp_totalDepositLogToDate->date());
    // Column 0 holds the code of the search key, which is compared below, not its label.
    const QString key =
        ccbb_totalDepositLogSearchKey->columnText(ccbb_totalDepositLogSearchKey->itemIndex(), 0).trimmed();
    // The party's number is read from the field's tag, not from its text. With key "F" and tag 15
    // the request carries staffNo 15 and no company is set; with a tag of 0, typed text alone
    // doesn't narrow the search and the company is used. Just one of the three numbers is set
    // here.
    const qint32 chosen = func_FormTag(edt_totalDepositLogSearchValue);
    if (key == u"F" && chosen > 0)
      body.staffNo = chosen;
    else if (key == u"S" && chosen > 0)
      body.shopNo = chosen;
    else
      body.companyNo = ccbb_totalDepositLogCompanies->tag();
    const TKindFilter kinds =
        func_KindFilter(*ddi_totalDepositLogKindCodes, func_TotalsKindItems(), "ci_totalDepositLogAll");
    ddi_totalDepositLogKindCodes->setText(kinds.caption);
    // The chosen codes are joined first, so DF and DT become "DF,DT", and then split into the
    // request's list.
    proc_TextToArgOfString(kinds.codes.join(u','), body.kindCodes);
    body.sumYn = cb_totalDepositLogSumYn->isChecked();
    body.sumKindYn = cb_totalDepositLogSumKindYn->isChecked();

    // Nothing reacts until the answer is handled; the bar moves meanwhile.
    proc_SendTab<TTotalDepositLogListResponse>(&m_depositTotalsTurn, routine, request,
                     TotalService::proc_GetRestTotalDepositLogList,
                     [this](const TTotalDepositLogListResponse& response) {
                       // A refused request shows the server's result and returns before the fill,
                       // leaving the previous rows in place.
                       if (!ServiceFrame::func_IsOk(response.header))
                         return showAlert(errAlert, QStringLiteral("예치금 통계"), func_ResultText(response.header));
                       proc_SetUITotalDepositLogList(response);
                     });
  });
  // If the guarded block reports failure, the turn handed to proc_SendTab is reset instead of
  // being left set for a request that didn't go out.
  if (!sent) m_depositTotalsTurn.reset();
}

// Replaces the grid's content with the answer: clear, make room, write by position, then sort. An
// empty list leaves the cleared grid.
void TTotalF::proc_SetUITotalDepositLogList(const TTotalDepositLogListResponse& response) {
  ServiceFrame::func_Guard({formName, "proc_SetUITotalDepositLogList"}, [&] {
    ColumnGrid* grid = cg_totalDepositLog;
    const TTotalDepositLogCols& c = totalDepositLogCols;
    proc_ClearColumnGrid(grid);
    const TTotalDepositLogs& list = response.list;
    grid->beginUpdate();
    // The cleared grid keeps one data row, so only the rest is inserted below it: five deposits
    // need four new rows, one or none needs no insert.
    if (list.size() > 1) grid->insertRows(grid->firstDataRow() + 1, static_cast<int>(list.size()) - 1);
    for (int i = 0; i < list.size(); ++i) {
      const TTotalDepositLogDto& d = list[i];
      const int row = grid->firstDataRow() + i;
      if (c.checkbox >= 0) grid->addCheckBox(c.checkbox, row, false);
      // The numbers are widened to qint64 so that one loop can write them all; a party that isn't
      // set appears as "0" if its number is 0.
      const std::pair<int, qint64> numbers[] = {{c.fromCompanyNo, d.fromCompanyNo}, {c.fromStaffNo, d.fromStaffNo},
                                                {c.fromShopNo, d.fromShopNo},       {c.toCompanyNo, d.toCompanyNo},
                                                {c.toStaffNo, d.toStaffNo},         {c.toShopNo, d.toShopNo}};
      for (const auto& [col, value] : numbers) put(grid, col, row, QString::number(value));
      put(grid, c.price, row, func_FloatToMoneyText(d.price));
      put(grid, c.supplyCost, row, func_FloatToMoneyText(d.supplyCost));
      put(grid, c.count, row, func_IntToMoneyText(d.count));
      // Resident numbers never reach the screen.
      put(grid, c.fromJuminNo, row, QString());
      put(grid, c.toJuminNo, row, QString());
      // Holds pointers to the fields to avoid copying each text; they stay valid because the list
      // isn't changed during the loop.
      const std::pair<int, const QString*> texts[] = {
          {c.date, &d.date},
          {c.fromPartnerCode, &d.fromPartnerCode},
          {c.fromRegistrationNo, &d.fromRegistrationNo},
          {c.fromRegistrationSubNo, &d.fromRegistrationSubNo},
          {c.fromBusinessName, &d.fromBusinessName},
          {c.viewFromKind, &d.viewFromKind},
          {c.viewFromNo, &d.viewFromNo},
          {c.fromName, &d.fromName},
          {c.fromJuminName, &d.fromJuminName},
          {c.toPartnerCode, &d.toPartnerCode},
          {c.toRegistrationNo, &d.toRegistrationNo},
          {c.toRegistrationSubNo, &d.toRegistrationSubNo},
          {c.toBusinessName, &d.toBusinessName},
          {c.viewToKind, &d.viewToKind},
          {c.viewToNo, &d.viewToNo},
          {c.toName, &d.toName},
          {c.toJuminName, &d.toJuminName},
          {c.kindCode, &d.kindCode},
          {c.viewKindCode, &d.viewKindCode}};
      for (const auto& [col, value] : texts) put(grid, col, row, *value);
    }
    grid->endUpdate();
    QList<TSortKey> keys;
    // Date comes first, then the sender's company, staff and shop, and the kind last. A column the
    // layout lacks drops out and the next one takes its place.
    for (const auto& [col, style] : {std::pair{c.date, TSortStyle::ssAutomatic},
                                     {c.fromCompanyNo, TSortStyle::ssNumeric},
                                     {c.fromStaffNo, TSortStyle::ssNumeric},
                                     {c.fromShopNo, TSortStyle::ssNumeric},
                                     {c.kindCode, TSortStyle::ssAutomatic}})
      if (col >= 0) keys.append({col, true, style});
    // Sorting waits until all rows are written, because the loop above finds each row by its place
    // in the list.
    if (!list.isEmpty() && !keys.isEmpty()) grid->sortByKeys(keys);
    grid->setCurrentRow(grid->firstDataRow());
  });
}

void TTotalF::btn_totalDepositLogExcelClick() {
  ServiceFrame::func_Guard({formName, "btn_totalDepositLogExcelClick"}, [this] {
    // The name is built from the title, the search text if there is one, and both dates, as the
    // controls show them at the moment of the click.
    QStringList parts{QStringLiteral("예치금통계")};
    const QString search = edt_totalDepositLogSearchValue->text().trimmed();
    if (!search.isEmpty()) parts << search;
    parts << func_ExcelDateText(dtp_totalDepositLogFromDate->date())
          << func_ExcelDateText(dtp_totalDepositLogToDate->date());
    // Takes the columns shown in the grid, with 80 as the default width.
    TGridExcelRule rule = TGridExcelRule::shownColumns(cg_totalDepositLog);
    rule.defaultWidth = 80;
    func_ExportGridExcel({Alert, errAlert, QStringLiteral("예치금 통계"), QString::fromLatin1(formName),
                          QStringLiteral("btn_totalDepositLogExcelClick")},
                         func_OfferedExcelName(parts), rule);
  });
}
