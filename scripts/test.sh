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

PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$PGBIN" ] || [ ! -x "$PGBIN/initdb" ]; then
  echo "PostgreSQL server binaries not found" >&2
  exit 1
fi

# The tests' temporary folders (every SQLite test database among them) and the
# server's data go to a RAM-backed folder when the machine has one: the suite
# writes thousands of small databases, and on a disk each of their commits
# waits for the disk to sync (the SQLite cases ran about 20 times slower).
RAIZTMP=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then RAIZTMP=/dev/shm; fi
PRUEBASTMP=$(mktemp -d "$RAIZTMP/kardo-pruebas.XXXXXX")
PGTMP=$(mktemp -d "$RAIZTMP/kardo-pg.XXXXXX")
RUNAS=()
if [ "$(id -u)" -eq 0 ]; then
  id kardopg >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin kardopg
  chown kardopg "$PGTMP"
  RUNAS=(runuser -u kardopg --)
fi
PGPORT=$(( 20000 + RANDOM % 20000 ))
PGPASS=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
printf '%s\n' "$PGPASS" > "$PGTMP/pw"
chmod 600 "$PGTMP/pw"
[ ${#RUNAS[@]} -gt 0 ] && chown kardopg "$PGTMP/pw"

stop_pg() {
  "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$PGTMP/data" -m fast stop >/dev/null 2>&1 || true
  rm -rf "$PGTMP" "$PRUEBASTMP"
}
trap stop_pg EXIT

"${RUNAS[@]}" "$PGBIN/initdb" -D "$PGTMP/data" -U kardo --pwfile="$PGTMP/pw" -A scram-sha-256 \
  -E UTF8 --locale=C.UTF-8 >/dev/null
"${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$PGTMP/data" -l "$PGTMP/log" -w \
  -o "-c listen_addresses=127.0.0.1 -p $PGPORT -k $PGTMP -c fsync=off -c max_connections=300" start >/dev/null

export KARDO_TEST_PG="Provider=PostgreSQL;Server=127.0.0.1;Port=$PGPORT;Database=postgres;User ID=kardo;Password=$PGPASS"
export QT_QPA_PLATFORM=offscreen
export TMPDIR="$PRUEBASTMP"
# Two cases per core: a case spends much of its time waiting for its database.
ctest --preset "$PRESET" -j "$(( 2 * $(nproc) ))"
