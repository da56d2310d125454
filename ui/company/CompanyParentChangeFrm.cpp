/*
 * Gives one company a new parent, chosen by ticking a row in a tree of the companies below the
 * logged-in one. The company and its present parent arrive as text in line edits, some of them
 * hidden, which the constructor clears, so they have to be filled after construction. The first
 * showing fetches the companies, and the reply builds the tree and ticks the present parent.
 * Ticking keeps a single row marked, and saving reads that row back, checks it and sends the
 * change; a successful reply ends the dialog as accepted.
 */
#include "ui/company/CompanyParentChangeFrm.h"

#include <QFormLayout>
#include <QHBoxLayout>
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
#include "ui/common/ports/CompanyListPort.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "widgets/LineEdits.h"

namespace {

const QString saveTitle = QStringLiteral("업체단계변경");
const QString infoTitle = QStringLiteral("업체정보");
const QString searchTitle = QStringLiteral("업체조회");
// Time between a successful save and the closing message, in milliseconds.
constexpr int savedPauseMs = 600;

// Logs an exception under the form's name. The callers catch and end there, so a std::exception
// does not travel on into Qt's event handling.
void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TCompanyParentChangeF::formName), QString::fromLatin1(routine),
                QString::fromUtf8(e.what()));
}


}  // namespace

TCompanyParentChangeF::TCompanyParentChangeF(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("업체 관리 단계 변경"));
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose, false);  // the opener frees it

  edt_parentCompanyName = func_NewReadOnlyLineEdit(this, "edt_parentCompanyName");
  edt_parentCompanyNo = func_NewHiddenLineEdit(this, "edt_parentCompanyNo");
  edt_parentKindCode = func_NewHiddenLineEdit(this, "edt_parentKindCode");
  edt_companyName = func_NewReadOnlyLineEdit(this, "edt_companyName");
  edt_companyNo = func_NewHiddenLineEdit(this, "edt_companyNo");
  edt_kindCode = func_NewHiddenLineEdit(this, "edt_kindCode");
  auto* fields = new QFormLayout;
  fields->setContentsMargins(0, 0, 0, 0);
  fields->addRow(QStringLiteral("상위업체"), edt_parentCompanyName);
  fields->addRow(QStringLiteral("상 호"), edt_companyName);

  spb_progress = func_NewBusyBar(this);
  cg_companyList = CompanyTreeGrid::func_NewCompanyTreeGrid(this);

  btn_save = func_NewButton(this, "btn_save", QStringLiteral("입 력"), 30);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 30);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btn_save);
  buttons->addWidget(btn_close);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(fields);
  layout->addWidget(spb_progress);
  layout->addWidget(cg_companyList, 1);
  layout->addLayout(buttons);

  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  tm_progress->setInterval(100);
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  connect(tm_progress, &QTimer::timeout, this, [this] { tm_progressTimer(); });
  // Both turns share one bar, one timer and one FTimeOut counter, so the search and the save show
  // their progress in the same place.
  for (TRequestTurn* turn : {&m_searchTurn, &m_saveTurn})
    turn->setShow(this, {btn_close}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));
  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  // Closing without a save ends as rejected, while a saved change goes through accept, so the
  // opener can tell the two apart by the dialog's result.
  connect(btn_close, &QPushButton::clicked, this, [this] { reject(); });
  connect(cg_companyList, &ColumnGrid::checkBoxClick, this,
          [this](int col, int row, bool state) { cg_companyListCheckBoxClick(col, row, state); });

  // FormCreate
  setTag(gridNo);
  for (QLineEdit* edit : {edt_parentCompanyName, edt_parentCompanyNo, edt_parentKindCode, edt_companyName,
                          edt_companyNo, edt_kindCode})
    edit->clear();
  // The layout is looked up by the tag, so this has to follow setTag.
  proc_SetUIGrid();
  resize(634, 651);
}

void TCompanyParentChangeF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first showing fetches. A later one keeps the rows and the tick as they are.
  if (m_shown) return;
  m_shown = true;
  proc_GetCompanies();
}

