#!/bin/sh
# Peak memory and time of `r01 sql` and `r01 report` on about a million rows from the host
# database, for one or more builds of r01 (to compare a build before a change with one after).
#
#     sh bench/db_streaming/db-streaming-benchmark.sh [--scale S] [path/to/r01 ...]
#
# The data: `r01 demo-db --scale S` (27 by default), then with the sqlite3 program every
# slaughter lot of the history is moved to the last slaughter day (with its id as its sequence)
# and every purchase order to line 1 of company 1, so that one report of line 1 on that day reads
# every lot: about 37,600 receiving rows a unit of scale (about a million at 27).
# The cases, each under GNU /usr/bin/time -v:
#   sql 1M      a cartesian join of 1,000 animals and 1,000 lots, 1,000,000 rows, CSV to a file;
#   sql 30 s    the same join without the bounds (hundreds of millions of rows), stopped after
#               30 seconds: the rows printed by then and the peak;
#   rows        `r01 rows` of version 8, "Toda Numeração", line 1 on that day, CSV to a file;
#   report      report R01 of the same rows to a page archive.
# Prints rows, pages, wall and CPU (user + system) seconds and peak resident MB. The work folder
# goes however the script ends. Use Release builds (build/release/bin/r01, the default). Not a test.
set -eu
scale=27
if [ "${1:-}" = "--scale" ]; then scale=$2; shift 2; fi
programs=${*:-build/release/bin/r01}
for r01 in $programs; do
  [ -x "$r01" ] || { echo "no r01 program at $r01" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (GNU time)" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "needs the sqlite3 program (package sqlite3)" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
# The folder goes however the script ends: a signal ends it through exit, which runs the trap.
trap 'rm -rf "$work"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

first=$(echo "$programs" | awk '{ print $1 }')
echo "demo database at scale $scale ..."
"$first" demo-db --out "$work/demo" --scale "$scale" >"$work/demo.txt"
db=$work/demo/host.db
day=$(sqlite3 "$db" 'select substr(max(DATA), 1, 10) from "DUVRA_PEC.LOTE_ABATE"')
# Each lot keeps a sequence of its own: the report keeps a lot sequence's rows together on a
# page, and a sequence shared by the lots of every day would be one group as long as the history.
sqlite3 "$db" "update \"DUVRA_PEC.LOTE_ABATE\" set DATA = '$day 00:00:00', SEQUENCIA = ID_LOTE_ABATE;
               update \"DUVRA_PEC.ORDEM_COMPRA_GADO\" set ID_LINHA_PRODUCAO = 1, CODIGO_EMPRESA = 1;"
lots=$(sqlite3 "$db" 'select count(*) from "DUVRA_PEC.LOTE_ABATE"')
echo "every one of the $lots lots on line 1, $day"

join="select a.id_dia, a.sexo, a.id_gta, b.id_lote_abate, b.sequencia, b.data
from duvra_pec.dia a, duvra_pec.lote_abate b"

# The rows of a CSV file after its header (none when the program printed nothing).
data_rows() {
  awk 'END { print (NR > 0 ? NR - 1 : 0) }' "$1"
}

# Seconds, CPU seconds and peak MB from a GNU time -v report.
figures() {
  seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$1" |
            awk -F: '{ s = 0; for (i = 1; i <= NF; ++i) s = s * 60 + $i; printf "%.1f", s }')
  cpu=$(sed -n 's/.*\(User\|System\) time (seconds): //p' "$1" | awk '{ s += $1 } END { printf "%.1f", s }')
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$1" | awk '{ printf "%.0f", $1 / 1024 }')
  printf "%8s %8s %8s" "$seconds" "$cpu" "$peak"
}

printf "%-10s %-30s %9s %7s %8s %8s %8s\n" case program rows pages "wall s" "CPU s" "peak MB"
for r01 in $programs; do
  printf "%-10s %-30s" "sql 1M" "$r01"
  /usr/bin/time -v "$r01" sql --settings "$work/demo/r01.ini" --company 1 \
    "$join where a.id_dia <= 1000 and b.id_lote_abate <= 1000" >"$work/rows.csv" 2>"$work/time.txt" || {
    echo; cat "$work/time.txt" >&2; exit 1; }
  printf " %9s %7s" "$(data_rows "$work/rows.csv")" "-"; figures "$work/time.txt"; echo

  printf "%-10s %-30s" "sql 30 s" "$r01"
  # time measures timeout, which waits for r01: its peak is r01's.
  /usr/bin/time -v timeout -s INT 30 "$r01" sql --settings "$work/demo/r01.ini" --company 1 "$join" \
    >"$work/rows.csv" 2>"$work/time.txt" || true
  printf " %9s %7s" "$(data_rows "$work/rows.csv")" "-"; figures "$work/time.txt"; echo
  rm -f "$work/rows.csv"

  printf "%-10s %-30s" "rows" "$r01"
  /usr/bin/time -v "$r01" rows --settings "$work/demo/r01.ini" --layout 8 --line 1 --date "$day" --mode 1 \
    >"$work/rows.csv" 2>"$work/time.txt" || { echo; cat "$work/time.txt" >&2; exit 1; }
  printf " %9s %7s" "$(data_rows "$work/rows.csv")" "-"; figures "$work/time.txt"; echo
  rm -f "$work/rows.csv"

  printf "%-10s %-30s" "report" "$r01"
  /usr/bin/time -v "$r01" report --settings "$work/demo/r01.ini" --layout 8 --line 1 --date "$day" --mode 1 \
    --out "$work/r01.raf" >"$work/out.txt" 2>"$work/time.txt" || { echo; cat "$work/time.txt" >&2; exit 1; }
  pages=$(sed -n 's/.*: \([0-9]*\) page(s)$/\1/p' "$work/out.txt")
  printf " %9s %7s" "-" "$pages"; figures "$work/time.txt"; echo
  rm -f "$work/r01.raf"
done
