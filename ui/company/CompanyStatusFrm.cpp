/*
 * Loads a company's operating settings into a modal dialog, lets the user edit them and sends the
 * whole form back as one request. The first show starts two requests, settings and share list,
 * whose answers may come in either order; a share list that comes first is parked until the
 * settings are in. The save button stays hidden until a share list has been applied, because a
 * save rebuilds the list of shared companies from the grid's ticks. A successful save feeds its
 * answer through the same fill routine and then asks for the share list again.
 */
#include "ui/company/CompanyStatusFrm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "localdb/DataUtils.h"
#include "net/Session.h"
#include "services/CacheWriter.h"
#include "services/CompanySettingService.h"
#include "services/PartnerService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/controls/GridImages.h"
#include "ui/common/ports/WindowFactory.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"
#include "widgets/LineEdits.h"

namespace {

const QString title = QStringLiteral("운영설정");
const QString infoTitle = QStringLiteral("업체정보");
const QString toastText = QStringLiteral("변경된 정보가 있습니다.");
// Time between the alert about refused settings and the window closing itself.
constexpr int refusedPauseMs = 600;

// Writes a caught exception to the log under this window's form name. The routines that call it
// swallow the exception, so the log is the trace that remains and the window stays open.
void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TCompanyStatusF::formName), QString::fromLatin1(routine),
                QString::fromUtf8(e.what()));
}

