/*
 * Copies one region of a source company, with its address points, to the company in edt_companyNo.
 * Choosing a source loads its regions, and the first region or a clicked one loads its points.
 * Saving then runs a chain on m_copyTurn: add the region, take its new number from the answer, and
 * send the points under that number. m_pointsRegionNo tells which region the points grid holds,
 * and it must change together with that grid, because the save relies on it to choose between the
 * grid and a new request.
 */
#include "ui/maps/JusoCompanyCopyFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "core/ResultMessages.h"
#include "services/JusoService.h"
#include "services/ServiceFrame.h"
#include "ui/common/fills/CompanyFills.h"
#include "ui/common/ports/JusoRegionListPort.h"
#include "ui/common/requests/RequestRunner.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnDropDown.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/FormUtils.h"
#include "widgets/GridRows.h"
#include "widgets/LineEdits.h"
#include "widgets/GridUtils.h"

namespace {

const QString infoTitle = QStringLiteral("주소정보");
const QString detailTitle = QStringLiteral("주소상세");
const QString copyTitle = QStringLiteral("주소복사");
const QString noSourceText = QStringLiteral("주소제공 업체정보가 없습니다.");
const QString doneText = QStringLiteral("완료되었습니다.");

// Logs and returns, so a failure ends the current step without an exception reaching Qt's event
// loop.
void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TJusoCompanyCopyF::formName), QString::fromLatin1(routine),
                QString::fromUtf8(e.what()));
}


// The region's names are in the open settings window's list.
bool inSettingsList(const TJusoRegionDto& region) {
  const IJusoRegionList* list = func_JusoRegionList();
  // With no settings list open there is nothing to compare with, so the region counts as new and
  // the copy goes ahead.
  if (!list) return false;
  const QList<TJusoRegionDto> known = list->func_JusoRegionNames();
  return std::any_of(known.begin(), known.end(), [&](const TJusoRegionDto& k) { return func_SameJusoRegion(k, region); });
}

// Brings a region from an answer into the trimmed form that func_SameJusoRegion is given elsewhere
// in this form. The values go by position: province, district, town, village.
TJusoRegionDto namesOf(const TJusoCompanyRegionDto& r) { return {r.siNm.trimmed(), r.sggNm.trimmed(), r.emdNm.trimmed(), r.liNm.trimmed()}; }

}  // namespace

