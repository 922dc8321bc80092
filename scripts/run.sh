#!/usr/bin/env bash
# Builds the two programs (not the tests or benchmarks) and starts Kardo21 on its
# embedded default database (an SQLite data folder of its own, filled with
# sample companies the first time).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default Kardo21 Kardo20
exec ./build/Kardo21 "$@"