// The save request carries its switches as "Y" or "N" text, whereas the settings answer brings
// values that setChecked takes directly.
QString yn(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

// True for the kind codes B and A in either letter case: "b" passes, "H" does not. It decides
// whether a share answer also rewrites the local company table.
bool lowerKind(const QString& kind) {
  const QString k = kind.toUpper();
  return k == QLatin1String("B") || k == QLatin1String("A");
}

QCheckBox* newCheck(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// A grid of the window's own columns, one empty data row; the box column (0)
// takes clicks.
ColumnGrid* newGrid(QWidget* parent, const char* name, std::initializer_list<TGridColumnDef> columns) {
  ColumnGrid* grid = func_NewColumnGrid(parent, name, 26);
  grid->setImages(func_GridImages());
  proc_SetGridColumns(grid, columns);
  for (int c = 0; c < grid->colCount(); ++c) grid->setHeaderAlignment(c, taCenter);
  grid->setColumnReadOnly(0, false);
  return grid;
}

// A row of the grid that is free for a new entry: the last data row while
// its key cell is empty, else a new row at the end.
int nextFreeRow(ColumnGrid& grid, int keyCol) {
  // footerStart is one past the last data row. With footerStart 5 the last data row is 4; if its
  // key cell is filled, addRow moves the footer to 6 and the new row is 5, which is why
  // footerStart is read again instead of reusing this value.
  const int last = grid.footerStart() - 1;
  if (last >= grid.firstDataRow() && grid.cells(keyCol, last).isEmpty()) return last;
  grid.addRow();
  return grid.footerStart() - 1;
}

// A notice as the edit shows it: every received line break a line.
QString noticeLines(const QString& text) {
  QString out = text;
  // The pair has to go before the lone carriage return. In the other order "a\r\nb" would first
  // become "a\n\nb" and show an extra blank line.
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return out;
}

// A notice as it is sent: trimmed, each line break the two characters "\n".
QString noticeWire(const QString& text) {
  // The pair stands first in the alternation so that one Windows line break matches once. " a\r\nb
  // " is sent as a, backslash, n, b; handled as two separate breaks it would carry the mark twice.
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  QString out = text.trimmed();
  out.replace(breaks, QStringLiteral("\\n"));
  return out;
}

}  // namespace

// Builds the widgets, then the layouts, then the request turns and signals, and calls proc_Init
// last because that touches nearly all of them. Nothing is requested here: the company number is
// not known until the opener has written it into edt_companyNo, so loading waits for the first
// show.
TCompanyStatusF::TCompanyStatusF(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(title);
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose, false);  // the opener frees it

  // The company.
  pnl_company = new QWidget(this);
  pnl_company->setObjectName(QStringLiteral("pnl_company"));
  edt_companyName = new QLineEdit(pnl_company);
  edt_companyName->setObjectName(QStringLiteral("edt_companyName"));
  edt_companyName->setPlaceholderText(QStringLiteral("업체상호"));
  edt_companyName->setMinimumHeight(26);
  proc_SetReadOnlyGrey(edt_companyName, true);
  auto* company = new QHBoxLayout(pnl_company);
  company->setContentsMargins(0, 0, 0, 0);
  company->addWidget(func_NewLabel(pnl_company, "lb_company", QStringLiteral("업체정보")));
  company->addWidget(edt_companyName, 1);
  edt_companyNo = func_NewHiddenLineEdit(this, "edt_companyNo");
  edt_quarterNo = func_NewHiddenLineEdit(this, "edt_quarterNo");
  edt_branchNo = func_NewHiddenLineEdit(this, "edt_branchNo");

  // The switches and the delay.
  auto* switches = new QGroupBox(QStringLiteral("운영 설정"), this);
  switches->setObjectName(QStringLiteral("pnl_switches"));
  cb_deliverAssignYn = newCheck(switches, "cb_deliverAssignYn", QStringLiteral("기사 배차 허용"));
  cb_exposeShareYn = newCheck(switches, "cb_exposeShareYn", QStringLiteral("공 유"));
  cb_rainYn = newCheck(switches, "cb_rainYn", QStringLiteral("우천할증"));
  cb_snowYn = newCheck(switches, "cb_snowYn", QStringLiteral("눈할증"));
  cb_holidayYn = newCheck(switches, "cb_holidayYn", QStringLiteral("휴일할증"));
  cb_rejectRainYn = newCheck(switches, "cb_rejectRainYn", QStringLiteral("상습침수구역 차단"));
  cb_rejectSnowYn = newCheck(switches, "cb_rejectSnowYn", QStringLiteral("상습결빙구역 차단"));
  cb_exposeOrderGroupBlockYn = newCheck(switches, "cb_exposeOrderGroupBlockYn", QStringLiteral("주문지역 그룹 외 차단"));
  edt_exposeOrderGroupDelaySeconds = new QLineEdit(switches);
  edt_exposeOrderGroupDelaySeconds->setObjectName(QStringLiteral("edt_exposeOrderGroupDelaySeconds"));
  edt_exposeOrderGroupDelaySeconds->setValidator(new QIntValidator(0, 999999, edt_exposeOrderGroupDelaySeconds));
  edt_exposeOrderGroupDelaySeconds->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edt_exposeOrderGroupDelaySeconds->setToolTip(QStringLiteral("최대 10분"));
  edt_exposeOrderGroupDelaySeconds->setMinimumHeight(26);
  auto* grid = new QGridLayout(switches);
  const QList<QCheckBox*> boxes = {cb_deliverAssignYn, cb_exposeShareYn, cb_rainYn,       cb_snowYn,
                                   cb_holidayYn,       cb_rejectRainYn,  cb_rejectSnowYn, cb_exposeOrderGroupBlockYn};
  // Fills two columns row by row: index 5, the flood block, lands in row 2, column 1. The order of
  // the list is therefore the order on screen.
  for (int i = 0; i < boxes.size(); ++i) grid->addWidget(boxes[i], i / 2, i % 2);
  auto* delay = new QHBoxLayout;
  delay->addWidget(func_NewLabel(switches, "lb_exposeOrderGroupDelay", QStringLiteral("주문지역 그룹 외 지연")));
  delay->addWidget(edt_exposeOrderGroupDelaySeconds);
  delay->addWidget(func_NewLabel(switches, "lb_exposeOrderGroupDelayUnit", QStringLiteral("초")));
  // Eight boxes take rows 0 to 3, so the delay goes in row 4 across both columns. A ninth box
  // would need row 4 and this line would have to move down.
  grid->addLayout(delay, 4, 0, 1, 2);

  // The order channels.
  cg_sharePartnerCodes = newGrid(this, "cg_sharePartnerCodes",
                                 {{"checkbox", "선택", 40, taCenter}, {"code", "파트너코드", 0}, {"name", "주문 구분", 175}});
  auto* left = new QVBoxLayout;
  left->addWidget(switches);
  left->addWidget(func_NewLabel(this, "lb_sharePartnerCodes", QStringLiteral("주문별 공유 여부 선택")));
  left->addWidget(cg_sharePartnerCodes, 1);

  // The share companies.
  cg_shareCompanies = newGrid(this, "cg_shareCompanies",
                              {{"checkbox", "선택", 40, taCenter},
                               {"companyNo", "지사번호", 0},
                               {"name", "업체 상호", 260},
                               {"viewQuarterYn", "브랜드구분", 0, taCenter},
                               {"viewShareYn", "업체공유", 70, taCenter},
                               {"exposeBeforeSeconds", "자사기사 노출지연", 70, taRightJustify},
                               {"exposeOutsideBeforeSeconds", "공유기사 노출시간", 70, taRightJustify}});
  // The handler looks up the column through m_cols at each call, so it can be installed before
  // proc_SetUIGrid has bound the indexes. An "N" in the share column, meaning the other company
  // does not share back, turns red; a blank cell stays white.
  cg_shareCompanies->setCellColorHandler([this](int col, int row, TCellColor& color) {
    if (col != m_cols.viewShareYn || !cg_shareCompanies->isDataRow(row)) return;
    color.background = cg_shareCompanies->cells(col, row) == QLatin1String("N") ? QColor(Qt::red) : QColor(Qt::white);
  });
  lb_toast = func_NewLabel(this, "lb_toast", QString());
  lb_toast->setWordWrap(false);
  lb_toast->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
  btn_shareCompanySearch = func_NewButton(this, "btn_shareCompanySearch", QStringLiteral("공유 업체 찾기"), 30);
  btn_shareCompanySearch->setMinimumWidth(140);
  auto* shareHead = new QHBoxLayout;
  shareHead->addWidget(lb_toast);
  shareHead->addStretch(1);
  shareHead->addWidget(btn_shareCompanySearch);
  auto* right = new QVBoxLayout;
  right->addWidget(func_NewLabel(this, "lb_shareCompaniesNote1",
                                 QStringLiteral("상호 공유를 설정한 지점콜만 기사에게 노출됩니다.")));
  right->addWidget(func_NewLabel(this, "lb_shareCompaniesNote2",
                                 QStringLiteral("공유해제:선택해제 후 입력, 업체공유:다른 업체가  자사 공유여부")));
  right->addLayout(shareHead);
  right->addWidget(cg_shareCompanies, 1);

  // The notices.
  auto notice = [this](const char* panel, const char* caption, const char* name) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), this);
    box->setObjectName(QString::fromLatin1(panel));
    auto* edit = new QTextEdit(box);
    edit->setObjectName(QString::fromLatin1(name));
    // Notices are read and sent as plain text, so pasted formatting is not accepted into the edit.
    edit->setAcceptRichText(false);
    auto* l = new QVBoxLayout(box);
    l->addWidget(edit);
    return std::pair{box, edit};
  };
  auto [deliverBox, deliverEdit] = notice("pnl_deliverNotice", "직원공지", "edt_deliverNotice");
  auto [shopBox, shopEdit] = notice("pnl_shopNotice", "매장공지", "edt_shopNotice");
  edt_deliverNotice = deliverEdit;
  edt_shopNotice = shopEdit;
  auto* notices = new QHBoxLayout;
  notices->addWidget(deliverBox);
  notices->addWidget(shopBox);

  // The buttons.
  pnl_button = new QWidget(this);
  pnl_button->setObjectName(QStringLiteral("pnl_button"));
  btn_save = func_NewButton(pnl_button, "btn_save", QStringLiteral("입 력"), 34);
  auto* save = new QHBoxLayout(pnl_button);
  save->setContentsMargins(0, 0, 0, 0);
  save->addWidget(btn_save);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 34);
  for (QPushButton* b : {btn_save, btn_close}) b->setMinimumWidth(110);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(pnl_button);
  buttons->addWidget(btn_close);

  auto* middle = new QHBoxLayout;
  middle->addLayout(left, 0);
  middle->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(pnl_company);
  spb_progress = func_NewBusyBar(this);
  layout->addWidget(spb_progress);
  layout->addLayout(middle, 3);
  layout->addLayout(notices, 2);
  layout->addLayout(buttons);

  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  tm_progress->setInterval(500);
  connect(tm_progress, &QTimer::timeout, this, [this] { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); });
  // The settings and save turns share one busy bar, timer and FTimeOut. The share-list turn is
  // given no such display, so its loading does not drive the bar.
  m_settingTurn.setShow(this, {btn_close}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));
  m_saveTurn.setShow(this, {btn_close}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));
  // Alert carries the success message; errAlert carries refusals and the missing-company message.
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { btn_closeClick(); });
  connect(btn_shareCompanySearch, &QPushButton::clicked, this, [this] { btn_shareCompanySearchClick(); });

  // FormCreate
  proc_Init();
  resize(1018, 739);
}

