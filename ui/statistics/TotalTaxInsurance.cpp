// "세금계산서 발행내역" and "고용보험 전자신고용": the tax bills of a company, or
// of one of its shops, in an item-date period; and an upper-level company's
// monthly employment-insurance reports in four grids, or sent by e-mail.
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/ResultMessages.h"
#include "dto/TaxDto.h"
#include "dto/TotalDto.h"
#include "net/Session.h"
#include "services/ServiceFrame.h"
#include "services/TaxService.h"
#include "services/TotalService.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/statistics/TotalFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormTag.h"
#include "widgets/GridUtils.h"

namespace {

// Both titles name the alerts of their tab, so an alert shows which search or send it belongs to.
const QString taxTitle = QStringLiteral("세금계산서");
const QString insuranceTitle = QStringLiteral("고용보험");

// A negative column index means the value is dropped without a word, so the fillers below can hand
// over every field and leave it to the column indexes which ones appear.
void put(ColumnGrid* grid, int col, int row, const QString& text) {
  if (col >= 0) grid->setCells(col, row, text);
}

// Alerts of both tabs go through here, so their fixed settings are kept in one place and the
// caller picks just the window, the title and the text.
void showAlert(AlertWindow* alert, const QString& title, const QString& text) {
  proc_ShowAlert(alert, title, text, 1000, 2, 0, false);
}

// One row per element in the grid's own columns, in place of its rows: texts as received, the
// resident number masked, the day count plain, pay and fee as money.
template <class TCols>
void fillInsurance(ColumnGrid* grid, const TCols& c, const TInsuranceEmploymentList& list) {
  // An empty list returns before beginUpdate, which keeps the begin and end calls paired. The grid
  // is left as it was, and proc_GetInsuranceList has already cleared it before the request went
  // out.
  if (list.isEmpty()) return;
  grid->beginUpdate();
  proc_ClearColumnGrid(grid);  // the rows of one answer, whatever the grid held
  // The cleared grid is taken to keep one data row, so one row fewer than the list is inserted.
  // With three elements and a first data row of 1, two rows go in at 2 and the loop fills rows 1,
  // 2 and 3; a single element inserts nothing.
  if (list.size() > 1) grid->insertRows(grid->firstDataRow() + 1, static_cast<int>(list.size()) - 1);
  for (int i = 0; i < list.size(); ++i) {
    const TInsuranceEmploymentDto& e = list[i];
    const int row = grid->firstDataRow() + i;
    // The four grids have different column structs, and a field whose member a struct lacks is
    // left out when the template is compiled. Name, juminNo and pay have no such test, so each
    // struct must have them. Renaming a tested member in a struct gives no compile error: the test
    // turns false and the column just stays blank.
    if constexpr (requires { c.employmentInsuranceNo; }) put(grid, c.employmentInsuranceNo, row, e.employmentInsuranceNo);
    put(grid, c.name, row, e.name);
    put(grid, c.juminNo, row, func_MaskText(e.juminNo, 6, static_cast<int>(e.juminNo.length())));
    if constexpr (requires { c.cellNo; }) put(grid, c.cellNo, row, e.cellNo);
    if constexpr (requires { c.joinDate; }) put(grid, c.joinDate, row, e.joinDate);
    if constexpr (requires { c.days; }) put(grid, c.days, row, e.days);
    if constexpr (requires { c.dayCount; }) put(grid, c.dayCount, row, QString::number(e.dayCount));
    put(grid, c.pay, row, func_FloatToMoneyText(e.pay));
    if constexpr (requires { c.fee; }) put(grid, c.fee, row, func_FloatToMoneyText(e.fee));
  }
  grid->endUpdate();
}

}  // namespace

// To be called once, after the buttons exist. Connections to lambdas are not recognised as
// duplicates, so a second call would make one click run its search or send twice.
void TTotalF::proc_ConnectTaxAndInsuranceTabs() {
  connect(btn_taxBillSearch, &QPushButton::clicked, this, [this] { btn_taxBillSearchClick(); });
  connect(btn_insuranceSearch, &QPushButton::clicked, this, [this] { proc_GetInsuranceList(); });
  connect(btn_insuranceEmail, &QPushButton::clicked, this, [this] { proc_GetInsuranceSend(); });
}

