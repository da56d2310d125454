// The party tabs' searches and row clicks, and their request chains: the
// figures of the period (or of one party by day), then the same parties'
// deposit totals, each on a worker and applied on the main thread.
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "core/ResultMessages.h"
#include "services/ServiceFrame.h"
#include "services/TotalService.h"
#include "ui/statistics/TotalFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/GridUtils.h"

namespace {

// Takes the three party tabs from a click to filled grids. A search clears the tab's two grids and
// asks for period sums; a row click clears the lower grid and asks for one party by day. The
// answer fills a grid and then starts proc_GetTotalDeposit in the same mode, while a refused
// answer ends the chain. Each party has one turn slot for sums and one for days, shared by both
// requests of a chain. The enum values index those slots, the captions and the date pickers, so
// their orders must match.
enum TParty { pCompany = 0, pStaff = 1, pShop = 2 };

// Follows the order of TParty. The texts equal the tab captions and go to the refusal alerts.
const char* const partyCaptions[] = {"업체 통계", "직원별 통계", "매장별 통계"};

// Other text, an empty one or a lower-case letter included, gives -1, which must be tested before
// it serves as an index.
int partyOfType(const QString& typeCode) {
  if (typeCode == QLatin1String("C")) return pCompany;
  if (typeCode == QLatin1String("F")) return pStaff;
  if (typeCode == QLatin1String("S")) return pShop;
  return -1;
}


// The catch blocks of this class's methods end here: the failure is logged under the form's name
// and the routine's, and no alert is raised.
void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TTotalF::formName), QString::fromLatin1(routine), QString::fromUtf8(e.what()));
}

QString dateText(const QDateEdit* picker) { return func_DateText(QStringLiteral("-"), picker->date()); }

// The worker's own failures are not reported (the answer comes back as the
// unnamed error); the fills guard themselves.
ServiceFrame::TRoutine workerRoutine(const char* routine) {
  return {TTotalF::formName, routine, ServiceFrame::TErrorPolicy::Silent};
}

}  // namespace

// Needs the tabs' widgets to be built, and runs once: each connect adds a new link, so a second
// call would make a click run its handler twice. With this as context object, Qt drops the links
// when the window is destroyed.
void TTotalF::proc_ConnectPartyTabs() {
  connect(btn_totalCompanySearch, &QPushButton::clicked, this, [this] { btn_totalCompanySearchClick(); });
  connect(btn_totaStaffSearch, &QPushButton::clicked, this, [this] { btn_totaStaffSearchClick(); });
  connect(btn_totaShopSearch, &QPushButton::clicked, this, [this] { btn_totaShopSearchClick(); });
  connect(cg_totalCompany, &ColumnGrid::clickCell, this, [this](int row, int col) { cg_totalCompanyClickCell(row, col); });
  connect(cg_totalStaff, &ColumnGrid::clickCell, this, [this](int row, int col) { cg_totalStaffClickCell(row, col); });
  connect(cg_totalShop, &ColumnGrid::clickCell, this, [this](int row, int col) { cg_totalShopClickCell(row, col); });
  connect(btn_totalCompanyExcel, &QPushButton::clicked, this, [this] { btn_totalCompanyExcelClick(); });
  connect(btn_totalStaffExcel, &QPushButton::clicked, this, [this] { btn_totalStaffExcelClick(); });
  connect(btn_totalShopExcel, &QPushButton::clicked, this, [this] { btn_totalShopExcelClick(); });
}

// Slot 0 is for sums and slot 1 for days, so the shop tab's day requests use m_partyTurns[2][1].
// The party isn't checked here and must be 0 to 2.
TRequestTurn& TTotalF::func_PartyTurn(int party, bool ASumYn) { return m_partyTurns[party][ASumYn ? 0 : 1]; }

// The party indexes the captions directly, so the -1 of an unknown type must not get here;
// proc_GetTotalDeposit tests for it first.
void TTotalF::proc_PartyRefused(int party, const THeader& header) {
  proc_ShowAlert(errAlert, QString::fromUtf8(partyCaptions[party]), func_ResultText(header));
}

// ---------------------------------------------------------------------------
// Searches and row clicks

namespace {

// Row 1 of the grid made current, in the column when the layout has it.
void currentFirstRow(ColumnGrid* grid, int col) {
  // Without the column, the current one is kept, or 0 if there is none: a col of -1 with current
  // column 3 gives 3. The column comes first in setCurrentCell, the reverse of the click handlers'
  // order.
  grid->setCurrentCell(col >= 0 ? col : std::max(grid->currentCol(), 0), grid->firstDataRow());
}

}  // namespace

void TTotalF::btn_totalCompanySearchClick() {
  try {
    proc_ClearColumnGrid(cg_totalCompany);
    proc_ClearColumnGrid(cg_totalCompanyDays);
    // The day grid was just emptied, so the turn of its requests is reset with it.
    func_PartyTurn(pCompany, false).reset();
    proc_GetTotalCompanyPartner(ccbb_companyCompanies->tag(), true, QString());
    currentFirstRow(cg_totalCompany, totalCompanyCols.partnerName);
  } catch (const std::exception& e) {
    report("btn_totalCompanySearchClick", e);
  }
}

