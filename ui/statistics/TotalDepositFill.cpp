// The deposit totals of the party tabs, spread over the money columns of the
// party grid by deposit kind: one walk serves every grid, each grid's kinds
// are a table of blocks (codes, columns, rule by mode). An amount is added in
// the party's row, found or made, and in the totals row.
#include <QHash>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "services/CompanyService.h"
#include "services/ShopService.h"
#include "services/StaffService.h"
#include "ui/statistics/TotalFrm.h"
#include "ui/statistics/TotalPartyGrid.h"
#include "widgets/ColumnGrid.h"

using namespace TotalPartyGrid;

namespace {

constexpr char routineName[] = "proc_SetUITotalDeposit";

// The rules differ when toPrice is not above 0. With toPrice 0 and fromPrice -500, ToOrFrom adds
// -500 to the second column while InOrOut adds nothing. When toPrice is above 0, both add it alone
// and leave fromPrice out.
enum class TRule {
  FromPlusTo,  // fromPrice + toPrice into the column
  FromOnly,    // fromPrice into the column
  ToOrFrom,    // toPrice > 0 into the first column, else fromPrice into the second
  InOrOut,     // toPrice > 0 into the first, else fromPrice > 0 into the second, else nothing
  MinusFrom,   // -fromPrice into the first column with a rider, else into the second
};

// One line of a kind table. A rule that picks between two columns needs `second`; with nullptr its
// index becomes -1 and an amount sent there is dropped and reported as a missing column.
struct TKindBlock {
  const char* codes;  // separated by spaces
  bool exact;         // compared with the letter case
  const char* column;
  const char* second;  // the from, out or shop column of a two-column rule
  TRule periodRule;
  TRule daysRule;
  // Read by staffTarget and shopTarget; companyTarget decides by its own branches whether a row
  // may be made.
  bool daysNeedDate = true;  // a new per-day row needs a date
  bool quarterly = false;    // per day, only the drill-down company's rows
};

constexpr TRule FPT = TRule::FromPlusTo, FO = TRule::FromOnly, TOF = TRule::ToOrFrom, IO = TRule::InOrOut,
                MF = TRule::MinusFrom;

// The kinds every party grid shares: commissions, moves, costs, call costs
// and products.
#define SHARED_BLOCKS(moveRule, moveDaysRule)                                                        \
  {"IF OF GF", false, "otherFee", nullptr, FO, FO}, {"IFT OFT GFT", false, "otherFeeTax", nullptr, FO, FO}, \
      {"MV", false, "moveInPrice", "moveOutPrice", moveRule, moveDaysRule, false},                     \
      {"COP COB", false, "costToPrice", "costFromPrice", TOF, TOF, false},                             \
      {"COT COX", false, "costToTax", "costFromTax", TOF, TOF, false},                                 \
      {"CCP CCB", false, "callCostToPrice", "callCostFromPrice", TOF, TOF, false},                     \
      {"CCT CCX", false, "callCostToTax", "callCostFromTax", TOF, TOF, false},                         \
      {"POP", false, "productToPrice", "productFromPrice", TOF, TOF, false},                           \
      {"POT", false, "productToTax", "productFromTax", TOF, TOF, false}

const TKindBlock staffBlocks[] = {
    {"DW", true, "deliverWithHolding", nullptr, FPT, FPT},
    {"BFD BFB PBM", false, "staffManageFee", nullptr, FPT, FPT},
    {"EI EIR", false, "employmentInsurance", nullptr, FPT, FPT},
    {"II PBI", false, "industrialInsurance", nullptr, FPT, FPT},
    SHARED_BLOCKS(IO, IO),
};

// The shop's own four blocks count both prices for a period but fromPrice alone per day: fromPrice
// 3000 and toPrice 500 add 3500 in the period grid and 3000 in the day grid.
const TKindBlock shopBlocks[] = {
    {"DF", true, "deliveryFee", nullptr, FPT, FO},
    {"DT", true, "deliveryFeeTax", nullptr, FPT, FO},
    {"CF BAD BAM BAA PBM", false, "shopManageFee", nullptr, FPT, FO},
    {"CFT BDT BMT BAT PMT", false, "shopManageFeeTax", nullptr, FPT, FO},
    SHARED_BLOCKS(IO, IO),
};

// Here PBM and PMT have blocks of their own, because one code feeds either the staff or the shop
// column, with its sign turned. The blocks that end in `true, true` are the quarterly ones: per
// day they count for the drill-down company alone, while in the period grid they count for each
// company.
const TKindBlock companyBlocks[] = {
    {"DNF", true, "deliveryNetFee", nullptr, FPT, FPT},
    {"DW", true, "deliverWithHolding", nullptr, FPT, FPT},
    {"BFD BFB", false, "staffManageFee", nullptr, FPT, FPT},
    {"DF", true, "deliveryFee", nullptr, FPT, FPT},
    {"DT", true, "deliveryFeeTax", nullptr, FPT, FPT},
    {"CF BAD BAM BAA", false, "shopManageFee", nullptr, FPT, FPT},
    {"CFT BDT BMT BAT", false, "shopManageFeeTax", nullptr, FPT, FPT},
    {"PBM", false, "staffManageFee", "shopManageFee", MF, MF, false},
    {"PMT", false, "staffManageFeeTax", "shopManageFeeTax", MF, MF, false},
    {"CSF", true, "companyShareFee", nullptr, FPT, FPT},
    {"CST", true, "companyShareFeeTax", nullptr, FPT, FPT},
    {"PUF", true, "partnerUseFee", nullptr, FPT, FPT},
    {"PUT", true, "partnerUseFeeTax", nullptr, FPT, FPT},
    {"CPF", true, "companyParentFee", nullptr, FPT, FPT},
    {"CPT", true, "companyParentFeeTax", nullptr, FPT, FPT},
    {"TF", true, "taxFee", nullptr, FPT, FPT},
    {"TFT", true, "taxFeeTax", nullptr, FPT, FPT},
    SHARED_BLOCKS(TOF, IO),
    {"TXQ", false, "taxReturnQuarter", nullptr, FPT, FPT, true, true},
    {"DWQ", false, "deliverWithholdingQuarter", nullptr, FPT, FPT, true, true},
    {"EI EIR", false, "employmentInsurance", nullptr, FPT, FPT, true, true},
    {"II PBI", false, "industrialInsurance", nullptr, FPT, FPT, true, true},
    {"EIQ", false, "employmentInsuranceReturnQuarter", nullptr, FPT, FPT, true, true},
    {"IIQ", false, "industrialInsuranceReturnQuarter", nullptr, FPT, FPT, true, true},
};

#undef SHARED_BLOCKS

// The block of a kind code: exact codes as they are, the others in upper case.
class TKindIndex {
 public:
  // Stores the position of a block in its table, so an index may be used only with the table it
  // was built from. A code listed twice in one table would end at its later block, since inserting
  // in a QHash replaces the value.
  explicit TKindIndex(std::span<const TKindBlock> blocks) {
    for (int i = 0; i < static_cast<int>(blocks.size()); ++i)
      for (const QString& code : QString::fromLatin1(blocks[i].codes).split(u' ', Qt::SkipEmptyParts))
        (blocks[i].exact ? m_exact : m_anyCase).insert(code, i);
  }
  // The exact codes are tried first, then the upper-case form among the others. "mv" finds the MV
  // block, but "df" finds none, because DF is an exact code and is not in m_anyCase. -1 means the
  // kind has no column in this grid.
  int blockOf(const QString& kindCode) const {
    const auto exact = m_exact.constFind(kindCode);
    if (exact != m_exact.cend()) return *exact;
    return m_anyCase.value(kindCode.toUpper(), -1);
  }

