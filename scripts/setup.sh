#!/usr/bin/env bash
# Installs the Debian packages Vostan needs, only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev qt6-qpa-plugins
  qtkeychain-qt6-dev libcurl4-openssl-dev
  # the ledger engine, built from source by scripts/engine.sh
  ca-certificates debian-archive-keyring tcl libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # the local SMTP server the support request test sends to
  python3-aiosmtpd openssl
  # the importers' fuzz targets (libFuzzer)
  clang libclang-rt-14-dev
  poppler-utils shared-mime-info desktop-file-utils fonts-dejavu-core fonts-liberation2
  locales tzdata xvfb xauth
  # the desktop theme with a font of its own that the window walks run under
  qt6ct
  # the window manager the placement tests run under, and xprop to see it
  # manage the windows (scripts/with-window-manager.sh)
  openbox x11-utils
  # the command-line shell the benchmarks compare with; not linked
  sqlite3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The ledger engine: built once per machine into a cache (scripts/engine.sh).
"$(dirname "$0")/engine.sh" >/dev/null