void TCompanyParentChangeF::proc_SetUIGrid() {
  try {
    // This call also sets m_cols, the indexes that filling, ticking and saving all rely on.
    CompanyTreeGrid::proc_SetCompanyTreeLayout(*cg_companyList, tag(), m_cols);
    CompanyTreeGrid::proc_ClearCompanyRows(*cg_companyList);
  } catch (const std::exception& e) {
    report("proc_SetUIGrid", e);
  }
}

void TCompanyParentChangeF::proc_GetCompanies() {
  try {
    // The rows go before the request is sent, so after a failed search the tree stays empty
    // instead of showing old data.
    CompanyTreeGrid::proc_ClearCompanyRows(*cg_companyList);
    const TCompanySummaryDto company = loginStaff->company;
    TCompanySearchRequest request;
    request.header.serviceCode = QStringLiteral("COMPANY_SEARCH_REQUEST");
    // One request asks for a single page of up to 999 companies; no further page is fetched here.
    request.body.page = 0;
    request.body.size = 999;
    // Upper-casing makes "q" and "Q" count alike. A login of kind "Q" with number 50 sends
    // quarterNo 50, and a kind other than "H" or "Q" sends its number as branchNo.
    const QString kind = company.kindCode.toUpper();
    if (kind == QLatin1String("H") || kind == QLatin1String("Q"))
      request.body.quarterNo = company.no;
    else
      request.body.branchNo = company.no;
    proc_SendTurn(this, m_searchTurn, {formName, "proc_GetCompanies"}, request, CompanyService::proc_GetRestCompanySearch,
                  [this](const TCompanySearchResponse& response) {
                    if (!ServiceFrame::func_IsOk(response.header))
                      return proc_ShowAlert(errAlert, searchTitle, func_ResultText(response.header));
                    proc_SetUICompanies(response.body.list);
                  });
  } catch (const std::exception& e) {
    report("proc_GetCompanies", e);
  }
}

// Exceptions are caught between beginUpdate and endUpdate, so a failed fill is logged and the grid
// still leaves its update state.
void TCompanyParentChangeF::proc_SetUICompanies(const TCompanySummaries& list) {
  if (list.isEmpty()) return;
  ColumnGrid& grid = *cg_companyList;
  grid.beginUpdate();
  try {
    TCompanyTreeFill fill;
    fill.login = CompanyTreeGrid::func_CompanyTreeLogin(loginStaff->company);
    fill.nodes = false;  // built below, under its own name
    CompanyTreeGrid::proc_SetUICompanies(grid, m_cols, list, fill);
    // Building the nodes has its own catch: if it fails, the rows are already there, and the
    // ticking and cursor steps below still run.
    try {
      CompanyTreeGrid::proc_SetUIChild(grid, m_cols, fill.login);
    } catch (const std::exception& e) {
      report("proc_SetUIChild", e);
    }
    // The present parent can be ticked only now, as it is looked up among the filled rows.
    proc_SetUISelected(func_TextToInt(edt_parentCompanyNo->text()));
    if (m_cols.name >= 0) grid.setCurrentCell(m_cols.name, grid.firstDataRow());
  } catch (const std::exception& e) {
    report("proc_SetUICompanies", e);
  }
  grid.endUpdate();
}

// Keeps the boxes to a single choice by clearing them all and then ticking the row whose number is
// N. With N = 120 the row showing "120" ends up ticked alone; with 0 or less everything stays
// clear. A number that is not among the data rows also leaves no tick.
void TCompanyParentChangeF::proc_SetUISelected(qint32 N) {
  try {
    ColumnGrid& grid = *cg_companyList;
    if (m_cols.checkbox < 0 || m_cols.checkbox >= grid.colCount()) return;
    grid.setAllCheckBoxes(m_cols.checkbox, false);
    if (N <= 0 || m_cols.no < 0) return;
    const int row = grid.findRow(m_cols.no, QString::number(N));
    if (row >= grid.firstDataRow()) grid.setCheckBoxState(m_cols.checkbox, row, true);
  } catch (const std::exception& e) {
    report("proc_SetUISelected", e);
  }
}