void TTotalF::btn_totaStaffSearchClick() {
  try {
    proc_ClearColumnGrid(cg_totalStaff);
    proc_ClearColumnGrid(cg_totalStaffDays);
    // The tag holds the staff number whose days the lower grid is asked for; 0 means none until a
    // row is clicked.
    cg_totalStaffDays->setTag(0);
    func_PartyTurn(pStaff, false).reset();
    proc_GetTotalStaff(ccbb_staffCompanies->tag(), true, 0);
    currentFirstRow(cg_totalStaff, totalStaffCols.staffName);
  } catch (const std::exception& e) {
    report("btn_totaStaffSearchClick", e);
  }
}

void TTotalF::btn_totaShopSearchClick() {
  try {
    proc_ClearColumnGrid(cg_totalShop);
    proc_ClearColumnGrid(cg_totalShopDays);
    func_PartyTurn(pShop, false).reset();
    // Shop number 0 names no single shop, so the request goes by the company in the combo's tag.
    proc_GetTotalShop(ccbb_shopCompanies->tag(), true, 0);
    currentFirstRow(cg_totalShop, totalShopCols.shopName);
  } catch (const std::exception& e) {
    report("btn_totaShopSearchClick", e);
  }
}

void TTotalF::cg_totalCompanyClickCell(int ARow, int) {
  try {
    // Raised as an error so that it gets logged; the staff and shop handlers treat a missing
    // column as number 0 and return quietly.
    if (totalCompanyCols.companyNo < 0) throw std::runtime_error("the grid has no companyNo column");
    const qint32 number = func_TextToInt(cg_totalCompany->cells(totalCompanyCols.companyNo, ARow));
    // Leaves before the day grid is cleared, so a click on a row without a number keeps the days
    // already shown.
    if (number == 0) return;
    proc_ClearColumnGrid(cg_totalCompanyDays);
    proc_GetTotalCompanyPartner(number, false, QString());
    currentFirstRow(cg_totalCompanyDays, totalCompanyDaysCols.date);
  } catch (const std::exception& e) {
    report("cg_totalCompanyClickCell", e);
  }
}

void TTotalF::cg_totalStaffClickCell(int ARow, int) {
  try {
    const qint32 number = totalStaffCols.staffNo > -1 ? func_TextToInt(cg_totalStaff->cells(totalStaffCols.staffNo, ARow)) : 0;
    if (number == 0) return;
    cg_totalStaffDays->setTag(number);
    proc_ClearColumnGrid(cg_totalStaffDays);
    // The staff number alone names the party; the company in the combo plays no part.
    proc_GetTotalStaff(0, false, number);
  } catch (const std::exception& e) {
    report("cg_totalStaffClickCell", e);
  }
}

void TTotalF::cg_totalShopClickCell(int ARow, int) {
  try {
    // The column is tested first, because -1 is no index for cells.
    const qint32 number = totalShopCols.shopNo > -1 ? func_TextToInt(cg_totalShop->cells(totalShopCols.shopNo, ARow)) : 0;
    if (number == 0) return;
    proc_ClearColumnGrid(cg_totalShopDays);
    proc_GetTotalShop(0, false, number);
  } catch (const std::exception& e) {
    report("cg_totalShopClickCell", e);
  }
}

// ---------------------------------------------------------------------------
// Requests

void TTotalF::proc_GetTotalCompanyPartner(qint32 ACompanyNo, bool ASumYn, const QString& APartnerCodes) {
  try {
    TTotalCompanyPartnerSearchDto search;
    search.searchFromDate = dateText(dtp_totalCompanyFromDate);
    search.searchToDate = dateText(dtp_totalCompanyToDate);
    search.sumYn = ASumYn;
    search.companyNo = ACompanyNo;
    if (!APartnerCodes.isEmpty()) search.partnerCodes = func_TextToArgOfString(APartnerCodes);
    // The answer comes after this method has returned, so the callback captures its arguments by
    // value, APartnerCodes included although it came in by reference.
    proc_SendTab<TTotalCompanyPartnerPacketDto>(
        &func_PartyTurn(pCompany, ASumYn), workerRoutine("proc_GetTotalCompanyPartner"), search,
        TotalService::proc_GetRestTotalCompanyPartner,
        [this, ACompanyNo, ASumYn, APartnerCodes](const TTotalCompanyPartnerPacketDto& packet) {
          if (!ServiceFrame::func_IsOk(packet.header)) return proc_PartyRefused(pCompany, packet.header);
          // Filled before the deposits are asked for, so the rows are in place when the second
          // answer arrives.
          proc_SetTotalCompanyPartner(packet.body.list, ASumYn, APartnerCodes);
          proc_GetTotalDeposit(QStringLiteral("C"), ACompanyNo, 0, 0, 0, ASumYn, QString());
        });
  } catch (const std::exception& e) {
    report("proc_GetTotalCompanyPartner", e);
  }
}

