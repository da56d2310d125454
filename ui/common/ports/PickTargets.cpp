/*
 * Writes what a picker chose into the window that opened it. One table maps a picker and the
 * opener's tag to a window and to its edits or its grid; func_WritePick takes the first matching
 * row, finds the open window and either appends a grid row or fills the edits. func_PickOpeners
 * and func_MissingPickControls read the same table, so the control names can be checked against
 * real forms.
 */
#include "ui/common/ports/PickTargets.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <vector>

#include "core/CommonUtils.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "ui/common/ports/Windows.h"
#include "widgets/FormTag.h"

namespace {

// What one control of the opener gets.
enum class TValue { Name, No, Balance, Address, Bunji, Detail, Street, Building, Lng, Lat };
// Each way writes the text; they differ in what is set besides it.
enum class TInto {
  Text,
  TextAndTag,     // the text, and the number as the edit's Tag
  TextAndHint,    // the text, also as the hint
  TextAndTagOne,  // the text, and Tag 1: a party was chosen
  TextCaretEnd,   // the text with the caret after it, and the focus
};

// The name is looked up among the form's children at run time, so renaming a control in a form
// without changing it here still compiles but breaks the pick.
struct TControl {
  const char* name;
  TValue value;
  TInto into;
};

// A grid the party is appended to: number in column 1, name in column 2, an
// unticked box in column 0; a number already listed is refused.
struct TGridRow {
  // Null for a target that fills edits. When it is set, func_WritePick takes the grid path and
  // does not look at the controls.
  const char* grid;
  const char* title;
  const char* duplicate;
};

// One code of one or more pickers.
struct TTarget {
  // A mask, so one row can serve several pickers: tag 7005 takes shops and riders, while a company
  // pick with that tag finds no row.
  int pickers;  // TPicker bits
  // Not unique by itself: 7004 appears once for shops and once for riders, each with its own edit.
  qint32 tag;
  TFormKind window;
  std::vector<TControl> controls;
  TGridRow gridRow = {};
};

// Masks are joined with | and tested with &, so each TPicker value must be a bit of its own.
constexpr int bit(TPicker p) { return int(p); }
constexpr int parties = bit(TPicker::Shop) | bit(TPicker::Rider) | bit(TPicker::Company);
constexpr int people = bit(TPicker::Shop) | bit(TPicker::Rider);

// The seven edits of an address opener: address, lot number, detail (the
// caret goes there), street, building, longitude and latitude; `chosen`: the
// address edit's Tag becomes 1.
TTarget addressTarget(qint32 tag, const TFormKind& window, const std::array<const char*, 7>& names,
                      bool chosen = false) {
  using enum TValue;
  using enum TInto;
  // The names are taken by position. Two swapped names still compile and put values into the wrong
  // edits, for example the longitude into the latitude.
  return {bit(TPicker::Address),
          tag,
          window,
          {{names[0], Address, chosen ? TextAndTagOne : Text},
           {names[1], Bunji, Text},
           {names[2], Detail, TextCaretEnd},
           {names[3], Street, Text},
           {names[4], Building, Text},
           {names[5], Lng, Text},
           {names[6], Lat, Text}}};
}

const std::array<const char*, 7> plainAddress = {"edt_address",       "edt_addressBunji",    "edt_addressDetail",
                                                 "edt_addressStreet", "edt_addressBuilding", "edt_lng",
                                                 "edt_lat"};

// Since the first match wins, two rows with the same tag must not share a picker bit, or the later
// one is never reached for that picker.
const std::vector<TTarget>& targets() {
  using enum TValue;
  using enum TInto;
  // Built once on the first call and kept for the rest of the program, so callers may hold
  // references to its rows.
  static const std::vector<TTarget> table = {
      {bit(TPicker::Shop), 7020, func_FormKind<TOrderCreateF>(), {{"edt_shopNo", No, TextAndTagOne}, {"edt_pickupName", Name, Text}}},
      {bit(TPicker::Shop), 6101, func_FormKind<TStaffCreateF>(), {}, {"cg_blockOrderShopNos", "제한매장", "추가된 매장입니다."}},
      {bit(TPicker::Rider), 4101, func_FormKind<TShopCreateF>(), {}, {"cg_preferOrderStaffs", "우선배정기사", "추가된 직원입니다."}},
      {bit(TPicker::Rider), 4102, func_FormKind<TShopCreateF>(), {}, {"cg_blockOrderStaffs", "차단기사", "추가된 직원입니다."}},
      {bit(TPicker::Shop), 7004, func_FormKind<TTotalF>(), {{"edt_orderShopValue", Name, TextAndTag}}},
      {bit(TPicker::Rider), 7004, func_FormKind<TTotalF>(), {{"edt_orderStaffValue", Name, TextAndTag}}},
      {people, 7005, func_FormKind<TTotalF>(), {{"edt_totalDepositLogSearchValue", Name, TextAndTag}}},
      {people, 7006, func_FormKind<TTotalF>(), {{"edt_depositLogSearchValue", Name, TextAndTag}}},
      {bit(TPicker::Shop), 7008, func_FormKind<TTotalF>(), {{"edt_taxBillSearchShopNo", Name, TextAndTag}}},
      {parties, 8121, func_FormKind<TRentManageF>(), {{"edt_searchUserNo", Name, TextAndTag}}},
      {parties, 8122, func_FormKind<TRentCreateF>(), {{"edt_fromName", Name, Text}, {"edt_fromNo", No, Text}}},
      {parties, 8123, func_FormKind<TRentCreateF>(), {{"edt_toName", Name, Text}, {"edt_toNo", No, Text}}},
      {parties, 8131, func_FormKind<TCostManageF>(), {{"edt_searchUserNo", Name, TextAndTag}}},
      {parties, 8132, func_FormKind<TCostCreateF>(), {{"edt_fromName", Name, Text}, {"edt_fromNo", No, Text}}},
      {parties, 8133, func_FormKind<TCostCreateF>(), {{"edt_toName", Name, Text}, {"edt_toNo", No, Text}}},
      {parties, 8134, func_FormKind<TCostCreateF>(), {{"edt_callName", Name, Text}, {"edt_callNo", No, Text}}},
      {parties,
       1033,
       func_FormKind<TDepositF>(),
       {{"edt_depositMoveOutName", Name, Text},
        {"edt_depositMoveOutUserNo", No, Text},
        {"edt_depositMoveOutTotalPrice", Balance, Text}}},
      {parties,
       1034,
       func_FormKind<TDepositF>(),
       {{"edt_depositMoveInName", Name, TextAndHint},
        {"edt_depositMoveInUserNo", No, TextAndHint},
        {"edt_depositMoveInTotalPrice", Balance, TextAndHint}}},
      addressTarget(4100, func_FormKind<TShopCreateF>(),
                    {"edt_address", "edt_addressBunji", "edt_addressDetail", "edt_addressStreet",
                     "edt_addressBuildingNo", "edt_lng", "edt_lat"}),
      // The rider editor opens the address search with 6100.
      addressTarget(6000, func_FormKind<TStaffCreateF>(), plainAddress),
      addressTarget(6100, func_FormKind<TStaffCreateF>(), plainAddress),
      addressTarget(7021, func_FormKind<TOrderCreateF>(),
                    {"edt_pickupAddress", "edt_pickupAddressBunji", "edt_pickupAddressDetail",
                     "edt_pickupAddressStreet", "edt_pickupAddressBuilding", "edt_pickupLng", "edt_pickupLat"},
                    true),
      addressTarget(7022, func_FormKind<TOrderCreateF>(),
                    {"edt_deliveryAddress", "edt_deliveryAddressBunji", "edt_deliveryAddressDetail",
                     "edt_deliveryAddressStreet", "edt_deliveryAddressBuilding", "edt_deliveryLng",
                     "edt_deliveryLat"},
                    true),
      addressTarget(8100, func_FormKind<TCompanyCreateF>(), plainAddress),
      addressTarget(8101, func_FormKind<TCompanyCreateF>(),
                    {"edt_centerAddress", "edt_centerAddressBunji", "edt_centerAddressDetail",
                     "edt_centerAddressStreet", "edt_centerAddressBuilding", "edt_centerLng", "edt_centerLat"}),
      addressTarget(8112, func_FormKind<TProductOrderF>(), plainAddress),
  };
  return table;
}

// An edit of the opener: a line edit or a number edit.
QWidget* findEdit(const QWidget* form, const char* name) {
  const QString n = QString::fromLatin1(name);
  // A line edit is preferred; the number edit is looked for only when no line edit has the name.
  if (auto* line = form->findChild<QLineEdit*>(n)) return line;
  return form->findChild<QDoubleSpinBox*>(n);
}

void setEditText(QWidget* edit, const QString& text, bool caretEnd) {
  if (auto* line = qobject_cast<QLineEdit*>(edit)) {
    line->setText(text);
    // Focus and caret apply to line edits only; a number edit ignores the request.
    if (caretEnd) {
      line->setFocus();
      line->setCursorPosition(int(text.size()));
    }
  } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(edit)) {
    // Text that is no number gives 0, so the empty text of a missing coordinate shows as 0.
    // Grouping commas would also fail to parse, which is why balances arrive as plain numbers.
    spin->setValue(text.toDouble());
  }
}

