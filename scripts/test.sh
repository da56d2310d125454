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

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$jobs"

export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j"$jobs" --timeout 300
cd - >/dev/null

# Code that threads share, again under ThreadSanitizer: a second, small build of
# only the tests_tsan suite (tests/tsan/) and what it links.
tsan_build=${TARSEL_TSAN_BUILD_DIR:-build-tsan}
cmake -S . -B "$tsan_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARSEL_SANITIZE=thread -DTARSEL_BUILD_BENCH=OFF
cmake --build "$tsan_build" -j"$jobs" --target tests_tsan
cd "$tsan_build"
ctest --output-on-failure -L tsan -j"$jobs" --timeout 300
