#pragma once
// The ways every unit uses the local cache: a query into a table in memory,
// one statement, a batch of statements in one transaction, the upsert of one
// t_local_setting row, a few readers of t_local_setting and the field getters.
// Values always travel as bound parameters. Callable from any thread; calls
// run one at a time on the one connection of the data module.
//
// Once the program is closing after a login (loginYn and closeYn both set)
// every routine refuses work and the connection is never reopened.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "localdb/DbStatement.h"
#include "localdb/LocalDbConnection.h"
#include "localdb/MemTable.h"

namespace DataUtils {

// The rows of the statement, standing on the first row; nullptr for a blank
// text, while refusing, or when the statement fails (a damaged file then sets
// AppFlags::dbError). An empty result is a table without rows.
std::unique_ptr<MemTable> func_DbSelect(const TDbStatement& statement);
// The same, with where the cache stood when it was read (invalid on a failure).
std::unique_ptr<MemTable> func_DbSelect(const TDbStatement& statement, TCacheStamp& stamp);
// Nothing was written to the cache since `stamp` was taken.
bool func_CacheUnchanged(const TCacheStamp& stamp);

// Runs the statement (all of them, when the text holds several) in one
// transaction; true when it was committed. False for a blank text, while
// refusing, or after a failure, which is logged and rolled back.
bool func_DbUpdate(const TDbStatement& statement);

// Runs the batch in one transaction. Blank entries are skipped; each entry is
// removed from `statements` once it has run, so success leaves it empty. After
// a failure nothing of the batch is stored and the failing entry and those
// after it stay in the list. An empty list returns false untouched.
bool func_DbUpdate(TDbStatements& statements);

// How many writes the file could not take in this run (a full disk, a
// read-only folder, a damaged file), counted as they fail, on any thread: a
// caller that compares it before and after its write knows the write was lost
// and can keep what it held to write again.
quint64 func_FailedWrites();

// What a failing call inside func_InOneTransaction undoes.
enum class TCallFailure {
  UndoesTheCall,   // its own statements (a savepoint of its own); the rest stays
  UndoesTheWhole,  // everything: later calls are refused and nothing is committed
};

// Runs `body` holding the cache lock, with every cache call this thread
// makes in it inside one transaction, committed once at the end (one wait on
// the disk for the lot); a call that fails undoes what `onCallFailure` says.
// `body` answers false to store nothing. True when committed; false when the
// transaction could not begin, `body` answered false or raised, a call undid
// the whole, or the commit failed: then nothing of it is stored. Other
// threads' calls wait until it ends, so keep it short. Called inside
// another, it runs in that one.
bool func_InOneTransaction(const std::function<bool()>& body,
                           TCallFailure onCallFailure = TCallFailure::UndoesTheCall);

// Writes one t_local_setting row (key_01 to key_03, value_01 to value_03) with
// "insert or replace" (mode "replace") or "insert or ignore" (any other mode,
// also empty). key_02 is stored as its decimal text; the other value columns
// of a replaced row become null. Never raises.
void proc_SetLocalDb(const QString& mode, const QString& key01, int key02, const QString& key03,
                     const QString& value01, const QString& value02, const QString& value03);

// key_03 and value_03 of the rows ("manager", category, code), ordered by
// value_01, value_03: the rows of a code combo ("bankCode", "vbankCode").
std::unique_ptr<MemTable> func_GetDbManagerCodes(const QString& category);
// key_03 and value_03 of the rows ("manager", "statusCodes", code), ordered by
// value_01, value_02; only the given codes when `codes` is not empty.
std::unique_ptr<MemTable> func_GetDbStatusCodes(const QStringList& codes);

// Clears `list` and fills it with "code=label" entries of the rows
// ("deviceKindCode", group, code), ordered by value_01, value_02. A row with
// an empty label removes its code, as setting a name's value does.
void proc_GetDeviceKindCodes(QStringList& list);

// The label of a virtual-account bank code; empty when there is no such row.
QString func_GetVbankCodeName(const QString& code);

// The field of the cursor's row; empty text or 0 when the table is missing or
// has no such field (never an error).
QString func_FieldAsString(const MemTable* table, const QString& field);
int func_FieldAsInteger(const MemTable* table, const QString& field);
double func_FieldAsFloat(const MemTable* table, const QString& field);
inline QString func_FieldAsString(const MemTable& table, const QString& field) {
  return func_FieldAsString(&table, field);
}
inline int func_FieldAsInteger(const MemTable& table, const QString& field) {
  return func_FieldAsInteger(&table, field);
}
inline double func_FieldAsFloat(const MemTable& table, const QString& field) {
  return func_FieldAsFloat(&table, field);
}

// "?, ?, ?": the placeholders of an IN list of `count` values.
QString func_Placeholders(int count);

}  // namespace DataUtils
