#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: ./test.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
# The importers' fuzz targets, built with clang, each run for a few seconds.
"$here/scripts/fuzz.sh"
cd "$here/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300
