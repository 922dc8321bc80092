#!/usr/bin/env bash
# Installs every Debian package that the build, the tests, the program and the
# static analysers (scripts/analiza.sh) need.
# A no-op when all of them are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libxlsxwriter-dev
  postgresql postgresql-client
  p7zip-full xdg-utils poppler-utils xvfb xauth openssl
  fonts-dejavu-core qt6-translations-l10n
  clang-tidy clazy
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
