#!/bin/sh
# Builds a lean Qt for Windows (x64|x86) from Debian's qt6-base source, the version the Linux
# build uses, into the target's prefix in the cache. About 95 minutes on two cores, done once
# per machine: a finished prefix is reused.
#
# Kept: Core, Gui, Widgets, Sql (SQLite on the shared sqlite3.dll, ODBC), PrintSupport, Test,
# the windows platform plugin and the styles. Left out: what the module never uses (network,
# D-Bus, XML, concurrent, Vulkan, OpenGL, the Direct2D platform) and tablets (MinGW lacks a
# header they need).
set -eu
. "$(dirname "$0")/common.sh"

stamp=$prefix/.r01-qt-$qt_version
if [ -f "$stamp" ]; then
  echo "Qt $qt_version for $target: reused from $prefix"
  exit 0
fi
fetch_sources
sh "$repo/scripts/windows/build-sqlite.sh" "$target"

# Qt 6.4 builds its DirectWrite font engine and font database only together with Direct2D
# (turned off below), but the Windows print engine and the windows platform plugin use them
# whenever DirectWrite is on, and then fail to link: guard them as Qt's own font database does.
guard_with_direct2d() {
  sed -i "s/^#if QT_CONFIG($1)\$/#if QT_CONFIG($1) \&\& QT_CONFIG(direct2d)/" "$sources/qt6-base-$qt_version+dfsg/$2"
}
guard_with_direct2d directwrite src/printsupport/platform/windows/qprintengine_win.cpp
guard_with_direct2d directwrite3 src/plugins/platforms/windows/qwindowsintegration.cpp

# An interrupted build goes on where it stopped; the folder goes once Qt is installed.
build=$cache/$target/qt-build
started=$(date +%s)
# The native Qt of the same version supplies moc, rcc and uic.
# "INPUT_opengl=no" is what configure -no-opengl sets: FEATURE_opengl=OFF alone leaves dynamic
# GL on and the windows platform plugin does not compile.
cmake -G Ninja -S "$sources/qt6-base-$qt_version+dfsg" -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DR01_WINDOWS_PREFIX="$prefix" \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_vulkan=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF \
  -DFEATURE_sql=ON -DFEATURE_system_sqlite=ON -DFEATURE_sql_sqlite=ON -DFEATURE_sql_odbc=ON \
  -DFEATURE_sql_psql=OFF -DFEATURE_sql_mysql=OFF -DFEATURE_sql_oci=OFF -DFEATURE_sql_ibase=OFF \
  -DFEATURE_sql_db2=OFF -DFEATURE_sql_mimer=OFF \
  -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.dll.a"
configured=$(date +%s)
cmake --build "$build" -j "$(nproc)"
cmake --install "$build" >/dev/null
finished=$(date +%s)
echo "configure $((configured - started)) s, build and install $((finished - configured)) s" > "$stamp"
echo "Qt $qt_version for $target: built into $prefix ($(cat "$stamp"))"
rm -rf "$build"