 private:
  QHash<QString, int> m_exact, m_anyCase;
};

// Where a deposit row goes: its party number, whether a missing party row may
// be made, the cells of a new row, and the name a found row takes when its
// name cell is empty.
struct TTarget {
  // False skips the deposit row altogether, even when its party already has a row in the grid.
  bool act = true;
  qint32 number = 0;
  // Matters only when the finder has no row for the party; an existing row gets the amount either
  // way.
  bool mayMake = false;
  QList<QPair<int, QString>> newRowCells;
  // -1 leaves the name of a found row alone.
  int nameCol = -1;
  QString name;
};

// The columns of one grid that the walk names, resolved once.
struct TGridColumns {
  // The walk takes a negative index as a column the layout lacks.
  int date, companyNo, companyName, staffNo, staffName, shopNo, shopName, partnerCode, partnerName,
      deliverCompanyFee, deliveryFee, deliveryNetFee;
  // Parallel to the kind table: entry i belongs to block i, with -1 as the second column of a
  // one-column block.
  QVector<QPair<int, int>> blocks;  // the two columns of each block

  template <class Cols>
  TGridColumns(const Cols& cols, std::span<const TKindBlock> table)
      : date(func_TotalColIndex(cols, "date")),
        companyNo(func_TotalColIndex(cols, "companyNo")),
        companyName(func_TotalColIndex(cols, "companyName")),
        staffNo(func_TotalColIndex(cols, "staffNo")),
        staffName(func_TotalColIndex(cols, "staffName")),
        shopNo(func_TotalColIndex(cols, "shopNo")),
        shopName(func_TotalColIndex(cols, "shopName")),
        partnerCode(func_TotalColIndex(cols, "partnerCode")),
        partnerName(func_TotalColIndex(cols, "partnerName")),
        deliverCompanyFee(func_TotalColIndex(cols, "deliverCompanyFee")),
        deliveryFee(func_TotalColIndex(cols, "deliveryFee")),
        deliveryNetFee(func_TotalColIndex(cols, "deliveryNetFee")) {
    for (const TKindBlock& b : table)
      blocks.append({func_TotalColIndex(cols, b.column), b.second ? func_TotalColIndex(cols, b.second) : -1});
  }
};

QString numberText(qint32 n) { return QString::number(n); }

// The last argument is unnamed because it serves companyTarget only; the three functions share one
// signature so that walkDeposits can take any of them as TTargetOf.
TTarget staffTarget(const TTotalDepositDto& d, const TKindBlock& b, bool perDay, const TGridColumns& c, qint32) {
  TTarget t;
  t.number = d.staffNo;
  // A staff number of 0 or below makes no row. Per day, a deposit of staff 12 without a date makes
  // no row for kind IF, but does for MV, whose block sets daysNeedDate to false.
  t.mayMake = d.staffNo > 0 && (!perDay || !b.daysNeedDate || !d.date.isEmpty());
  if (perDay)
    t.newRowCells = {{c.date, d.date},
                     {c.staffNo, numberText(d.staffNo)},
                     {c.staffName, d.name},
                     {c.companyNo, numberText(d.tranCompanyNo)},
                     {c.companyName, d.viewTranCompanyName}};
  else
    t.newRowCells = {{c.companyNo, numberText(d.tranCompanyNo)},
                     {c.companyName, d.viewTranCompanyName},
                     {c.staffNo, numberText(d.staffNo)},
                     {c.staffName, d.name}};
  return t;
}

TTarget shopTarget(const TTotalDepositDto& d, const TKindBlock& b, bool perDay, const TGridColumns& c, qint32) {
  TTarget t;
  t.number = d.shopNo;
  // Same condition as for staff, on the shop number.
  t.mayMake = d.shopNo > 0 && (!perDay || !b.daysNeedDate || !d.date.isEmpty());
  if (perDay)
    t.newRowCells = {{c.date, d.date},
                     {c.companyNo, numberText(d.tranCompanyNo)},
                     {c.companyName, d.viewTranCompanyName},
                     {c.shopNo, numberText(d.shopNo)},
                     {c.shopName, d.name}};
  else
    t.newRowCells = {{c.shopNo, numberText(d.shopNo)}, {c.shopName, d.name}};
  return t;
}

// Usually the party is the deposit's own company, but a MinusFrom block books on the transaction
// company, so number and name are chosen first and the cells are built from them at the end.
TTarget companyTarget(const TTotalDepositDto& d, const TKindBlock& b, bool perDay, const TGridColumns& c,
                      qint32 ATranCompanyNo) {
  TTarget t;
  // The period rule tells a MinusFrom block in both modes, which holds because such blocks carry
  // that rule in both places. A block with it in only one of them would be booked on the wrong
  // company.
  const bool minus = b.periodRule == TRule::MinusFrom;
  qint32 number = d.companyNo;
  QString name = d.name;
  if (minus) {
    // A staff or shop number is required because it decides which of the two columns takes the
    // amount. mayMake can then be true without a further check, since the company number is
    // already known to be above 0.
    t.act = d.tranCompanyNo > 0 && (d.staffNo > 0 || d.shopNo > 0);
    number = d.tranCompanyNo;
    name = d.viewTranCompanyName;
    t.mayMake = true;
  } else if (perDay) {
    // A quarterly row of another company than the drill-down one is skipped here, before a row is
    // looked up.
    t.act = !b.quarterly || d.companyNo == ATranCompanyNo;
    t.mayMake = d.companyNo > 0 && !d.date.isEmpty();
    t.nameCol = c.companyName;
    t.name = d.name;
  } else {
    t.act = d.companyNo > 0;
    t.mayMake = true;
    t.nameCol = c.companyName;
    t.name = d.name;
  }
  t.number = number;
  // A new period row is filed under the partner code "other", while a new day row gets its date
  // instead.
  if (perDay)
    t.newRowCells = {{c.date, d.date}, {c.companyNo, numberText(number)}, {c.companyName, name}};
  else
    t.newRowCells = {{c.partnerCode, QStringLiteral("other")},
                     {c.partnerName, QStringLiteral("기타")},
                     {c.companyNo, numberText(number)},
                     {c.companyName, name}};
  return t;
}

using TTargetOf = TTarget (*)(const TTotalDepositDto&, const TKindBlock&, bool, const TGridColumns&, qint32);

// One walk over the deposit rows on one grid.
class TDepositWalk {
 public:
  // Keeps a reference to the column indexes, so they must outlive the walk; walkDeposits declares
  // them first for that.
  TDepositWalk(ColumnGrid* grid, const TGridColumns& cols, int partyCol, bool perDay)
      : m_grid(grid), m_cols(cols), m_partyCol(partyCol), m_finder(*grid, partyCol, cols.date, perDay),
        m_perDay(perDay) {}

