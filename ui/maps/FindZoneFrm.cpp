/*
 * Finds address zones by province and place name, lists them in a grid with checkboxes, and sends
 * the ticked ones as new regions of the company whose number is in edt_companyNo. Search and save
 * run on separate turns, m_searchTurn and m_saveTurn, whose answers come back later in lambdas,
 * and closing the dialog resets both. A successful save goes on by itself: it reloads the open
 * region list, then asks for a notice per new region on the same turn. Grid reads and writes go
 * through column indexes bound at the end of the constructor.
 */
#include "ui/maps/FindZoneFrm.h"

#include <QCheckBox>
#include <QComboBox>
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
#include "core/Constants.h"
#include "core/DomainType.h"
#include "core/LogUtils.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "services/JusoService.h"
#include "services/ServiceFrame.h"
#include "ui/common/controls/JusoGrids.h"
#include "ui/common/ports/JusoRegionListPort.h"
#include "ui/common/requests/RequestRunner.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/FormUtils.h"
#include "widgets/GridRows.h"
#include "widgets/GridUtils.h"

namespace {

const QString searchTitle = QStringLiteral("지역찾기");
const QString addTitle = QStringLiteral("지역추가");

// The keys tie this table to the columns the constructor gives proc_SetGridColumns, so a key has
// to be changed in both places. An index left at -1 means the column is absent, which the readers
// below test for.
constexpr TColumnField<TJusoRegionCols> regionFields[] = {{"checkbox", &TJusoRegionCols::checkbox},
                                                          {"siNm", &TJusoRegionCols::siNm},
                                                          {"sggNm", &TJusoRegionCols::sggNm},
                                                          {"emdNm", &TJusoRegionCols::emdNm},
                                                          {"liNm", &TJusoRegionCols::liNm}};

// Logs the exception under the form's name and returns, so the action that failed simply ends and
// nothing is thrown on into Qt's event loop, which does not support exceptions from handlers.
void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TFindZoneF::formName), QString::fromLatin1(routine), QString::fromUtf8(e.what()));
}


// Row callback that proc_SetUIRegionsInfo gives to proc_FillGridRows. It writes the four names and
// leaves the checkbox column untouched.
void writeZone(ColumnGrid* g, const TJusoRegionCols& c, int row, const TJusoRegionDto& r) {
  const TRowWriter put{g, row};
  put(c.siNm, r.siNm);
  put(c.sggNm, r.sggNm);
  put(c.emdNm, r.emdNm);
  put(c.liNm, r.liNm);
}

// Gives an empty string for an unbound column (-1), so callers can treat a missing column like a
// blank cell.
QString cell(const ColumnGrid& g, int col, int row) { return col >= 0 ? g.cells(col, row) : QString(); }

}  // namespace

