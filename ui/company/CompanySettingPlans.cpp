/*
 * Serves three kinds of company fee plans with one table component, each kind described by a
 * static record of names, switches and callbacks. A load's answer goes through proc_SetUIList into
 * the list grid together with the raw detail text of each plan, which proc_ShowLines parses when a
 * row is shown. The list grid's tag keeps the row last shown, and saving and removing act on that
 * row. Both read the grids first, send through proc_SendGuarded and touch the widgets again in the
 * answer callback, with m_busy holding off a second request of the same table.
 */
#include "ui/company/CompanySettingPlans.h"

#include <QPushButton>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "core/ResultMessages.h"
#include "dto/CompanyFeeDto.h"
#include "net/ApiUtils.h"
#include "services/CompanyDistanceService.h"
#include "services/CompanyManageAccService.h"
#include "services/CompanyManageCallService.h"
#include "services/ServiceFrame.h"
#include "ui/company/CompanySettingFrm.h"
#include "ui/company/CompanySettingParts.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/GridUtils.h"

using namespace CompanySettingParts;

namespace CompanySettingPlans {

namespace {

// The lines of a plan's `viewDetails`, each element read by the family's
// detail reader; an empty text or one that is no array gives none.
template <class Detail, class Reader, class Convert>
QList<TPlanLine> parseLines(const QString& text, Reader read, Convert convert) {
  QList<TPlanLine> out;
  if (text.trimmed().isEmpty()) return out;
  const ApiUtils::JsonValue value = ApiUtils::jParse(text);
  if (!value.isArray()) return out;
  const ApiUtils::JsonArray array = value.toArray();
  for (int i = 0; i < array.count(); ++i) {
    // A fresh record per element, so a field the reader leaves alone cannot keep the value of the
    // line before.
    Detail d;
    read(array.objectAt(i), d);
    out << convert(d);
  }
  return out;
}

// The loader, saver and remover templates pick the overload by the dto's type. The limit is
// carried over in the unit of the wire, metres here and calls below; only the grid turns metres
// into kilometres.
TPlan planOf(const TCompanyDistanceDto& d) { return {d.no, d.name, d.maxDistance, d.viewDetails}; }
TPlan planOf(const TCompanyManageFeeDto& d) { return {d.no, d.name, d.maxCall, d.viewDetails}; }

// Management lines have no price per distance. The 0 fills the shared field, and proc_ShowLines
// writes that column for the distance family only.
TPlanLine manageLine(const TCompanyManageDetailDto& d) { return {d.no, d.toCall, 0, d.fee}; }
TCompanyManageDetails manageDetails(const QList<TPlanLine>& lines) {
  TCompanyManageDetails out;
  for (const TPlanLine& l : lines) out << TCompanyManageDetailDto{l.no, l.first, l.fee};
  return out;
}

// The three requests of a family, the same for each but for their records:
// the company's plans, a plan saved, a plan removed.
template <class Request, class Response>
Response func_Ask(void (*service)(Request, Response&), const Request& request, TPlanAnswer& a) {
  Response r;
  service(request, r);
  // The header is copied out apart from the body because the answer callbacks decide by it whether
  // the request went through, before they use any plan.
  a.header = r.header;
  return r;
}
template <class Request, class Response, class Body, class Plans>
auto func_Loader(void (*service)(Request, Response&), Plans Body::*plans) {
  // The service and member pointers are captured by value, so the callback can live on in the
  // static family record after this function has returned.
  return [service, plans](qint32 companyNo, TPlanAnswer& a) {
    Request request;
    request.body.companyNo = companyNo;
    const Response r = func_Ask(service, request, a);
    for (const auto& p : r.body.*plans) a.plans << planOf(p);
  };
}
template <class Request, class Response, class Form>
auto func_Saver(void (*service)(Request, Response&), Form form) {
  return [service, form](const TPlanEdit& e, TPlanAnswer& a) {
    Request request;
    // The form callback is the one step that differs between families: it lays the common edit out
    // as the request body of its own service.
    request.body = form(e);
    a.plan = planOf(func_Ask(service, request, a).body);
  };
}
template <class Request, class Response>
auto func_Remover(void (*service)(Request, Response&)) {
  return [service](qint64 no, TPlanAnswer& a) {
    Request request;
    request.body.no = static_cast<qint32>(no);
    a.plan = planOf(func_Ask(service, request, a).body);
  };
}

}  // namespace

// The record is built on the first call and lives until the program ends, which TPlanTable relies
// on, since it keeps a reference and its requests keep a pointer. The values are matched to
// TPlanFamily's fields by position alone; the names in the inline comments are not checked, so a
// field added to the struct needs a value at the same place in all three records.
const TPlanFamily& func_ManageAccFamily() {
  static const TPlanFamily family{
      "cg_manageAccs", "cg_manageAccDetails", "btn_manageAccSave", "btn_manageAccRemove", "ccbb_manageAccNo",
      "누적관리비 선택", "누적관리비", "proc_SaveCompanyManageAccEdit", "proc_SaveCompanyManageAccRemove",
      /*distance*/ false, /*clearOnLoad*/ false, /*listBoxes*/ false, /*rowZeroToOne*/ true, /*lineEmptyRow*/ false,
      /*refuseCompanyZero*/ true, /*emptyRowAfterRemove*/ false, /*currentNameAfterFill*/ true, /*lineFeeAsMoney*/ true,
      func_Loader(CompanyManageAccService::proc_GetRestManageAccsInfo,
                  &decltype(TCompanyManageAccsInfoResponse::body)::manageAccs),
      func_Saver(CompanyManageAccService::proc_SaveRestCompanyManageAccEdit,
                 [](const TPlanEdit& e) {
                   return TCompanyManageAccEditForm{e.companyNo, static_cast<qint32>(e.no), e.name, e.max,
                                                    manageDetails(e.lines)};
                 }),
      func_Remover(CompanyManageAccService::proc_SaveRestCompanyManageAccRemove),
      [](const QString& text) {
        return parseLines<TCompanyManageDetailDto>(text, CompanyManageAccService::proc_GetCompanyManageAccDetail,
                                                   manageLine);
      }};
  return family;
}

// The only family with distance set: limits are typed in kilometres and sent in metres, and lines
// have a perDistance. It also empties its grids when a load starts and keeps a blank line after
// the parsed ones.
const TPlanFamily& func_DistanceFamily() {
  static const TPlanFamily family{
      "cg_distances", "cg_distanceDetails", "btn_distanceSave", "btn_distanceRemove", "ccbb_distanceNo",
      "거리계산요금제 선택", "거리요금제", "proc_SaveCompanyDistanceEdit", "proc_SaveCompanyDistanceRemove",
      /*distance*/ true, /*clearOnLoad*/ true, /*listBoxes*/ true, /*rowZeroToOne*/ false, /*lineEmptyRow*/ true,
      /*refuseCompanyZero*/ false, /*emptyRowAfterRemove*/ true, /*currentNameAfterFill*/ false,
      /*lineFeeAsMoney*/ false,
      func_Loader(CompanyDistanceService::proc_GetRestDistancesInfo,
                  &decltype(TCompanyDistancesInfoResponse::body)::distances),
      func_Saver(CompanyDistanceService::proc_SaveRestDistanceEdit,
                 [](const TPlanEdit& e) {
                   TCompanyDistanceDetails details;
                   for (const TPlanLine& l : e.lines)
                     details << TCompanyDistanceDetailDto{l.no, l.first, l.perDistance, l.fee};
                   return TCompanyDistanceEditForm{e.companyNo, static_cast<qint32>(e.no), e.name, e.max, details};
                 }),
      func_Remover(CompanyDistanceService::proc_SaveRestDistanceRemove),
      [](const QString& text) {
        return parseLines<TCompanyDistanceDetailDto>(
            text, CompanyDistanceService::proc_GetDistanceDetail,
            [](const TCompanyDistanceDetailDto& d) { return TPlanLine{d.no, d.toDistance, d.perDistance, d.fee}; });
      }};
  return family;
}

const TPlanFamily& func_ManageCallFamily() {
  static const TPlanFamily family{
      "cg_manageCalls", "cg_manageCallDetails", "btn_manageCallSave", "btn_manageCallRemove", "ccbb_manageCallNo",
      "건당관리비 선택", "건당관리비", "proc_SaveCompanyManageCallEdit", "proc_SaveCompanyManageCallRemove",
      /*distance*/ false, /*clearOnLoad*/ false, /*listBoxes*/ false, /*rowZeroToOne*/ true, /*lineEmptyRow*/ false,
      /*refuseCompanyZero*/ true, /*emptyRowAfterRemove*/ false, /*currentNameAfterFill*/ true,
      /*lineFeeAsMoney*/ false,
      func_Loader(CompanyManageCallService::proc_GetRestCompanyManageCallsInfo,
                  &decltype(TCompanyManageCallsInfoResponse::body)::manageCalls),
      func_Saver(CompanyManageCallService::proc_SaveRestCompanyManageCallEdit,
                 [](const TPlanEdit& e) {
                   // This form takes no limit, so the edit's max, though read from the grid, ends
                   // here.
                   return TCompanyManageCallEditForm{e.companyNo, static_cast<qint32>(e.no), e.name,
                                                     manageDetails(e.lines)};
                 }),
      func_Remover(CompanyManageCallService::proc_SaveRestCompanyManageCallRemove),
      [](const QString& text) {
        return parseLines<TCompanyManageDetailDto>(text, CompanyManageCallService::proc_GetCompanyManageCallDetail,
                                                   manageLine);
      }};
  return family;
}

// --- the table -------------------------------------------------------------------

TPlanTable::TPlanTable(TCompanySettingF* form, const TPlanFamily& family, ColumnGrid* list, ColumnGrid* details,
                       QPushButton* save, QPushButton* remove, ColumnComboBox* combo)
    : m_form(form), m_family(family), m_list(list), m_details(details), m_save(save), m_remove(remove),
      m_combo(combo) {
  const QString maxKey = QString::fromLatin1(family.distance ? "maxDistance" : "maxCall");
  const QString firstKey = QString::fromLatin1(family.distance ? "toDistance" : "toCall");
  // Columns are looked up once by name and kept as indexes. A negative index stands for a column
  // the grid does not have, which is why several uses test for it first.
  m_cols = {list->columnByName(QStringLiteral("checkbox")), list->columnByName(QStringLiteral("no")),
            list->columnByName(QStringLiteral("name")), list->columnByName(maxKey),
            list->columnByName(QStringLiteral("viewDetails"))};
  m_lineCols = {details->columnByName(QStringLiteral("checkbox")), details->columnByName(QStringLiteral("no")),
                details->columnByName(firstKey), details->columnByName(QStringLiteral("perDistance")),
                details->columnByName(QStringLiteral("fee"))};
  // The handlers and connections below capture this, so the table must stay at one address for as
  // long as the grids and the form can call them. A copy would leave them working on the first
  // object.
  list->setDisplayTextHandler(
      [this](int col, int row, const QString& text) { return func_Shown(col, row, text, false); });
  details->setDisplayTextHandler(
      [this](int col, int row, const QString& text) { return func_Shown(col, row, text, true); });
  // Enter walks the lines; past the last cell it appends one with an unticked box.
  details->setEnterWalk(true);
  QObject::connect(details, &ColumnGrid::autoAddRow, form,
                   [this](int row) { proc_AddUntickedBox(m_details, m_lineCols.checkbox, row); });
  // Clicks outside the data rows are dropped here, since proc_ShowLines stores whatever row it
  // gets as the one that a later save or removal acts on.
  QObject::connect(list, &ColumnGrid::clickCell, form, [this](int row, int) {
    if (m_list->isDataRow(row)) proc_ShowLines(row);
  });
  QObject::connect(save, &QPushButton::clicked, form, [this] { proc_Save(); });
  QObject::connect(remove, &QPushButton::clicked, form, [this] { proc_Remove(); });
}

// Decides by column which texts are shown as money. In the list that is only the distance limit;
// in the lines it is perDistance for distances, otherwise the call limit and, if the family asks
// for it, the fee. The cell keeps its plain text, which is what proc_Save reads.
QString TPlanTable::func_Shown(int col, int, const QString& text, bool lines) const {
  bool money = false;
  if (!lines)
    money = m_family.distance && col == m_cols.max;
  else if (m_family.distance)
    money = col == m_lineCols.perDistance;
  else
    money = col == m_lineCols.first || (m_family.lineFeeAsMoney && col == m_lineCols.fee);
  if (!money || text.trimmed().isEmpty()) return text;
  try {
    // A limit kept with a fraction of a kilometre shows it.
    if (!lines && text.contains(QLatin1Char('.'))) return text;
    return func_MoneyText(text);
  } catch (const std::exception&) {
    // Text that cannot be formatted, such as a half-typed entry, is shown as it stands.
    return text;
  }
}

void TPlanTable::proc_Report(const char* routine, const std::exception& e) const {
  proc_WriteLog(QString::fromLatin1(TCompanySettingF::formName), QString::fromLatin1(routine),
                QString::fromUtf8(e.what()));
}

// Leaves one blank line with an unticked box, so there is a place to type the first line of a
// plan.
void TPlanTable::proc_ClearLines() {
  proc_ClearColumnGrid(m_details);
  proc_AddUntickedBox(m_details, m_lineCols.checkbox, m_details->firstDataRow());
}

void TPlanTable::proc_Init() {
  proc_ClearColumnGrid(m_list);
  m_list->setTag(1);
  proc_ClearLines();
}

void TPlanTable::proc_LoadStarts() {
  // The other families keep their old rows on screen until the answer replaces them.
  if (!m_family.clearOnLoad) return;
  proc_ClearColumnGrid(m_list);
  proc_ClearLines();
}

// The row last shown, as kept in the list's tag. With rowZeroToOne a tag of 0 gives 1; without it
// the 0 is passed on, so callers check isDataRow before they use the result.
int TPlanTable::func_RememberedRow() const {
  int row = m_list->tag();
  if (m_family.rowZeroToOne && row <= 0) row = 1;
  return row;
}

void TPlanTable::proc_SetUIList(const QList<TPlan>& plans) {
  ColumnGrid& g = *m_list;
  g.beginUpdate();
  try {
    proc_ClearColumnGrid(&g);
    proc_ClearLines();
    // One row more than there are plans, left blank for a new one. With 1 fixed row, 3 plans and
    // no footer this gives 5 rows: plans in rows 1 to 3, the blank in row 4.
    if (!plans.isEmpty()) g.setRowCount(g.fixedRows() + static_cast<int>(plans.size()) + 1 + g.fixedFooters());
    int row = g.firstDataRow();
    for (const TPlan& p : plans) {
      if (m_family.listBoxes) proc_AddUntickedBox(&g, m_cols.checkbox, row);
      proc_SetCell(&g, m_cols.no, row, QString::number(p.no));
      proc_SetCell(&g, m_cols.name, row, p.name);
      // Metres become kilometres, so 2500 is written as 2.5. proc_Save multiplies by 1000 again,
      // and the two must stay in step.
      proc_SetCell(&g, m_cols.max, row, m_family.distance ? func_FloatToText(p.max / 1000.0) : QString::number(p.max));
      // The unparsed text stays in the row, so choosing a plan needs no further request.
      proc_SetCell(&g, m_cols.viewDetails, row, p.viewDetails);
      ++row;
    }
    // After the loop row stands on the blank row. Should it have reached the footer, the box goes
    // to the first data row instead.
    if (m_family.listBoxes) proc_AddUntickedBox(&g, m_cols.checkbox, row < g.footerStart() ? row : g.firstDataRow());
  } catch (const std::exception& e) {
    proc_Report("proc_SetUIList", e);
  }
  // Outside the try block, so that beginUpdate is matched even when the fill throws.
  g.endUpdate();
  // The position is restored, not the plan: after a reload in another order the same row may hold
  // a different plan.
  const int row = func_RememberedRow();
  if (g.isDataRow(row)) {
    g.setCurrentCell(m_family.currentNameAfterFill && m_cols.name >= 0 ? m_cols.name : std::max(m_cols.name, 0), row);
    proc_ShowLines(row);
  }
  // Comes last because the combo takes its items from the rows just written.
  proc_SetCombo();
}

void TPlanTable::proc_ShowLines(int row) {
  ColumnGrid& d = *m_details;
  try {
    proc_ClearLines();
    // From here on this row is the target of proc_Save and proc_Remove.
    m_list->setTag(row);
    const QList<TPlanLine> lines = m_family.lines(func_Cell(*m_list, m_cols.viewDetails, row));
    // The blank line left by proc_ClearLines stays for a plan without lines.
    if (lines.isEmpty()) return;
    d.beginUpdate();
    d.setRowCount(d.fixedRows() + static_cast<int>(lines.size()) + (m_family.lineEmptyRow ? 1 : 0) + d.fixedFooters());
    int r = d.firstDataRow();
    for (const TPlanLine& l : lines) {
      proc_AddUntickedBox(&d, m_lineCols.checkbox, r);
      proc_SetCell(&d, m_lineCols.no, r, QString::number(l.no));
      proc_SetCell(&d, m_lineCols.first, r, m_family.distance ? func_FloatToText(l.first / 1000.0) : QString::number(l.first));
      if (m_family.distance) proc_SetCell(&d, m_lineCols.perDistance, r, QString::number(l.perDistance));
      proc_SetCell(&d, m_lineCols.fee, r, func_FloatToText(l.fee));
      ++r;
    }
    // The blank line where the family adds one, otherwise the last parsed line. With 1 fixed row,
    // 2 lines, the extra row and no footer, footerStart is 4 and last is 3.
    const int last = d.footerStart() - 1;
    proc_AddUntickedBox(&d, m_lineCols.checkbox, last);
    d.endUpdate();
    if (m_lineCols.first >= 0) d.setCurrentCell(m_lineCols.first, last);
  } catch (const std::exception& e) {
    // The exception may have come before beginUpdate, and then there is nothing to end.
    if (d.updating()) d.endUpdate();
    proc_Report("proc_ShowLines", e);
  }
}

void TPlanTable::proc_SetCombo() {
  if (!m_combo) return;
  try {
    // Clearing and refilling would otherwise send change signals for choices the user never made.
    const QSignalBlocker quiet(m_combo);
    m_combo->clearItems();
    m_combo->addColumnItem({QStringLiteral(" "), QString::fromUtf8(m_family.comboFirst)});
    int chosen = 0;
    for (int row = m_list->firstDataRow(); row < m_list->footerStart(); ++row) {
      const qint32 no = func_TextToInt(func_Cell(*m_list, m_cols.no, row));
      // Passes over the blank row and plans not saved yet, which have no number to refer to.
      if (no <= 0) continue;
      const int index = m_combo->addColumnItem({QString::number(no), func_Cell(*m_list, m_cols.name, row)});
      // The combo's tag holds the plan number from the shop settings, set when that record is
      // filled in. Matching it here gets the right plan chosen even if the settings arrived before
      // the plans. Without a match the first item is taken.
      if (no == m_combo->tag()) chosen = index;
    }
    m_combo->setItemIndex(chosen);
  } catch (const std::exception& e) {
    proc_Report("proc_SetCombo", e);
  }
}

void TPlanTable::proc_Save() {
  if (m_busy) return;
  const QString title = QString::fromUtf8(m_family.title);
  try {
    ColumnGrid& g = *m_list;
    ColumnGrid& d = *m_details;
    g.clearCurrent();  // ends a pending edit
    d.clearCurrent();
    const int row = func_RememberedRow();
    if (!g.isDataRow(row)) return;
    g.setCurrentRow(row);
    TPlanEdit edit;
    edit.companyNo = m_form->func_CompanyNo();
    if (m_family.refuseCompanyZero && edit.companyNo == 0)
      return proc_ShowAlert(m_form->Alert, title, QStringLiteral("필수 정보가 없습니다.[업체번호]"));
    edit.no = func_TextToInt64(func_Cell(g, m_cols.no, row));
    edit.name = func_Cell(g, m_cols.name, row).trimmed();
    const QString max = func_Cell(g, m_cols.max, row);
    // Kilometres go back to whole metres, so 2.5 is sent as 2500. Calls are read as they stand.
    edit.max = m_family.distance ? func_FloatToInt(static_cast<double>(func_TextToFloat(max, 10) * 1000))
                                 : func_TextToInt(max);
    for (int r = d.firstDataRow(); r < d.footerStart(); ++r) {
      // Ticking a line is how it is taken out of the plan: it is left out of the lines sent.
      if (m_lineCols.checkbox >= 0 && d.checkBoxState(m_lineCols.checkbox, r)) continue;
      const QString firstText = func_Cell(d, m_lineCols.first, r);
      TPlanLine line;
      if (m_family.distance) {
        const long double km = func_TextToFloat(firstText, 10);
        // A limit of 0 or less marks a line as not filled in, which keeps the trailing blank line
        // out of the request.
        if (km <= 0) continue;
        line.first = func_FloatToInt(static_cast<double>(km * 1000));
        line.perDistance = func_TextToInt(func_Cell(d, m_lineCols.perDistance, r));
      } else {
        line.first = func_TextToInt(firstText);
        if (line.first <= 0) continue;
      }
      line.no = func_TextToInt64(func_Cell(d, m_lineCols.no, r));
      line.fee = static_cast<double>(func_TextToFloat(func_Cell(d, m_lineCols.fee, r), 10));
      edit.lines << line;
    }
    // Set only after the last early return, as nothing but the answer or the catch block clears it
    // again.
    m_busy = true;
    // The request callback gets the static record and a copy of the edit, so it needs neither this
    // nor the grids while it runs.
    const TPlanFamily* family = &m_family;
    proc_SendGuarded<TPlanAnswer>(
        m_form, m_form->saveTurn(), TCompanySettingF::formName, m_family.saveRoutine,
        [family, edit](TPlanAnswer& a) { family->save(edit, a); },
        [this, title](TPlanAnswer a) {
          // Cleared before the header is looked at, so that a refused save can be corrected and
          // sent again.
          m_busy = false;
          if (!ServiceFrame::func_IsOk(a.header))
            return proc_ShowAlert(m_form->errAlert, title, func_ResultText(a.header));
          m_form->proc_ReloadPlans(*this);
        });
  } catch (const std::exception& e) {
    m_busy = false;
    proc_Report(m_family.saveRoutine, e);
  }
}

void TPlanTable::proc_Remove() {
  if (m_busy) return;
  const QString title = QString::fromUtf8(m_family.title);
  try {
    ColumnGrid& g = *m_list;
    const int row = func_RememberedRow();
    if (!g.isDataRow(row)) return;
    g.setCurrentRow(row);
    const qint64 no = func_TextToInt64(func_Cell(g, m_cols.no, row));
    // A row without a number was never saved, so it is dropped from the grid and no request is
    // sent.
    if (no == 0) {
      proc_DeleteGridRow(&g, row);
      // The box goes to the row that moved up. If the last row was deleted, min picks the new last
      // one: with row 4 gone and footerStart now 4, that is row 3.
      if (m_family.listBoxes) proc_AddUntickedBox(&g, m_cols.checkbox, std::min(row, g.footerStart() - 1));
      proc_ClearLines();
      return;
    }
    m_busy = true;
    const TPlanFamily* family = &m_family;
    proc_SendGuarded<TPlanAnswer>(
        m_form, m_form->saveTurn(), TCompanySettingF::formName, m_family.removeRoutine,
        [family, no](TPlanAnswer& a) { family->remove(no, a); },
        [this, title](TPlanAnswer a) {
          m_busy = false;
          if (!ServiceFrame::func_IsOk(a.header))
            return proc_ShowAlert(m_form->errAlert, title, func_ResultText(a.header));
          ColumnGrid& list = *m_list;
          // Looked up by the number in the answer instead of the row remembered at the click,
          // since the list may have changed while the request was out.
          const int found = m_cols.no >= 0 ? list.findRow(m_cols.no, QString::number(a.plan.no)) : -1;
          if (found >= 0) proc_DeleteGridRow(&list, found);
          proc_ClearLines();
          // A number in the last data row means that no blank row is left for a new plan, so one
          // is added.
          if (m_family.emptyRowAfterRemove && !func_Cell(list, m_cols.no, list.footerStart() - 1).isEmpty()) {
            list.addRow();
            if (m_family.listBoxes) proc_AddUntickedBox(&list, m_cols.checkbox, list.footerStart() - 1);
          }
          proc_SetCombo();
        });
  } catch (const std::exception& e) {
    m_busy = false;
    proc_Report(m_family.removeRoutine, e);
  }
}

}  // namespace CompanySettingPlans