// Puts the window into its empty starting state: no unsaved mark, cleared grids and notices, delay
// 0, dispatch allowed. It ends by binding the share grid's column indexes, which the later fill,
// save and add routines depend on.
void TCompanyStatusF::proc_Init() {
  try {
    for (QLineEdit* e : {edt_companyNo, edt_quarterNo, edt_branchNo}) e->hide();
    lb_toast->clear();
    lb_toast->hide();
    cg_shareCompanies->setTag(0);
    cb_deliverAssignYn->setChecked(true);
    for (QCheckBox* b : {cb_exposeShareYn, cb_rainYn, cb_snowYn, cb_holidayYn, cb_exposeOrderGroupBlockYn})
      b->setChecked(false);
    edt_exposeOrderGroupDelaySeconds->setText(QStringLiteral("0"));
    proc_ClearGrid(cg_sharePartnerCodes);
    proc_ClearGrid(cg_shareCompanies);
    edt_deliverNotice->clear();
    edt_shopNotice->clear();
    const QString kind = loginStaff->company.kindCode.toUpper();
    // The company strip is shown for logins of kind H or Q. For other kinds it is hidden, but
    // edt_companyName still holds the name, which is passed on to the company search.
    pnl_company->setVisible(kind == QLatin1String("H") || kind == QLatin1String("Q"));
    // Hidden until proc_SetUICompanyShareSetting shows it. A save sends the ticked companies of
    // the share grid, so saving before the list has arrived would send an empty list.
    pnl_button->hide();
    proc_SetUIGrid();
  } catch (const std::exception& e) {
    report("proc_Init", e);
  }
}

