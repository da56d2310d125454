/*
 * Shows the staff picker and fetches its list page by page. Each fresh show resets the filters,
 * loads the column layout and binds m_cols to it, and only then may a search start. A search runs
 * from btn_searchClick through proc_GetStaffSearch to proc_SetUIStaffSearch, which fills the cells
 * by column key from staffValues and keeps extra values as row data. The Tag of the form narrows
 * the search and decides in btn_selectedClick whether and where the chosen row is written. The Tag
 * of btn_search works as a lock against a second search.
 */
#include "ui/shopstaff/StaffMiniFrm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/ResultMessages.h"
#include "core/StaffLabels.h"
#include "net/Session.h"
#include "services/BankService.h"
#include "services/ServiceFrame.h"
#include "services/StaffService.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/common/fills/PageCombo.h"
#include "ui/common/ports/PickTargets.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/fills/ShopRows.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

namespace {

// What a row keeps of its answer item beside the cells: the balance (the
// layout has no column for it) and the company kind.
struct TRiderRowData {
  // Stays 0 for an item without a balance; btn_selectedClick copies it into the pick.
  double totalPrice = 0;
  // Used only when the grid gives no company kind, because the layout lacks that column or the
  // cell is empty.
  QString companyKindCode;
};

}  // namespace

// Needed for QVariant::fromValue and canConvert on this type. The macro specialises a Qt template,
// so it has to stand at global scope, between the two unnamed namespaces and before the first use.
Q_DECLARE_METATYPE(TRiderRowData)

namespace {

using S = TStaffSearchDto;
using TGet = std::function<QString(const S&)>;

// The text of each column key of a staff item.
const QHash<QString, TGet>& staffValues() {
  // Built on the first call and shared from then on; the getters hold no window state, so one map
  // can serve every picker.
  static const QHash<QString, TGet> map = [] {
    QHash<QString, TGet> m;
    // The shared business texts go in first. The member is captured by an initialiser because
    // C++17 lambdas cannot capture a structured binding directly.
    for (const auto& [key, member] : func_BusinessTexts())
      m.insert(QString::fromLatin1(key), [member = member](const S& s) { return s.*member; });
    // The keys must match the column names of the grid layout letter for letter; a column whose
    // key is missing here gets no text.
    const std::pair<const char*, TGet> own[] = {
        {"no", [](const S& s) { return QString::number(s.no); }},
        {"statusCode", [](const S& s) { return s.statusCode; }},
        {"viewStatusCode", [](const S& s) { QString l; return func_GetStatusCodeName(s.statusCode, l); }},
        {"id", [](const S& s) { return s.id; }},
        {"name", [](const S& s) { return s.name; }},
        {"juminName", [](const S& s) { return s.juminName; }},
        {"juminDt", [](const S& s) { return s.juminDt; }},
        {"roles", [](const S& s) { return func_ArgOfStringToText(s.roles); }},
        {"viewRoles", [](const S& s) { return func_RoleNamesShown(s.roles); }},
        {"kindCodes", [](const S& s) { return func_ArgOfStringToText(s.kindCodes); }},
        {"viewKindCodes", [](const S& s) { QString l; return func_GetKindCodeNames(s.kindCodes, l); }},
        {"connectedYn", [](const S& s) { return s.connectedYn ? QStringLiteral("Y") : QStringLiteral("N"); }},
        {"viewBankCode", [](const S& s) { return BankService::func_GetDbBankName(s.bankCode); }},
        {"lng", [](const S& s) { return func_FloatToText(s.lng); }},
        {"lat", [](const S& s) { return func_FloatToText(s.lat); }},
        {"company.no", [](const S& s) { return QString::number(s.company.no); }},
        {"company.kindCode", [](const S& s) { return s.company.kindCode; }},
        {"company.statusCode", [](const S& s) { return s.company.statusCode; }},
        {"company.name", [](const S& s) { return s.company.name; }},
        {"company.viewKindCode", [](const S& s) { return s.company.viewKindCode; }},
        {"company.viewStatusCode", [](const S& s) { return s.company.viewStatusCode; }},
    };
    // QHash::insert replaces an existing key, so an entry of this table wins over a shared text of
    // the same name.
    for (const auto& [key, get] : own) m.insert(QString::fromLatin1(key), get);
    return m;
  }();
  return map;
}

}  // namespace