TJusoCompanyCopyF::TJusoCompanyCopyF(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("업체 주소 복사"));
  setModal(true);

  pnl_company = new QWidget(this);
  pnl_company->setObjectName(QStringLiteral("pnl_company"));
  auto* companyLabel = new QLabel(QStringLiteral("업체정보"), pnl_company);
  edt_companyName = func_NewReadOnlyLineEdit(pnl_company, "edt_companyName", QStringLiteral("상호"));
  edt_companyNo = func_NewLineEdit(pnl_company, "edt_companyNo", QStringLiteral("업체번호"));
  edt_companyNo->hide();
  auto* companyRow = new QHBoxLayout(pnl_company);
  companyRow->setContentsMargins(0, 0, 0, 0);
  companyRow->addWidget(companyLabel);
  companyRow->addWidget(edt_companyName, 1);

  auto* sourceLabel = new QLabel(QStringLiteral("주소제공 업체정보 선택"), this);
  auto* arrows = new QLabel(QStringLiteral(">>>>>>>>>>"), this);
  mcdd_fromCompanies = new ColumnDropDown(this);
  mcdd_fromCompanies->setObjectName(QStringLiteral("mcdd_fromCompanies"));
  // Only column 1 has a width, and it is also the one shown in the edit. Column 0 is hidden but
  // needed: func_SourceCompanyNo reads the company number from it.
  mcdd_fromCompanies->setColumnCount(4);
  mcdd_fromCompanies->setColumnWidth(0, 0);
  mcdd_fromCompanies->setColumnWidth(1, 300);
  mcdd_fromCompanies->setColumnWidth(2, 0);
  mcdd_fromCompanies->setColumnWidth(3, 0);
  mcdd_fromCompanies->setEditColumn(1);
  mcdd_fromCompanies->setMinimumSize(300, 26);
  auto* top = new QHBoxLayout;
  top->addWidget(pnl_company, 1);
  top->addSpacing(16);
  top->addWidget(sourceLabel);
  top->addWidget(arrows);
  top->addWidget(mcdd_fromCompanies);

  cg_jusoCompanyRegions = func_NewColumnGrid(this, "cg_jusoCompanyRegions", 26);
  // Columns of width 0 are not seen but still hold data. The save takes the region's number and
  // its four names from this row, so they cannot be removed as unused.
  proc_SetGridColumns(cg_jusoCompanyRegions, {{"checkbox", "선택", 0},
                                              {"viewAddress", "주 소", 255},
                                              {"no", "번호", 0},
                                              {"siNm", "권역", 0},
                                              {"sggNm", "시/구/군", 0},
                                              {"emdNm", "읍/면/동", 0},
                                              {"liNm", "리", 0}});
  cg_jusoCompanyRegions->setFixedWidth(280);
  cg_jusoCompanies = func_NewColumnGrid(this, "cg_jusoCompanies", 26);
  // The zero-width columns keep the rest of each point in its row, since the copy may build its
  // points from this grid instead of asking for them again.
  proc_SetGridColumns(cg_jusoCompanies, {{"checkbox", "삭제", 0},
                                         {"groupName", "그룹명", 0},
                                         {"bunji", "번지", 100},
                                         {"detail", "상세주소", 280},
                                         {"street", "도로명", 235},
                                         {"building", "건물번호", 100},
                                         {"lng", "LNG", 0},
                                         {"lat", "LAT", 0},
                                         {"no", "번호", 0},
                                         {"groupNo", "그룹번호", 0},
                                         {"editYn", "수정", 0}});
  auto* grids = new QHBoxLayout;
  grids->addWidget(cg_jusoCompanyRegions);
  grids->addWidget(cg_jusoCompanies, 1);

  btn_save = func_NewButton(this, "btn_save", QStringLiteral("입 력"), 30);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 30);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btn_save);
  buttons->addWidget(btn_close);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(top);
  proc_NewBusyIndicator(this, spb_progress, tm_progress);
  layout->addWidget(spb_progress);
  layout->addLayout(grids, 1);
  layout->addLayout(buttons);
  resize(1060, 520);

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  // Choosing an item and pressing Enter lead to the same reload, so Enter on the company already
  // chosen fetches its regions again.
  connect(mcdd_fromCompanies, &ColumnDropDown::itemChosen, this, [this](int) { mcdd_fromCompaniesChange(); });
  connect(mcdd_fromCompanies, &ColumnDropDown::enterPressed, this, [this] { mcdd_fromCompaniesChange(); });
  // Clicks outside the data rows, such as on the header, are dropped before a region number is
  // read.
  connect(cg_jusoCompanyRegions, &ColumnGrid::clickCell, this, [this](int row, int) {
    if (cg_jusoCompanyRegions->isDataRow(row)) cg_jusoCompanyRegionsClickCell(row);
  });
  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { btn_closeClick(); });
  connect(tm_progress, &QTimer::timeout, this, [this] { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); });
  // The three turns share one bar, timer and counter.
  for (TRequestTurn* turn : {&m_regionsTurn, &m_pointsTurn, &m_copyTurn})
    turn->setShow(this, {btn_close}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));

  // Clears the company fields, so the opener has to fill in the receiving company after
  // construction, not before.
  proc_Init();  // FormCreate
  proc_SetUIGrid();
}

void TJusoCompanyCopyF::proc_Init() {
  edt_companyName->clear();
  edt_companyNo->clear();
}

// Must follow proc_SetGridColumns, because the indexes are looked up in the columns that exist by
// then.
void TJusoCompanyCopyF::proc_SetUIGrid() {
  proc_BindJusoCompanyRegionCols(*cg_jusoCompanyRegions, jusoCompanyRegionCols_);
  proc_BindJusoCompanyCols(*cg_jusoCompanies, jusoCompanyCols_);
}