// The cursor is moved as soon as proc_GetTaxBillSearch returns, also when that stopped for want of
// a company, so this step must not count on bills being in the grid.
void TTotalF::btn_taxBillSearchClick() {
  ServiceFrame::func_Guard({formName, "btn_taxBillSearchClick"}, [this] {
    proc_GetTaxBillSearch();
    const int col = taxBillCols.fromBusinessName;
    // With a business name column the cursor lands in that cell; a negative index would be no
    // valid cell, so then just the row is chosen.
    if (col >= 0) cg_totalTaxBill->setCurrentCell(col, cg_totalTaxBill->firstDataRow());
    else cg_totalTaxBill->setCurrentRow(cg_totalTaxBill->firstDataRow());
  });
}

void TTotalF::proc_GetTaxBillSearch() {
  const ServiceFrame::TRoutine routine{formName, "proc_GetTaxBillSearch"};
  ServiceFrame::func_Guard(routine, [&] {
    // Clearing comes before the company test, so a search that is turned down or answered with an
    // error also leaves no rows of the previous one. proc_SetTaxBillSearch does not clear and
    // builds on this call.
    proc_ClearColumnGrid(cg_totalTaxBill);
    TTaxBillSearchRequest request;
    request.header.serviceCode = QStringLiteral("TAX_BILL_SEARCH_REQUEST");
    request.body.fromItemDate = func_SafeDateText(QStringLiteral("-"), dtp_taxBillFromItemDate->date());
    request.body.toItemDate = func_SafeDateText(QStringLiteral("-"), dtp_taxBillToItemDate->date());
    request.body.companyNo = ccbb_taxBillCompanies->tag();
    // The shop comes from the number tagged to the edit box, not from its visible text. It is sent
    // unchecked, since a search may cover the whole company; the company alone is required.
    request.body.shopNo = func_FormTag(edt_taxBillSearchShopNo);
    if (request.body.companyNo == 0) return showAlert(errAlert, taxTitle, QStringLiteral("업체를 선택하세요."));
    // The turn is this search's own, apart from the two insurance turns, so work on one tab does
    // not supersede a request of the other.
    proc_SendTab<TTaxBillSearchResponse>(&m_taxBillTurn, routine, request, TaxService::proc_GetRestTaxBillSearch,
                     [this](const TTaxBillSearchResponse& response) {
                       if (!ServiceFrame::func_IsOk(response.header))
                         return showAlert(errAlert, taxTitle, func_ResultText(response.header));
                       proc_SetTaxBillSearch(response);
                     });
  });
}