QString valueText(TValue value, const TPick& pick) {
  switch (value) {
    case TValue::Name: return pick.name;
    case TValue::No: return QString::number(pick.no);
    case TValue::Balance: return func_PlainNumberText(pick.totalPrice);
    case TValue::Address: return pick.address;
    case TValue::Bunji: return pick.bunji;
    case TValue::Detail: return pick.detail;
    case TValue::Street: return pick.street;
    case TValue::Building: return pick.building;
    // A coordinate of exactly 0 counts as not known and gives empty text, which also clears what a
    // line edit held before.
    case TValue::Lng: return pick.lng == 0 ? QString() : func_FloatToText(pick.lng);
    case TValue::Lat: return pick.lat == 0 ? QString() : func_FloatToText(pick.lat);
  }
  return QString();
}

// Both a new row and a refused duplicate return StayOpen, so several parties can be picked in a
// row; Nothing means the form has no such grid.
TPickOutcome appendRow(QWidget* form, const TGridRow& rule, const TPick& pick, const TPickAlerts& alerts) {
  auto* grid = form->findChild<ColumnGrid*>(QString::fromLatin1(rule.grid));
  if (!grid) return TPickOutcome::Nothing;
  const QString title = QString::fromUtf8(rule.title);
  const QString no = QString::number(pick.no);
  // Fixed rows are skipped, and numbers are compared as text, so column 1 must hold the plain
  // number as written below.
  for (int row = grid->fixedRows(); row < grid->rowCount(); ++row)
    if (grid->cells(1, row) == no) {
      proc_ShowAlert(alerts.errAlert, title, QString::fromUtf8(rule.duplicate));
      return TPickOutcome::StayOpen;
    }
  // A last row with an empty number is filled instead of adding one. With one blank data row,
  // number 15 goes into it; number 20 after that gets a new row.
  if (!grid->cells(1, grid->rowCount() - 1).isEmpty()) grid->addRow();
  const int last = grid->rowCount() - 1;
  grid->addCheckBox(0, last, false);
  grid->setCells(1, last, no);
  grid->setCells(2, last, pick.name);
  proc_ShowAlert(alerts.alert, title, QStringLiteral("추가되었습니다."));
  return TPickOutcome::StayOpen;
}

}  // namespace