TFindZoneF::TFindZoneF(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(addTitle);
  setModal(true);

  auto* frame = new QWidget(this);
  frame->setObjectName(QStringLiteral("pnl_frame"));
  // The rules select by object name, so renaming pnl_frame, pnl_header or lb_header would silently
  // drop their styling.
  frame->setStyleSheet(QStringLiteral("#pnl_frame { border: 1px solid #6f7f95; }"
                                      "#pnl_header { background: #3c5a82; }"
                                      "#lb_header { color: white; font-weight: bold; }"));
  auto* header = new QWidget(frame);
  header->setObjectName(QStringLiteral("pnl_header"));
  header->setAttribute(Qt::WA_StyledBackground);
  auto* caption = new QLabel(QStringLiteral("지 역 찾 기"), header);
  caption->setObjectName(QStringLiteral("lb_header"));
  btn_close = func_NewButton(header, "btn_close", QStringLiteral("X"), 26);
  btn_close->setFixedWidth(30);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(10, 3, 3, 3);
  headerRow->addWidget(caption, 1);
  headerRow->addWidget(btn_close);
  // The frameless window has no system title bar, so this header stands in for it, with the
  // caption, the close button and the area to drag by.
  proc_MoveWindowByHeader(header);

  pnl_company = new QWidget(frame);
  pnl_company->setObjectName(QStringLiteral("pnl_company"));
  auto* companyLabel = new QLabel(QStringLiteral("관리지점"), pnl_company);
  edt_companyName = new QLineEdit(pnl_company);
  edt_companyName->setObjectName(QStringLiteral("edt_companyName"));
  edt_companyName->setPlaceholderText(QStringLiteral("지점상호"));
  edt_companyName->setMinimumHeight(26);
  proc_SetReadOnlyGrey(edt_companyName, true);
  // Hidden and in no layout: it only carries the company number, which the save reads back as
  // text.
  edt_companyNo = new QLineEdit(pnl_company);
  edt_companyNo->setObjectName(QStringLiteral("edt_companyNo"));
  edt_companyNo->hide();
  auto* companyRow = new QHBoxLayout(pnl_company);
  companyRow->setContentsMargins(0, 0, 0, 0);
  companyRow->addWidget(companyLabel);
  companyRow->addWidget(edt_companyName, 1);

  cbb_siNm = new QComboBox(frame);
  cbb_siNm->setObjectName(QStringLiteral("cbb_siNm"));
  // The line edit that takes the placeholder below exists only once the combo is editable. With
  // NoInsert a typed province is used for the search through currentText but is not added to the
  // list.
  cbb_siNm->setEditable(true);
  cbb_siNm->setInsertPolicy(QComboBox::NoInsert);
  cbb_siNm->lineEdit()->setPlaceholderText(QStringLiteral("권역 선택/입력"));
  cbb_siNm->setMinimumSize(170, 28);
  edt_keyword = new QLineEdit(frame);
  edt_keyword->setObjectName(QStringLiteral("edt_keyword"));
  edt_keyword->setPlaceholderText(QStringLiteral("강남, 강서"));
  edt_keyword->setMinimumHeight(28);
  btn_search = func_NewButton(frame, "btn_search", QStringLiteral("검 색"), 28);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(cbb_siNm);
  searchRow->addWidget(edt_keyword, 1);
  searchRow->addWidget(btn_search);

  cb_all = new QCheckBox(QStringLiteral("전체"), frame);
  cb_all->setObjectName(QStringLiteral("cb_all"));
  btn_save = func_NewButton(frame, "btn_save", QStringLiteral("입 력"), 28);
  auto* actionRow = new QHBoxLayout;
  actionRow->addWidget(cb_all);
  actionRow->addStretch(1);
  actionRow->addWidget(btn_save);

  cg_address = func_NewColumnGrid(frame, "cg_address", 28);
  proc_SetGridColumns(cg_address, {{"checkbox", "선택", 40, taCenter},
                                   {"siNm", "권 역", 140},
                                   {"sggNm", "시 / 구 / 군", 160},
                                   {"emdNm", "읍 / 면 / 동", 130},
                                   {"liNm", "리", 80}});

  auto* body = new QVBoxLayout;
  body->setContentsMargins(10, 8, 10, 10);
  body->addWidget(pnl_company);
  body->addLayout(searchRow);
  body->addLayout(actionRow);
  body->addWidget(cg_address, 1);
  proc_NewBusyIndicator(frame, spb_progress, tm_progress);
  body->addWidget(spb_progress);
  auto* inner = new QVBoxLayout(frame);
  // One pixel on each side keeps the header and body from covering the frame's 1px border.
  inner->setContentsMargins(1, 1, 1, 1);
  inner->setSpacing(0);
  inner->addWidget(header);
  inner->addLayout(body, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  resize(600, 520);

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
  connect(edt_keyword, &QLineEdit::returnPressed, this, [this] { btn_searchClick(); });
  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  // Uses clicked rather than toggled because clicked is not emitted by setChecked. The search can
  // therefore clear cb_all without running cb_allClick over the rows still on show.
  connect(cb_all, &QCheckBox::clicked, this, [this] { cb_allClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { btn_closeClick(); });
  connect(tm_progress, &QTimer::timeout, this, [this] { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); });
  // Both turns drive the same bar, timer and FTimeOut counter.
  for (TRequestTurn* turn : {&m_searchTurn, &m_saveTurn})
    turn->setShow(this, {btn_close}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));

  proc_SetUIGrid();  // FormCreate
}

// Needs the columns to exist already, hence its place at the end of the constructor. The checkbox
// column is the one column opened for editing here, since the user has to tick it.
void TFindZoneF::proc_SetUIGrid() {
  proc_BindColumnIndex(*cg_address, jusoRegionCols_, regionFields);
  if (jusoRegionCols_.checkbox >= 0) cg_address->setColumnReadOnly(jusoRegionCols_.checkbox, false);
}