// Looks up each share column by its name and stores the index in m_cols, so columns can be
// reordered in the constructor without touching the code that uses them. The names here must match
// those given to newGrid. The order-channel grid has no such binding and uses the fixed columns 0,
// 1 and 2.
void TCompanyStatusF::proc_SetUIGrid() {
  try {
    static const TColumnField<TShareCompanySettingCols> fields[] = {
        {"checkbox", &TShareCompanySettingCols::checkbox},
        {"companyNo", &TShareCompanySettingCols::companyNo},
        {"name", &TShareCompanySettingCols::name},
        {"viewQuarterYn", &TShareCompanySettingCols::viewQuarterYn},
        {"viewShareYn", &TShareCompanySettingCols::viewShareYn},
        {"exposeBeforeSeconds", &TShareCompanySettingCols::exposeBeforeSeconds},
        {"exposeOutsideBeforeSeconds", &TShareCompanySettingCols::exposeOutsideBeforeSeconds}};
    proc_BindColumnIndex(*cg_shareCompanies, m_cols, fields);
  } catch (const std::exception& e) {
    report("proc_SetUIGrid", e);
  }
}

// The flag is kept in the share grid's tag, 1 for unsaved and 0 for saved; proc_SetUnsaved changes
// it together with the toast.
bool TCompanyStatusF::unsaved() const { return cg_shareCompanies->tag() == 1; }

void TCompanyStatusF::proc_SetUnsaved(bool on) {
  cg_shareCompanies->setTag(on ? 1 : 0);
  lb_toast->setText(on ? toastText : QString());
  lb_toast->setVisible(on);
}

void TCompanyStatusF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A show event can come again when a window is hidden and shown once more. Loading again then
  // would overwrite what the user has edited, so the load runs on the first one.
  if (m_shown) return;
  m_shown = true;
  const qint32 N = func_TextToInt(edt_companyNo->text());
  if (N == 0) {
    // The show is still in progress here, so the close is put off until the event loop runs.
    // Having the window as context object cancels the call if the window is destroyed first.
    QTimer::singleShot(0, this, [this] { proc_Close(); });
    return;
  }
  setTag(formTag);
  proc_GetCompanySetting(N);
  // The rows come from the local database within this call. They must exist when the settings
  // answer is applied, since that answer ticks existing rows and adds none.
  proc_SetSharePartnerCodes();
  proc_GetCompanyShareSetting(N);
}

