#!/usr/bin/env bash
# Builds and runs every benchmark program of bench/. A program exits non-zero
# when one of its limits is missed (or it could not run); the last lines name
# those programs, and the script then exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install.sh
build=${TARSEL_BUILD_DIR:-build}
# Optimised as shipped, whatever the test command left in the build's cache.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARSEL_BUILD_BENCH=ON -DTARSEL_WERROR=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g -DNDEBUG"
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ran=0
missed=()
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  ran=$((ran + 1))
  rc=0
  "$b" "$@" || rc=$?
  [ "$rc" -eq 0 ] || missed+=("$(basename "$b") (exit $rc)")
done
echo "=="
if [ "$ran" -eq 0 ]; then
  echo "no benchmark program was built in $build/bench"
  exit 1
elif [ "${#missed[@]}" -eq 0 ]; then
  echo "all $ran benchmarks within their limits"
else
  echo "${#missed[@]} of $ran benchmarks missed a limit or did not run:"
  printf '  %s\n' "${missed[@]}"
  exit 1
fi
