#!/usr/bin/env bash
# Configures and builds everything (Ninja, ccache, all cores) with a preset of
# CMakePresets.json: "default" (build/) unless another is named, for example
# "sanitizers" (build-sanitizers/).
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${1:-default}"
bash scripts/deps.sh
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j "$(nproc)"
