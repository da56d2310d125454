/*
 * Fills column combos with a company's order groups or staff groups, from the server or from the
 * local settings table. A server fill pairs a work function, which sends the request and collects
 * (number, name) rows, with one of two drivers: fillInLine runs it on the spot, fillFromServer
 * gives it to RequestRunner and fills the combo when the answer comes. Both use a turn kept as a
 * child of the combo, by which a newer server fill supersedes an older one. The stored groups are
 * read and filled in directly.
 */
#include "ui/common/GroupFills.h"

#include <functional>
#include <stdexcept>

#include "localdb/DataUtils.h"
#include "localdb/LocalSetting.h"
#include "services/CacheWriter.h"
#include "services/CacheWriterSettings.h"
#include "services/OrderGroupService.h"
#include "services/ServiceFrameRoutine.h"
#include "services/StaffGroupService.h"
#include "ui/common/CodeComboUtils.h"
#include "ui/common/RequestRunner.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/FormTag.h"

using namespace CacheWriter;
using namespace ServiceFrame;

namespace {

// The combo's turn of its server fill, kept with the combo.
class TComboFillTurn : public QObject {
 public:
  explicit TComboFillTurn(QObject* combo) : QObject(combo) { setObjectName(QStringLiteral("groupFillTurn")); }
  TRequestTurn turn;

  // Finds the combo's turn or makes it on first use; as a child object it is deleted with the
  // combo.
  static TRequestTurn& of(ColumnComboBox* combo) {
    // The class has no Q_OBJECT and so no type information of its own: the name alone identifies
    // the child. It must match the one set in the constructor, and no other direct child may bear
    // it.
    auto* kept = combo->findChild<TComboFillTurn*>(QStringLiteral("groupFillTurn"), Qt::FindDirectChildrenOnly);
    return (kept ? kept : new TComboFillTurn(combo))->turn;
  }
};

// The items of an answer: (number, name) per group.
struct TGroupItems {
  THeader header;
  QList<QStringList> items;
};

// The blank is item 0 and groups start at index 1; the tests for an index above 0 in
// fillFromServer rely on this.
void fillItems(ColumnComboBox* combo, const QList<QStringList>& items) {
  combo->beginUpdate();
  combo->clearItems();
  combo->addColumnItem({QString(), QString()});
  for (const QStringList& item : items) combo->addColumnItem(item);
  combo->setItemIndex(0);
  combo->endUpdate();
}

// The combo of a server answer, in line: one item of two blanks, then one
// item of (number, name) per group.
void fillInLine(ColumnComboBox* combo, const TRoutine& routine, bool ask,
                const std::function<void(TGroupItems&)>& work) {
  TGroupItems answer;
  // Without `ask` the answer stays empty and the combo ends up with its blank item only.
  if (ask) func_Guard(routine, [&] { work(answer); });
  // Ends the turn of a fill still under way, so that its late answer does not replace these items.
  TComboFillTurn::of(combo).reset();
  fillItems(combo, answer.items);
}

// The combo of a server answer: one item of two blanks at once; then, from
// the answer, one item of (number, name) per group after it, the chosen
// number kept.
void fillFromServer(ColumnComboBox* combo, const TRoutine& routine, bool ask,
                    std::function<void(TGroupItems&)> work, std::function<void()> filled) {
  // Clears the former groups at once, so none of them can be chosen while the request runs.
  fillItems(combo, {});
  TRequestTurn& turn = TComboFillTurn::of(combo);
  if (!ask) {
    turn.reset();
    // Here `filled` runs before this function returns, so callers must be ready for it by the time
    // they call.
    if (filled) filled();
    return;
  }
  RequestRunner::proc_RunTurn<TGroupItems>(
      combo, turn, routine, std::move(work), [combo, routine, filled](const TGroupItems& answer) {
        func_Guard(routine, [&] {
          // Read before fillItems below clears the items and selects the blank.
          const int current = combo->itemIndex();
          QString chosen = current > 0 ? combo->columnText(current, 0) : QString();
          // With nothing chosen, a Tag above 0 names the group: for 7 the item with "7" in column
          // 0 is selected, and if no group has that number the blank stays selected.
          if (chosen.isEmpty() && func_FormTag(combo) > 0) chosen = QString::number(func_FormTag(combo));
          fillItems(combo, answer.items);
          const int index = chosen.isEmpty() ? -1 : combo->findColumnText(0, chosen);
          if (index > 0) combo->setItemIndex(index);
        });
        // Outside the guard, so an error thrown by `filled` is not reported as one of this fill.
        if (filled) filled();
      });
}

}  // namespace

