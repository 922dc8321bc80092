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

source scripts/pg_temporal.sh
pg_pruebas kardo-pruebas fsync=off max_connections=300
export QT_QPA_PLATFORM=offscreen
# Two cases per core: a case spends much of its time waiting for its database.
ctest --preset "$PRESET" -j "$(( 2 * $(nproc) ))"
