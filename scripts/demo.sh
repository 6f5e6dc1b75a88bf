#!/bin/sh
# Installs what is missing, builds the release preset, creates the demo host database and
# lists its production lines through the session set-up and the line-list statement.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cmake --preset release
cmake --build --preset release -j "$(nproc)"
r01=build/release/tools/r01/r01
rm -rf demo
"$r01" demo-db --out demo
"$r01" sql --settings demo/r01.ini --company 1 \
  "select l.id_linha_producao, l.codigo_empresa, l.descricao, l.ativa, l.tipo_processo from duvra_pcp.linha_producao l order by l.codigo_empresa, l.descricao"
