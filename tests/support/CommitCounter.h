#pragma once
// Counts the commits of the cache connection while it lives; with `refuse`
// its first commit is turned into a rollback (a commit that fails). For tests
// of code that links the cache layer.

#include <sqlite3.h>

#include <mutex>

#include "localdb/DmFrm.h"

class TCommitCounter {
 public:
  explicit TCommitCounter(bool refuse = false) : refuse_(refuse) {
    std::lock_guard<std::recursive_mutex> guard(TDmF::instance().lock());
    TDmF::instance().proc_Connect();
    sqlite3_commit_hook(TDmF::instance().connection().handle(), &TCommitCounter::hook, this);
  }
  ~TCommitCounter() {
    std::lock_guard<std::recursive_mutex> guard(TDmF::instance().lock());
    if (sqlite3* db = TDmF::instance().connection().handle()) sqlite3_commit_hook(db, nullptr, nullptr);
  }
  TCommitCounter(const TCommitCounter&) = delete;
  TCommitCounter& operator=(const TCommitCounter&) = delete;

  int commits() const { return commits_; }

 private:
  static int hook(void* self) {
    auto* c = static_cast<TCommitCounter*>(self);
    ++c->commits_;
    return c->refuse_ && c->commits_ == 1 ? 1 : 0;
  }
  bool refuse_;
  int commits_ = 0;
};
