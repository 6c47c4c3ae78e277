#!/usr/bin/env bash
# Configures (once) and builds Vostan in ./build.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# When the source lists change, Qt's moc step of an existing build can miss
# newly listed headers; starting that step afresh is cheap and avoids it.
lists_hash=$(find . -name CMakeLists.txt -not -path './build/*' -print0 | sort -z | xargs -0 cat | sha1sum | cut -d' ' -f1)
if [ "$(cat build/.lists_hash 2>/dev/null)" != "$lists_hash" ]; then
  rm -rf build/*_autogen build/bench/*_autogen build/tests/*_autogen
fi
cmake --build build --parallel "${VOSTAN_JOBS:-$(nproc)}"
echo "$lists_hash" > build/.lists_hash