TStaffMiniF::TStaffMiniF(QWidget* owner) : QDialog(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("직원조회"));
  setWindowFlags(windowFlags() | Qt::Tool);
  setModal(true);
  resize(1018, 739);

  auto* root = new QVBoxLayout(this);
  pnl_search = new QWidget(this);
  pnl_search->setObjectName(QStringLiteral("pnl_search"));
  auto* top = new QHBoxLayout(pnl_search);
  top->setContentsMargins(0, 0, 0, 0);
  btn_search = func_NewPickerSearchBar(pnl_search, *this, "btn_search");
  const TPickerPagerControls paging =
      func_NewPickerPagerBar(pnl_search, *this, "cbb_staffPagerSize", "cbb_staffPagerPage", "btn_staffPagerNext");
  cbb_staffPagerSize = paging.size;
  cbb_staffPagerPage = paging.page;
  btn_staffPagerNext = paging.next;
  // The order of this list is the order on screen, left to right. Several of these controls are
  // inherited members, so they must be set before the loop runs.
  for (QWidget* w : std::initializer_list<QWidget*>{ccbb_companies, edt_searchValue, btn_search, spb_progress,
                                                    cbb_staffPagerSize, btn_staffPagerPrev, cbb_staffPagerPage,
                                                    btn_staffPagerNext, btn_selected, btn_close})
    top->addWidget(w);
  root->addWidget(pnl_search);

  cg_staffList = func_NewColumnGrid(this, "cg_staffList");
  // Row 0 is the header; the staff rows start below it.
  cg_staffList->setFixedRows(1);
  cg_staffList->setSortOnHeaderClick(true);
  root->addWidget(cg_staffList, 1);

  // The second callback goes straight to proc_GetStaffSearch and so keeps m_pager, while the first
  // starts over with a fresh pager.
  proc_FinishPicker(this, *this, btn_search, paging, cg_staffList, m_pager, m_searchTurn, FTimeOut, 500,
                    {[this] { btn_searchClick(); }, [this] { proc_GetStaffSearch(); }, [this] { btn_selectedClick(); }});
}

void TStaffMiniF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for example after minimising; the filters and
  // rows are then kept.
  if (event->spontaneous()) return;
  // Centres the picker on its owner's window: an owner of 1920x1080 at 0,0 has its centre at
  // 959,539, and a picker of 1018x739 has 508,369, so it moves to 451,170.
  if (QWidget* owner = parentWidget()) move(owner->window()->geometry().center() - rect().center());
  try {
    m_cols = TStaffSearchCols();
    proc_ClearGridFrom(cg_staffList, 0, 0);
    edt_searchValue->clear();
    proc_SetPickerCompanies(ccbb_companies);
    {
      // Setting the size back must not signal a change, or a listener could act on it in the
      // middle of the reset.
      const QSignalBlocker blocker(cbb_staffPagerSize);
      cbb_staffPagerSize->setCurrentIndex(0);
    }
    proc_SetPageCombo(cbb_staffPagerPage, 0, 1);
    // The layout comes before the search, since the answer is written by the column names it sets.
    proc_SetUIGrid();
    // Users of an upper level company get an empty list at first and have to press search
    // themselves.
    if (!func_UpperLevelKind(loginStaff->company.kindCode)) btn_searchClick();
  } catch (...) {
  }
}

void TStaffMiniF::proc_SetUIGrid() {
  proc_ClearGridFrom(cg_staffList, 0, 1);
  // Without a layout m_cols is left unbound, as showEvent reset it.
  if (!CustomGridUtils::func_GetGrid(gridNo, cg_staffList, QStringLiteral("staffList"))) return;
  proc_BindStaffSearchCols(*cg_staffList, m_cols);
}

void TStaffMiniF::btn_searchClick() {
  // Tag 1 means a search is already running, so a second press is dropped.
  if (func_FormTag(btn_search) == 1) return;
  proc_SetFormTag(btn_search, 1);
  cg_staffList->clearSortColumn();
  // Must precede the request, which reads its page number from m_pager.
  m_pager = TPickerPager();
  proc_GetStaffSearch();
}