void TFindZoneF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimized window is
  // restored. Without this return the province already chosen would be wiped then.
  if (event->spontaneous()) return;
  try {
    // Refilled at each real show. The blank first item leaves the province empty, so the
    // placeholder is seen and a search asks for a choice. The keyword is not cleared here.
    cbb_siNm->clear();
    cbb_siNm->addItem(QString());
    for (const char* name : Constants::provinceNames) cbb_siNm->addItem(QString::fromUtf8(name));
    cbb_siNm->setCurrentIndex(0);
    cbb_siNm->setFocus();
    cg_address->setTag(0);
    // Staff of a company that is not of an upper-level kind do not see the company panel, but
    // edt_companyNo is still what the save uses.
    pnl_company->setVisible(func_UpperLevelKind(loginStaff->company.kindCode));
  } catch (const std::exception& e) {
    report("FormShow", e);
  }
}

void TFindZoneF::btn_closeClick() { reject(); }

// Accept and reject both end here, so this is the one place that has to end the turns before the
// dialog finishes.
void TFindZoneF::done(int result) {
  m_searchTurn.reset();
  m_saveTurn.reset();
  QDialog::done(result);
}

void TFindZoneF::btn_searchClick() { proc_GetRegionsInfo(); }

void TFindZoneF::btn_saveClick() { proc_SaveJusoCompanyRegionsEdit(); }

void TFindZoneF::proc_GetRegionsInfo() {
  try {
    TJusoRegionsInfoRequest request;
    request.body.siNm = cbb_siNm->currentText().trimmed();
    // Sejong has no districts, so its keyword goes into the town field. With "세종" chosen, "조치원" is
    // sent as emdNm and sggNm stays empty; with "서울", "강남" is sent as sggNm. The test is a
    // contains, so longer forms of the name match too.
    const QString keyword = edt_keyword->text().trimmed();
    (request.body.siNm.contains(QStringLiteral("세종")) ? request.body.emdNm : request.body.sggNm) = keyword;
    // Both parts are required after trimming, so a keyword of spaces counts as empty and no
    // request is sent.
    if (request.body.siNm.isEmpty() || keyword.isEmpty())
      return proc_ShowAlert(Alert, searchTitle, QStringLiteral("권역 및 검색지역을 입력하세요."));
    // Cleared when the search is sent, not when it is answered. The old rows keep their own ticks
    // until new ones replace them.
    cb_all->setChecked(false);
    // The zones found replace the grid's when they come; a failure keeps it.
    proc_SendTurn(this, m_searchTurn, {formName, "proc_GetRegionsInfo"}, request,
                  JusoService::proc_GetRestJusoRegionsInfoSearch, [this](const TJusoRegionsInfoResponse& response) {
                       // A refused search returns before the grid is touched, so the earlier zones
                       // can still be ticked and saved.
                       if (!ServiceFrame::func_IsOk(response.header))
                         return proc_ShowAlert(errAlert, searchTitle, func_ResultText(response.header));
                       proc_SetUIRegionsInfo(response.body.list);
                     });
  } catch (const std::exception& e) {
    report("proc_GetRegionsInfo", e);
  }
}

void TFindZoneF::proc_SetUIRegionsInfo(const TJusoRegions& regions) {
  try {
    proc_FillGridRows(cg_address, jusoRegionCols_, regions, writeZone);
  } catch (const std::exception& e) {
    report("proc_SetUIRegionsInfo", e);
  }
}

// Copies the state of cb_all to the rows. A blank province in the first data row is taken as an
// empty grid, and then nothing is ticked.
void TFindZoneF::cb_allClick() {
  const ColumnGrid& g = *cg_address;
  const TJusoRegionCols& c = jusoRegionCols_;
  if (c.checkbox < 0 || cell(g, c.siNm, g.firstDataRow()).trimmed().isEmpty()) return;
  // footerStart is the exclusive end of the data rows. Rows without a checkbox are passed over.
  for (int row = g.firstDataRow(); row < g.footerStart(); ++row)
    if (g.hasCheckBox(c.checkbox, row)) cg_address->setCheckBoxState(c.checkbox, row, cb_all->isChecked());
}