// A search for company 12 comes in as (12, true, 0) and asks for the deposits of company 12. A
// click on staff 345 comes in as (0, false, 345) and asks for those of staff 345, with company 0.
void TTotalF::proc_GetTotalStaff(qint32 ACompanyNo, bool ASumYn, qint32 AStaffNo) {
  try {
    TTotalStaffSearchDto search;
    search.searchFromDate = dateText(dtp_totalStaffFromDate);
    search.searchToDate = dateText(dtp_totalStaffToDate);
    search.sumYn = ASumYn;
    search.companyNo = ACompanyNo;
    search.staffNo = AStaffNo;
    proc_SendTab<TTotalStaffPacketDto>(
        &func_PartyTurn(pStaff, ASumYn), workerRoutine("proc_GetTotalStaff"), search, TotalService::proc_GetRestTotalStaff,
        [this, ACompanyNo, ASumYn, AStaffNo](const TTotalStaffPacketDto& packet) {
          if (!ServiceFrame::func_IsOk(packet.header)) return proc_PartyRefused(pStaff, packet.header);
          proc_SetTotalStaff(packet.body.list, ASumYn, AStaffNo);
          if (AStaffNo > 0)
            proc_GetTotalDeposit(QStringLiteral("F"), 0, 0, AStaffNo, 0, ASumYn, QString());
          else
            proc_GetTotalDeposit(QStringLiteral("F"), ACompanyNo, 0, 0, 0, ASumYn, QString());
        });
  } catch (const std::exception& e) {
    report("proc_GetTotalStaff", e);
  }
}

// Works like proc_GetTotalStaff, with the shop number in the last number slot of the deposit
// request.
void TTotalF::proc_GetTotalShop(qint32 ACompanyNo, bool ASumYn, qint32 AShopNo) {
  try {
    TTotalShopSearchDto search;
    search.searchFromDate = dateText(dtp_totalShopFromDate);
    search.searchToDate = dateText(dtp_totalShopToDate);
    search.sumYn = ASumYn;
    search.companyNo = ACompanyNo;
    search.shopNo = AShopNo;
    proc_SendTab<TTotalShopPacketDto>(
        &func_PartyTurn(pShop, ASumYn), workerRoutine("proc_GetTotalShop"), search, TotalService::proc_GetRestTotalShop,
        [this, ACompanyNo, ASumYn, AShopNo](const TTotalShopPacketDto& packet) {
          if (!ServiceFrame::func_IsOk(packet.header)) return proc_PartyRefused(pShop, packet.header);
          proc_SetTotalShop(packet.body.list, ASumYn, AShopNo);
          if (AShopNo > 0)
            proc_GetTotalDeposit(QStringLiteral("S"), 0, 0, 0, AShopNo, ASumYn, QString());
          else
            proc_GetTotalDeposit(QStringLiteral("S"), ACompanyNo, 0, 0, 0, ASumYn, QString());
        });
  } catch (const std::exception& e) {
    report("proc_GetTotalShop", e);
  }
}

// An unknown type code is still sent, but without dates, without a turn and without an alert on
// refusal.
void TTotalF::proc_GetTotalDeposit(const QString& ATypeCode, qint32 ATranCompanyNo, qint32 ACompanyNo,
                                   qint32 AStaffNo, qint32 AShopNo, bool ASumYn, const QString& AKindCodes) {
  try {
    const int party = partyOfType(ATypeCode);
    TTotalDepositSearchDto search;
    // Ordered like TParty, and read only when party isn't -1.
    const QDateEdit* const froms[] = {dtp_totalCompanyFromDate, dtp_totalStaffFromDate, dtp_totalShopFromDate};
    const QDateEdit* const tos[] = {dtp_totalCompanyToDate, dtp_totalStaffToDate, dtp_totalShopToDate};
    if (party >= 0) {
      search.searchFromDate = dateText(froms[party]);
      search.searchToDate = dateText(tos[party]);
    }
    search.sumYn = ASumYn;
    search.tranCompanyNo = ATranCompanyNo;
    search.companyNo = ACompanyNo;
    search.staffNo = AStaffNo;
    search.shopNo = AShopNo;
    if (!AKindCodes.isEmpty()) search.kindCodes = func_TextToArgOfString(AKindCodes);
    proc_SendTab<TTotalDepositPacketDto>(
        party >= 0 ? &func_PartyTurn(party, ASumYn) : nullptr, workerRoutine("proc_GetTotalDeposit"), search,
        TotalService::proc_GetRestTotalDeposit, [=, this](TTotalDepositPacketDto packet) {
          if (!ServiceFrame::func_IsOk(packet.header)) {
            if (party >= 0) proc_PartyRefused(party, packet.header);
            return;
          }
          // The packet is taken by value so that its list can be moved out; from a const reference
          // the move would turn into a copy.
          proc_SetUITotalDeposit(ATypeCode, std::move(packet.body.list), ATranCompanyNo, ACompanyNo, AStaffNo,
                                 AShopNo, ASumYn, AKindCodes);
        });
  } catch (const std::exception& e) {
    report("proc_GetTotalDeposit", e);
  }
}
