#!/bin/sh
# Lays out the folder the plant's IT copies beside the host program, and its zip:
#   scripts/windows/deploy.sh x64|x86 BUILD_DIR OUT_DIR
# Every DLL comes from an import table (objdump -p), followed until nothing new is needed;
# a DLL that is neither found nor one of Windows' own stops the script.
set -eu
. "$(dirname "$0")/common.sh"
build=$2
out=$3

search="$prefix/bin /usr/lib/gcc/$triplet/12-posix /usr/$triplet/lib /usr/$triplet/bin"
system_dlls=$repo/scripts/windows/system-dlls.txt

rm -rf "$out"
mkdir -p "$out"
cp "$build/bin/r01module.dll" "$build/bin/r01-winhost.exe" "$out/"
# Qt loads these at run time, so no import table names them.
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll sqldrivers/qsqlite.dll \
  sqldrivers/qsqlodbc.dll imageformats/qico.dll imageformats/qjpeg.dll imageformats/qgif.dll; do
  if [ -f "$prefix/plugins/$plugin" ]; then
    mkdir -p "$out/plugins/$(dirname "$plugin")"
    cp "$prefix/plugins/$plugin" "$out/plugins/$plugin"
  elif [ "$(dirname "$plugin")" != imageformats ]; then
    echo "deploy: the Qt plugin $plugin is missing from $prefix" >&2
    exit 1
  fi
done

imports() {
  "$triplet-objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'
}

find_dll() {
  for folder in $search; do
    found=$(find "$folder" -maxdepth 1 -iname "$1" 2>/dev/null | head -n 1)
    if [ -n "$found" ]; then
      echo "$found"
      return
    fi
  done
}

is_system_dll() {
  name=$(echo "$1" | tr 'A-Z' 'a-z')
  case "$name" in api-ms-win-*|ext-ms-win-*) return 0 ;; esac
  grep -qix "$name" "$system_dlls"
}

added=1
while [ "$added" -eq 1 ]; do
  added=0
  for binary in $(find "$out" -iname '*.dll' -o -iname '*.exe'); do
    for dll in $(imports "$binary"); do
      if [ -n "$(find "$out" -maxdepth 1 -iname "$dll")" ] || is_system_dll "$dll"; then
        continue
      fi
      source=$(find_dll "$dll")
      if [ -z "$source" ]; then
        echo "deploy: $(basename "$binary") needs $dll, which is neither built here nor part of Windows" >&2
        exit 1
      fi
      cp "$source" "$out/"
      added=1
    done
  done
done

"$triplet-strip" --strip-unneeded "$out"/*.dll "$out"/*.exe "$out"/plugins/*/*.dll
cp "$repo/scripts/windows/r01.ini.sample" "$out/r01.ini.sample"
cp "$repo/scripts/windows/LEIA-ME.txt" "$out/LEIA-ME.txt"
(cd "$(dirname "$out")" && rm -f "$(basename "$out").zip" && zip -qr "$(basename "$out").zip" "$(basename "$out")")
echo "deploy: $out ($(du -sh "$out" | cut -f1)) and $out.zip"