void TJusoCompanyCopyF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  // Centres the dialog on the opener's top-level window. With that window's centre at (800, 500)
  // and this one 1060 by 520, rect().center() is (529, 259) and the top left goes to (271, 241).
  if (QWidget* opener = parentWidget()) move(opener->window()->geometry().center() - rect().center());
  CompanyService::proc_SetDbCompanyDropDown(mcdd_fromCompanies);
}

void TJusoCompanyCopyF::btn_closeClick() { reject(); }

void TJusoCompanyCopyF::done(int result) {
  // Runs for both accept and reject. Resetting m_copyTurn also ends the chain, so closing after
  // the region was added but before its points were sent leaves the region without them.
  for (TRequestTurn* turn : {&m_regionsTurn, &m_pointsTurn, &m_copyTurn}) turn->reset();
  QDialog::done(result);
}

void TJusoCompanyCopyF::btn_saveClick() { proc_SaveJusoCompanyRegionsEdit(); }

// Gives 0 when nothing is chosen, and both users of the number take 0 as "no source company".
qint32 TJusoCompanyCopyF::func_SourceCompanyNo() const {
  const QStringList chosen = mcdd_fromCompanies->chosenTexts();
  return chosen.isEmpty() ? 0 : func_TextToInt(chosen.first());
}

void TJusoCompanyCopyF::mcdd_fromCompaniesChange() { proc_GetJusoCompanyRegionsInfo(func_SourceCompanyNo()); }

// Starts the reload for a newly chosen source. With no company it returns before any turn is
// touched, so what is shown or on its way stays. m_copyTurn is not reset, so a copy already sent
// goes on.
void TJusoCompanyCopyF::proc_GetJusoCompanyRegionsInfo(qint32 companyNo) {
  try {
    if (companyNo == 0) return proc_ShowAlert(errAlert, infoTitle, noSourceText);
    TJusoCompanyRegionsInfoRequest request;
    request.body.companyNo = companyNo;
    m_pointsTurn.reset();  // the points of the company before are no longer asked
    proc_SendTurn(this, m_regionsTurn, {formName, "proc_GetJusoCompanyRegionsInfo"}, request,
                  JusoService::proc_GetRestJusoCompanyRegionsInfo,
                     [this](const TJusoCompanyRegionsInfoResponse& response) {
                       if (!ServiceFrame::func_IsOk(response.header))
                         return proc_ShowAlert(errAlert, infoTitle, func_ResultText(response.header));
                       proc_SetJusoCompanyRegionsInfo(response.body.regions);
                     });
  } catch (const std::exception& e) {
    report("proc_GetJusoCompanyRegionsInfo", e);
  }
}

// Replaces the regions and empties the points grid in one step, then opens the first region so
// that its points follow without a click.
void TJusoCompanyCopyF::proc_SetJusoCompanyRegionsInfo(const TJusoCompanyRegions& regions) {
  try {
    ColumnGrid& g = *cg_jusoCompanyRegions;
    proc_FillGridRows(&g, jusoCompanyRegionCols_, regions, proc_SetJusoCompanyRegionRow);
    // The points shown belonged to the company before.
    proc_ClearColumnGrid(cg_jusoCompanies);
    // Marks the points grid as holding no region. If the old number stayed, a later copy of that
    // region could take the emptied grid for its points.
    m_pointsRegionNo = 0;
    if (regions.isEmpty()) return;
    // Makes the first row current as well as loading it, because the save copies the current row.
    g.setCurrentCell(jusoCompanyRegionCols_.viewAddress, g.firstDataRow());
    cg_jusoCompanyRegionsClickCell(g.firstDataRow());
  } catch (const std::exception& e) {
    report("proc_SetJusoCompanyRegionsInfo", e);
  }
}

// A row without a region number is ignored quietly, while the same case in
// proc_GetJusoCompanySearch gives a message.
void TJusoCompanyCopyF::cg_jusoCompanyRegionsClickCell(int row) {
  const qint32 regionNo = func_JusoRegionNoOfRow(*cg_jusoCompanyRegions, jusoCompanyRegionCols_, row);
  if (regionNo != 0) proc_GetJusoCompanySearch(regionNo);
}