  // Adds one deposit: finds the party's row, makes it if allowed, then lets the rule of the
  // current mode choose column and amount. If no row is found and none may be made, the amount
  // stays out of the totals row as well.
  void proc_Row(const TTotalDepositDto& d, const TKindBlock& block, const QPair<int, int>& columns, const TTarget& t) {
    if (!t.act) return;
    int row = m_finder.find(d.date, t.number);
    if (row < 0) {
      if (!t.mayMake) return;
      row = newRow();
      for (const auto& [col, text] : t.newRowCells) write(col, row, text);
      // The finder is given only the row number, so the party and date cells must be written
      // before it is told of the row; otherwise the next deposit of the same party could not be
      // matched to it.
      m_finder.update(row);
    } else if (t.nameCol >= 0 && m_grid->cells(t.nameCol, row).isEmpty()) {
      // Fills a name that is still empty; a name already in the cell is kept.
      m_grid->setCells(t.nameCol, row, t.name);
    }
    const TRule rule = m_perDay ? block.daysRule : block.periodRule;
    switch (rule) {
      case TRule::FromPlusTo: return add(columns.first, row, d.fromPrice + d.toPrice);
      case TRule::FromOnly: return add(columns.first, row, d.fromPrice);
      case TRule::ToOrFrom:
        // With toPrice 300 and fromPrice 700 only the 300 is added, to the first column; with
        // toPrice 0 the 700 goes to the second.
        return d.toPrice > 0 ? add(columns.first, row, d.toPrice) : add(columns.second, row, d.fromPrice);
      case TRule::InOrOut:
        if (d.toPrice > 0) return add(columns.first, row, d.toPrice);
        if (d.fromPrice > 0) return add(columns.second, row, d.fromPrice);
        return;
      // A fromPrice of 1200 adds -1200 to the party's row and to the totals row. The staff column
      // wins when both a staff and a shop number are set, and toPrice is not read.
      case TRule::MinusFrom: return add(d.staffNo > 0 ? columns.first : columns.second, row, -d.fromPrice);
    }
  }

