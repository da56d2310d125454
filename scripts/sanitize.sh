#!/usr/bin/env bash
# Every suite under AddressSanitizer and UndefinedBehaviorSanitizer, in a tree
# of its own (build-asan, or TARSEL_ASAN_BUILD_DIR): a report fails its suite,
# and the reviewed third-party exceptions are in tests/sanitizers/. The test
# command runs ThreadSanitizer only; this build is about three times the test
# build's compile time, more than its budget on a two-core machine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install.sh

jobs=$(nproc 2>/dev/null || echo 2)
build=${TARSEL_ASAN_BUILD_DIR:-build-asan}
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1

started=$SECONDS
phase() { echo "== $1: $((SECONDS - started)) s"; started=$SECONDS; }

flags="-O1 -g1 -DNDEBUG"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" \
  -DTARSEL_SANITIZE="address;undefined" -DTARSEL_BUILD_BENCH=OFF -DTARSEL_WERROR=OFF
phase configure
cmake --build "$build" -j"$jobs"
phase build
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" --timeout 900
cd - >/dev/null
phase tests