void TJusoCompanyCopyF::proc_GetJusoCompanySearch(qint32 regionNo) {
  try {
    if (func_SourceCompanyNo() == 0) return proc_ShowAlert(errAlert, detailTitle, noSourceText);
    if (regionNo == 0) return proc_ShowAlert(errAlert, detailTitle, QStringLiteral("주소를 선택하세요."));
    TJusoCompanySearchRequest request;
    request.body.page = 0;
    // Asks for the points as a single page of up to 9999, as the grid has no paging.
    request.body.size = 9999;
    request.body.regionNo = regionNo;
    proc_SendTurn(this, m_pointsTurn, {formName, "proc_GetJusoCompanySearch"}, request,
                  JusoService::proc_GetRestJusoCompanySearch,
                     [this, regionNo](const TJusoCompanySearchResponse& response) {
                       if (!ServiceFrame::func_IsOk(response.header))
                         return proc_ShowAlert(errAlert, detailTitle, func_ResultText(response.header));
                       proc_SetUIJusoCompanySearch(regionNo, response.body.list);
                     });
  } catch (const std::exception& e) {
    report("proc_GetJusoCompanySearch", e);
  }
}

void TJusoCompanyCopyF::proc_SetUIJusoCompanySearch(qint32 regionNo, const TJusoCompanies& points) {
  try {
    ColumnGrid& g = *cg_jusoCompanies;
    proc_FillGridRows(&g, jusoCompanyCols_, points, proc_SetJusoCompanyRow);
    // Set only when points have arrived. If region 12 is shown and the request for region 15 is
    // refused, grid and number both stay at 12, and a copy of 15 then asks for its points itself.
    m_pointsRegionNo = regionNo;
    g.setCurrentCell(jusoCompanyCols_.detail, g.firstDataRow());
  } catch (const std::exception& e) {
    report("proc_SetUIJusoCompanySearch", e);
  }
}

// First step of the copy: checks the chosen region and adds it to the receiving company. The
// points cannot go along, because they need the number the new region gets.
void TJusoCompanyCopyF::proc_SaveJusoCompanyRegionsEdit() {
  try {
    const ColumnGrid& g = *cg_jusoCompanyRegions;
    // Falls back to the first data row when the current cell is not on a data row.
    const int row = g.isDataRow(g.currentRow()) ? g.currentRow() : g.firstDataRow();
    TJusoCompanyRegionsEditRequest request;
    request.body.companyNo = func_TextToInt(edt_companyNo->text());
    const TJusoRegionDto names = func_JusoRegionOfRow(g, jusoCompanyRegionCols_, row);
    const qint32 sourceRegionNo = func_JusoRegionNoOfRow(g, jusoCompanyRegionCols_, row);
    if (request.body.companyNo == 0) return proc_ShowAlert(errAlert, copyTitle, noSourceText);
    // Also catches an empty region grid, whose first row has no province.
    if (names.siNm.isEmpty()) return proc_ShowAlert(errAlert, copyTitle, QStringLiteral("주소정보가 없습니다."));
    // Stops a region the company already has before anything is sent, so its points are not added
    // a second time.
    if (inSettingsList(names)) return proc_ShowAlert(errAlert, copyTitle, QStringLiteral("등록된 주소 정보입니다."));
    TJusoCompanyRegionDto region;
    region.siNm = names.siNm;
    region.sggNm = names.sggNm;
    region.emdNm = names.emdNm;
    region.liNm = names.liNm;
    request.body.regions << region;
    proc_SendTurn(this, m_copyTurn, {formName, "proc_SaveJusoCompanyRegionsEdit"}, request,
                  JusoService::proc_SaveRestJusoCompanyRegionsEdit,
                     [this, sourceRegionNo](const TJusoCompanyRegionsEditResponse& response) {
                       if (!ServiceFrame::func_IsOk(response.header))
                         return proc_ShowAlert(errAlert, copyTitle, func_ResultText(response.header));
                       if (response.body.regions.isEmpty()) return;
                       const TJusoCompanyRegionDto& added = response.body.regions.first();
                       // Asked again because the list may have gained the region while the request
                       // was out; the points are then not sent. It has to come before
                       // proc_AddJusoCompanyRegion, since afterwards the region just added would
                       // match itself and end every copy here.
                       if (inSettingsList(namesOf(added))) return;
                       // Adds just this region to the open list, fetched anew as the settings
                       // window may have closed meanwhile.
                       if (IJusoRegionList* settings = func_JusoRegionList()) settings->proc_AddJusoCompanyRegion(added);
                       proc_SaveJusoCompaniesEdit(added.no, sourceRegionNo);
                     });
  } catch (const std::exception& e) {
    report("proc_SaveJusoCompanyRegionsEdit", e);
  }
}

