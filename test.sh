#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in the
# ordinary build (./build) and in the build with AddressSanitizer and
# UndefinedBehaviorSanitizer (./build-asan, scripts/sanitize.sh): ./test.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh"

# The sanitizer build compiles while the ordinary suite runs, whose tests
# leave much of the machine idle; its output is shown when it fails.
asan_log="$(mktemp)"
setsid "$here/scripts/sanitize.sh" build >"$asan_log" 2>&1 &
asan_build=$!
# A failing ordinary suite stops the sanitizer build with it.
trap 'kill -- -"$asan_build" 2>/dev/null || true; rm -f "$asan_log"' EXIT

(cd "$here/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${VOSTAN_TEST_JOBS:-$(nproc)}" --timeout 300 -LE window_manager)

if ! wait "$asan_build"; then
  cat "$asan_log"
  echo "test.sh: the sanitizer build failed" >&2
  exit 1
fi
# The runs under a real window manager time its framing of each window: on
# a machine still compiling they would wait on the compiler, so they come
# once the sanitizer build is done, one after another.
(cd "$here/build" && ctest --output-on-failure --timeout 300 -L window_manager)
# The importers' fuzz targets, built with clang, each run for a few seconds.
"$here/scripts/fuzz.sh"
"$here/scripts/sanitize.sh" test