// Requests the settings and, once they are applied, releases a share list that was waiting for
// them. A refusal drops the waiting list, shows the reason and closes the window after a short
// pause, since there is nothing to edit.
void TCompanyStatusF::proc_GetCompanySetting(qint32 N) {
  TCompanySettingInfoRequest request;
  request.header.serviceCode = QStringLiteral("COMPANY_SETTING_INFO_REQUEST");
  request.body.companyNo = N;
  proc_SendTurn(this, m_settingTurn, {formName, "proc_GetCompanySetting"}, request,
      CompanySettingService::proc_GetRestCompanySettingInfo, [this, N](const TCompanySettingInfoResponse& response) {
        if (!ServiceFrame::func_IsOk(response.header)) {
          m_pendingShares.reset();
          proc_ShowAlert(func_OpenerAlert(this, errAlert), infoTitle, func_ResultText(response.header));
          QTimer::singleShot(refusedPauseMs, this, [this] { proc_Close(); });
          return;
        }
        proc_SetUICompanySetting(response.body);
        // Set before the parked list is looked at; from here on a share answer is applied directly
        // instead of being parked. It stays true, so the reload after a save takes the direct way
        // too.
        m_settingApplied = true;
        if (m_pendingShares) {
          // The parked pair is moved into a local and the member emptied before use, so the same
          // answer cannot be applied a second time.
          const auto pending = std::move(*m_pendingShares);
          m_pendingShares.reset();
          proc_ApplyCompanyShareSetting(N, pending.first, pending.second);
        }
      });
}

// Used for the first load and for the answer to a save, so after saving the screen shows what the
// server holds rather than what was typed.
void TCompanyStatusF::proc_SetUICompanySetting(const TCompanySettingDto& setting) {
  try {
    // The hidden quarter number is more than a display value: proc_SetUICompanyShareSetting reads
    // it back to compare each share company's quarter, so it must be filled before that routine
    // runs.
    edt_quarterNo->setText(QString::number(setting.quarterNo));
    edt_branchNo->setText(QString::number(setting.branchNo));
    cb_deliverAssignYn->setChecked(setting.deliverAssignYn);
    cb_exposeShareYn->setChecked(setting.exposeShareYn);
    cb_rainYn->setChecked(setting.rainYn);
    cb_snowYn->setChecked(setting.snowYn);
    cb_holidayYn->setChecked(setting.holidayYn);
    cb_rejectRainYn->setChecked(setting.rejectRainYn);
    cb_rejectSnowYn->setChecked(setting.rejectSnowYn);
    cb_exposeOrderGroupBlockYn->setChecked(setting.exposeOrderGroupBlockYn);
    edt_exposeOrderGroupDelaySeconds->setText(QString::number(setting.exposeOrderGroupDelaySeconds));
    // The channels exactly as the server stored them.
    ColumnGrid& g = *cg_sharePartnerCodes;
    // Channels are matched by the code in column 1, so the sorting by name does not matter. The
    // empty row of a grid without partners has no check box and is passed over.
    for (int r = g.firstDataRow(); r < g.footerStart(); ++r)
      if (g.hasCheckBox(0, r)) g.setCheckBoxState(0, r, setting.exposeSharePartnerCodes.contains(g.cells(1, r)));
    edt_deliverNotice->setPlainText(noticeLines(setting.deliverNotice));
    edt_shopNotice->setPlainText(noticeLines(setting.shopNotice));
  } catch (const std::exception& e) {
    report("proc_SetUICompanySetting", e);
  }
}

