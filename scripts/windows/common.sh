# Shared by the Windows scripts: the target's names and the cache outside the clone.
# Sourced with the target (x64 or x86) in $1.

case "${1:-}" in
  x64) triplet=x86_64-w64-mingw32; toolchain_name=mingw-x86_64; gcc_runtime=libgcc_s_seh-1.dll ;;
  x86) triplet=i686-w64-mingw32; toolchain_name=mingw-i686; gcc_runtime=libgcc_s_dw2-1.dll ;;
  *) echo "usage: $0 x64|x86" >&2; exit 2 ;;
esac
target=$1

# Qt for Windows takes about 95 minutes to build on two cores, so it is built once per machine,
# outside the clone, and reused by every later run and every clone.
cache=${R01_WINDOWS_CACHE:-/var/cache/r01-windows}
sources=$cache/src
prefix=$cache/$target/prefix
# The clone's root: the first folder above the calling script that holds CMakePresets.json.
repo=$(cd "$(dirname "$0")" && while [ ! -f CMakePresets.json ] && [ "$(pwd)" != / ]; do cd ..; done; pwd)
toolchain=$repo/cmake/toolchains/$toolchain_name.cmake

qt_version=6.4.2
sqlite_version=3.40.1
xlsxwriter_version=1.1.4
xlsxwriter_debian_version=1.1.4-2

install_windows_packages() {
  sh "$repo/scripts/install-deps.sh" "g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix" \
    dpkg-dev tclsh zip unzip binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 libz-mingw-w64-dev "$@"
}

# Debian's own sources of the Qt, SQLite and libxlsxwriter versions the Linux build uses, each
# fetched once.
fetch_sources() {
  missing=
  [ -d "$sources/qt6-base-$qt_version+dfsg" ] || missing="$missing qt6-base=$qt_version*"
  [ -d "$sources/sqlite3-$sqlite_version" ] || missing="$missing sqlite3=$sqlite_version*"
  [ -d "$sources/libxlsxwriter-$xlsxwriter_version" ] ||
    missing="$missing libxlsxwriter=$xlsxwriter_debian_version"
  [ -n "$missing" ] || return 0
  if ! grep -rqs '^Types: deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    cat > /etc/apt/sources.list.d/r01-deb-src.sources <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    apt-get update -qq
  fi
  mkdir -p "$sources"
  # The names go to apt as they stand: no file name expansion of their "*".
  # shellcheck disable=SC2086
  (cd "$sources" && set -f && apt-get source -qq $missing)
}
