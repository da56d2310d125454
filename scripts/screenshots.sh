#!/usr/bin/env bash
# Draws the console's windows into a folder as PNG files: every ribbon window
# and the main window on an X server of their own (Xvfb at 1366 x 768, openbox,
# the Korean font), each framed where the window manager put it, then every
# window the factory makes, opened over the main window against the demo
# agency (every_*.png), and the pages and states the window suites keep
# pictures of (tests named DISABLED_Shot..., which ctest does not run).
#
#   bash scripts/screenshots.sh /tmp/shots
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:?usage: scripts/screenshots.sh FOLDER}
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
build=${TARSEL_BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "screenshots: no build in $build (run scripts/test.sh first, or set TARSEL_BUILD_DIR)" >&2
  exit 1
fi
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target tests_app tests_ui tests_widgets

export QT_QPA_PLATFORM=offscreen
export TARSEL_SCREENSHOT_DIR="$folder" TARSEL_DIALOG_SHOT="$folder" TARSEL_SCREENSHOTS="$folder" TARSEL_SHOT_DIR="$folder"
export TARSEL_STAFFLIST_SHOT="$folder/staff_list.png" TARSEL_RIDERS_SHOT="$folder/main_staff_list.png"
"$build/tests/app/tests_app" --gtest_filter='WindowPlacement.*'
"$build/tests/app/tests_app" --gtest_also_run_disabled_tests --gtest_filter='*.DISABLED_Shot*'
"$build/tests/ui/tests_ui" --gtest_also_run_disabled_tests --gtest_filter='*.DISABLED_Shot*'
"$build/tests/widgets/tests_widgets" --gtest_also_run_disabled_tests --gtest_filter='*.DISABLED_Shot*'
echo "screenshots: $(find "$folder" -name '*.png' | wc -l) pictures in $folder"
