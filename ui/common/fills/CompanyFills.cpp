/*
 * Fills company pickers, fee table combos and the partner grid from the local database. The three
 * company pickers share companyChoices, which turns a mode into a query over the active companies;
 * the combo and the search box get that mode from modeOf, while the drop-down uses Tree. Targets
 * are emptied before their query runs, and the queries run under a guard, so a failure is reported
 * there and leaves no old entries behind.
 */
#include "ui/common/fills/CompanyFills.h"

#include <stdexcept>

#include "core/CommonUtils.h"
#include "localdb/DataUtils.h"
#include "net/Session.h"
#include "services/CacheWriter.h"
#include "services/CacheWriterSettings.h"
#include "services/CompanyService.h"
#include "services/ServiceFrameRoutine.h"
#include "ui/common/fills/CodeComboUtils.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnDropDown.h"
#include "widgets/ColumnGrid.h"
#include "widgets/SearchEdit.h"

using namespace CacheWriter;
using namespace ServiceFrame;

namespace CompanyService {

namespace {

constexpr const char* unit = "CompanyService";

enum class TChoiceMode { Share, Selected, Tree };

// Share is tested first and wins over Selected; a flag without its positive number has no effect.
// Company 12 with shareOnly gives Share even if quarter 5 and selectedOnly are set, while company
// 0 with the same flags gives Selected. Anything else is Tree.
TChoiceMode modeOf(qint32 companyNo, bool shareOnly, qint32 quarterNo, bool selectedOnly) {
  if (companyNo > 0 && shareOnly) return TChoiceMode::Share;
  if (quarterNo > 0 && selectedOnly) return TChoiceMode::Selected;
  return TChoiceMode::Tree;
}

QVariant number(qint32 no) { return static_cast<qlonglong>(no); }

// The rows (no, name, kind_code, status_code) of one mode.
QList<QStringList> companyChoices(TChoiceMode mode, qint32 companyNo, qint32 quarterNo) {
  // The status condition is set before the switch, so it holds in every mode: even the asking
  // company is left out unless its status is Y.
  TWhere where;
  where.equals(QStringLiteral("status_code"), QStringLiteral("Y"));
  switch (mode) {
    case TChoiceMode::Share: {
      // The order of the two calls matters: the first fills shares, which the second needs to work
      // out mutual. The filter then uses mutual, not shares, beside the company's own number.
      TArgOfInteger shares;
      TArgOfInteger mutual;
      proc_GetDbCompanyShareNos(companyNo, shares);
      proc_GetDbShareCompanyNos(companyNo, shares, mutual);
      where.anyOf({TWhere().equals(QStringLiteral("no"), number(companyNo)), TWhere().in(QStringLiteral("no"), mutual)});
      break;
    }
    case TChoiceMode::Selected: {
      // A company must be in the stored selection and also belong to quarterNo; either one alone
      // is not enough.
      TArgOfInteger selection;
      proc_GetDbCompanySelected(selection);
      where.in(QStringLiteral("no"), selection).equals(QStringLiteral("quarter_no"), number(quarterNo));
      break;
    }
    case TChoiceMode::Tree: {
      // Needs a logged-in member, whose company is read directly. That company may stand at any
      // level: for company 7, the row with no 7 matches, and so does a row with branch_no or
      // child2_no 7.
      const QVariant own = number(loginStaff->company.no);
      QList<TWhere> levels;
      for (const char* column : {"no", "quarter_no", "branch_no", "child1_no", "child2_no", "child3_no", "child4_no"})
        levels.append(TWhere().equals(QString::fromLatin1(column), own));
      where.anyOf(levels);
      break;
    }
  }
  const auto table = DataUtils::func_DbSelect(func_Select(
      QStringLiteral("t_company"),
      {QStringLiteral("no"), QStringLiteral("name"), QStringLiteral("kind_code"), QStringLiteral("status_code")}, where,
      QStringLiteral("quarter_no desc, name")));
  // No table means the query failed, which the caller's guard has to hear about; a table without
  // rows is a valid, empty choice.
  if (!table) throw std::runtime_error("the cached companies could not be read");
  return func_MemTableRows(table.get());
}

// The company number is matched as text: company 12 with the kind "distances" reads the rows whose
// key_01 is "12" and key_02 is "distances". The routine name only serves the error report.
void feeTableCombo(const char* routine, const char* kind, ColumnComboBox* combo, qint32 companyNo, int firstColumn,
                   int blankRows) {
  proc_SetDbSettingCombo(combo, {unit, routine}, QString::number(companyNo), QString::fromLatin1(kind),
                         {QStringLiteral("key_03"), QStringLiteral("value_01"), QStringLiteral("value_02")},
                         QStringLiteral("key_01, key_02, value_01"), firstColumn, blankRows);
}

}  // namespace

void proc_SetDbCompanyCombo(ColumnComboBox* combo, int firstColumn, int blankRows, qint32 companyNo, bool shareOnly,
                            qint32 quarterNo, bool selectedOnly) {
  if (!combo) return;
  // Done outside the guard, so the blank items are there even if the query fails.
  proc_FillColumnComboAtIndex(combo, firstColumn, blankRows, {});
  func_Guard({unit, "proc_SetDbCompanyCombo"}, [&] {
    const TChoiceMode mode = modeOf(companyNo, shareOnly, quarterNo, selectedOnly);
    proc_FillColumnComboAtIndex(combo, firstColumn, blankRows, companyChoices(mode, companyNo, quarterNo));
  });
}

void proc_SetDbCompanyDropDown(ColumnDropDown* dropDown) {
  if (!dropDown) return;
  dropDown->clearItems();
  func_Guard({unit, "proc_SetDbCompanyDropDown"}, [&] {
    // The zeros are placeholders, as Tree reads neither number. The query runs before beginUpdate,
    // so when it throws, the drop-down is not left inside an unfinished update.
    const QList<QStringList> rows = companyChoices(TChoiceMode::Tree, 0, 0);
    dropDown->beginUpdate();
    for (const QStringList& row : rows) dropDown->addItemTexts(row);
    dropDown->endUpdate();
  });
  // After the guard, so nothing is selected whether the fill worked or failed.
  dropDown->setItemIndex(-1);
}

void proc_SetDbCompanySearchEdit(SearchEdit* edit, qint32 companyNo, bool shareOnly, qint32 quarterNo,
                                 bool selectedOnly) {
  if (!edit) return;
  edit->clearItems();
  func_Guard({unit, "proc_SetDbCompanySearchEdit"}, [&] {
    const TChoiceMode mode = modeOf(companyNo, shareOnly, quarterNo, selectedOnly);
    // The "전 체" entry has the same four columns as a company row but carries the number 0. It is
    // added ahead of the query, so it comes first and stays even if the query fails.
    if (mode == TChoiceMode::Selected)
      edit->addItem({QStringLiteral("0"), QStringLiteral("전 체"), QStringLiteral("Q"), QStringLiteral("Y")}, 0);
    for (const QStringList& row : companyChoices(mode, companyNo, quarterNo))
      edit->addItem(row, func_TextToInt(row.value(0)));
  });
  // Typed text is matched against column 1, the company name, rather than the number in column 0.
  edit->setFilterColumn(1);
  edit->setItemIndex(-1);
}

void proc_SetDbManageAccsCombo(ColumnComboBox* combo, qint32 companyNo, int firstColumn, int blankRows) {
  feeTableCombo("proc_SetDbManageAccsCombo", "manageAccs", combo, companyNo, firstColumn, blankRows);
}
void proc_SetDbManageCallsCombo(ColumnComboBox* combo, qint32 companyNo, int firstColumn, int blankRows) {
  feeTableCombo("proc_SetDbManageCallsCombo", "manageCalls", combo, companyNo, firstColumn, blankRows);
}
void proc_SetDbDistancesCombo(ColumnComboBox* combo, qint32 companyNo, int firstColumn, int blankRows) {
  feeTableCombo("proc_SetDbDistancesCombo", "distances", combo, companyNo, firstColumn, blankRows);
}

void proc_SetCompanyPartnerCodeGrid(ColumnGrid* grid, qint32 companyNo, bool checkBox, int columnCount, int firstRow) {
  if (!grid) return;
  func_Guard({unit, "proc_SetCompanyPartnerCodeGrid"}, [&] {
    grid->beginUpdate();
    // Ends the update on every way out, including the early return for no codes and the throws
    // below; otherwise the grid would stay in its update state.
    struct TEnd {
      ColumnGrid* grid;
      ~TEnd() { grid->endUpdate(); }
    } end{grid};
    // Cleared before reading, so a failed query or a company without partner codes leaves an empty
    // grid instead of another company's partners.
    grid->clearNormalCells();
    const auto company = DataUtils::func_DbSelect(func_Select(QStringLiteral("t_company"), {QStringLiteral("partner_codes")},
                                                              TWhere().equals(QStringLiteral("no"), number(companyNo))));
    if (!company) throw std::runtime_error("the company could not be read");
    const TArgOfString codes = func_TextToArgOfString(DataUtils::func_FieldAsString(*company, QStringLiteral("partner_codes")));
    if (codes.isEmpty()) return;
    const auto partners = DataUtils::func_DbSelect(
        func_Select(QString::fromLatin1(settingTable),
                    {QStringLiteral("key_03"), QStringLiteral("value_01"), QStringLiteral("value_02")},
                    TWhere()
                        .equals(QStringLiteral("key_01"), QStringLiteral("partner"))
                        .equals(QStringLiteral("key_02"), QStringLiteral("partnerCodes"))
                        .in(QStringLiteral("key_03"), codes),
                    QStringLiteral("value_01")));
    if (!partners) throw std::runtime_error("the partners could not be read");
    QList<QStringList> rows = func_MemTableRows(partners.get());
    // The empty text shifts the fields by one: key_03 lands in column 1, value_01 in column 2 and
    // value_02 in column 3.
    for (QStringList& row : rows) row.prepend(QString());  // column 0: the box
    // With one fixed row, three partners and no footer the grid gets 4 rows.
    grid->setRowCount(grid->fixedRows() + static_cast<int>(rows.size()) + grid->fixedFooters());
    // Columns the grid lacks are not written; columns beyond the row's four texts get an empty
    // text from value().
    const int columns = qMin(columnCount, grid->colCount());
    for (int i = 0; i < rows.size(); ++i) {
      const int row = firstRow + i;
      // firstRow comes from the caller and need not equal fixedRows, so the loop stops at the
      // grid's end by itself.
      if (row >= grid->rowCount()) break;
      for (int c = 0; c < columns; ++c) grid->setCells(c, row, rows[i].value(c));
      if (checkBox && columns > 0) grid->addCheckBox(0, row, false);
    }
  });
}

}  // namespace CompanyService