void TStaffMiniF::proc_GetStaffSearch() {
  ServiceFrame::func_Guard({formName, "proc_GetStaffSearch"}, [&] {
    // The old rows go before the request is sent, so none of them can be picked while the answer
    // is awaited.
    proc_ClearGridFrom(cg_staffList, 0, 1);
    TStaffSearchRequest request;
    request.header.serviceCode = QStringLiteral("STAFF_SEARCH_REQUEST");
    TStaffSearchParams& p = request.body;
    // The pager counts from 1 and the request from 0: page 3 is asked for as 2.
    p.page = m_pager.page - 1;
    p.size = func_TextToInt(cbb_staffPagerSize->currentText());
    p.searchValue = edt_searchValue->text().trimmed();
    p.companyNo = func_PickerCompanyNo(ccbb_companies);
    p.statusCodes = {QStringLiteral("Y")};
    // Pickers opened with Tag 4101 or 4102 list only staff holding the right "D".
    if (tag() == 4101 || tag() == 4102) p.roles = {QStringLiteral("D")};
    // An older page's answer is dropped.
    proc_SendTurn(this, m_searchTurn, {formName, "proc_GetStaffSearch"}, request, &StaffService::proc_GetRestStaffSearch,
                  [this](const TStaffSearchResponse& response) {
                    if (ServiceFrame::func_IsOk(response.header))
                      proc_SetUIStaffSearch(response);
                    else
                      proc_ShowAlert(errAlert, QStringLiteral("직원조회"), func_ResultText(response.header));
                  });
  });
  // With no request out after the guard, no answer will come, so the button is released here; left
  // at 1, its Tag would block each later press.
  if (!m_searchTurn.out()) proc_SetFormTag(btn_search, 0);
}

void TStaffMiniF::proc_SetUIStaffSearch(const TStaffSearchResponse& response) {
  ServiceFrame::func_Guard({formName, "proc_SetUIStaffSearch"}, [&] {
    ColumnGrid* g = cg_staffList;
    const TStaffSearchs& list = response.body.list;
    // An empty answer leaves the cleared grid as it is, but the pager below is still updated.
    if (!list.isEmpty()) {
      g->beginUpdate();
      // One header row and 20 staff make 21 rows.
      g->setRowCount(g->fixedRows() + int(list.size()));
      int row = g->firstDataRow();
      for (const TStaffSearchDto& staff : list) {
        // Column 0 is not filled from the answer.
        for (int col = 1; col < g->colCount(); ++col) {
          const QString key = g->columnName(col);
          if (key == u"checkbox") {
            g->addCheckBox(col, row, false);
            continue;
          }
          const auto it = staffValues().constFind(key);
          if (it != staffValues().constEnd()) g->setCells(col, row, (*it)(staff));
        }
        g->setRowData(row, QVariant::fromValue(TRiderRowData{staff.deposit.totalPrice, staff.company.kindCode}));
        ++row;
      }
      g->endUpdate();
      // Falls back to column 1 when the layout has no telephone column.
      g->setCurrentCell(m_cols.telNo >= 0 ? m_cols.telNo : 1, g->firstDataRow());
      g->setFocus();
    }
    // Only total and pages come from the answer; the page stays the one that was asked for.
    m_pager.total = response.body.total;
    m_pager.pages = response.body.pages;
    proc_SetPageCombo(cbb_staffPagerPage, m_pager.pages, m_pager.page);
  });
}

void TStaffMiniF::btn_selectedClick() {
  ServiceFrame::func_Guard({formName, "btn_selectedClick"}, [&] {
    const ColumnGrid* g = cg_staffList;
    TPick pick;
    const int row = func_PickCurrentRow(*g, m_cols.no, m_cols.name, pick);
    if (row < 0) return;
    // A column absent from the layout reads as empty text instead of being used as a negative
    // index.
    auto cell = [&](int col) { return col >= 0 ? g->cells(col, row) : QString(); };
    pick.companyKindCode = cell(m_cols.companyKindCode);
    // The balance of the row's answer item ("0" when it carries none).
    if (const QVariant kept = g->rowData(row); kept.canConvert<TRiderRowData>()) {
      const auto item = kept.value<TRiderRowData>();
      pick.totalPrice = item.totalPrice;
      if (pick.companyKindCode.isEmpty()) pick.companyKindCode = item.companyKindCode;
    }
    const qint32 code = tag();
    const QString kind = pick.companyKindCode.toUpper();
    // For Tags 8121 to 8134 only company kinds "A" and "B" may be entered, in either letter case.
    // With Tag 8125 a kind "Q", or an empty one, brings the alert and the picker stays open for
    // another choice.
    if (code >= 8121 && code <= 8134 && kind != u"B" && kind != u"A") {
      proc_ShowAlert(Alert, QStringLiteral("비용설정"), QStringLiteral("사업본사 직원은 등록할 수 없습니다."));
      return;
    }
    // The picker closes only on the outcome Close; after another outcome it stays open with its
    // list.
    if (func_WritePick(TPicker::Rider, code, pick, {Alert, errAlert}) == TPickOutcome::Close) close();
  });
}
