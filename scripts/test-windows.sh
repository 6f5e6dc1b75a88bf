#!/bin/sh
# The Windows library, built and run: builds Qt for Windows (once per machine) and the DLLs,
# checks their export tables, and drives the 64-bit one end to end under Wine on Xvfb the way
# the plant's host drives it. This machine's kernel runs no 32-bit programs, so the x86 DLL is
# built and inspected but not run.
#   sh scripts/test-windows.sh          both targets (Qt takes about 95 minutes per target once)
#   sh scripts/test-windows.sh x64      one target
set -eu
cd "$(dirname "$0")/.."
targets=${*:-x86 x64}
for target in $targets; do
  sh scripts/build-windows.sh "$target"
done
case " $targets " in *" x64 "*) ;; *) exit 0 ;; esac

sh scripts/install-deps.sh wine wine64
# Wine makes its prefix on the first start (about 20 s); it is kept beside Qt's cache.
export R01_WINEPREFIX="${R01_WINDOWS_CACHE:-/var/cache/r01-windows}/wine-prefix"
if [ ! -f "$R01_WINEPREFIX/system.reg" ]; then
  WINEPREFIX="$R01_WINEPREFIX" WINEDEBUG=-all /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
  # Wine has none of Windows' fonts; the metric-compatible Liberation faces stand in, as on
  # Linux, so the pages are laid out as on a Windows machine.
  for face in "Arial:Liberation Sans" "Times New Roman:Liberation Serif" "Courier New:Liberation Mono" \
    "MS Sans Serif:Liberation Sans" "Microsoft Sans Serif:Liberation Sans"; do
    WINEPREFIX="$R01_WINEPREFIX" WINEDEBUG=-all /usr/lib/wine/wine64 reg add \
      'HKCU\Software\Wine\Fonts\Replacements' /v "${face%%:*}" /d "${face#*:}" /f >/dev/null 2>&1
  done
fi
cmake --preset release -DR01_WINDOWS_DEPLOY="$(pwd)/build/windows-x64/deploy" >/dev/null
cmake --build --preset release --target test_windows_wine -j "$(nproc)"
ctest --test-dir build/release -R test_windows_wine --output-on-failure