// Each window is listed once, in the order it first appears in the table, although several tags
// may lead to it.
QList<TFormKind> func_PickOpeners() {
  QList<TFormKind> windows;
  for (const TTarget& t : targets())
    if (std::none_of(windows.cbegin(), windows.cend(), [&](const TFormKind& w) { return w.key == t.window.key; }))
      windows << t.window;
  return windows;
}

QStringList func_MissingPickControls(const QWidget* form, const TFormKind& window) {
  QStringList missing;
  for (const TTarget& t : targets()) {
    if (window.key != t.window.key) continue;
    // Grid names are added without a duplicate check, which holds as long as a window has one row
    // per grid.
    if (t.gridRow.grid && !form->findChild<ColumnGrid*>(QString::fromLatin1(t.gridRow.grid)))
      missing << QString::fromLatin1(t.gridRow.grid);
    // Edits can be named by several rows of one window, such as the plain address edits under tags
    // 6000 and 6100, so a missing one is reported once.
    for (const TControl& c : t.controls)
      if (!findEdit(form, c.name) && !missing.contains(QLatin1String(c.name))) missing << QString::fromLatin1(c.name);
  }
  return missing;
}

// Going through double keeps whole amounts exact up to 2 to the power of 53; beyond that digits
// may be rounded.
QString func_PlainNumberText(long double value) { return func_FloatToText(static_cast<double>(value)); }

// Returns Close once the edits are filled, StayOpen after the grid path found its grid, and
// Nothing when no row, window or control was found.
TPickOutcome func_WritePick(TPicker picker, qint32 tag, const TPick& pick, const TPickAlerts& alerts) {
  for (const TTarget& t : targets()) {
    if (t.tag != tag || !(t.pickers & bit(picker))) continue;
    QWidget* form = func_FindForm(t.window);
    // The search ends at the matching row; when its window is not open, no later row is tried.
    if (!form) return TPickOutcome::Nothing;
    if (t.gridRow.grid) return appendRow(form, t.gridRow, pick, alerts);
    // All edits are found before the first is written, so a missing control leaves the form
    // untouched instead of half filled.
    std::vector<QWidget*> edits;
    for (const TControl& c : t.controls) {
      QWidget* edit = findEdit(form, c.name);
      if (!edit) return TPickOutcome::Nothing;
      edits.push_back(edit);
    }
    for (std::size_t i = 0; i < edits.size(); ++i) {
      // The edits were collected in table order, so index i names the same control in both lists.
      const TControl& c = t.controls[i];
      const QString text = valueText(c.value, pick);
      setEditText(edits[i], text, c.into == TInto::TextCaretEnd);
      // The edit shows the name while its Tag carries the number, so the number is available
      // without reading it from the text.
      if (c.into == TInto::TextAndTag) proc_SetFormTag(edits[i], qint32(pick.no));
      // The 1 is only a mark that a choice was made; the value itself is in the text, as with the
      // shop number under tag 7020.
      if (c.into == TInto::TextAndTagOne) proc_SetFormTag(edits[i], 1);
      if (c.into == TInto::TextAndHint) edits[i]->setToolTip(text);
    }
    return TPickOutcome::Close;
  }
  return TPickOutcome::Nothing;
}
