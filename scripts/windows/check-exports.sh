#!/bin/sh
# Checks a built r01module.dll: it exports exactly the names of r01module.def, plainly (no
# "@N" decoration), and it needs no DLL that is neither beside it nor part of Windows.
#   scripts/windows/check-exports.sh x64|x86 PATH/r01module.dll
set -eu
. "$(dirname "$0")/common.sh"
dll=$2
folder=$(dirname "$dll")

expected=$(sed -n 's/^    \([A-Za-z0-9_]*\).*/\1/p' "$repo/src/module/r01module.def" | sort)
# The export table's name column follows "[Ordinal/Name Pointer] Table".
actual=$("$triplet-objdump" -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
  sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\] //p' | sort)
if [ "$actual" != "$expected" ]; then
  echo "check-exports: $dll exports" >&2
  echo "$actual" >&2
  echo "but r01module.def lists" >&2
  echo "$expected" >&2
  exit 1
fi

missing=0
for needed in $("$triplet-objdump" -p "$dll" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
  if [ -z "$(find "$folder" -maxdepth 1 -iname "$needed")" ]; then
    name=$(echo "$needed" | tr 'A-Z' 'a-z')
    case "$name" in api-ms-win-*) continue ;; esac
    if ! grep -qix "$name" "$repo/scripts/windows/system-dlls.txt"; then
      echo "check-exports: $dll needs $needed, which is neither beside it nor part of Windows" >&2
      missing=1
    fi
  fi
done
[ "$missing" -eq 0 ]
echo "check-exports: $(echo "$expected" | wc -l) plain exports, every DLL needed is beside it or part of Windows"
sh "$repo/scripts/windows/check-imports.sh" "$target"