// The points of the copied source region: the grid's when it still holds
// them, else asked for again (another region was chosen meanwhile).
void TJusoCompanyCopyF::proc_SaveJusoCompaniesEdit(qint32 regionNo, qint32 sourceRegionNo) {
  try {
    // For example, region 12 is copied and the user clicks 15 before the answer. Once the points
    // of 15 are in, m_pointsRegionNo is 15, so the points of 12 are requested; otherwise the grid
    // rows are used without a request.
    if (sourceRegionNo == m_pointsRegionNo) {
      const ColumnGrid& g = *cg_jusoCompanies;
      TJusoCompanies points;
      for (int row = g.firstDataRow(); row < g.footerStart(); ++row)
        points << func_JusoCompanyOfRow(g, jusoCompanyCols_, row);
      return proc_SendJusoCompanies(regionNo, points);
    }
    TJusoCompanySearchRequest request;
    request.body.page = 0;
    request.body.size = 9999;
    request.body.regionNo = sourceRegionNo;
    // Stays on m_copyTurn, so browsing other regions, which uses m_pointsTurn, does not disturb
    // the copy.
    proc_SendTurn(this, m_copyTurn, {formName, "proc_SaveJusoCompaniesEdit"}, request,
                  JusoService::proc_GetRestJusoCompanySearch,
                     [this, regionNo](const TJusoCompanySearchResponse& response) {
                       // The region has been added by now and stays, so the message speaks of the
                       // detailed addresses alone.
                       if (!ServiceFrame::func_IsOk(response.header))
                         return proc_ShowAlert(errAlert, copyTitle, QStringLiteral("상세주소가 복사되지 않았습니다."));
                       proc_SendJusoCompanies(regionNo, response.body.list);
                     });
  } catch (const std::exception& e) {
    report("proc_SaveJusoCompaniesEdit", e);
  }
}

// Last step. The list is taken by value because it is changed and then moved into the request,
// while one caller passes part of an answer it holds as const.
void TJusoCompanyCopyF::proc_SendJusoCompanies(qint32 regionNo, TJusoCompanies points) {
  // No points, or a single one without a lot number as a blank grid row gives, means there is
  // nothing more to send. The region itself is already added, so this is reported as done.
  if (points.isEmpty() || (points.size() == 1 && points.first().bunji.isEmpty()))
    return proc_ShowAlert(Alert, copyTitle, doneText);
  TJusoCompaniesEditRequest request;
  request.body.regionNo = regionNo;
  // Drops the source's own point numbers: points 301 and 302 go out with number 0 under the new
  // regionNo. It has to happen before the list is moved away.
  for (TJusoCompanyDto& p : points) p.no = 0;
  request.body.list = std::move(points);
  proc_SendTurn(this, m_copyTurn, {formName, "proc_SaveJusoCompaniesEdit"}, request,
                JusoService::proc_SaveRestJusoCompaniesEdit, [this](const TJusoCompaniesEditResponse& response) {
                     if (!ServiceFrame::func_IsOk(response.header))
                       return proc_ShowAlert(errAlert, copyTitle, QStringLiteral("상세주소가 복사되지 않았습니다."));
                     proc_ShowAlert(Alert, copyTitle, doneText);
                   });
}
