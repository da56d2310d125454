/*
 * Searches companies by name, lets the user tick some and hands the ticked ones to the operation
 * status window. A search goes out on m_searchTurn, its answer fills the grid, and the pick later
 * reads the grid rather than the answer, so the column indexes in m_cols must suit both ends. The
 * opener has to put its company number in edt_companyNo before an answer arrives, because the fill
 * uses it to tick the shared companies and to find its own row.
 */
#include "ui/company/ShareCompanyListFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "services/CompanyService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/common/controls/GridImages.h"
#include "ui/company/CompanyStatusFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

namespace {

// Logs and goes no further: the callers run under Qt's event handling, which an exception must not
// pass through.
void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TShareCompanyListF::formName), QString::fromLatin1(routine),
                QString::fromUtf8(e.what()));
}


}  // namespace

TShareCompanyListF::TShareCompanyListF(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("공유업체설정"));
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose, false);  // the opener frees it

  // Hidden because the opener sets it in code; proc_SetUICompanies reads the number when the
  // answer comes, not when the search is sent.
  edt_companyNo = new QLineEdit(this);
  edt_companyNo->setObjectName(QStringLiteral("edt_companyNo"));
  edt_companyNo->hide();
  edt_companyName = new QLineEdit(this);
  edt_companyName->setObjectName(QStringLiteral("edt_companyName"));
  edt_companyName->hide();

  edt_searchValue = new QLineEdit(this);
  edt_searchValue->setObjectName(QStringLiteral("edt_searchValue"));
  edt_searchValue->setMinimumHeight(28);
  edt_searchValue->setMaximumWidth(320);
  btn_search = func_NewButton(this, "btn_search", QStringLiteral("검 색"), 28);
  spb_progress = new QProgressBar(this);
  spb_progress->setObjectName(QStringLiteral("spb_progress"));
  spb_progress->setTextVisible(false);
  spb_progress->setFixedWidth(120);
  spb_progress->hide();
  auto* top = new QHBoxLayout;
  top->addWidget(func_NewLabel(this, "lb_note", QStringLiteral("공유할 업체를 검색해서 추가하세요.")), 1);
  top->addWidget(spb_progress);
  top->addWidget(edt_searchValue, 1);
  top->addWidget(btn_search);

  cg_companyList = func_NewColumnGrid(this, "cg_companyList", 28);
  cg_companyList->setFixedRows(1);
  cg_companyList->setImages(func_GridImages());

  btn_shareCompanySelect = func_NewButton(this, "btn_shareCompanySelect", QStringLiteral("선 택"), 34);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 34);
  for (QPushButton* b : {btn_shareCompanySelect, btn_close}) b->setMinimumWidth(110);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(btn_shareCompanySelect);
  bottom->addWidget(btn_close);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(top);
  layout->addWidget(cg_companyList, 1);
  layout->addLayout(bottom);

  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  tm_progress->setInterval(500);
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  connect(edt_searchValue, &QLineEdit::returnPressed, this, [this] { btn_searchClick(); });
  connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
  connect(btn_shareCompanySelect, &QPushButton::clicked, this, [this] { btn_shareCompanySelectClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { reject(); });
  connect(tm_progress, &QTimer::timeout, this, [this] { tm_progressTimer(); });
  m_searchTurn.setShow(this, {btn_close}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));
  resize(1018, 651);
}

// Qt sends a show event each time the dialog reappears; without m_shown a later show would wipe
// the search text and the results.
void TShareCompanyListF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_shown) return;
  m_shown = true;
  // Must come before proc_Init, which ends in proc_SetUIGrid, where the layout is looked up by
  // tag().
  setTag(gridNo);
  proc_Init();
  edt_searchValue->setFocus();
}

void TShareCompanyListF::proc_Init() {
  try {
    // Starts at row 0, so the header goes too; the later clears start at firstDataRow and keep the
    // titles.
    proc_ClearGridFrom(cg_companyList, 0, 0);
    cg_companyList->setTag(0);
    edt_searchValue->clear();
    proc_SetUIGrid();
  } catch (const std::exception& e) {
    report("proc_Init", e);
  }
}

// Resets m_cols before the lookup, so a failed one leaves no indexes of an earlier layout behind;
// binding is then skipped.
void TShareCompanyListF::proc_SetUIGrid() {
  try {
    m_cols = TCompanySummaryCols();
    proc_ClearGridFrom(cg_companyList, 0, cg_companyList->firstDataRow());
    if (!CustomGridUtils::func_GetGrid(tag(), cg_companyList, QString::fromLatin1(CompanyTreeGrid::kListName))) return;
    CompanyTreeGrid::proc_BindCompanyPickerCols(*cg_companyList, m_cols);
  } catch (const std::exception& e) {
    report("proc_SetUIGrid", e);
  }
}

void TShareCompanyListF::btn_searchClick() { proc_GetCompanies(); }

