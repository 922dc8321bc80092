#!/usr/bin/env bash
# Builds and starts Kardo21 on its embedded default database (an SQLite data
# folder of its own, filled with sample companies the first time).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec ./build/Kardo21 "$@"