// Fills the grid with one row per bill. Fields are grouped by how they become text: plain numbers,
// money, and texts as received. A new field needs a pair of column and value in the matching
// group.
void TTotalF::proc_SetTaxBillSearch(const TTaxBillSearchResponse& response) {
  ServiceFrame::func_Guard({formName, "proc_SetTaxBillSearch"}, [&] {
    ColumnGrid* grid = cg_totalTaxBill;
    const TTaxBillCols& c = taxBillCols;
    const TTaxBills& list = response.body.list;
    if (list.isEmpty()) return;
    grid->beginUpdate();
    // Like fillInsurance, this expects one data row to remain after the clear: five bills insert
    // four rows, one bill inserts none.
    if (list.size() > 1) grid->insertRows(grid->firstDataRow() + 1, static_cast<int>(list.size()) - 1);
    for (int i = 0; i < list.size(); ++i) {
      const TTaxBillDto& b = list[i];
      const int row = grid->firstDataRow() + i;
      // The values are widened to qint64 so that one loop can write them all. A zero is written as
      // "0", not left blank.
      const std::pair<int, qint64> numbers[] = {{c.no, b.no},
                                                {c.fromCompanyNo, b.fromCompanyNo},
                                                {c.fromStaffNo, b.fromStaffNo},
                                                {c.fromShopNo, b.fromShopNo},
                                                {c.toCompanyNo, b.toCompanyNo},
                                                {c.toStaffNo, b.toStaffNo},
                                                {c.toShopNo, b.toShopNo},
                                                {c.issueCode, b.issueCode},
                                                {c.stateCode, b.stateCode}};
      for (const auto& [col, value] : numbers) put(grid, col, row, QString::number(value));
      put(grid, c.supplyCost, row, func_FloatToMoneyText(b.supplyCost));
      put(grid, c.tax, row, func_FloatToMoneyText(b.tax));
      // Pointers spare a copy of some fifty strings for each bill. They stay valid because b
      // refers to an element of the response, which outlives the loop.
      const std::pair<int, const QString*> texts[] = {
          {c.fromPartnerCode, &b.fromPartnerCode},
          {c.toPartnerCode, &b.toPartnerCode},
          {c.chargeDirection, &b.chargeDirection},
          {c.issueType, &b.issueType},
          {c.purposeType, &b.purposeType},
          {c.issueTiming, &b.issueTiming},
          {c.fromBusinessName, &b.fromBusinessName},
          {c.fromBusinessClass, &b.fromBusinessClass},
          {c.fromBusinessType, &b.fromBusinessType},
          {c.fromContactName, &b.fromContactName},
          {c.fromBossName, &b.fromBossName},
          {c.fromEmail, &b.fromEmail},
          {c.fromTelNo, &b.fromTelNo},
          {c.fromCellNo, &b.fromCellNo},
          {c.fromRegistrationNo, &b.fromRegistrationNo},
          {c.fromRegistrationSubNo, &b.fromRegistrationSubNo},
          {c.fromAddress, &b.fromAddress},
          {c.fromAddressBunji, &b.fromAddressBunji},
          {c.fromAddressDetail, &b.fromAddressDetail},
          {c.fromAddressStreet, &b.fromAddressStreet},
          {c.fromAddressBuilding, &b.fromAddressBuilding},
          {c.toBusinessName, &b.toBusinessName},
          {c.toBusinessClass, &b.toBusinessClass},
          {c.toBusinessType, &b.toBusinessType},
          {c.toContactName, &b.toContactName},
          {c.toBossName, &b.toBossName},
          {c.toEmail, &b.toEmail},
          {c.toTelNo, &b.toTelNo},
          {c.toCellNo, &b.toCellNo},
          {c.toRegistrationNo, &b.toRegistrationNo},
          {c.toRegistrationSubNo, &b.toRegistrationSubNo},
          {c.toAddress, &b.toAddress},
          {c.toAddressBunji, &b.toAddressBunji},
          {c.toAddressDetail, &b.toAddressDetail},
          {c.toAddressStreet, &b.toAddressStreet},
          {c.toAddressBuilding, &b.toAddressBuilding},
          {c.itemDate, &b.itemDate},
          {c.itemName, &b.itemName},
          {c.mgtKey, &b.mgtKey},
          {c.itemKey, &b.itemKey},
          {c.ntsConfirmNum, &b.ntsConfirmNum},
          {c.issueDt, &b.issueDt},
          {c.issueMessage, &b.issueMessage},
          {c.stateDt, &b.stateDt},
          {c.stateMessage, &b.stateMessage},
          {c.ntsDt, &b.ntsDt},
          {c.ntsCode, &b.ntsCode},
          {c.ntsMessage, &b.ntsMessage},
          {c.createdDt, &b.createdDt},
          {c.modifiedDt, &b.modifiedDt},
      };
      for (const auto& [col, value] : texts) put(grid, col, row, *value);
    }
    grid->endUpdate();
  });
}

