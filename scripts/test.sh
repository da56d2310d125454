#!/usr/bin/env bash
# The test command: installs what is missing, configures, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install.sh

jobs=$(nproc 2>/dev/null || echo 2)
build=${TARSEL_BUILD_DIR:-build}

# The compiler cache keys on paths relative to the source folder, so a clean
# clone on the same machine reuses what the developer's own checkout compiled.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1

started=$SECONDS
phase() { echo "== $1: $((SECONDS - started)) s"; started=$SECONDS; }

# The test build is the sanitized one: every suite runs under AddressSanitizer
# (leaks included) and UndefinedBehaviorSanitizer, and a report fails its
# suite (the reviewed third-party exceptions are in tests/sanitizers/). It is
# built without optimisation and in batches of 40 sources: the sanitizers'
# checks make the optimiser the largest cost of the build (-O1 took twice the
# compile time), and a larger batch instruments the shared headers' inline
# code fewer times. Line tables only (reports keep their lines). The
# benchmarks are proved to compile where there are cores to spare
# (scripts/bench.sh builds and runs them anywhere, optimised as shipped).
flags="-O0 -g1 -DNDEBUG"
bench=OFF
if [ "$jobs" -gt 2 ]; then bench=ON; fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" \
  -DTARSEL_SANITIZE=address,undefined -DTARSEL_UNITY_BATCH=40 \
  -DTARSEL_BUILD_BENCH=$bench -DTARSEL_WERROR=ON
phase configure
cmake --build "$build" -j"$jobs"
phase "AddressSanitizer and UndefinedBehaviorSanitizer build"

export QT_QPA_PLATFORM=offscreen

# Code that threads share, again under ThreadSanitizer: a second, small build of
# only the tests_tsan suite (tests/tsan/) and what it links. It builds, at a
# lower priority, while the sanitized suites run: they wait on windows, servers
# and threads more than they compute, and the two-core budget has no room for
# it after them.
tsan_build=${TARSEL_TSAN_BUILD_DIR:-build-tsan}
mkdir -p "$tsan_build"
tsan_log="$tsan_build/background-build.log"
tsan_flags="-O1 -g1 -DNDEBUG"
(
  cmake -S . -B "$tsan_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$tsan_flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$tsan_flags" \
    -DTARSEL_SANITIZE=thread -DTARSEL_UNITY_BATCH=40 -DTARSEL_BUILD_BENCH=OFF -DTARSEL_WERROR=ON &&
    nice -n 10 cmake --build "$tsan_build" -j"$jobs" --target tests_tsan
) >"$tsan_log" 2>&1 &
tsan_pid=$!

cd "$build"
ctest --output-on-failure -j"$jobs" --timeout 900 || { wait "$tsan_pid" || true; exit 1; }
cd - >/dev/null
phase "AddressSanitizer and UndefinedBehaviorSanitizer tests"

if ! wait "$tsan_pid"; then
  cat "$tsan_log"
  exit 1
fi
phase "ThreadSanitizer build (the rest of it)"
cd "$tsan_build"
ctest --output-on-failure -L tsan -j"$jobs" --timeout 300
cd - >/dev/null
phase "ThreadSanitizer tests"
