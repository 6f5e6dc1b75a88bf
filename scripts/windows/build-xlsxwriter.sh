#!/bin/sh
# Builds libxlsxwriter for Windows (x64|x86) from Debian's source, the version the Linux build
# links, into the target's prefix: a static library with its bundled minizip, linked with the
# static zlib of Debian's MinGW-w64 package, so the spreadsheet export brings no DLL of its own.
# Under MinGW the library opens files by their 8-bit (ANSI code page) names, which is how
# report::XlsxWorkbook hands them over on Windows (QFile::encodeName).
set -eu
. "$(dirname "$0")/common.sh"

if [ -f "$prefix/lib/libxlsxwriter.a" ] && [ -f "$prefix/include/xlsxwriter.h" ]; then
  echo "libxlsxwriter for $target: reused from $prefix"
  exit 0
fi
fetch_sources

work=$cache/$target/xlsxwriter-build
rm -rf "$work"
R01_WINDOWS_PREFIX=$prefix cmake -S "$sources/libxlsxwriter-$xlsxwriter_version" -B "$work" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
  -DZLIB_INCLUDE_DIR="/usr/$triplet/include" -DZLIB_LIBRARY="/usr/$triplet/lib/libz.a" \
  -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$work" -j "$(nproc)" >/dev/null
cmake --install "$work" >/dev/null
rm -rf "$work"
echo "libxlsxwriter for $target: built into $prefix"