  // The call commission of every row, the totals row included.
  void proc_CompanyFees() {
    // Without one of the three columns the sum can't be formed, so no cell is changed and the gap
    // is reported.
    if (m_cols.deliverCompanyFee < 0 || m_cols.deliveryFee < 0 || m_cols.deliveryNetFee < 0) {
      m_missing = true;
      return;
    }
    // Each cell is set, not added to, from two columns that are final by now: 5000 and 1200 give
    // 6200. Because the loop runs to the last row, the total is derived from the totals of both
    // columns in the same way.
    for (int row = m_grid->firstDataRow(); row < m_grid->rowCount(); ++row)
      m_grid->setCells(m_cols.deliverCompanyFee, row,
                       func_FloatToMoneyText(func_CellValue(m_grid, m_cols.deliveryFee, row) +
                                             func_CellValue(m_grid, m_cols.deliveryNetFee, row)));
  }

  void proc_Sort(int col, TSortStyle style) {
    // A missing sort column leaves the rows in the order they were filled.
    if (col < 0) {
      m_missing = true;
      return;
    }
    m_grid->sortByKeys({TSortKey{col, true, style}});
  }

  bool missing() const { return m_missing; }

 private:
  // A grid without parties still holds one blank data row, which is used before rows are added.
  // With one header and one footer, rowCount 3 gives row 1 for the first party; after addRow,
  // rowCount 4 gives row 2. The subtraction relies on the footer being exactly one row.
  int newRow() {
    if (!m_grid->cells(m_partyCol, m_grid->firstDataRow()).trimmed().isEmpty()) m_grid->addRow();
    return m_grid->rowCount() - 2;
  }
  void write(int col, int row, const QString& text) {
    // A failed write is only remembered, so the other cells of the new row are still filled.
    if (!proc_Write(m_grid, col, row, text)) m_missing = true;
  }
  // Writes to the party's row and the totals row together, so that a column's total keeps matching
  // its rows; for a missing column both are left out. The totals row is looked up on each call
  // because added rows move it.
  void add(int col, int row, double amount) {
    if (col < 0) {
      m_missing = true;
      return;
    }
    proc_AddMoney(m_grid, col, row, amount);
    proc_AddMoney(m_grid, col, func_TotalsRow(m_grid), amount);
  }

