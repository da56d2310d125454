/*
 * Lists the selected companies from the local t_company table in a grid. The constructor lays out
 * the grid and binds its column positions to m_cols; each showing then runs the search, which
 * clears the grid, reads the selection, queries the matching rows, writes their cells and sorts by
 * name. Two tables drive this: one ties grid column names to members of m_cols, the other ties
 * those members to database columns. The methods that fill the grid catch exceptions themselves,
 * so a failed query leaves a blank list and a log entry.
 */
#include "ui/company/MainCompanyListFrm.h"

#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "localdb/DataUtils.h"
#include "services/CacheWriter.h"
#include "services/CompanyService.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"

namespace {

using C = TCompanySummaryCols;

// Grid column names and the members that receive their positions. The names differ from the
// database's, as quarterNo and quarter_no do, so a new cached column needs a line here and one in
// cacheCells.
const TColumnField<C> fields[] = {
    {"checkbox", &C::checkbox},
    {"no", &C::no},
    {"name", &C::name},
    {"quarterNo", &C::quarterNo},
    {"quarterName", &C::quarterName},
    {"branchNo", &C::branchNo},
    {"branchName", &C::branchName},
    {"statusCode", &C::statusCode},
    {"bossName", &C::bossName},
    {"cellNo", &C::cellNo},
    {"telNo", &C::telNo},
    {"kindCode", &C::kindCode},
    {"businessName", &C::businessName},
    {"registrationNo", &C::registrationNo},
    {"address", &C::address},
    {"addressBunji", &C::addressBunji},
    {"addressDetail", &C::addressDetail},
    {"addressStreet", &C::addressStreet},
    {"addressBuilding", &C::addressBuilding},
    {"lng", &C::lng},
    {"lat", &C::lat},
    {"centerLng", &C::centerLng},
    {"centerLat", &C::centerLat},
    {"quarterTaxYn", &C::quarterTaxYn},
    {"totalPrice", &C::depositTotalPrice},
    {"createdDt", &C::createdDt},
};

// How a cache column shows.
enum class TCell { Text, Number, Float, YesOnly };

// The pointer to member names an index rather than holding one, so the table can be constant while
// the actual position is read from m_cols for each cell.
struct TCacheCell {
  int C::*col;
  const char* column;
  TCell kind;
};
// The checkbox column is absent because it has no database value; proc_CompanySearch adds the
// boxes itself.
const TCacheCell cacheCells[] = {
    {&C::no, "no", TCell::Number},
    {&C::name, "name", TCell::Text},
    {&C::quarterNo, "quarter_no", TCell::Number},
    {&C::quarterName, "quarter_name", TCell::Text},
    {&C::branchNo, "branch_no", TCell::Number},
    {&C::branchName, "branch_name", TCell::Text},
    {&C::bossName, "boss_name", TCell::Text},
    {&C::statusCode, "status_code", TCell::Text},
    {&C::cellNo, "cell_no", TCell::Text},
    {&C::telNo, "tel_no", TCell::Text},
    {&C::kindCode, "kind_code", TCell::Text},
    {&C::businessName, "business_name", TCell::Text},
    {&C::registrationNo, "registration_no", TCell::Text},
    {&C::address, "address", TCell::Text},
    {&C::addressBunji, "address_bunji", TCell::Text},
    {&C::addressDetail, "address_detail", TCell::Text},
    {&C::addressStreet, "address_street", TCell::Text},
    {&C::addressBuilding, "address_building", TCell::Text},
    {&C::lng, "lng", TCell::Float},
    {&C::lat, "lat", TCell::Float},
    {&C::centerLng, "center_lng", TCell::Float},
    {&C::centerLat, "center_lat", TCell::Float},
    {&C::quarterTaxYn, "quarter_tax_yn", TCell::YesOnly},
    {&C::depositTotalPrice, "total_price", TCell::Float},
    {&C::createdDt, "created_dt", TCell::Text},
};

// Turns one field of the table's current record into cell text, by the kind given in cacheCells.
QString cellText(const MemTable& t, const TCacheCell& c) {
  const QString column = QString::fromLatin1(c.column);
  switch (c.kind) {
    case TCell::Number:
      return QString::number(t.asInteger(column));
    case TCell::Float:
      return func_FloatToText(t.asFloat(column));
    case TCell::YesOnly:
      // Anything but an exact "Y" shows as "N", an empty value and a lower-case "y" included.
      return t.asString(column) == u"Y" ? QStringLiteral("Y") : QStringLiteral("N");
    case TCell::Text:
      break;
  }
  return t.asString(column);
}

void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TMainCompanyListF::formName), QString::fromLatin1(routine),
                QString::fromUtf8(e.what()));
}

}  // namespace