// Fills the channel grid from the local partner list, one unticked row per partner, sorted by
// name. The ticks come later with the settings answer. With no partners the grid keeps its empty
// row.
void TCompanyStatusF::proc_SetSharePartnerCodes() {
  try {
    TPartners partners;
    PartnerService::proc_GetDbPartnerList(QString(), QStringLiteral("Y"), QStringLiteral("Y"), partners);
    if (partners.isEmpty()) return;
    ColumnGrid& g = *cg_sharePartnerCodes;
    g.beginUpdate();
    // The count covers header, data and footer rows: with 1 header row, 20 partners and no footer
    // it is 21.
    g.setRowCount(g.fixedRows() + static_cast<int>(partners.size()) + g.fixedFooters());
    g.clearNormalCells();
    int row = g.firstDataRow();
    for (const TPartnerDto& p : partners) {
      g.addCheckBox(0, row, false);
      g.setCells(1, row, p.code);
      g.setCells(2, row, p.name);
      ++row;
    }
    g.sortByKeys({{2, true, TSortStyle::ssAlphabetic}});
    g.endUpdate();
  } catch (const std::exception& e) {
    report("proc_SetSharePartnerCodes", e);
  }
}

// Runs on the first show and again after each successful save. A refused answer changes nothing:
// on the first load the save panel then stays hidden, and after a save the rows already in the
// grid remain.
void TCompanyStatusF::proc_GetCompanyShareSetting(qint32 N) {
  try {
    TCompanySettingDto cached;
    // The local settings are read before the request goes out and are captured by value, so the
    // answer works with the quarter and branch numbers as they stood at that moment.
    CompanySettingService::proc_GetDbCompanySetting(N, cached);
    TCompanySettingSharesInfoRequest request;
    request.header.serviceCode = QStringLiteral("COMPANY_SETTING_SHARES_INFO_REQUEST");
    request.body.companyNo = N;
    proc_SendTurn(this, m_sharesTurn, {formName, "proc_GetCompanyShareSetting"}, request,
        CompanySettingService::proc_GetRestCompanySettingSharesInfo,
        [this, N, cached](const TCompanySettingSharesInfoResponse& response) {
          if (!ServiceFrame::func_IsOk(response.header)) return;
          // The quarter comparison needs the settings answer.
          if (!m_settingApplied) {
            // Kept together with the cached settings it was asked with; the settings answer picks
            // both up. A newer share answer would replace the parked one.
            m_pendingShares.emplace(cached, response.body.settings);
            return;
          }
          proc_ApplyCompanyShareSetting(N, cached, response.body.settings);
        });
  } catch (const std::exception& e) {
    report("proc_GetCompanyShareSetting", e);
  }
}

// Updates the local company table for logins of kind B or A, then fills the grid for every kind.
// The database work has its own try block, so an exception there is logged and the list still
// appears.
void TCompanyStatusF::proc_ApplyCompanyShareSetting(qint32 N, const TCompanySettingDto& cached,
                                                    const TCompanySettingDetails& list) {
  try {
    if (lowerKind(loginStaff->company.kindCode)) {
      CacheWriter::TWhere where;
      where.notEquals(QStringLiteral("no"), N)
          .notEquals(QStringLiteral("quarter_no"), cached.quarterNo)
          .notEquals(QStringLiteral("branch_no"), cached.branchNo);
      // The delete has to come before the loop; run afterwards it could remove rows just written
      // from the answer. The company itself is exempt from the delete and is also skipped in the
      // loop.
      DataUtils::func_DbUpdate(TDbStatement(QStringLiteral("delete from t_company where ") + where.sql(), where.params()));
      for (const TCompanySettingDetailDto& s : list)
        if (s.companyNo != N) CompanySettingService::proc_SaveDbCompanyShareSetting(s);
    }
  } catch (const std::exception& e) {
    report("proc_GetCompanyShareSetting", e);
  }
  proc_SetUICompanyShareSetting(N, list);
}