// Collects the ticked zones that the settings list does not hold yet and sends them in one
// request. The checks on company and regions come after the loop, so the user gets one message and
// nothing is sent when either is missing.
void TFindZoneF::proc_SaveJusoCompanyRegionsEdit() {
  try {
    const ColumnGrid& g = *cg_address;
    const TJusoRegionCols& c = jusoRegionCols_;
    TJusoCompanyRegionsEditRequest request;
    request.body.companyNo = func_TextToInt(edt_companyNo->text());
    // Without the settings window open there is no list to leave out.
    const IJusoRegionList* list = func_JusoRegionList();
    const QList<TJusoRegionDto> known = list ? list->func_JusoRegionNames() : QList<TJusoRegionDto>();
    for (int row = g.firstDataRow(); c.checkbox >= 0 && row < g.footerStart(); ++row) {
      if (!g.checkBoxState(c.checkbox, row)) continue;
      // The names are given by position, province down to village, and trimmed so that stray
      // spaces do not hide a match with a known region.
      const TJusoRegionDto zone{cell(g, c.siNm, row).trimmed(), cell(g, c.sggNm, row).trimmed(),
                                cell(g, c.emdNm, row).trimmed(), cell(g, c.liNm, row).trimmed()};
      // Skips a zone the company already has. With three zones ticked and one of them known, two
      // are sent.
      if (std::any_of(known.begin(), known.end(), [&](const TJusoRegionDto& k) { return func_SameJusoRegion(k, zone); }))
        continue;
      TJusoCompanyRegionDto region;
      region.siNm = zone.siNm;
      region.sggNm = zone.sggNm;
      region.emdNm = zone.emdNm;
      region.liNm = zone.liNm;
      request.body.regions << region;
    }
    if (request.body.companyNo == 0) return proc_ShowAlert(errAlert, searchTitle, QStringLiteral("업체정보가 없습니다."));
    // Empty both when nothing was ticked and when every ticked zone was already known, which is
    // why one message names both cases.
    if (request.body.regions.isEmpty())
      return proc_ShowAlert(errAlert, searchTitle, QStringLiteral("중복자료 또는 선택되지 않았습니다."));
    proc_SendTurn(this, m_saveTurn, {formName, "proc_SaveJusoCompanyRegionsEdit"}, request,
                  JusoService::proc_SaveRestJusoCompanyRegionsEdit,
                  [this](const TJusoCompanyRegionsEditResponse& response) {
                    if (!ServiceFrame::func_IsOk(response.header))
                      return proc_ShowAlert(errAlert, addTitle, func_ResultText(response.header));
                    // An accepted request that added nothing ends here, with no reload and no
                    // notice.
                    if (response.body.regions.isEmpty()) return;
                    // Looked up again instead of reusing the list from before the request, because
                    // the settings window may have been closed or opened while the answer was out.
                    if (IJusoRegionList* settings = func_JusoRegionList()) settings->proc_GetJusoCompanyRegionsInfo();
                    // The numbers come from the answer, since the regions were sent without one.
                    QList<qint32> added;
                    for (const TJusoCompanyRegionDto& region : response.body.regions) added << region.no;
                    proc_GetJusoCompanySearch(added);
                  });
  } catch (const std::exception& e) {
    report("proc_SaveJusoCompanyRegionsEdit", e);
  }
}

// Runs after the regions are stored, so a failure here is shown but undoes nothing. Zero numbers
// are skipped, and if none remain no turn is started.
void TFindZoneF::proc_GetJusoCompanySearch(const QList<qint32>& regionNos) {
  struct TNotices {
    THeader header;
    QList<THeader> answers;  // one per region asked, in order
  };
  QList<TJusoCompanySearchRequest> requests;
  for (qint32 regionNo : regionNos) {
    if (regionNo == 0) continue;
    TJusoCompanySearchRequest request;
    request.body.page = 0;
    // One row is enough, because only the header of the answer is used.
    request.body.size = 1;
    request.body.regionNo = regionNo;
    requests << request;
  }
  if (requests.isEmpty()) return;
  // The work gets its own copy of the requests, as the local list is gone once this method
  // returns. Messages are left to the second lambda, which works on the form.
  RequestRunner::proc_RunTurn<TNotices>(
      this, m_saveTurn, {formName, "proc_GetJusoCompanySearch"},
      [requests](TNotices& notices) {
        for (const TJusoCompanySearchRequest& request : requests) {
          // A fresh response for each region keeps the header of one answer from being carried
          // into the next.
          TJusoCompanySearchResponse response;
          ServiceFrame::func_Guard({formName, "proc_GetJusoCompanySearch"},
                                   [&] { JusoService::proc_GetRestJusoCompanySearch(request, response); });
          notices.answers << response.header;
        }
      },
      [this](const TNotices& notices) {
        // Shows one message per region asked, in order. If the second of three fails, the user
        // gets done, error, done.
        for (const THeader& header : notices.answers) {
          if (!ServiceFrame::func_IsOk(header))
            proc_ShowAlert(errAlert, addTitle, func_ResultText(header));
          else
            proc_ShowAlert(Alert, addTitle, QStringLiteral("완료되었습니다."));
        }
      });
}
