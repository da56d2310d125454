#pragma once
// A benchmark's own verdict on its limits: every limit it checks is counted,
// and the program exits 1 when one was missed, so scripts/bench.sh can say so.
//   std::printf("... %.2f (limit %.2f) %s\n", ratio, limit, BenchVerdict::check(ratio <= limit));
//   return BenchVerdict::exitCode();

#include <cstdio>

namespace BenchVerdict {

inline int& missedLimits() {
  static int missed = 0;
  return missed;
}

// "ok" when the limit is kept; else `miss`, and the miss is counted.
inline const char* check(bool kept, const char* miss = "TOO SLOW") {
  if (kept) return "ok";
  ++missedLimits();
  return miss;
}

// 0 when every limit checked was kept; else 1, after a line naming how many were missed.
inline int exitCode() {
  if (missedLimits() == 0) return 0;
  std::printf("%d limit(s) missed\n", missedLimits());
  return 1;
}

}  // namespace BenchVerdict
