#!/usr/bin/env bash
# Runs the scale benchmarks (build/bench/kardo_bench303) with the data where an office
# keeps it: on disk, and on a PostgreSQL server of their own (non-root user, loopback,
# random port and password) that syncs every commit as a production server does
# (fsync, synchronous_commit and full_page_writes on). The SQLite fixture is on the same
# disk with the engine's defaults (rollback journal, synchronous=full). The test suite's
# server (scripts/test.sh) keeps fsync off; these figures are not comparable with it.
#   --memoria   the data folder in /dev/shm instead (to see what the disk costs)
#   --conserva  the fixtures and the server's data kept in DATA_FOLDER/conservados and
#               taken again by the next run of the same scale (a fixture a benchmark
#               added the other models' lines to is built again)
#   --ventanas  the windows around the runs (the obligations of a month, "Pendientes" of
#               a quarter, a listing's preview) at 1000 and 5000 companies of
#               KARDO_BENCH_LINEAS lines (24 by default), one run per scale; each window
#               and floor timed KARDO_BENCH_REPETICIONES times in turns (5 by default),
#               the median and its spread reported; with --conserva the fixture left with
#               the office's year stored is taken again by the next windows' run
# The fixtures are built first, untimed, on the server started without syncing
# (KARDO_BENCH_SOLO_DATOS), which is then stopped (its checkpoint), the disk synced and
# the server started again durable for the timed run.
#   other arguments go to the benchmark, e.g. --benchmark_filter='Generacion303/0'
# KARDO_BENCH_EMPRESAS, KARDO_BENCH_LINEAS and the other KARDO_BENCH_* variables are
# passed on; KARDO_BENCH_ANTES is a command the benchmark runs under (a profiler:
# KARDO_BENCH_ANTES='perf record -g -o /tmp/perf.data'); KARDO_BENCH_CARPETA chooses the
# data folder (build/bench-datos by default).
# At the default scale the fixture takes some 8 GB of disk per engine.
set -euo pipefail
cd "$(dirname "$0")/.."
RAIZ=${KARDO_BENCH_CARPETA:-$PWD/build/bench-datos}
ARGS=()
CONSERVA=0
VENTANAS=0
PASO=()
for arg in "$@"; do
  case "$arg" in
    --memoria) RAIZ=/dev/shm/kardo-bench; PASO+=("$arg") ;;
    --conserva) CONSERVA=1; PASO+=("$arg") ;;
    --ventanas) VENTANAS=1 ;;
    *) ARGS+=("$arg"); PASO+=("$arg") ;;
  esac
done
if [ "$VENTANAS" -eq 1 ]; then
  for n in 1000 5000; do
    echo "ventanas: $n empresas" >&2
    KARDO_BENCH_VENTANAS=1 KARDO_BENCH_EMPRESAS=$n KARDO_BENCH_LINEAS=${KARDO_BENCH_LINEAS:-24} \
      bash "$0" "${PASO[@]}" --benchmark_filter='Obligaciones|Pendientes|Resumen111Oficina|VistaListado'
  done
  exit 0
fi

BENCH=$PWD/build/bench/kardo_bench303
if [ ! -x "$BENCH" ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target kardo_bench303
fi

mkdir -p "$RAIZ"
TRABAJO=$(mktemp -d "$RAIZ/run.XXXXXX")
chmod 711 "$TRABAJO"
if [ "$CONSERVA" -eq 1 ]; then
  DATOS="$RAIZ/conservados"
else
  DATOS="$TRABAJO/datos"
fi
PGTMP="$DATOS/pg"
SQLITETMP="$TRABAJO/sqlite"
mkdir -p "$PGTMP" "$SQLITETMP"
chmod 711 "$DATOS"
source scripts/pg_temporal.sh

stop_pg() {
  pg_para "$PGTMP"
  rm -rf "$TRABAJO"
}
trap stop_pg EXIT

export QT_QPA_PLATFORM=offscreen
export TMPDIR="$SQLITETMP"
export KARDO_BENCH_DATOS="$DATOS"
# A crash keeps its core (the kernel's pattern permitting) beside the data folder, with
# its backtrace when gdb is there.
ulimit -c unlimited 2>/dev/null || true
# The fixtures, untimed, on a server that does not sync; its stop writes them out.
echo "datos: $(date -u +%T), carga $(uptime | sed 's/.*average: //')" >&2
pg_arranca "$PGTMP" fsync=off synchronous_commit=off full_page_writes=off max_connections=100
set +e
(cd "$SQLITETMP" && KARDO_BENCH_SOLO_DATOS=1 exec "$BENCH" "${ARGS[@]}" >/dev/null)
RC=$?
set -e
pg_para "$PGTMP"
sync
echo "datos listos: $(date -u +%T)" >&2
if [ "$RC" -eq 0 ]; then
  # Durable as a production server: every commit waits for the WAL to reach the disk.
  pg_arranca "$PGTMP" fsync=on synchronous_commit=on full_page_writes=on max_connections=100
  echo "carga al empezar: $(uptime)" >&2
  set +e
  (cd "$SQLITETMP" && exec ${KARDO_BENCH_ANTES:-} "$BENCH" "${ARGS[@]}")
  RC=$?
  set -e
fi
echo "carga al acabar: $(uptime)" >&2
if [ "$RC" -ne 0 ]; then
  for c in "$SQLITETMP"/core*; do
    [ -e "$c" ] || continue
    DESTINO="$RAIZ/$(basename "$c").$(date +%Y%m%d%H%M%S)"
    mv "$c" "$DESTINO"
    echo "kardo_bench303 terminó con $RC; core en $DESTINO" >&2
    command -v gdb >/dev/null && gdb -batch -ex "thread apply all bt" "$BENCH" "$DESTINO" >"$DESTINO.bt" 2>&1 \
      && echo "traza en $DESTINO.bt" >&2
  done
fi
exit "$RC"
