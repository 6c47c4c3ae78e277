#!/usr/bin/env bash
# Installs what is missing, builds and starts Vostan: ./run.sh [ledger.ldg]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
exec "$here/build/vostan" "$@"
