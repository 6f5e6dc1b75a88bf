#!/bin/sh
# Checks r01module.h against the module's .def file for one target (x64|x86) with the MinGW-w64
# C compiler only (no Qt, no DLL): a C program that calls every export through the header's
# __stdcall prototypes links against an import library made from the .def, and imports each
# function by the plain name the host asks for. On x86 a wrong argument size in the .def
# ("DBSyncXE@8") leaves the call unresolved.
#   scripts/windows/check-imports.sh x64|x86
set -eu
. "$(dirname "$0")/common.sh"
expected=$(sed -n 's/^    \([A-Za-z0-9_]*\).*/\1/p' "$repo/src/module/r01module.def" | sort)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
def=$repo/src/module/r01module.def
[ "$target" = x86 ] && def=$repo/src/module/r01module32.def
# dlltool takes the decorated symbols (right of "=") and, with --kill-at, imports them by the
# plain names.
{ echo "LIBRARY r01module.dll"; echo "EXPORTS"; sed -n 's/^    [A-Za-z0-9_]* = \(.*\)/    \1/p; /=/!s/^    \([A-Za-z0-9_]*\)$/    \1/p' "$def"; } > "$work/imports.def"
"$triplet-dlltool" --kill-at -d "$work/imports.def" -l "$work/libr01module.dll.a"
"$triplet-gcc-posix" -std=c11 -Wall -Wextra -Werror -I"$repo/src" -o "$work/link-check.exe" \
  "$repo/tests/windows/ImportLinkCheck.c" "$work/libr01module.dll.a"
imported=$("$triplet-objdump" -p "$work/link-check.exe" |
  sed -n '/DLL Name: r01module.dll/,/^$/p' | awk 'NF >= 2 && $1 ~ /^[0-9a-f]+$/ {print $NF}' | sort)
if [ "$imported" != "$expected" ]; then
  echo "check-imports: a C host linked with the header imports" >&2
  echo "$imported" >&2
  exit 1
fi
echo "check-imports: a C host built with the header's __stdcall prototypes links and imports the plain names"
