#!/bin/sh
# Builds the report module for Windows and lays out what the plant installs:
#   sh scripts/build-windows.sh x86   the DLL the plant's 32-bit host program loads
#   sh scripts/build-windows.sh x64   the same for 64-bit hosts (and for the tests under Wine)
# Installs what is missing, builds Qt (about 95 minutes on two cores) and libxlsxwriter (a
# minute) for the target once per machine (kept in /var/cache/r01-windows, or
# $R01_WINDOWS_CACHE), cross-builds the project with MinGW-w64 and writes
# build/windows-TARGET/deploy and its zip.
set -eu
. "$(dirname "$0")/windows/common.sh"
cd "$repo"
install_windows_packages
sh scripts/windows/build-qt.sh "$target"
sh scripts/windows/build-xlsxwriter.sh "$target"
export R01_WINDOWS_PREFIX="$prefix"
cmake --preset "windows-$target" >/dev/null
cmake --build --preset "windows-$target" -j "$(nproc)"
sh scripts/windows/deploy.sh "$target" "build/windows-$target" "build/windows-$target/deploy"
sh scripts/windows/check-exports.sh "$target" "build/windows-$target/deploy/r01module.dll"
