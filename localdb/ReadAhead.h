#pragma once
// Rows a window reads at its next display frame, read beforehand on the
// thread that stored the pass of pushes that changed them, so that the main
// thread finds them ready. The window names the statement it reads its noted
// rows with; after each pass the storing thread reads that statement for the
// rows noted since the window last took its own, and keeps the rows with
// where the cache stood. The window's read is answered from them only when
// it is that very statement (text and values) and nothing was written to the
// cache since; otherwise the cache is read. Thread-safe.

#include <QList>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "localdb/DbStatement.h"
#include "localdb/LocalDbConnection.h"
#include "localdb/MemTable.h"

class TReadAhead {
  struct TRead {
    TDbStatement statement;
    std::unique_ptr<MemTable> rows;
    TCacheStamp stamp;
  };

 public:
  // The statement of the noted rows `ids`, in the order first noted. Called
  // on the storing thread: it may only use what it holds.
  using TStatementOf = std::function<TDbStatement(const QList<qint32>& ids)>;
  // Rows noted since the window last took them beyond this are not read
  // ahead (a window that is not shown takes none).
  static constexpr int idsLimit = 64;

  // What was read ahead for the rows a window took.
  class TTaken {
   public:
    // The rows of `statement`: those read ahead when they answer it, else
    // read from the cache now. Null when the cache cannot be read.
    std::unique_ptr<MemTable> select(const TDbStatement& statement);

   private:
    friend class TReadAhead;
    std::optional<TRead> m_read;
  };

  // An empty function: nothing is read ahead.
  void proc_SetStatement(TStatementOf statementOf);
  // The window takes (or drops) its noted rows: the next pass starts anew.
  TTaken func_Take();
  // While the window is not seen (it does no row work) nothing is read.
  void proc_SetPaused(bool paused);
  // After a pass is stored: the rows it noted for the window (in order; 0 or
  // less: the whole list, which reads nothing ahead).
  void proc_ReadFor(const QList<qint32>& ids);

 private:
  std::mutex m_lock;
  std::shared_ptr<const TStatementOf> m_statementOf;
  bool m_taken = false;
  bool m_paused = false;
  bool m_overflow = false;  // more than idsLimit noted since taken
  QList<qint32> m_ids;      // noted since taken, first noted first
  std::optional<TRead> m_read;
};
