/*
 * Passes rows from the storing thread to the window's thread through one slot guarded by a mutex.
 * The storing thread notes ids, reads their rows with the lock released and publishes them if
 * nothing changed meanwhile. The window takes the slot and then selects, falling back to a direct
 * read when the kept rows do not answer its statement.
 */
#include "localdb/ReadAhead.h"

#include "localdb/DataUtils.h"

#include <utility>

void TReadAhead::proc_SetStatement(TStatementOf statementOf) {
  // Shared, so a read under way keeps its function alive after a replacement, and the pointer
  // tells which one it used.
  auto shared = statementOf ? std::make_shared<const TStatementOf>(std::move(statementOf)) : nullptr;
  std::lock_guard<std::mutex> guard(m_lock);
  m_statementOf = std::move(shared);
  m_read.reset();
}

TReadAhead::TTaken TReadAhead::func_Take() {
  TTaken taken;
  std::lock_guard<std::mutex> guard(m_lock);
  // Makes a read still under way discard its result; the ids are cleared at the next pass.
  m_taken = true;
  taken.m_read = std::exchange(m_read, std::nullopt);
  return taken;
}

void TReadAhead::proc_SetPaused(bool paused) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_paused = paused;
}

void TReadAhead::proc_ReadFor(const QList<qint32>& ids) {
  std::shared_ptr<const TStatementOf> statementOf;
  QList<qint32> noted;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_taken) {
      m_taken = m_overflow = false;
      m_ids.clear();
    }
    m_read.reset();
    for (const qint32 id : ids) {
      if (id <= 0 || m_ids.size() >= idsLimit) {
        m_overflow = true;
        break;
      }
      if (!m_ids.contains(id)) m_ids.append(id);
    }
    // Ids noted while paused stay noted for later passes.
    if (m_overflow || m_paused || m_ids.isEmpty() || !m_statementOf) return;
    statementOf = m_statementOf;
    noted = m_ids;
  }
  TRead read;
  read.statement = (*statementOf)(noted);
  read.rows = DataUtils::func_DbSelect(read.statement, read.stamp);
  if (!read.rows) return;
  std::lock_guard<std::mutex> guard(m_lock);
  // The window took its rows or named another statement meanwhile.
  if (m_taken || m_statementOf != statementOf || m_ids != noted) return;
  m_read = std::move(read);
}

std::unique_ptr<MemTable> TReadAhead::TTaken::select(const TDbStatement& statement) {
  // Moved out, so a second select reads the cache.
  std::optional<TRead> read = std::exchange(m_read, std::nullopt);
  if (read && read->statement.sql == statement.sql && read->statement.params == statement.params &&
      DataUtils::func_CacheUnchanged(read->stamp)) {
    read->rows->first();
    return std::move(read->rows);
  }
  return DataUtils::func_DbSelect(statement);
}