  ColumnGrid* m_grid;
  const TGridColumns& m_cols;
  int m_partyCol;
  TPartyRowFinder m_finder;
  bool m_perDay;
  // Once set it stays set, so a single missing column is enough to have the fill reported.
  bool m_missing = false;
};

// The view names of the deposit rows from the cache; 0 or below gives "".
// Each number is read once per fill.
class TViewNames {
 public:
  // Has to run before the target of the same row is built, because new rows copy
  // viewTranCompanyName into their cells. A number of 0 or below causes no read and leaves its
  // field as it was.
  void proc_Set(TTotalDepositDto& d) {
    if (d.tranCompanyNo > 0) d.viewTranCompanyName = company(d.tranCompanyNo);
    if (d.companyNo > 0) d.viewCompanyName = company(d.companyNo);
    if (d.staffNo > 0) d.viewStaffName = lookUp(m_staff, d.staffNo, [](qint32 no) {
      TStaffAbbrDto staff;
      StaffService::proc_GetDbStaffAbbr(no, staff);
      return staff.name;
    });
    if (d.shopNo > 0) d.viewShopName = lookUp(m_shops, d.shopNo, [](qint32 no) {
      TShopAbbrDto shop;
      ShopService::proc_GetDbShopAbbr(no, shop);
      return shop.name;
    });
  }

 private:
  QString company(qint32 no) {
    // Transaction company and own company share one cache, so a company that appears in both roles
    // is read once.
    return lookUp(m_companies, no, [](qint32 n) {
      TCompanyAbbrDto company;
      CompanyService::proc_GetDbCompanyAbbr(n, company);
      return company.name;
    });
  }
  template <class Read>
  static QString lookUp(QHash<qint32, QString>& known, qint32 no, Read read) {
    auto it = known.constFind(no);
    // An empty name is kept too, so a number that yields no name isn't read again for each
    // deposit. The text is returned by value, which keeps it valid when a later insert moves the
    // entries.
    if (it == known.cend()) it = known.insert(no, read(no));
    return *it;
  }