// proc_SetUIGrid comes last because it uses both the label and the grid created above.
TMainCompanyListF::TMainCompanyListF(QWidget* owner) : QWidget(owner) {
  setObjectName(QString::fromLatin1(formName));
  lb_Toast = new QLabel(this);
  lb_Toast->setObjectName(QStringLiteral("lb_Toast"));
  lb_Toast->setAlignment(Qt::AlignCenter);
  lb_Toast->setStyleSheet(QStringLiteral("color: red;"));
  cg_companyList = new ColumnGrid(this);
  cg_companyList->setObjectName(QStringLiteral("cg_companyList"));
  cg_companyList->setFixedRows(1);
  cg_companyList->setDefaultRowHeight(28);
  pm_SetGrid = new QMenu(this);
  pm_SetGrid->setObjectName(QStringLiteral("pm_SetGrid"));
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(lb_Toast);
  layout->addWidget(cg_companyList, 1);
  proc_SetUIGrid();
}

void TMainCompanyListF::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Exceptions are stopped here, since they must not pass from an event handler into Qt's event
  // loop. The search runs on every show event, so the list is read anew each time.
  try {
    setTag(gridNo);
    proc_CompanySearch(0);
  } catch (...) {
  }
}

// Loads the grid's layout and then records where each known column ended up.
void TMainCompanyListF::proc_SetUIGrid() {
  try {
    // Cleared first, so that no positions from an earlier layout remain if the next steps fail.
    m_cols = TCompanySummaryCols();
    ColumnGrid& grid = *cg_companyList;
    grid.setTag(0);
    lb_Toast->clear();
    lb_Toast->hide();
    grid.clearNormalCells();
    // Without a layout the binding is skipped and m_cols keeps its defaults.
    if (!CustomGridUtils::func_GetGrid(gridNo, &grid, QString::fromLatin1(CompanyTreeGrid::kListName))) return;
    proc_BindColumnIndex(grid, m_cols, std::span<const TColumnField<C>>(fields));
  } catch (const std::exception& e) {
    report("proc_SetUIGrid", e);
  }
}

// The argument is ignored: the search always covers the whole selection.
void TMainCompanyListF::proc_CompanySearch(int /*ACompanyNo*/) {
  ColumnGrid& grid = *cg_companyList;
  try {
    // The old rows go before the query runs, so an empty or failed result shows one blank data row
    // and not the previous companies.
    grid.removeAllNodes();
    grid.setRowCount(grid.fixedRows() + 1 + grid.fixedFooters());
    grid.clearNormalCells();
    TArgOfInteger selection;
    CompanyService::proc_GetDbCompanySelected(selection);
    // Every value bound; an empty selection lists nothing.
    const CacheWriter::TWhere where = CacheWriter::TWhere()
                                          .greater(QStringLiteral("no"), 0)
                                          .equals(QStringLiteral("status_code"), QStringLiteral("Y"))
                                          .in(QStringLiteral("no"), selection);
    const auto t = DataUtils::func_DbSelect(
        CacheWriter::func_Select(QStringLiteral("t_company"), {}, where, QStringLiteral("name")));
    // The result may be null, hence the test before its count is read.
    if (t && t->recordCount() > 0) {
      grid.beginUpdate();
      // This inner try lets endUpdate below run even when a record fails; the rows written until
      // then stay.
      try {
        // With one fixed row, 20 records and no footer this gives 21 rows.
        grid.setRowCount(grid.fixedRows() + t->recordCount() + grid.fixedFooters());
        int row = grid.firstDataRow();
        for (t->first(); !t->eof(); t->next(), ++row) {
          if (m_cols.checkbox >= 0 && m_cols.checkbox < grid.colCount()) grid.addCheckBox(m_cols.checkbox, row, false);
          for (const TCacheCell& c : cacheCells) {
            const int col = m_cols.*c.col;
            // A column missing from the layout, or bound beyond the present column count, is
            // skipped and the rest of the row is still written.
            if (col >= 0 && col < grid.colCount()) grid.setCells(col, row, cellText(*t, c));
          }
        }
      } catch (const std::exception& e) {
        report("proc_CompanySearch", e);
      }
      grid.endUpdate();
    }
  } catch (const std::exception& e) {
    report("proc_CompanySearch", e);
  }
  try {
    // Sorts by the grid's own automatic style, on top of the query's order by name. It runs after
    // endUpdate, and also after a failed query, but only if the layout has a name column.
    if (m_cols.name >= 0) grid.sortByKeys({TSortKey{m_cols.name, true, TSortStyle::ssAutomatic}});
  } catch (...) {
  }
}
