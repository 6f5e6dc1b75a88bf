#!/bin/sh
# Installs what the fuzz preset needs on top of scripts/install-deps.sh: clang and the libFuzzer
# and sanitizer runtimes of clang 14 (Debian 12, in libclang-rt-14-dev). Safe to run twice.
set -eu
packages="clang clang-14 libclang-rt-14-dev"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends $missing
fi
