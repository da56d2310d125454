#pragma once
// The company tree of the company lists: the companies below the logged-in one
// in one grid, each in its own level's columns, a company right before its
// descendants, each level a collapsible node in the tree column. Also the row
// writer of a company summary that the company pickers share.
//
// Levels from the top: quarter, branch, child1 .. child4, child5. A company's
// ancestor numbers are 0 where it has none; it lies one level below its
// deepest ancestor (a company with a child4 ancestor is on the last level).
//
//   CompanyTreeGrid::proc_SetCompanyTreeLayout(*cg_companyList, tag(), m_cols);
//   CompanyTreeGrid::proc_SetUICompanies(*cg_companyList, m_cols, response.body.list, fill);

#include <span>

#include "dto/CompanyDto.h"
#include "widgets/ColumnGridLayout.h"

class QWidget;

// The column indices of a company grid, one per column key, -1 while the grid
// has no column of that key (a value whose key has no column is not written).
struct TCompanySummaryCols {
  int viewCompanyLevel = -1;  // the tree column
  int quarterNo = -1;
  int quarterName = -1;
  int branchNo = -1;
  int branchName = -1;
  int child1No = -1;
  int child1Name = -1;
  int child2No = -1;
  int child2Name = -1;
  int child3No = -1;
  int child3Name = -1;
  int child4No = -1;
  int child4Name = -1;
  int child5No = -1;
  int child5Name = -1;
  int checkbox = -1;
  int no = -1;
  int name = -1;
  int bossName = -1;
  int statusCode = -1;
  int viewStatusCode = -1;
  int cellNo = -1;
  int telNo = -1;
  int kindCode = -1;
  int viewKindCode = -1;
  int businessName = -1;
  int registrationNo = -1;
  int address = -1;
  int addressBunji = -1;
  int addressDetail = -1;
  int addressStreet = -1;
  int addressBuilding = -1;
  int lng = -1;
  int lat = -1;
  int centerAddress = -1;
  int centerAddressBunji = -1;
  int centerAddressDetail = -1;
  int centerAddressStreet = -1;
  int centerAddressBuilding = -1;
  int centerLng = -1;
  int centerLat = -1;
  int quarterTaxYn = -1;
  int depositTotalPrice = -1;
  int registrationVerificationDt = -1;
  int taxCertExpireDt = -1;
  int createdDt = -1;
};

// The logged-in company as the tree needs it: its number (U) and the numbers
// of its quarter, branch and child1 to child4 ancestors (UQ, UB, UC1 .. UC4).
struct TCompanyTreeLogin {
  qint32 no = 0;
  qint32 quarterNo = 0;
  qint32 branchNo = 0;
  qint32 child1No = 0;
  qint32 child2No = 0;
  qint32 child3No = 0;
  qint32 child4No = 0;
};

// Which levels of the tree become nodes: the hierarchy window's rule, or the
// region copy's source list, which groups by the own quarter alone when the
// first row lies in it and otherwise by the levels from the branch down.
enum class TCompanyTreeRule { Hierarchy, CopySource };

// How a list is filled.
struct TCompanyTreeFill {
  TCompanyTreeLogin login;
  bool nodes = true;           // build the nodes (the list is not narrowed by a search text)
  bool depositAsMoney = false; // the deposit as "#,##0" instead of its plain number
  TCompanyTreeRule rule = TCompanyTreeRule::Hierarchy;
};

namespace CompanyTreeGrid {

// The columns the tree freezes: the tree column and the level columns.
inline constexpr int kFrozenCols = 14;
// The list name of the company grids' stored layouts.
inline constexpr const char* kListName = "companyList";

// The column keys ("quarter.no", "deposit.totalPrice", ...) and their members.
std::span<const TColumnField<TCompanySummaryCols>> func_CompanySummaryColFields();
// Every member -1, then the index of the grid's column of its key.
void proc_BindCompanySummaryCols(const ColumnGrid& grid, TCompanySummaryCols& cols);

// The columns a company picker's list writes (the 26 keys of its default
// layout and the two labels); every other member -1.
void proc_BindCompanyPickerCols(const ColumnGrid& grid, TCompanySummaryCols& cols);

// The logged-in company (loginStaff->company) as the tree's context.
TCompanyTreeLogin func_CompanyTreeLogin(const TCompanySummaryDto& company);

// The tree's layout: every index -1, the nodes removed and the data cells
// emptied, the stored rows of "companyList" and the grid number read one row a
// column (the tree column first), the indexes bound and the first 14 columns
// frozen. Without stored rows the grid keeps its columns, no index is set and
// false is returned.
bool proc_SetCompanyTreeLayout(ColumnGrid& grid, int gridNo, TCompanySummaryCols& cols);

// One company into a row: an unticked box, the numbers as decimal text, the
// ancestors' numbers and names (both empty where there is no such ancestor),
// the coordinates and the deposit as the shortest number text (the deposit as
// money text when asked), quarterTaxYn "Y"/"N", the labels and the dates as
// received.
void proc_SetCompanyRow(ColumnGrid& grid, const TCompanySummaryCols& cols, int row, const TCompanySummaryDto& company,
                        bool depositAsMoney = false);
// The company's own number and name into its own level's columns.
void proc_SetCompanyOwnLevel(ColumnGrid& grid, const TCompanySummaryCols& cols, int row,
                             const TCompanySummaryDto& company);
// The data rows by quarter.no, branch.no, child1.no .. child5.no, name, each
// ascending by the automatic comparison (an empty cell before a number).
void proc_SortCompanyRows(ColumnGrid& grid, const TCompanySummaryCols& cols);
// The nodes of the sorted rows: the tree column emptied and made the node
// column (red), the old nodes removed; then for each level from quarter to
// child4 whose condition holds on the first data row, every run of two or
// more rows with the same number at that level becomes a node headed by its
// first row (below the quarter level a row without a number there starts no
// run). The child5 level gets no nodes.
// Hierarchy: the quarter when the first row's quarter is the logged-in
// company U; the branch when its quarter or branch is U; a lower level when
// its number there is U or, at some level above, U's own ancestor there.
// CopySource: when the first row's quarter is U only the quarter, else the
// branch when its branch is U, and each lower level as in the hierarchy.
void proc_SetUIChild(ColumnGrid& grid, const TCompanySummaryCols& cols, const TCompanyTreeLogin& login,
                     TCompanyTreeRule rule = TCompanyTreeRule::Hierarchy);

// The search of a company tree window: page 0, size 999, the tree of the
// logged-in company as a quarter when its kind is "H" or "Q" (any case),
// else as a branch, the one status and the trimmed text.
TCompanySearchRequest func_CompanyTreeSearch(const TCompanySummaryDto& login, const QString& statusCode,
                                             const QString& searchValue);

// The grid of a company tree window: cg_companyList, one header row, rows of
// 28, the node images.
ColumnGrid* func_NewCompanyTreeGrid(QWidget* parent);

// The data rows emptied (one empty row left), check boxes and nodes removed.
void proc_ClearCompanyRows(ColumnGrid& grid);
// A non-empty list into the grid, inside one update bracket: one row per
// company (every earlier cell emptied), each written with its own level, then
// sorted and, when asked, grouped into nodes. An empty list changes nothing.
void proc_SetUICompanies(ColumnGrid& grid, const TCompanySummaryCols& cols, const TCompanySummaries& list,
                         const TCompanyTreeFill& fill);

}  // namespace CompanyTreeGrid
