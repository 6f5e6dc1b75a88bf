#!/bin/sh
# Installs the Debian packages the build, the tests and the report fonts need, and any further
# packages named as arguments. Safe to run twice.
set -eu
packages="build-essential cmake ninja-build pkg-config qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libssl-dev
  libgtest-dev libbenchmark-dev fonts-liberation fonts-dejavu poppler-utils libgl-dev
  qt6-qpa-plugins xvfb xauth xdotool imagemagick libxcb-cursor0 python3 clang-format clang-tidy
  libxlsxwriter-dev python3-openpyxl
  gcc-mingw-w64-i686-posix libqt6sql6-odbc libsqliteodbc $*"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends $missing
fi