// Rebuilds the share grid from the answer and then shows the save panel. Entries whose status is
// not "Y", that have number 0 or that are the company itself are left out. Each remaining row
// starts ticked; unticking it and saving leaves that company out of the sent list.
void TCompanyStatusF::proc_SetUICompanyShareSetting(qint32 N, const TCompanySettingDetails& list) {
  ColumnGrid& g = *cg_shareCompanies;
  g.beginUpdate();
  try {
    proc_ClearGrid(&g);
    const qint32 Q = func_TextToInt(edt_quarterNo->text());
    bool first = true;
    for (const TCompanySettingDetailDto& s : list) {
      if (s.statusCode != QLatin1String("Y") || s.companyNo == 0 || s.companyNo == N) continue;
      int row = g.firstDataRow();
      // The cleared grid still has one empty data row. The first accepted company takes it and
      // each further one gets a new row, so three companies need two addRow calls.
      if (!first) {
        g.addRow();
        row = g.footerStart() - 1;
      }
      first = false;
      g.addCheckBox(m_cols.checkbox, row, true);
      g.setCells(m_cols.companyNo, row, QString::number(s.companyNo));
      g.setCells(m_cols.name, row, s.name);
      // Blank for a company of the same quarter, "N" for another one. The column is the first sort
      // key below, so companies of the same quarter are grouped together and ordered by name
      // within the group.
      g.setCells(m_cols.viewQuarterYn, row, s.quarterNo == Q ? QString() : QStringLiteral("N"));
      // Blank when the other company's own share list contains this one. For company 12, a list of
      // 7 and 12 gives a blank cell, while a list of 7 alone gives "N", which the colour handler
      // paints red.
      g.setCells(m_cols.viewShareYn, row, s.shareCompanyNos.contains(N) ? QString() : QStringLiteral("N"));
      g.setCells(m_cols.exposeBeforeSeconds, row, QString::number(s.exposeBeforeSeconds));
      g.setCells(m_cols.exposeOutsideBeforeSeconds, row, QString::number(s.exposeOutsideBeforeSeconds));
    }
  } catch (const std::exception& e) {
    report("proc_SetUICompanyShareSetting", e);
  }
  pnl_button->show();
  try {
    // Sorting has its own try block, like the filling above, so a standard exception in either is
    // logged and endUpdate below still closes the beginUpdate.
    g.sortByKeys({{m_cols.viewQuarterYn, true, TSortStyle::ssAlphabetic}, {m_cols.name, true, TSortStyle::ssAlphabetic}});
  } catch (const std::exception& e) {
    report("proc_SetUICompanyShareSetting", e);
  }
  g.endUpdate();
}

void TCompanyStatusF::btn_saveClick() {
  const qint32 N = func_TextToInt(edt_companyNo->text());
  if (N == 0) return proc_ShowAlert(errAlert, title, QStringLiteral("업체정보가 없습니다."));
  proc_SaveCompanyStatus(N);
}

// Collects the complete state of the window, not just the changes: every switch, the delay, both
// notices and the ticked rows of both grids. An unticked channel or company is expressed by its
// absence from the list.
void TCompanyStatusF::proc_SaveCompanyStatus(qint32 N) {
  try {
    TCompanyStatusEditRequest request;
    request.header.serviceCode = QStringLiteral("COMPANY_STATUS_EDIT_REQUEST");
    TCompanyStatusEditForm& b = request.body;
    b.companyNo = N;
    b.deliverAssignYn = yn(cb_deliverAssignYn->isChecked());
    b.exposeShareYn = yn(cb_exposeShareYn->isChecked());
    b.rainYn = yn(cb_rainYn->isChecked());
    b.snowYn = yn(cb_snowYn->isChecked());
    b.holidayYn = yn(cb_holidayYn->isChecked());
    b.rejectRainYn = yn(cb_rejectRainYn->isChecked());
    b.rejectSnowYn = yn(cb_rejectSnowYn->isChecked());
    b.exposeOrderGroupBlockYn = yn(cb_exposeOrderGroupBlockYn->isChecked());
    b.exposeOrderGroupDelaySeconds = func_TextToInt(edt_exposeOrderGroupDelaySeconds->text());
    b.shopNotice = noticeWire(edt_shopNotice->toPlainText());
    b.deliverNotice = noticeWire(edt_deliverNotice->toPlainText());
    const ColumnGrid& p = *cg_sharePartnerCodes;
    for (int r = p.firstDataRow(); r < p.footerStart(); ++r) {
      const QString code = p.cells(1, r).trimmed();
      if (p.checkBoxState(0, r) && !code.isEmpty()) b.exposeSharePartnerCodes << code;
    }
    const ColumnGrid& s = *cg_shareCompanies;
    for (int r = s.firstDataRow(); r < s.footerStart(); ++r) {
      const qint32 no = func_TextToInt(s.cells(m_cols.companyNo, r));
      // The check on the number drops the empty row of a grid without companies. Rows 7 ticked, 9
      // unticked and one blank give a list holding just 7.
      if (s.checkBoxState(m_cols.checkbox, r) && no > 0) b.shareCompanyNos << no;
    }
    proc_SendTurn(this, m_saveTurn, {formName, "proc_SaveCompanyStatus"}, request,
                  CompanySettingService::proc_SaveRestCompanyStatusEdit,
                  [this, N](const TCompanyStatusEditResponse& response) { proc_Saved(N, response); });
  } catch (const std::exception& e) {
    report("proc_SaveCompanyStatus", e);
  }
}

