#pragma once
// The rows of watched cache tables that changed, by rowid. The cache's
// connection notes every insert, update and delete of a watched table,
// including rows that a replace removes and a table emptied whole, so a
// reader that keeps a summary of a table reads again only the rows changed
// since it last looked. Callable from any thread.

#include <QList>
#include <QtGlobal>

namespace RowChanges {

// At most this many changed rows are kept per table; beyond them only "all"
// is known.
constexpr int keptRows = 4096;

struct TChanged {
  bool all = false;  // more rows changed than were kept, or watching just began
  QList<qint64> rowids;
};

// Starts noting the changes of `table` of the main database (again: nothing).
void proc_Watch(const char* table);
// What changed in `table` since the last take (since watching began, the
// first time: all), forgotten with it.
TChanged func_Take(const char* table);
// The connection's note of one changed row.
void proc_Note(const char* table, qint64 rowid);

}  // namespace RowChanges
