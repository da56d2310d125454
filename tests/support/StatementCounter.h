#pragma once
// Counts the statements the cache connection starts while it lives (each
// read or write the cache is asked for), or only those whose text holds
// `containing`. For tests of code that links the cache layer.

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "localdb/DmFrm.h"

class TStatementCounter {
 public:
  explicit TStatementCounter(const char* containing = "") : containing_(containing) {
    std::lock_guard<std::recursive_mutex> guard(TDmF::instance().lock());
    TDmF::instance().proc_Connect();
    sqlite3_trace_v2(TDmF::instance().connection().handle(), SQLITE_TRACE_STMT, &TStatementCounter::trace, this);
  }
  ~TStatementCounter() {
    std::lock_guard<std::recursive_mutex> guard(TDmF::instance().lock());
    if (sqlite3* db = TDmF::instance().connection().handle()) sqlite3_trace_v2(db, 0, nullptr, nullptr);
  }
  TStatementCounter(const TStatementCounter&) = delete;
  TStatementCounter& operator=(const TStatementCounter&) = delete;

  int statements() const { return statements_; }

 private:
  static int trace(unsigned, void* self, void* statement, void*) {
    auto* counter = static_cast<TStatementCounter*>(self);
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql && std::strstr(sql, counter->containing_)) ++counter->statements_;
    return 0;
  }
  const char* containing_;
  std::atomic<int> statements_{0};
};
