#!/usr/bin/env bash
# Configures and builds (Ninja, ccache, all cores) with a preset of
# CMakePresets.json: "default" (build/) unless another is named, for example
# "sanitizers" (build-sanitizers/). Targets named after the preset are the only
# ones built (for example "Kardo21 Kardo20"); none named, everything.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${1:-default}"
shift || true
bash scripts/deps.sh
cmake --preset "$PRESET" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build --preset "$PRESET" -j "$(nproc)" --target "$@"
else
  cmake --build --preset "$PRESET" -j "$(nproc)"
fi
