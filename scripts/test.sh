#!/usr/bin/env bash
# Installs the dependencies, builds, starts a throw-away PostgreSQL server of its
# own (non-root user, loopback, temporary folder), runs the whole suite with
# KARDO_TEST_PG set, and stops the server.
#   --sanitizers   build and run the suite under AddressSanitizer and
#                  UndefinedBehaviorSanitizer (preset "sanitizers", build-sanitizers/)
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET=default
for arg in "$@"; do
  case "$arg" in
    --sanitizers) PRESET=sanitizers ;;
    *) echo "Unknown option: $arg (use --sanitizers)" >&2; exit 2 ;;
  esac
done
bash scripts/build.sh "$PRESET"

# The tests' temporary folders (every SQLite test database among them) and the
# server's data go to a RAM-backed folder when the machine has one: the suite
# writes thousands of small databases, and on a disk each of their commits
# waits for the disk to sync (the SQLite cases ran about 20 times slower).
RAIZTMP=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then RAIZTMP=/dev/shm; fi
PRUEBASTMP=$(mktemp -d "$RAIZTMP/kardo-pruebas.XXXXXX")
PGTMP=$(mktemp -d "$RAIZTMP/kardo-pg.XXXXXX")
source scripts/pg_temporal.sh

stop_pg() {
  pg_para "$PGTMP"
  rm -rf "$PGTMP" "$PRUEBASTMP"
}
trap stop_pg EXIT

pg_arranca "$PGTMP" fsync=off max_connections=300
export QT_QPA_PLATFORM=offscreen
export TMPDIR="$PRUEBASTMP"
# Two cases per core: a case spends much of its time waiting for its database.
ctest --preset "$PRESET" -j "$(( 2 * $(nproc) ))"