// Checks the right to the insurance reports and fills the request for both the list and the send.
// The send passes its own request type, which therefore has to stay convertible to this reference.
// On false the user has already been told and the request is untouched, so the caller just
// returns.
bool TTotalF::func_InsuranceRequest(TInsuranceListRequest& request, const char* serviceCode) {
  // One copy of the login serves the checks and the company number, so a login that changes
  // meanwhile cannot mix two staff members in one request.
  const TStaffDetailDto staff = *loginStaff.snapshot();
  // Both conditions must hold: the company is of an upper-level kind and the staff member has the
  // role "MC".
  if (!func_UpperLevelKind(staff.company.kindCode) || !func_ArgOfStringHas(staff.roles, QStringLiteral("MC"))) {
    showAlert(errAlert, insuranceTitle, QStringLiteral("권한이 없습니다."));
    return false;
  }
  request.header.serviceCode = QString::fromLatin1(serviceCode);
  request.body.year = dtp_insuranceDate->date().year();
  request.body.month = dtp_insuranceDate->date().month();
  // The number is the login's own company, never a choice made on the form.
  request.body.quarterNo = staff.company.no;
  request.body.includeNoTaxYn = cb_insuranceIncludeNoTaxYn->isChecked();
  return true;
}

void TTotalF::proc_GetInsuranceList() {
  const ServiceFrame::TRoutine routine{formName, "proc_GetInsuranceList"};
  ServiceFrame::func_Guard(routine, [&] {
    TInsuranceListRequest request;
    // A refusal returns before the clear, so the grids keep what they show.
    if (!func_InsuranceRequest(request, "INSURANCE_LIST_REQUEST")) return;
    for (ColumnGrid* grid : {cg_InsuranceDirect, cg_InsuranceDirectShare, cg_InsuranceBranch, cg_InsuranceBranchShare})
      proc_ClearColumnGrid(grid);
    // A search that was out is superseded: its answer fills nothing.
    m_insuranceTurn.reset();
    // Years before 2022 and a company number of 0 end here without a message, with the grids
    // already empty: December 2021 shows nothing, January 2022 is requested.
    if (request.body.year < 2022 || request.body.quarterNo == 0) return;
    proc_SendTab<TInsuranceListResponse>(&m_insuranceTurn, routine, request, TotalService::proc_GetRestInsuranceList,
                     [this](const TInsuranceListResponse& response) {
                       if (!ServiceFrame::func_IsOk(response.header))
                         return showAlert(errAlert, insuranceTitle, func_ResultText(response.header));
                       // The filling has a guard and a routine name of its own, which sets it
                       // apart from the building and sending of the request.
                       ServiceFrame::func_Guard({formName, "proc_SetUIInsurance"}, [&] {
                         // Each list goes to its own grid with that grid's column struct. The
                         // lists are independent: an empty one leaves its grid blank while the
                         // others fill.
                         fillInsurance(cg_InsuranceDirect, insuranceDirectCols, response.body.directList);
                         fillInsurance(cg_InsuranceDirectShare, insuranceDirectShareCols, response.body.directShareList);
                         fillInsurance(cg_InsuranceBranch, insuranceBranchCols, response.body.branchList);
                         fillInsurance(cg_InsuranceBranchShare, insuranceBranchShareCols, response.body.branchShareList);
                       });
                     });
  });
}

// Needs no search beforehand and leaves the grids alone. Month and check box are read at the
// click, so what is sent can differ from what the grids show if they were changed since the
// search.
void TTotalF::proc_GetInsuranceSend() {
  const ServiceFrame::TRoutine routine{formName, "proc_GetInsuranceSend"};
  ServiceFrame::func_Guard(routine, [&] {
    TInsuranceSendRequest request;
    if (!func_InsuranceRequest(request, "INSURANCE_SEND_REQUEST")) return;
    if (request.body.year < 2022 || request.body.quarterNo == 0) return;
    // A separate turn keeps listing and sending apart: a new search does not supersede a send that
    // is still out.
    proc_SendTab<TInsuranceSendResponse>(&m_insuranceSendTurn, routine, request, TotalService::proc_GetRestInsuranceSend,
                     [this](const TInsuranceSendResponse& response) {
                       if (!ServiceFrame::func_IsOk(response.header))
                         return showAlert(errAlert, insuranceTitle, func_ResultText(response.header));
                       showAlert(Alert, insuranceTitle, QStringLiteral("전송되었습니다."));
                     });
  });
}
