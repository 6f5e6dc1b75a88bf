#!/bin/sh
# Installs what is missing, builds what the demo runs (the demo preset: r01, r01-host and the
# library, optimised, in build/demo; no tests or benchmarks), creates the demo host database and
# writes the busiest day's report R01 in both versions to demo/R01-v8.pdf and demo/R01-v6.pdf.
# With a display it then opens the version 8 window the way the host application does.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
cmake --preset demo
cmake --build --preset demo -j "$(nproc)"
r01=build/demo/bin/r01
host=build/demo/bin/r01-host
rm -rf demo
summary=$("$r01" demo-db --out demo)
echo "$summary"
busy=$(echo "$summary" | sed -n 's/^  busiest day: line \([0-9]*\) on \([0-9-]*\) .*/\1 \2/p')
line=${busy% *}
day=${busy#* }
echo
for version in 8 6; do
  "$r01" report --settings demo/r01.ini --version "$version" --line "$line" --date "$day" \
    --out "demo/R01-v$version.pdf"
done
echo "Report R01 of line $line on $day: $(pwd)/demo/R01-v8.pdf and $(pwd)/demo/R01-v6.pdf"

if [ -n "${DISPLAY:-}" ]; then
  echo "Opening the version 8 window as the host does (close it to end the demo)..."
  # The host hands over the login in its connection text; it goes through a pipe, never a file.
  awk -v db="$(pwd)/demo/host.db" '
    function value(prefix) { v = substr($0, length(prefix) + 1); gsub(/^"|"$/, "", v); return v }
    /^user_name=/ { user = value("user_name=") }
    /^password=/ { password = value("password=") }
    END { printf "SERVER NAME=%s\r\nUSER NAME=%s\r\nPASSWORD=%s\r\nDEFAULT COMPANY=1\r\n", db, user, password }
  ' demo/r01.ini |
    R01_SETTINGS=demo/r01.ini "$host" --connect - --report Ex_F_RMonitoramentoDiarioRastreabilidadeV8
fi
