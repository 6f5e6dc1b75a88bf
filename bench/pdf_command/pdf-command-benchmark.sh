#!/bin/sh
# Peak memory and time of `r01 pdf` end to end on 10,000 and 100,000 receiving rows (version 8).
# The rows are made up here (lots of 1 to 12 rows, a fixed seed) with the legends after them,
# as `r01 rows --legends` prints them; each size runs twice: the rows alone, and rows, legends
# and --user from the one file. Figures from /usr/bin/time -v: maximum resident set size,
# elapsed wall clock, and user plus system CPU time (steadier on a shared machine).
#
#     sh bench/pdf_command/pdf-command-benchmark.sh [path/to/r01] [ROWS...]
#
# Use a Release build (build/release/bin/r01, the default). Not a test.
set -eu
r01=${1:-build/release/bin/r01}
if [ $# -gt 0 ]; then shift; fi
sizes=${*:-10000 100000}
[ -x "$r01" ] || { echo "no r01 program at $r01" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (GNU time)" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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

# One run: prints pages, wall and CPU seconds, peak MB.
run() {
  /usr/bin/time -v "$r01" pdf --version 8 --out "$work/out.pdf" "$@" >"$work/out.txt" 2>"$work/time.txt" || {
    echo "r01 pdf failed:" >&2; cat "$work/time.txt" >&2; exit 1; }
  pages=$(sed -n 's/.*: \([0-9]*\) page(s)$/\1/p' "$work/out.txt")
  seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt" |
            awk -F: '{ s = 0; for (i = 1; i <= NF; ++i) s = s * 60 + $i; printf "%.2f", s }')
  cpu=$(sed -n 's/.*\(User\|System\) time (seconds): //p' "$work/time.txt" | awk '{ s += $1 } END { printf "%.2f", s }')
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
  printf "%7s %9s %8s %8.1f" "$pages" "$seconds" "$cpu" "$(echo "$peak" | awk '{ print $1 / 1024 }')"
}

printf "%-8s %-26s %10s %7s %9s %8s %8s\n" rows run "CSV bytes" pages "wall s" "CPU s" "peak MB"
for rows in $sizes; do
  make_rows "$rows" >"$work/rows.csv"
  bytes=$(wc -c <"$work/rows.csv")
  printf "%-8s %-26s %10s" "$rows" "--rows" "$bytes"; run --rows "$work/rows.csv"; echo
  printf "%-8s %-26s %10s" "$rows" "--rows --legends --user" "$bytes"
  run --rows "$work/rows.csv" --legends "$work/rows.csv" --user MARIA; echo
done