void TShareCompanyListF::proc_GetCompanies() {
  try {
    // Old rows go before the text is checked, so an empty search also leaves no results that don't
    // belong to the input.
    proc_ClearGridFrom(cg_companyList, 0, cg_companyList->firstDataRow());
    const QString text = edt_searchValue->text().trimmed();
    if (text.isEmpty()) {
      proc_ShowAlert(errAlert, QStringLiteral("업체검색"), QStringLiteral("상호를 입력하세요."));
      edt_searchValue->setFocus();
      return;
    }
    const TCompanySummaryDto company = loginStaff->company;
    TCompanySearchRequest request;
    request.header.serviceCode = QStringLiteral("COMPANY_SEARCH_REQUEST");
    // One request covers the search: page 0 with size 999, and no further page is requested.
    request.body.page = 0;
    request.body.size = 999;
    const QString kind = company.kindCode.toUpper();
    // The condition groups as (empty or Q). A login company of kind q with number 12 sends 12,
    // since the code is upper-cased first; one of kind B whose quarter is 3 sends 3.
    request.body.quarterNo = kind.isEmpty() || kind == QLatin1String("Q") ? company.no : company.quarter.no;
    request.body.searchValue = text;
    request.body.kindCodes = {QStringLiteral("B")};
    request.body.statusCodes = {QStringLiteral("Y")};
    proc_SendTurn(this, m_searchTurn, {formName, "proc_GetCompanies"}, request, CompanyService::proc_GetRestCompanySearch,
                  [this](const TCompanySearchResponse& response) {
                    if (!ServiceFrame::func_IsOk(response.header))
                      return proc_ShowAlert(errAlert, QStringLiteral("업체조회"), func_ResultText(response.header));
                    proc_SetUICompanies(response.body.list);
                  });
  } catch (const std::exception& e) {
    report("proc_GetCompanies", e);
  }
}

void TShareCompanyListF::proc_SetUICompanies(const TCompanySummaries& list) {
  // No message for an empty answer; proc_GetCompanies has already cleared the grid.
  if (list.isEmpty()) return;
  ColumnGrid& g = *cg_companyList;
  g.beginUpdate();
  try {
    // Header, companies and footers together: 1 fixed row, 5 companies and no footer make 6 rows.
    g.setRowCount(g.fixedRows() + static_cast<int>(list.size()) + g.fixedFooters());
    g.clearNormalCells();
    const qint32 own = func_TextToInt(edt_companyNo->text());
    TArgOfInteger shared;
    // Read once before the loop, so each row's tick is a lookup in this list.
    CompanyService::proc_GetDbCompanyShareNos(own, shared);
    // A layout without a checkbox column still lists the companies; just the box handling is left
    // out.
    const bool boxes = m_cols.checkbox >= 0 && m_cols.checkbox < g.colCount();
    int row = g.firstDataRow();
    for (const TCompanySummaryDto& company : list) {
      CompanyTreeGrid::proc_SetCompanyRow(g, m_cols, row, company, true);
      if (boxes) {
        // With own number 7 and 9 shared, row 7 loses its box, row 9 is ticked and row 8 is
        // unticked.
        if (company.no == own)
          g.removeCheckBox(m_cols.checkbox, row);
        else
          g.setCheckBoxState(m_cols.checkbox, row, shared.contains(company.no));
      }
      ++row;
    }
  } catch (const std::exception& e) {
    report("proc_SetUICompanies", e);
  }
  // Stands after the catch, so a failed fill doesn't leave the grid in its update state.
  g.endUpdate();
}

// Rows ticked by the fill because they were already shared are picked as well if the user left
// them ticked, so the receiver gets those again.
void TShareCompanyListF::btn_shareCompanySelectClick() {
  try {
    const ColumnGrid& g = *cg_companyList;
    TShareCompanyPicks picks;
    if (m_cols.checkbox >= 0 && m_cols.no >= 0 && m_cols.name >= 0) {
      for (int r = g.firstDataRow(); r < g.footerStart(); ++r) {
        // A blank row has no name and is passed over whatever its box says.
        const QString name = g.cells(m_cols.name, r).trimmed();
        if (g.checkBoxState(m_cols.checkbox, r) && !name.isEmpty())
          picks.append({func_TextToInt(g.cells(m_cols.no, r)), name});
      }
    }
    if (picks.isEmpty())
      return proc_ShowAlert(errAlert, QStringLiteral("업체선택"), QStringLiteral("공유할 업체를 하나이상 선택하세요."));
    // The parent is the first choice, any open status window the second. With neither, the throw
    // is logged below and the dialog stays open, as accept() isn't reached.
    auto* status = qobject_cast<TCompanyStatusF*>(parentWidget());
    if (!status) status = func_FindForm<TCompanyStatusF>();
    if (!status) throw std::runtime_error("no operation status window is open");
    status->proc_AddShareCompanies(picks);
    accept();
  } catch (const std::exception& e) {
    report("btn_shareCompanySelectClick", e);
  }
}

void TShareCompanyListF::tm_progressTimer() { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); }