void TCompanyParentChangeF::cg_companyListCheckBoxClick(int col, int row, bool state) {
  try {
    if (col != m_cols.checkbox || row < cg_companyList->firstDataRow()) return;
    // A tick passes on the number of its row, which clears the others; removing a tick passes 0,
    // which leaves nothing chosen.
    proc_SetUISelected(state ? func_TextToInt(cg_companyList->cells(m_cols.no, row)) : 0);
  } catch (const std::exception& e) {
    report("cg_companyListCheckBoxClick", e);
  }
}

void TCompanyParentChangeF::btn_saveClick() { proc_SaveCompanyParentChange(); }

// Takes the first ticked data row as the new parent and sends the change only if no check refuses
// it.
void TCompanyParentChangeF::proc_SaveCompanyParentChange() {
  try {
    const ColumnGrid& grid = *cg_companyList;
    const qint32 companyNo = func_TextToInt(edt_companyNo->text());
    qint32 parentNo = 0;
    qint32 parentChild5 = 0;
    // Without a box or number column parentNo stays 0, and the save is refused below as having no
    // parent chosen.
    if (m_cols.checkbox >= 0 && m_cols.no >= 0) {
      for (int r = grid.firstDataRow(); r < grid.footerStart(); ++r) {
        if (!grid.checkBoxState(m_cols.checkbox, r)) continue;
        parentNo = func_TextToInt(grid.cells(m_cols.no, r));
        if (m_cols.child5No >= 0) parentChild5 = func_TextToInt(grid.cells(m_cols.child5No, r));
        break;
      }
    }
    // The first matching reason wins, so the missing numbers are tested before the comparison: if
    // both numbers were 0, the user is told that the company is missing, not that the two are the
    // same.
    QString refusal;
    if (companyNo == 0)
      refusal = QStringLiteral("업체정보가 없습니다.");
    else if (parentNo == 0)
      refusal = QStringLiteral("상위업체를 선택하세요.");
    else if (companyNo == parentNo)
      refusal = QStringLiteral("수정업체와 상위업체가 동일합니다.");
    else if (parentChild5 > 0)
      refusal = QStringLiteral("마지막 단계업체입니다. 상위업체를 선택하세요.");
    if (!refusal.isEmpty()) return proc_ShowAlert(errAlert, saveTitle, refusal);

    TCompanyEditRequest request;
    request.header.serviceCode = QStringLiteral("COMPANY_EDIT_REQUEST");
    request.body.no = companyNo;
    request.body.parentNo = parentNo;
    proc_SendTurn(this, m_saveTurn, {formName, "proc_SaveCompanyParentChange"}, request,
                  CompanyService::proc_SaveRestCompanyParentChange,
                  [this](const TCompanyEditResponse& response) { proc_Saved(response); });
  } catch (const std::exception& e) {
    report("proc_SaveCompanyParentChange", e);
  }
}

// A refused change only shows the server's message; the dialog stays open with its tick, so
// another parent can be tried.
void TCompanyParentChangeF::proc_Saved(const TCompanyEditResponse& response) {
  if (!ServiceFrame::func_IsOk(response.header))
    return proc_ShowAlert(errAlert, infoTitle, func_ResultText(response.header));
  CompanyService::proc_SaveDbCompanySummary(response.body);
  // Has to happen before the dialog closes, because the list window fetches again when the window
  // that marked it returns.
  if (loginStaff->company.child4.no == 0) func_MarkCompanyListOutOfDate();
  btn_save->setEnabled(false);  // closing after the pause: no second change
  // The dialog is the timer's context object, so if it is destroyed during the pause, the callback
  // does not run on a dead window.
  QTimer::singleShot(savedPauseMs, this, [this] {
    proc_ShowAlert(func_OpenerAlert(this, Alert, QStringLiteral("Alert")), infoTitle,
                   QStringLiteral("변경완료되었습니다."));
    accept();
  });
}

void TCompanyParentChangeF::tm_progressTimer() { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); }
