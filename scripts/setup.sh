#!/usr/bin/env bash
# Installs the Debian packages Vostan needs, only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins
  qtkeychain-qt6-dev libcurl4-openssl-dev
  # the ledger engine, built from source by scripts/engine.sh
  ca-certificates debian-archive-keyring tcl libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # the local SMTP server the support request test sends to
  python3-aiosmtpd openssl
  # the importers' fuzz targets (libFuzzer)
  clang libclang-rt-14-dev
  poppler-utils shared-mime-info desktop-file-utils
  # the layouts' font (Liberation Sans) and the faces the tests name: DejaVu
  # for the desktop theme's font and the window manager's other title bars,
  # fontconfig's tools to check a run's own font set-up
  fonts-dejavu-core fonts-liberation2 fontconfig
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

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The ledger engine: built once per machine into a cache (scripts/engine.sh).
"$(dirname "$0")/engine.sh" >/dev/null

# The Noto fonts for the window-manager runs under a font set-up of their
# own: fetched into a cache and not installed, so that the machine's default
# font stays as it is (scripts/fonts.sh).  apt's lists may be empty on a
# machine that had every package already.
if ! "$(dirname "$0")/fonts.sh" >/dev/null 2>&1; then
  $sudo apt-get update -qq
  "$(dirname "$0")/fonts.sh" >/dev/null
fi