  QHash<qint32, QString> m_companies, m_staff, m_shops;
};

// The walk of one party type and mode: blocks, party number column, then
// the post-pass (company fees; a sort per day, and by company number for the
// company period grid).
template <class Cols>
bool walkDeposits(ColumnGrid* grid, const Cols& cols, std::span<const TKindBlock> table, const TKindIndex& index,
                  TTargetOf targetOf, const char* partyColumn, bool perDay, bool companyPass,
                  TTotalDeposits& list, qint32 ATranCompanyNo) {
  const TGridColumns columns(cols, table);
  // Lives until the function returns and so spans the walk, the fee pass and the sort.
  const TFillBracket bracket(grid);
  TDepositWalk walk(grid, columns, func_TotalColIndex(cols, partyColumn), perDay);
  TViewNames names;
  for (TTotalDepositDto& d : list) {
    names.proc_Set(d);
    const int b = index.blockOf(d.kindCode);
    // A kind without a block adds nothing, neither to a party nor to the totals, and isn't
    // reported as a missing column.
    if (b < 0) continue;
    // The same index addresses the block and its resolved columns, which is why both must come
    // from the same table.
    walk.proc_Row(d, table[b], columns.blocks[b], targetOf(d, table[b], perDay, columns, ATranCompanyNo));
  }
  // The passes run after the last deposit: the fees need final amounts, and sorting moves rows
  // whose numbers the finder has been working with.
  if (companyPass) walk.proc_CompanyFees();
  if (perDay)
    walk.proc_Sort(columns.date, TSortStyle::ssDate);
  else if (companyPass)
    walk.proc_Sort(columns.companyNo, TSortStyle::ssNumeric);
  return walk.missing();
}

}  // namespace

// Chooses grid, kind table and party column by type code: "F" staff, "S" shops, "C" companies;
// another code changes nothing. ASumYn picks the period grid, otherwise the day grid is filled.
// The list is taken by value because the walk writes the view names into it. Amounts are added to
// what the grid already holds, so filling the same list twice would count it twice.
void TTotalF::proc_SetUITotalDeposit(const QString& ATypeCode, TTotalDeposits list, qint32 ATranCompanyNo, qint32,
                                     qint32, qint32, bool ASumYn, const QString&) {
  if (list.isEmpty()) return;
  // Built on the first call with a non-empty list and kept, since the tables are constant.
  static const TKindIndex staffIndex{std::span(staffBlocks)}, shopIndex{std::span(shopBlocks)},
      companyIndex{std::span(companyBlocks)};
  try {
    bool missing = false;
    if (ATypeCode == QLatin1String("F")) {
      missing = walkDeposits(ASumYn ? cg_totalStaff : cg_totalStaffDays, ASumYn ? totalStaffCols : totalStaffDaysCols,
                             std::span(staffBlocks), staffIndex, staffTarget, "staffNo", !ASumYn, false, list,
                             ATranCompanyNo);
    } else if (ATypeCode == QLatin1String("S")) {
      missing = ASumYn ? walkDeposits(cg_totalShop, totalShopCols, std::span(shopBlocks), shopIndex, shopTarget,
                                      "shopNo", false, false, list, ATranCompanyNo)
                       : walkDeposits(cg_totalShopDays, totalShopDaysCols, std::span(shopBlocks), shopIndex,
                                      shopTarget, "shopNo", true, false, list, ATranCompanyNo);
    } else if (ATypeCode == QLatin1String("C")) {
      missing = walkDeposits(ASumYn ? cg_totalCompany : cg_totalCompanyDays,
                             ASumYn ? totalCompanyCols : totalCompanyDaysCols, std::span(companyBlocks), companyIndex,
                             companyTarget, "companyNo", !ASumYn, true, list, ATranCompanyNo);
    }
    // Logged once per fill, however many amounts lacked a column; the amounts whose columns exist
    // are in the grid all the same.
    if (missing)
      proc_WriteLog(QString::fromLatin1(formName), QString::fromLatin1(routineName),
                    QStringLiteral("the grid layout lacks a column of the deposit totals; its amounts were left out"));
  } catch (const std::exception& e) {
    // A standard exception ends here in the log and doesn't reach the caller. Rows filled before
    // it are not taken back by this handler.
    proc_WriteLog(QString::fromLatin1(formName), QString::fromLatin1(routineName), QString::fromUtf8(e.what()));
  }
}
