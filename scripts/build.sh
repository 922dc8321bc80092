#!/usr/bin/env bash
# Configures and builds everything in build/ (Ninja, ccache, all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
