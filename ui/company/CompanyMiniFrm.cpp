/*
 * Runs a modal search dialog that lists companies from the server and writes the chosen one into
 * the controls of its opener. Each showing clears the search text, rebuilds the grid layout and
 * sends a first search, and the reply fills the rows. The column indexes in companySearchCols are
 * shared: the layout step sets them, the fill writes through them and the selection reads through
 * them, so the layout has to come before any rows.
 */
#include "ui/company/CompanyMiniFrm.h"

#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

#include "core/CommonUtils.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "services/CompanyService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/common/ports/PickTargets.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"


namespace {


// A key without a column in the loaded layout has index -1, so it reads as empty text instead of
// reaching outside the grid.
QString cell(const ColumnGrid* grid, int col, int row) {
  return col >= 0 && col < grid->colCount() ? grid->cells(col, row) : QString();
}

}  // namespace

TCompanyMiniF::TCompanyMiniF(QWidget* owner) : QDialog(owner) {
  // Qt deletes the dialog once a close is accepted, so it must live on the heap and nobody may use
  // its pointer after closing.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("업체 검색"));
  setModal(true);
  resize(960, 600);

  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout();
  edt_searchValue = new QLineEdit(this);
  edt_searchValue->setObjectName(QStringLiteral("edt_searchValue"));
  edt_searchValue->setMinimumHeight(28);
  edt_searchValue->setMaximumWidth(320);
  btn_search = func_NewButton(this, "btn_search", QStringLiteral("조 회"), 28);
  spb_progress = new QProgressBar(this);
  spb_progress->setObjectName(QStringLiteral("spb_progress"));
  spb_progress->setTextVisible(false);
  spb_progress->setFixedWidth(120);
  spb_progress->hide();
  top->addWidget(edt_searchValue, 1);
  top->addWidget(btn_search);
  top->addWidget(spb_progress);
  top->addStretch(1);
  root->addLayout(top);

  cg_companyList = func_NewColumnGrid(this, "cg_companyList");
  cg_companyList->setFixedRows(1);
  root->addWidget(cg_companyList, 1);

  auto* bottom = new QHBoxLayout();
  bottom->addStretch(1);
  btn_selected = func_NewButton(this, "btn_selected", QStringLiteral("선 택"), 28);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 28);
  bottom->addWidget(btn_selected);
  bottom->addWidget(btn_close);
  root->addLayout(bottom);

  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  tm_progress->setInterval(500);
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  connect(edt_searchValue, &QLineEdit::returnPressed, this, &TCompanyMiniF::btn_searchClick);
  connect(btn_search, &QPushButton::clicked, this, &TCompanyMiniF::btn_searchClick);
  connect(btn_selected, &QPushButton::clicked, this, &TCompanyMiniF::btn_selectedClick);
  connect(btn_close, &QPushButton::clicked, this, &QWidget::close);
  connect(cg_companyList, &ColumnGrid::dblClickCell, this, &TCompanyMiniF::cg_companyListDblClickCell);
  connect(tm_progress, &QTimer::timeout, this, &TCompanyMiniF::tm_progressTimer);
  m_searchTurn.setShow(this, {btn_close}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));
}

// The turn is reset before the base class handles the close, because the search's reply handler
// captures this and the object does not outlive the close.
void TCompanyMiniF::closeEvent(QCloseEvent* event) {
  m_searchTurn.reset();
  QDialog::closeEvent(event);
}

void TCompanyMiniF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance on restoring a minimised
  // window. Acting on them would wipe the typed search text and fetch the list again.
  if (!event->spontaneous()) proc_Init();
}

// The text is cleared first, so the opening search goes out with an empty search value, and the
// grid is laid out before the request whose reply needs its columns.
void TCompanyMiniF::proc_Init() {
  edt_searchValue->clear();
  proc_SetUIGrid();
  proc_GetCompanySearch();
  edt_searchValue->setFocus();
}

void TCompanyMiniF::proc_SetUIGrid() {
  ServiceFrame::func_Guard({formName, "proc_SetUIGrid"}, [&] {
    // The indexes are reset before the layout is loaded. If loading fails and the method returns
    // early, they say "no column" rather than pointing at columns of an earlier layout.
    companySearchCols = TCompanySummaryCols();
    proc_ClearGridFrom(cg_companyList, 0, 1);
    if (!CustomGridUtils::func_GetGrid(gridNo, cg_companyList, QString::fromLatin1(CompanyTreeGrid::kListName),
                                       TGridLayoutMode::RowPerColumn))
      return;
    // Zero width hides the level column but leaves it in place, so the indexes of the columns
    // after it do not shift.
    for (int c = 0; c < cg_companyList->colCount(); ++c)
      if (cg_companyList->columnName(c) == QLatin1String("viewCompanyLevel")) cg_companyList->setColWidth(c, 0);
    CompanyTreeGrid::proc_BindCompanyPickerCols(*cg_companyList, companySearchCols);
  });
}

