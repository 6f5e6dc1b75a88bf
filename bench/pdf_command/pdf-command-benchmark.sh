#!/bin/sh
# Peak memory and time of `r01 pdf` end to end on 10,000 and 100,000 receiving rows (version 8).
# The rows are made up here (lots of 1 to 12 rows, a fixed seed) with the legends after them,
# as `r01 rows --legends` prints them; each size has two cases: the rows alone, and rows,
# legends and --user from the one file. Each case runs RUNS times (5 by default) and the median
# of each figure is printed: maximum resident set size, elapsed wall clock, and user plus
# system CPU time (steadier on a shared machine), from /usr/bin/time -v.
#
#     RUNS=5 sh bench/pdf_command/pdf-command-benchmark.sh [path/to/r01] [ROWS...]
#
# Use a Release build (build/release/bin/r01, the default). Not a test.
set -eu
r01=${1:-build/release/bin/r01}
if [ $# -gt 0 ]; then shift; fi
sizes=${*:-10000 100000}
[ -x "$r01" ] || { echo "no r01 program at $r01" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (GNU time)" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen
runs=${RUNS:-5}
case $runs in ''|*[!0-9]*|0) echo "RUNS must be a whole number of at least 1" >&2; exit 2 ;; esac
work=$(mktemp -d)
# The folder goes however the script ends: a signal ends it through exit, which runs the trap.
trap 'rm -rf "$work"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# ROWS receiving rows in the CSV form of `r01 rows`, then both legends.
make_rows() {
  awk -v rows="$1" 'BEGIN {
    ORS = "\r\n"
    print "GTA,EMPRESA,CODIGO_EMPRESA,LINHA_PRODUCAO,P_DATA_ABATE,SEQUENCIA_QUEBRA,SEQUENCIA,CURRAL," \
          "DATA_CHEGADA,PECUARISTA,PROPRIEDADE,CIDADE,QUANTIDADE_BOI,QUANTIDADE_VACA,QUANTIDADE_TOTAL,SIGLA,GTA," \
          "QTDE_MOTIVO_NC,USUARIO,INDICE_SEQUENCIA,SIF,PRIORIDADE,PLACA_CAMINHAO"
    split("Fazenda Boa Vista|Sítio Três Irmãos|Fazenda Barra Mansa|Estância Santa Rita", farms, "|")
    split("João Pereira|Maria Souza|Cláudia de Fátima Freitas Gomes|Antônio Carlos Lima", raisers, "|")
    split("Campo Grande-MS|Terenos-MS|Jataí-GO|Barretos-SP", cities, "|")
    split("UE|CHN|CN|HL", siglas, "|")
    seed = 20250530; lot = 0; left = 0; permit = 128000
    for (i = 1; i <= rows; ++i) {
      if (left == 0) {
        seed = (seed * 16807) % 2147483647
        left = 1 + seed % 12; ++lot
      }
      --left
      seed = (seed * 16807) % 2147483647
      k = 1 + seed % 4
      boi = seed % 25; vaca = int(seed / 25) % 20
      gta = sprintf("A %d-%d", permit, permit + 8); permit += 9
      hour = seed % 24; minute = int(seed / 24) % 60
      printf "%s,1 - Frigorífico Modelo Ltda,1,1 - Abate Bovinos - Linha 1,2025-05-30 00:00:00,%d,%d,\"C%d, C%d\"," \
             "2025-05-29 %02d:%02d:00,%s,%s,%s,%d,%d,%d,%s,%s,%s,OPERADOR,%d," \
             "Serviço de Inspeção Federal - 1940 - Barretos-SP,%d,ABC%04d-MS\r\n",
             gta, lot, i, lot % 90, lot % 90 + 1, hour, minute, raisers[k], farms[k], cities[k], boi, vaca, boi + vaca,
             siglas[k], gta, (seed % 7 == 0 ? "1 - Contusão" : ""), i, k, seed % 10000
    }
    print "# Habilitações"
    print "PRIORIDADE,SIGLA,DESCRICAO,QTDE"
    print "1,UE,União Europeia,504"
    print "2,CHN,China,505"
    print "# Motivos de Desclassificação"
    print "MOTIVO,DESCRICAO,QTDE"
    print "1,Contusão,21"
  }'
}

# The median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One case, RUNS times: prints pages and the medians of wall and CPU seconds and of peak MB.
run() {
  : >"$work/figures.txt"
  i=0
  while [ "$i" -lt "$runs" ]; do
    i=$((i + 1))
    /usr/bin/time -v "$r01" pdf --version 8 --out "$work/out.pdf" "$@" >"$work/out.txt" 2>"$work/time.txt" || {
      echo "r01 pdf failed:" >&2; cat "$work/time.txt" >&2; exit 1; }
    pages=$(sed -n 's/.*: \([0-9]*\) page(s)$/\1/p' "$work/out.txt")
    seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt" |
              awk -F: '{ s = 0; for (i = 1; i <= NF; ++i) s = s * 60 + $i; printf "%.2f", s }')
    cpu=$(sed -n 's/.*\(User\|System\) time (seconds): //p' "$work/time.txt" | awk '{ s += $1 } END { printf "%.2f", s }')
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
    echo "$seconds $cpu $peak" >>"$work/figures.txt"
  done
  seconds=$(awk '{ print $1 }' "$work/figures.txt" | median)
  cpu=$(awk '{ print $2 }' "$work/figures.txt" | median)
  peak=$(awk '{ print $3 / 1024 }' "$work/figures.txt" | median)
  printf "%7s %9.2f %8.2f %8.1f" "$pages" "$seconds" "$cpu" "$peak"
}

echo "medians of $runs runs"
printf "%-8s %-26s %10s %7s %9s %8s %8s\n" rows run "CSV bytes" pages "wall s" "CPU s" "peak MB"
for rows in $sizes; do
  make_rows "$rows" >"$work/rows.csv"
  bytes=$(wc -c <"$work/rows.csv")
  printf "%-8s %-26s %10s" "$rows" "--rows" "$bytes"; run --rows "$work/rows.csv"; echo
  printf "%-8s %-26s %10s" "$rows" "--rows --legends --user" "$bytes"
  run --rows "$work/rows.csv" --legends "$work/rows.csv" --user MARIA; echo
done
