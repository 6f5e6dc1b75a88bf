#!/bin/sh
# Installs what the fuzz preset needs on top of the ordinary set-up: clang and the libFuzzer and
# sanitizer runtimes of clang 14 (Debian 12, in libclang-rt-14-dev). Safe to run twice.
set -eu
cd "$(dirname "$0")/.."
exec sh scripts/install-deps.sh clang clang-14 libclang-rt-14-dev
