#!/usr/bin/env bash
# Runs the static analysers over the sources of src/: clazy (levels 0 and 1) and
# clang-tidy's bugprone-* and clang-analyzer-* checks, from the build's compile
# database (build/compile_commands.json: build first, scripts/build.sh, so that
# moc's files exist). The checks named in scripts/analiza.supresiones are off.
# One process per source, in parallel; prints each finding once and exits 1
# when there is any.
#   bash scripts/analiza.sh [-j N] [source ...]
#     -j N      N sources at once (default: the number of cores)
#     source    only these sources (paths below src/); default, all of them
set -euo pipefail
cd "$(dirname "$0")/.."
RAIZ=$PWD
BUILD="$RAIZ/build"
SUPRESIONES="$RAIZ/scripts/analiza.supresiones"

JOBS=$(nproc)
FUENTES=()
while [ $# -gt 0 ]; do
  case "$1" in
    -j) JOBS="$2"; shift 2 ;;
    -j*) JOBS="${1#-j}"; shift ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) FUENTES+=("$(realpath "$1")"); shift ;;
  esac
done

# The tools (Debian's clazy and clang-tidy are both of clang 14, the machine's
# clang; the compiler named in the database below is only a name to them).
faltan=()
for par in clang-tidy:clang-tidy clazy-standalone:clazy python3:python3; do
  command -v "${par%%:*}" >/dev/null || faltan+=("${par#*:}")
done
if [ ${#faltan[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  if [ -n "$SUDO" ] && ! command -v sudo >/dev/null; then
    echo "Missing Debian packages: ${faltan[*]} (apt-get install them as root)" >&2
    exit 2
  fi
  echo "Installing: ${faltan[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi

if [ ! -f "$BUILD/compile_commands.json" ]; then
  echo "No compile database in $BUILD: build first (bash scripts/build.sh)" >&2
  exit 2
fi

# The checks turned off, one per line of the suppressions file ("name  reason"),
# and the options of clang-tidy's checks ("check.Option=value  reason").
TIDY_CHECKS="-*,bugprone-*,clang-analyzer-*"
CLAZY_CHECKS="level0,level1"
TIDY_OPCIONES=""
while read -r nombre _; do
  case "$nombre" in
    ''|\#*) ;;
    *=*) TIDY_OPCIONES+="${TIDY_OPCIONES:+, }{key: ${nombre%%=*}, value: '${nombre#*=}'}" ;;
    clazy-*) CLAZY_CHECKS+=",no-${nombre#clazy-}" ;;
    *) TIDY_CHECKS+=",-$nombre" ;;
  esac
done < "$SUPRESIONES"
TIDY_CONFIG="{Checks: '$TIDY_CHECKS', CheckOptions: [$TIDY_OPCIONES]}"

TMP=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo /tmp )/kardo-analiza.XXXXXX")
trap 'rm -rf "$TMP"' EXIT

# A compile database of src/ alone, for clang: the compiler's command line
# without what only GCC or the build needs (the precompiled header, which clang
# cannot read, and its flags; -Werror, so that a warning of clang's own does
# not stop a source's analysis).
python3 - "$BUILD/compile_commands.json" "$TMP/compile_commands.json" "$RAIZ/src/" \
    "$TMP/fuentes" "${FUENTES[@]}" <<'EOF'
import json, shlex, sys
entrada, salida, src, lista, *pedidas = sys.argv[1:]
fuera = {"-fpch-preprocess", "-Winvalid-pch", "-Werror"}
vistas, base = set(), []
for e in json.load(open(entrada)):
    f = e["file"]
    if not f.startswith(src) or f in vistas or (pedidas and f not in pedidas):
        continue
    vistas.add(f)
    args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
    nuevos, i = ["clang++"], 1
    while i < len(args):
        a = args[i]
        if a == "-include" and i + 1 < len(args) and args[i + 1].endswith("cmake_pch.hxx"):
            i += 2
            continue
        if a not in fuera:
            nuevos.append(a)
        i += 1
    base.append({"directory": e["directory"], "file": f, "arguments": nuevos})
json.dump(base, open(salida, "w"), indent=1)
open(lista, "w").write("".join(e["file"] + "\n" for e in base))
EOF
if [ ! -s "$TMP/fuentes" ]; then
  echo "No source of src/ in the compile database matches" >&2
  exit 2
fi

export RAIZ TMP TIDY_CONFIG CLAZY_CHECKS FILTRO="^$RAIZ/src/"
uno() {
  local salida
  salida="$TMP/$(echo "$1" | md5sum | cut -c1-16)"
  clang-tidy -p "$TMP" --quiet --config="$TIDY_CONFIG" --header-filter="$FILTRO" \
    "$1" >"$salida.tidy" 2>"$salida.tidy.err" || true
  clazy-standalone -p "$TMP" --checks="$CLAZY_CHECKS" --header-filter="$FILTRO" \
    --ignore-dirs="$RAIZ/build" "$1" >"$salida.clazy" 2>&1 || true
}
export -f uno
inicio=$(date +%s)
xargs -a "$TMP/fuentes" -P "$JOBS" -I{} bash -c 'uno "$1"' _ {}
fin=$(date +%s)
# The processor time of the analysers (user and system, of this shell's children).
times > "$TMP/tiempos"
CPU=$(tail -1 "$TMP/tiempos" | awk '{ for (i = 1; i <= 2; i++) { split($i, t, "m"); s += t[1] * 60 + t[2] } } END { printf "%d", s }')

# Each finding once (a header's findings come once per source that includes it),
# with its notes and the lines of code it shows.
estado=0
python3 - "$TMP" "$RAIZ/" <<'EOF' || estado=$?
import glob, re, sys
tmp, raiz = sys.argv[1:]
cabeza = re.compile(r"^(/[^:]+):(\d+):(\d+): (warning|error): ")
hallazgos = {}
for nombre in sorted(glob.glob(tmp + "/*.tidy") + glob.glob(tmp + "/*.clazy")):
    actual, nuevo = None, False
    for linea in open(nombre, errors="replace"):
        m = cabeza.match(linea)
        if m:
            actual = linea.rstrip("\n")
            nuevo = actual not in hallazgos
            hallazgos.setdefault(actual, [])
        elif nuevo and not re.match(r"^\d+ warnings? (and \d+ errors? )?generated", linea):
            if len(hallazgos[actual]) < 40:
                hallazgos[actual].append(linea.rstrip("\n"))
for cabecera in sorted(hallazgos):
    print(cabecera.replace(raiz, ""))
    for l in hallazgos[cabecera]:
        print(l.replace(raiz, ""))
print(f"{len(hallazgos)} findings", file=sys.stderr)
sys.exit(1 if hallazgos else 0)
EOF
echo "$(wc -l < "$TMP/fuentes") sources in $((fin - inicio)) s, $JOBS at once, $CPU s of processor time" >&2
exit $estado