// On a refusal the reason is shown and the window is left as it is, unsaved mark included, so the
// user can correct the input and save again.
void TCompanyStatusF::proc_Saved(qint32 N, const TCompanyStatusEditResponse& response) {
  if (!ServiceFrame::func_IsOk(response.header))
    return proc_ShowAlert(errAlert, title, func_ResultText(response.header));
  proc_SetUICompanySetting(response.body);
  // The local copy must be written before the share list is asked for, because
  // proc_GetCompanyShareSetting starts by reading these settings from the local database.
  CompanySettingService::proc_SaveDbCompanySetting(response.body);
  proc_GetCompanyShareSetting(N);
  proc_SetUnsaved(false);
  proc_ShowAlert(Alert, title, QStringLiteral("설정 완료되었습니다."));
}

void TCompanyStatusF::proc_AddShareCompanies(const TShareCompanyPicks& picks) {
  ColumnGrid& g = *cg_shareCompanies;
  // Without bound columns there is nowhere to write, so the picks are ignored and the unsaved mark
  // is left alone.
  if (m_cols.companyNo < 0 || m_cols.checkbox < 0 || m_cols.name < 0) return;
  for (const auto& [no, name] : picks) {
    // A result above the first data row counts as not found. Since rows are added as the loop
    // goes, a number that occurs twice in the picks is added once: the second 7 finds the row of
    // the first.
    if (g.findRow(m_cols.companyNo, QString::number(no)) >= g.firstDataRow()) continue;
    const int row = nextFreeRow(g, m_cols.companyNo);
    // Clears anything left in the row before it is filled. Quarter, share and delay cells stay
    // blank, as the pick brings just a number and a name; the reload after a save supplies them.
    g.clearRows(row, 1);
    g.addCheckBox(m_cols.checkbox, row, true);
    g.setCells(m_cols.companyNo, row, QString::number(no));
    g.setCells(m_cols.name, row, name);
  }
  proc_SetUnsaved(true);
}

void TCompanyStatusF::btn_shareCompanySearchClick() {
  try {
    const qint32 N = func_TextToInt(edt_companyNo->text());
    if (N == 0) return;
    const QString name = edt_companyName->text().trimmed();
    WindowFactory::func_ShowModalForm<TShareCompanyListF>(this, 0, [N, name](QWidget* form) {
      // The search window receives the company through edits found by object name. These names are
      // a contract between the windows: an edit that is not found is skipped without an error.
      if (auto* no = form->findChild<QLineEdit*>(QStringLiteral("edt_companyNo"))) no->setText(QString::number(N));
      if (auto* edit = form->findChild<QLineEdit*>(QStringLiteral("edt_companyName"))) edit->setText(name);
    });
  } catch (const std::exception& e) {
    report("btn_shareCompanySearchClick", e);
  }
}

void TCompanyStatusF::btn_closeClick() { reject(); }

// The close button, the Escape key and the window's own close control all arrive here, so the
// question about unsaved companies is asked in one place. Any answer other than 1 keeps the window
// open.
void TCompanyStatusF::reject() {
  if (unsaved() &&
      func_ShowMessageDialog(title, 4, QStringLiteral("저장되지 않은 정보가 있습니다.")) != 1)
    return;
  proc_Close();
}

// Closes without asking, which the refusal and missing-company paths need. It calls done directly,
// since going through reject could raise the question again. The turns are reset first because the
// window object outlives the close and would otherwise keep open turns while hidden.
void TCompanyStatusF::proc_Close() {
  for (TRequestTurn* turn : {&m_settingTurn, &m_sharesTurn, &m_saveTurn}) turn->reset();
  QDialog::done(QDialog::Rejected);
}
