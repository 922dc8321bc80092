# Sourced by test.sh and bench.sh: a throw-away PostgreSQL server of their own, run
# as an unprivileged user (kardopg when started as root) on a loopback port, with a
# random password, its data in a folder of the caller's.
#   pg_arranca CARPETA [AJUSTES...]  initdb in CARPETA/data (unless a server of an earlier
#                                    call is there: it is started again, its password
#                                    kept), start it with the -c settings given, export
#                                    KARDO_TEST_PG
#   pg_para CARPETA                  stop it (nothing when it never started)
#   pg_pruebas NOMBRE [AJUSTES...]   for a run of tests: their temporary folder (TMPDIR,
#                                    PRUEBASTMP) and the server's in /dev/shm when there is
#                                    one, the server started with AJUSTES, both stopped and
#                                    removed at the script's exit

pg_binarios() {
  PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [ -z "$PGBIN" ] || [ ! -x "$PGBIN/initdb" ]; then
    PGBIN=$(dirname "$(command -v initdb 2>/dev/null || echo /nonexistent/initdb)")
  fi
  if [ ! -x "$PGBIN/initdb" ]; then
    echo "PostgreSQL server binaries not found" >&2
    exit 1
  fi
}

pg_arranca() {
  local carpeta=$1
  shift
  pg_binarios
  RUNAS=()
  if [ "$(id -u)" -eq 0 ]; then
    id kardopg >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin kardopg
    chown kardopg "$carpeta"
    RUNAS=(runuser -u kardopg --)
  fi
  local puerto
  local clave
  if [ -f "$carpeta/data/PG_VERSION" ] && [ -s "$carpeta/pw" ]; then
    clave=$(head -n 1 "$carpeta/pw")
  else
    clave=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
    printf '%s\n' "$clave" > "$carpeta/pw"
    chmod 600 "$carpeta/pw"
    [ ${#RUNAS[@]} -gt 0 ] && chown kardopg "$carpeta/pw"
    "${RUNAS[@]}" "$PGBIN/initdb" -D "$carpeta/data" -U kardo --pwfile="$carpeta/pw" -A scram-sha-256 \
      -E UTF8 --locale=C.UTF-8 >/dev/null
  fi
  # A random port may be taken by another server of the machine: another one then.
  local intento ajustes
  for intento in 1 2 3 4 5; do
    puerto=$(( 20000 + RANDOM % 20000 ))
    ajustes="-c listen_addresses=127.0.0.1 -p $puerto -k $carpeta"
    for a in "$@"; do ajustes="$ajustes -c $a"; done
    if "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$carpeta/data" -l "$carpeta/log" -w -o "$ajustes" start >/dev/null; then
      break
    fi
    if [ "$intento" -eq 5 ]; then
      tail -n 20 "$carpeta/log" >&2
      return 1
    fi
    "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$carpeta/data" -m immediate stop >/dev/null 2>&1 || true
  done
  export KARDO_TEST_PG="Provider=PostgreSQL;Server=127.0.0.1;Port=$puerto;Database=postgres;User ID=kardo;Password=$clave"
}

pg_para() {
  [ -n "${PGBIN:-}" ] || return 0
  "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$1/data" -m fast stop >/dev/null 2>&1 || true
}

# The tests' temporary folders (every SQLite test database among them) and the server's
# data go to a RAM-backed folder when the machine has one: the tests write thousands of
# small databases, and on a disk each of their commits waits for the disk to sync (the
# SQLite cases ran about 20 times slower).
pg_pruebas() {
  local nombre=$1
  shift
  local raiz=/tmp
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then raiz=/dev/shm; fi
  PRUEBASTMP=$(mktemp -d "$raiz/$nombre.XXXXXX")
  PGTMP=$(mktemp -d "$raiz/kardo-pg.XXXXXX")
  trap 'pg_para "$PGTMP"; rm -rf "$PGTMP" "$PRUEBASTMP"' EXIT
  pg_arranca "$PGTMP" "$@"
  export TMPDIR="$PRUEBASTMP"
}
