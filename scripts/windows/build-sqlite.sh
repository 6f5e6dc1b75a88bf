#!/bin/sh
# Builds sqlite3.dll for Windows (x64|x86) from Debian's sqlite3 source, with Debian's patches
# and compile options, into the target's prefix. Qt's SQLite driver and our host database must
# share this one DLL: the host database registers its functions on the handle the driver opened.
set -eu
. "$(dirname "$0")/common.sh"

if [ -f "$prefix/bin/sqlite3.dll" ] && [ -f "$prefix/lib/libsqlite3.dll.a" ]; then
  echo "sqlite3.dll for $target: reused from $prefix"
  exit 0
fi
fetch_sources

# The amalgamation is generated natively (it needs tclsh), once for both targets.
amalgamation=$cache/sqlite-amalgamation
if [ ! -f "$amalgamation/sqlite3.c" ]; then
  rm -rf "$amalgamation.tmp" && mkdir -p "$amalgamation.tmp"
  (cd "$amalgamation.tmp" && "$sources/sqlite3-$sqlite_version/configure" --quiet >/dev/null &&
    make -s sqlite3.c >/dev/null)
  mkdir -p "$amalgamation"
  cp "$amalgamation.tmp/sqlite3.c" "$amalgamation.tmp/sqlite3.h" \
    "$sources/sqlite3-$sqlite_version/src/sqlite3ext.h" "$amalgamation/"
  rm -rf "$amalgamation.tmp"
fi

# Debian's options (debian/rules), but load_extension: the module never loads extensions.
options="-O2 -fno-strict-aliasing -DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_COLUMN_METADATA
  -DSQLITE_ENABLE_FTS3 -DSQLITE_ENABLE_FTS3_PARENTHESIS -DSQLITE_ENABLE_RTREE=1 -DSQLITE_SOUNDEX=1
  -DSQLITE_ENABLE_UNLOCK_NOTIFY -DSQLITE_OMIT_LOOKASIDE=1 -DSQLITE_ENABLE_DBSTAT_VTAB
  -DSQLITE_ALLOW_ROWID_IN_VIEW -DSQLITE_ENABLE_UPDATE_DELETE_LIMIT=1 -DSQLITE_ENABLE_JSON1
  -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_THREADSAFE=1 -DSQLITE_USE_URI=1
  -DSQLITE_MAX_SCHEMA_RETRY=25 -DSQLITE_ENABLE_PREUPDATE_HOOK -DSQLITE_ENABLE_SESSION
  -DSQLITE_ENABLE_STMTVTAB -DSQLITE_MAX_VARIABLE_NUMBER=250000 -DSQLITE_OMIT_LOAD_EXTENSION"

mkdir -p "$prefix/bin" "$prefix/lib" "$prefix/include"
work=$cache/$target/sqlite-build
rm -rf "$work" && mkdir -p "$work"
# shellcheck disable=SC2086
"$triplet-gcc-posix" $options -DSQLITE_API='__declspec(dllexport)' -shared \
  -o "$work/sqlite3.dll" "$amalgamation/sqlite3.c" \
  -Wl,--out-implib,"$work/libsqlite3.dll.a" -static-libgcc
cp "$amalgamation/sqlite3.h" "$amalgamation/sqlite3ext.h" "$prefix/include/"
cp "$work/libsqlite3.dll.a" "$prefix/lib/"
cp "$work/sqlite3.dll" "$prefix/bin/"
echo "sqlite3.dll for $target: built into $prefix"
