/*
 * Lays company summaries out as a sorted grid in which rows sharing an ancestor number become
 * collapsible nodes. Binding the layout stores each column's index in the caller's
 * TCompanySummaryCols, and the row writers, the sort and the grouping all work from those indexes.
 * A fill writes each company with its ancestors, adds its own number at its own level, sorts the
 * rows and then groups them. That order matters, because the grouping compares neighbouring rows
 * only and needs the finished level columns.
 */
#include "ui/common/controls/CompanyTreeGrid.h"

#include <QLocale>
#include <array>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/common/controls/GridImages.h"
#include "widgets/ColumnGrid.h"

namespace CompanyTreeGrid {

namespace {

using C = TCompanySummaryCols;
using D = TCompanySummaryDto;

// Ties each column key of a stored layout to its index member. A member left out here would stay
// -1 after binding, and its cells would be skipped without any error.
const TColumnField<C> fields[] = {
    {"viewCompanyLevel", &C::viewCompanyLevel},
    {"quarter.no", &C::quarterNo},
    {"quarter.name", &C::quarterName},
    {"branch.no", &C::branchNo},
    {"branch.name", &C::branchName},
    {"child1.no", &C::child1No},
    {"child1.name", &C::child1Name},
    {"child2.no", &C::child2No},
    {"child2.name", &C::child2Name},
    {"child3.no", &C::child3No},
    {"child3.name", &C::child3Name},
    {"child4.no", &C::child4No},
    {"child4.name", &C::child4Name},
    {"child5.no", &C::child5No},
    {"child5.name", &C::child5Name},
    {"checkbox", &C::checkbox},
    {"no", &C::no},
    {"name", &C::name},
    {"bossName", &C::bossName},
    {"statusCode", &C::statusCode},
    {"viewStatusCode", &C::viewStatusCode},
    {"cellNo", &C::cellNo},
    {"telNo", &C::telNo},
    {"kindCode", &C::kindCode},
    {"viewKindCode", &C::viewKindCode},
    {"businessName", &C::businessName},
    {"registrationNo", &C::registrationNo},
    {"address", &C::address},
    {"addressBunji", &C::addressBunji},
    {"addressDetail", &C::addressDetail},
    {"addressStreet", &C::addressStreet},
    {"addressBuilding", &C::addressBuilding},
    {"lng", &C::lng},
    {"lat", &C::lat},
    {"centerAddress", &C::centerAddress},
    {"centerAddressBunji", &C::centerAddressBunji},
    {"centerAddressDetail", &C::centerAddressDetail},
    {"centerAddressStreet", &C::centerAddressStreet},
    {"centerAddressBuilding", &C::centerAddressBuilding},
    {"centerLng", &C::centerLng},
    {"centerLat", &C::centerLat},
    {"quarterTaxYn", &C::quarterTaxYn},
    {"deposit.totalPrice", &C::depositTotalPrice},
    {"registrationVerificationDt", &C::registrationVerificationDt},
    {"taxCertExpireDt", &C::taxCertExpireDt},
    {"createdDt", &C::createdDt},
};

// Cells that show a text of the summary as it is.
struct TTextCell {
  // Points to an index member rather than holding an index, so one table serves any layout; the
  // actual column is read from the bound record when a row is written.
  int C::*col;
  QString D::*text;
};
// The level names are not in this table because they depend on whether the ancestor exists; `name`
// here is the plain name column, not a level column.
const TTextCell textCells[] = {
    {&C::name, &D::name},
    {&C::bossName, &D::bossName},
    {&C::statusCode, &D::statusCode},
    {&C::viewStatusCode, &D::viewStatusCode},
    {&C::cellNo, &D::cellNo},
    {&C::telNo, &D::telNo},
    {&C::kindCode, &D::kindCode},
    {&C::viewKindCode, &D::viewKindCode},
    {&C::businessName, &D::businessName},
    {&C::registrationNo, &D::registrationNo},
    {&C::address, &D::address},
    {&C::addressBunji, &D::addressBunji},
    {&C::addressDetail, &D::addressDetail},
    {&C::addressStreet, &D::addressStreet},
    {&C::addressBuilding, &D::addressBuilding},
    {&C::centerAddress, &D::centerAddress},
    {&C::centerAddressBunji, &D::centerAddressBunji},
    {&C::centerAddressDetail, &D::centerAddressDetail},
    {&C::centerAddressStreet, &D::centerAddressStreet},
    {&C::centerAddressBuilding, &D::centerAddressBuilding},
    {&C::registrationVerificationDt, &D::registrationVerificationDt},
    {&C::taxCertExpireDt, &D::taxCertExpireDt},
    {&C::createdDt, &D::createdDt},
};

// Cells that show a coordinate.
struct TFloatCell {
  int C::*col;
  double D::*value;
};
const TFloatCell floatCells[] = {
    {&C::lng, &D::lng},
    {&C::lat, &D::lat},
    {&C::centerLng, &D::centerLng},
    {&C::centerLat, &D::centerLat},
};

// The number and name columns of the levels, quarter to child5.
struct TLevelCols {
  int C::*no;
  int C::*name;
};
constexpr int kLevels = 7;
// The position in this table is the level: 0 is the quarter, 6 is child5. ancestorsOf and the
// `upper` array in proc_SetUIChild use the same order, so a change here must be made in all three.
constexpr TLevelCols levelCols[kLevels] = {
    {&C::quarterNo, &C::quarterName}, {&C::branchNo, &C::branchName}, {&C::child1No, &C::child1Name},
    {&C::child2No, &C::child2Name},   {&C::child3No, &C::child3Name}, {&C::child4No, &C::child4Name},
    {&C::child5No, &C::child5Name},
};

// `name` points into the summary passed to ancestorsOf, so an entry must not outlive that summary.
struct TAncestor {
  qint32 no;
  const QString* name;
};
// The ancestors quarter to child4.
std::array<TAncestor, 6> ancestorsOf(const D& c) {
  return {{{c.quarter.no, &c.quarter.name},
           {c.branch.no, &c.branch.name},
           {c.child1.no, &c.child1.name},
           {c.child2.no, &c.child2.name},
           {c.child3.no, &c.child3.name},
           {c.child4.no, &c.child4.name}}};
}

QString numberText(double value) { return func_FloatToText(value); }

void put(ColumnGrid& grid, int col, int row, const QString& text) {
  // Drops the text for an unbound column (-1) and for an index beyond the grid's last column, so
  // callers need no check of their own.
  if (col >= 0 && col < grid.colCount()) grid.setCells(col, row, text);
}

// A number cell; empty (or no column) is 0.
qint64 cellNumber(const ColumnGrid& grid, int col, int row) {
  if (col < 0 || col >= grid.colCount()) return 0;
  bool ok = false;
  const qint64 v = grid.cells(col, row).trimmed().toLongLong(&ok);
  // Text that is not a number also gives 0, which the grouping reads as "no company at this
  // level".
  return ok ? v : 0;
}

}  // namespace

std::span<const TColumnField<TCompanySummaryCols>> func_CompanySummaryColFields() { return fields; }

void proc_BindCompanySummaryCols(const ColumnGrid& grid, TCompanySummaryCols& cols) {
  // Reset first, so a key the grid no longer has cannot keep the index of an earlier layout.
  cols = TCompanySummaryCols();
  proc_BindColumnIndex(grid, cols, func_CompanySummaryColFields());
}

void proc_BindCompanyPickerCols(const ColumnGrid& grid, TCompanySummaryCols& cols) {
  using C = TCompanySummaryCols;
  static constexpr int C::*pickerCols[] = {
      &C::checkbox,          &C::no,           &C::name,          &C::quarterNo,     &C::quarterName,
      &C::branchNo,          &C::branchName,   &C::statusCode,    &C::viewStatusCode, &C::kindCode,
      &C::viewKindCode,      &C::bossName,     &C::cellNo,        &C::telNo,         &C::businessName,
      &C::registrationNo,    &C::address,      &C::addressBunji,  &C::addressDetail, &C::addressStreet,
      &C::addressBuilding,   &C::lng,          &C::lat,           &C::quarterTaxYn,  &C::depositTotalPrice,
      &C::registrationVerificationDt, &C::taxCertExpireDt, &C::createdDt,
  };
  // Everything is bound into a scratch record and only the picker's members are copied. The tree
  // column, child1 to child5 and the centre address columns therefore stay -1, and the shared row
  // writer skips them.
  TCompanySummaryCols all;
  proc_BindCompanySummaryCols(grid, all);
  cols = TCompanySummaryCols();
  for (int C::*member : pickerCols) cols.*member = all.*member;
}

TCompanyTreeLogin func_CompanyTreeLogin(const TCompanySummaryDto& company) {
  // Filled by position with fields of one type, so two swapped values would still compile; keep
  // the order of TCompanyTreeLogin.
  return TCompanyTreeLogin{company.no,        company.quarter.no, company.branch.no, company.child1.no,
                           company.child2.no, company.child3.no,  company.child4.no};
}

bool proc_SetCompanyTreeLayout(ColumnGrid& grid, int gridNo, TCompanySummaryCols& cols) {
  // Cleared before the layout is read, so after a failed load every index is -1 and the row
  // writers put nothing into the grid.
  cols = TCompanySummaryCols();
  grid.removeAllNodes();
  grid.clearNormalCells();
  if (!CustomGridUtils::func_GetGrid(gridNo, &grid, QString::fromLatin1(kListName), TGridLayoutMode::RowPerColumn))
    return false;
  // Binding has to follow the layout load, since it looks the keys up among the columns the grid
  // has now.
  proc_BindCompanySummaryCols(grid, cols);
  grid.setFrozenCols(kFrozenCols);
  return true;
}

void proc_SetCompanyRow(ColumnGrid& grid, const TCompanySummaryCols& cols, int row, const TCompanySummaryDto& company,
                        bool depositAsMoney) {
  // Check boxes do not pass through put, so the column range is checked here.
  if (cols.checkbox >= 0 && cols.checkbox < grid.colCount()) grid.addCheckBox(cols.checkbox, row, false);
  put(grid, cols.no, row, QString::number(company.no));
  const auto ancestors = ancestorsOf(company);
  // Covers quarter to child4 only; the child5 columns are left for proc_SetCompanyOwnLevel.
  for (int level = 0; level < static_cast<int>(ancestors.size()); ++level) {
    const TAncestor& a = ancestors[level];
    // A missing ancestor is written as an empty cell instead of "0", which lets the sort place a
    // company ahead of those below it.
    put(grid, cols.*levelCols[level].no, row, a.no != 0 ? QString::number(a.no) : QString());
    put(grid, cols.*levelCols[level].name, row, a.no != 0 ? *a.name : QString());
  }
  for (const TTextCell& t : textCells) put(grid, cols.*t.col, row, company.*t.text);
  for (const TFloatCell& f : floatCells) put(grid, cols.*f.col, row, numberText(company.*f.value));
  put(grid, cols.quarterTaxYn, row, func_BoolToYN(company.quarterTaxYn));
  const double deposit = company.deposit.totalPrice;
  put(grid, cols.depositTotalPrice, row, depositAsMoney ? func_FloatToMoneyText(deposit) : numberText(deposit));
}

void proc_SetCompanyOwnLevel(ColumnGrid& grid, const TCompanySummaryCols& cols, int row,
                             const TCompanySummaryDto& company) {
  // One level below the deepest ancestor: the first missing one, else child5.
  const auto ancestors = ancestorsOf(company);
  // Starts at child5, which stands when all six ancestors exist. With quarter 10, branch 20 and no
  // child1, the loop stops at i = 2 and the company goes into the child1 columns.
  int level = kLevels - 1;
  for (int i = 0; i < static_cast<int>(ancestors.size()); ++i) {
    if (ancestors[i].no == 0) {
      level = i;
      break;
    }
  }
  put(grid, cols.*levelCols[level].no, row, QString::number(company.no));
  put(grid, cols.*levelCols[level].name, row, company.name);
}

void proc_SortCompanyRows(ColumnGrid& grid, const TCompanySummaryCols& cols) {
  QList<TSortKey> keys;
  // The highest level is the first key. A quarter's own row holds 10 and then empty cells, its
  // branch holds 10 and 20, so the quarter comes first and its branches follow it directly.
  for (const TLevelCols& l : levelCols) keys.append(TSortKey{cols.*l.no, true, TSortStyle::ssAutomatic});
  keys.append(TSortKey{cols.name, true, TSortStyle::ssAutomatic});
  grid.sortByKeys(keys);
}

// Expects rows already sorted by proc_SortCompanyRows. Which levels get nodes is decided once,
// from the first data row and the login, and then applied to all rows.
void proc_SetUIChild(ColumnGrid& grid, const TCompanySummaryCols& cols, const TCompanyTreeLogin& login,
                     TCompanyTreeRule rule) {
  const int first = grid.firstDataRow();
  const int end = grid.footerStart();
  const int tree = cols.viewCompanyLevel;
  // This bracket nests inside the one of proc_SetUICompanies, so each begin needs its matching end
  // on every path.
  grid.beginUpdate();
  grid.removeAllNodes();
  if (tree >= 0 && tree < grid.colCount() && first < end) grid.clearRect(tree, first, tree, end - 1);
  grid.setNodeColumn(tree);
  grid.setNodeColor(func_BgrColor(0x000000FF));  // clRed
  if (first < end) {
    // The first data row's numbers at the levels quarter to child4.
    constexpr int kNodeLevels = kLevels - 1;
    qint64 f[kNodeLevels];
    for (int l = 0; l < kNodeLevels; ++l) f[l] = cellNumber(grid, cols.*levelCols[l].no, first);
    const qint64 u = login.no;
    // Stops at child3 because the lowest level tested is child4, and that test looks only at the
    // levels above it.
    const qint64 upper[] = {login.quarterNo, login.branchNo, login.child1No, login.child2No, login.child3No};
    const bool quarterOnly = rule == TCompanyTreeRule::CopySource && f[0] == u;
    for (int level = 0; level < kNodeLevels; ++level) {
      bool build = false;
      if (level == 0) {
        build = f[0] == u;
      } else if (quarterOnly) {
        // When the source list groups by the own quarter alone, no lower level can qualify, so the
        // loop ends.
        break;
      } else if (level == 1) {
        build = f[1] == u || (rule == TCompanyTreeRule::Hierarchy && f[0] == u);
      } else {
        // Example: login 30 has quarter 10 and branch 20, and the first row reads 10, 20, 30.
        // Quarter and branch do not equal 30 and get no nodes; child1 does. Child2 qualifies as
        // well, because the row's quarter 10 is the login's own quarter.
        build = f[level] == u;
        for (int i = 0; i < level && !build; ++i) build = f[i] == upper[i];
      }
      const int col = cols.*levelCols[level].no;
      if (!build || col < 0 || col >= grid.colCount()) continue;
      for (int r = first; r < end;) {
        const QString text = grid.cells(col, r);
        // An empty cell below the quarter level belongs to a company that sits higher up, so it
        // must not be grouped with its neighbours.
        if (level > 0 && cellNumber(grid, col, r) == 0) {
          ++r;
          continue;
        }
        // Extends the run while the cell text stays the same. Numbers 20, 20, 20, 30 from row 1
        // give a node at row 1 spanning 3 rows, and the single 30 gets none.
        int last = r;
        while (last + 1 < end && grid.cells(col, last + 1) == text) ++last;
        if (last > r) grid.addNode(r, last - r + 1);
        // Continues after the run, so the runs of one level never overlap.
        r = last + 1;
      }
    }
  }
  grid.endUpdate();
}

TCompanySearchRequest func_CompanyTreeSearch(const TCompanySummaryDto& login, const QString& statusCode,
                                             const QString& searchValue) {
  TCompanySearchRequest request;
  request.header.serviceCode = QStringLiteral("COMPANY_SEARCH_REQUEST");
  request.body.page = 0;
  // One page is requested and no further one is asked for here, so a tree window works with a
  // single answer.
  request.body.size = 999;
  request.body.statusCodes = {statusCode};
  request.body.searchValue = searchValue.trimmed();
  // Only one of the two numbers is set; it decides at which level the search is rooted.
  if (func_UpperLevelKind(login.kindCode))
    request.body.quarterNo = login.no;
  else
    request.body.branchNo = login.no;
  return request;
}

ColumnGrid* func_NewCompanyTreeGrid(QWidget* parent) {
  auto* grid = new ColumnGrid(parent);
  grid->setObjectName(QStringLiteral("cg_companyList"));
  grid->setFixedRows(1);
  grid->setDefaultRowHeight(28);
  grid->setImages(func_GridImages());
  return grid;
}


void proc_ClearCompanyRows(ColumnGrid& grid) {
  grid.removeAllNodes();
  // One data row is kept: with 1 fixed row and 1 footer the grid ends up with 3 rows.
  grid.setRowCount(grid.fixedRows() + 1 + grid.fixedFooters());
  grid.clearNormalCells();
}

void proc_SetUICompanies(ColumnGrid& grid, const TCompanySummaryCols& cols, const TCompanySummaries& list,
                         const TCompanyTreeFill& fill) {
  // The earlier rows stay for an empty list; a caller that wants them gone uses
  // proc_ClearCompanyRows.
  if (list.isEmpty()) return;
  grid.beginUpdate();
  grid.removeAllNodes();
  grid.setRowCount(grid.fixedRows() + static_cast<int>(list.size()) + grid.fixedFooters());
  // Needed because proc_SetCompanyRow never writes the child5 or tree cells; without it, a child5
  // number of the previous list could remain in a reused row and mislead the sort.
  grid.clearNormalCells();
  int row = grid.firstDataRow();
  for (const TCompanySummaryDto& company : list) {
    proc_SetCompanyRow(grid, cols, row, company, fill.depositAsMoney);
    // Must come after proc_SetCompanyRow, which blanks the columns of missing ancestors, and the
    // company's own level is usually one of those.
    proc_SetCompanyOwnLevel(grid, cols, row, company);
    ++row;
  }
  proc_SortCompanyRows(grid, cols);
  // Grouping runs on the sorted rows, where equal numbers stand next to each other; without
  // `nodes` the list stays flat.
  if (fill.nodes) proc_SetUIChild(grid, cols, fill.login, fill.rule);
  grid.endUpdate();
}

}  // namespace CompanyTreeGrid