namespace OrderService {

namespace {

// The returned function holds the company number by value and touches no widget, so it can run on
// a worker after the caller has returned.
std::function<void(TGroupItems&)> orderGroups(qint32 companyNo) {
  return [companyNo](TGroupItems& answer) {
    TOrderGroupsInfoRequest request;
    request.body.companyNo = companyNo;
    TOrderGroupsInfoResponse response;
    OrderGroupService::proc_GetRestOrderGroupsInfo(request, response);
    for (const TOrderGroupDto& g : response.body.groups) answer.items.append({QString::number(g.no), g.name});
  };
}

const TRoutine orderRoutine{"OrderService", "proc_SetRestOrderGroupCombo"};

}  // namespace

// For a null combo nothing happens and `filled` does not run. For a company below 1 no request is
// sent, but `filled` still runs.
void proc_SetRestOrderGroupCombo(ColumnComboBox* combo, qint32 companyNo, std::function<void()> filled) {
  if (combo) fillFromServer(combo, orderRoutine, companyNo >= 1, orderGroups(companyNo), std::move(filled));
}

void proc_SetRestOrderGroupCombo(ColumnComboBox* combo, qint32 companyNo) {
  if (combo) fillInLine(combo, orderRoutine, companyNo >= 1, orderGroups(companyNo));
}

}  // namespace OrderService

namespace StaffService {

void proc_SetDbStaffGroupCombo(ColumnComboBox* combo, qint32 companyNo, int firstColumn, int blankRows) {
  if (!combo) return;
  // Filled with blanks first, so that if the read below fails the combo does not go on showing
  // another company's groups.
  proc_FillColumnComboAtIndex(combo, firstColumn, blankRows, {});
  func_Guard({"StaffService", "proc_SetDbStaffGroupCombo"}, [&] {
    // The conditions fix key_01 and key_02, so value_02 alone decides the order; as text, "10"
    // comes before "9".
    const auto table = DataUtils::func_DbSelect(func_Select(
        QString::fromLatin1(settingTable),
        {QStringLiteral("key_03"), QStringLiteral("value_01"), QStringLiteral("value_02")},
        TWhere()
            .equals(QStringLiteral("key_01"), QString::number(companyNo))
            .equals(QStringLiteral("key_02"), QString::fromLatin1(LocalSettingKey::kStaffGroup)),
        QStringLiteral("key_01, key_02, value_02")));
    // Thrown to reach the guard, which has the routine's name; the combo keeps its blanks.
    if (!table) throw std::runtime_error("the stored staff groups could not be read");
    proc_FillColumnComboAtIndex(combo, firstColumn, blankRows, func_MemTableRows(table.get()));
  });
}

namespace {

// The staff counterpart of orderGroups, with the same rule: no widget access, only the number
// captured.
std::function<void(TGroupItems&)> staffGroups(qint32 companyNo) {
  return [companyNo](TGroupItems& answer) {
    TStaffGroupsInfoRequest request;
    request.body.companyNo = companyNo;
    TStaffGroupsInfoResponse response;
    StaffGroupService::proc_GetRestStaffGroupsInfo(request, response);
    for (const TStaffGroupDto& g : response.body.groups) answer.items.append({QString::number(g.no), g.name});
  };
}

const TRoutine staffRoutine{"StaffService", "proc_SetRestGroupCombo"};

}  // namespace

void proc_SetRestGroupCombo(ColumnComboBox* combo, qint32 companyNo, std::function<void()> filled) {
  if (combo) fillFromServer(combo, staffRoutine, companyNo > 0, staffGroups(companyNo), std::move(filled));
}

// Holds up the calling thread until the answer is there, unlike the form with `filled`.
void proc_SetRestGroupCombo(ColumnComboBox* combo, qint32 companyNo) {
  if (combo) fillInLine(combo, staffRoutine, companyNo > 0, staffGroups(companyNo));
}

}  // namespace StaffService
