#!/bin/sh
# `cmake --install` into a temporary prefix: every file where a Linux system expects it, the
# installed programs run (r01-host finds the installed library), and the example host compiles
# against the installed header alone.
#   install-check.sh CMAKE BUILD-FOLDER LIBDIR
set -eu
cmake=$1
build=$2
libdir=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" > "$prefix/install.log"

fail() { echo "install-check: $*" >&2; exit 1; }
for file in bin/r01 bin/r01-host; do
  [ -x "$prefix/$file" ] || fail "$file is missing or not executable"
done
examples=share/doc/r01module/examples
for file in "$libdir/libr01module.so" include/r01module.h "$examples/r01.ini.sample" \
            "$examples/r01_example_host.c" "$examples/README.md"; do
  [ -f "$prefix/$file" ] || fail "$file is missing"
done

version=$("$prefix/bin/r01" --version)
case $version in "r01 "[0-9]*) ;; *) fail "installed r01 --version printed \"$version\"" ;; esac
"$prefix/bin/r01-host" --version > /dev/null || fail "installed r01-host --version failed"

# Without a settings file the connect fails (exit 1, "DBSyncXE: failed"); a library the
# installed r01-host could not find or load would be exit 2.
status=0
out=$(printf 'SERVER NAME=%s/none.db\r\n' "$prefix" |
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen R01_SETTINGS="$prefix/none.ini" \
    XDG_CONFIG_HOME="$prefix/config" "$prefix/bin/r01-host" 2> "$prefix/host.err") || status=$?
[ "$status" -eq 1 ] || fail "installed r01-host exited $status: $(cat "$prefix/host.err")"
case $out in "DBSyncXE: failed"*) ;; *) fail "installed r01-host printed \"$out\"" ;; esac

cc -std=c11 -Wall -Wextra -Werror -I"$prefix/include" -o "$prefix/example-host" \
  "$prefix/$examples/r01_example_host.c" -ldl || fail "the example host does not compile against the installed header"
echo "install-check: installed into a temporary prefix; r01 and r01-host run, the example host compiles"
