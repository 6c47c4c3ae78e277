#!/usr/bin/env bash
# Configures (once) and builds Vostan in ./build, or in the build tree given
# as the first argument, configured with the cmake options that follow it.
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache finds what it compiled before in another checkout of the project:
# paths below the checkout are hashed relative to it.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
tree="${1:-build}"
if [ $# -gt 1 ]; then
  options=("${@:2}")
else
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
if [ ! -f "$tree/build.ninja" ]; then
  cmake -S . -B "$tree" -G Ninja "${options[@]}"
fi
# When the source lists change, Qt's moc step of an existing build can miss
# newly listed headers; starting that step afresh is cheap and avoids it.
lists_hash=$(find . -name CMakeLists.txt -not -path './build*/*' -print0 | sort -z | xargs -0 cat | sha1sum | cut -d' ' -f1)
if [ "$(cat "$tree/.lists_hash" 2>/dev/null)" != "$lists_hash" ]; then
  rm -rf "$tree"/*_autogen "$tree"/bench/*_autogen "$tree"/tests/*_autogen
fi
cmake --build "$tree" --parallel "${VOSTAN_JOBS:-$(nproc)}"
echo "$lists_hash" > "$tree/.lists_hash"
