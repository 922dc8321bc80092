#!/usr/bin/env bash
# Runs the whole fault sweep: every statement of each swept generation run and AEAT
# file run made to fail in turn (KARDO_BARRIDO=completo; the suite runs every third
# one), on SQLite and on a throw-away PostgreSQL server of its own, and prints the table of docs/barrido.md
# (model, engine, N statements, points held with Cancelar and with Reintentar).
# The build must exist (scripts/build.sh). Test filter: the sweeps' names (Barrido).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pg_temporal.sh
pg_pruebas kardo-barrido fsync=off max_connections=100
export QT_QPA_PLATFORM=offscreen
export KARDO_BARRIDO=completo
export KARDO_BARRIDO_TABLA="$PRUEBASTMP/tabla.md"
: > "$KARDO_BARRIDO_TABLA"
: > "$KARDO_BARRIDO_TABLA.faltas"
estado=0
ctest --test-dir build -R 'Barrido' -j "${KARDO_BARRIDO_J:-4}" --output-on-failure || estado=$?
echo "| Model | Engine | N | Held, Cancelar | Held, Reintentar |"
echo "|---|---|---|---|---|"
sort "$KARDO_BARRIDO_TABLA"
echo
echo "Points not held:"
sort "$KARDO_BARRIDO_TABLA.faltas"
exit $estado