void TCompanyMiniF::btn_searchClick() { proc_GetCompanySearch(); }

void TCompanyMiniF::proc_GetCompanySearch() {
  ServiceFrame::func_Guard({formName, "proc_GetCompanySearch"}, [&] {
    TCompanySearchRequest request;
    // Kind and number are taken from one snapshot, so both belong to the same login state.
    const auto staff = loginStaff.snapshot();
    const QString kind = staff->company.kindCode;
    // The kind decides which field carries the login's number. With kind "B" and number 120,
    // branchNo becomes 120 and quarterNo is not set; with a kind other than "B" or "A" it is the
    // reverse.
    if (kind == QLatin1String("B") || kind == QLatin1String("A"))
      request.body.branchNo = staff->company.no;
    else
      request.body.quarterNo = staff->company.no;
    request.body.searchValue = edt_searchValue->text().trimmed();
    proc_SendTurn(this, m_searchTurn, {formName, "proc_GetCompanySearch"}, request,
                  CompanyService::proc_GetRestCompanySearch, [this](const TCompanySearchResponse& response) {
                    if (ServiceFrame::func_IsOk(response.header))
                      proc_SetCompanySearch(response.body.list);
                    else  // the grid keeps what it showed
                      proc_ShowAlert(errAlert, QStringLiteral("업체조회"), func_ResultText(response.header));
                    edt_searchValue->setFocus();
                  });
  });
}

// Replaces the rows rather than adding to them. The old ones are cleared before the empty check,
// so a search without hits leaves an empty grid.
void TCompanyMiniF::proc_SetCompanySearch(const TCompanySummaries& list) {
  ServiceFrame::func_Guard({formName, "proc_SetCompanySearch"}, [&] {
    ColumnGrid* g = cg_companyList;
    proc_ClearGridFrom(g, 0, 1);
    if (list.isEmpty()) return;
    g->beginUpdate();
    // The row count covers header and footer rows too: one fixed row, three companies and no
    // footer give four rows, with the companies starting at firstDataRow.
    g->setRowCount(g->fixedRows() + static_cast<int>(list.size()) + g->fixedFooters());
    int row = g->firstDataRow();
    for (const TCompanySummaryDto& company : list)
      CompanyTreeGrid::proc_SetCompanyRow(*g, companySearchCols, row++, company, true);
    g->endUpdate();
  });
}

void TCompanyMiniF::btn_selectedClick() {
  ServiceFrame::func_Guard({formName, "btn_selectedClick"}, [&] {
    const ColumnGrid* g = cg_companyList;
    const int row = g->currentRow();
    TPick pick;
    // The current row can also be a header, a footer or no row at all. Then nothing is read from
    // the grid, and the number check below refuses the choice.
    if (g->isDataRow(row)) {
      pick.no = func_TextToInt(cell(g, companySearchCols.no, row));
      pick.name = cell(g, companySearchCols.name, row);
      pick.totalPrice = func_TextToFloat(cell(g, companySearchCols.depositTotalPrice, row), 10);
    }
    if (pick.no == 0) {
      proc_ShowAlert(Alert, QStringLiteral("업체선택"), QStringLiteral("업체를 선택하세요."));
      return;
    }
    // The tag tells func_WritePick which opener's controls to fill. The picker closes only if the
    // outcome says so and otherwise stays open for another choice.
    if (func_WritePick(TPicker::Company, tag(), pick) == TPickOutcome::Close) close();
  });
}

// The clicked row only filters out double clicks outside the data; the selection itself reads the
// grid's current row.
void TCompanyMiniF::cg_companyListDblClickCell(int row, int) {
  if (cg_companyList->isDataRow(row)) btn_selectedClick();
}

void TCompanyMiniF::tm_progressTimer() {
  ServiceFrame::func_Guard({formName, "tm_progressTimer"}, [&] { proc_ProgressTick(FTimeOut, spb_progress, tm_progress, 6); });
}
