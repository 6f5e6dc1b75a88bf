#!/bin/sh
# Installs what is missing, builds with sanitizers and fatal warnings, runs every test, then
# checks the tree's formatting and the style of what the last commit changed (scripts/lint.sh).
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
ctest --preset ci
sh scripts/lint.sh
