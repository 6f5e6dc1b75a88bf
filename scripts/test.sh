#!/bin/sh
# Installs what is missing, builds with sanitizers and fatal warnings, runs every test.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
ctest --preset ci
