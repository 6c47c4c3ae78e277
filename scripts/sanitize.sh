#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in ./build-asan and runs the whole suite there,
# where any report ends its test with a failure: scripts/sanitize.sh
# ("build" only builds, "test" only runs the suite; ./test.sh does both).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
step="${1:-all}"

# The first report ends the process, so no fault is passed over, and the
# stack of an undefined behaviour is printed with it.  Leak detection stays
# off: Qt, fontconfig and the offscreen platform keep allocations for the
# life of the process and leave them to its end, which LeakSanitizer would
# report at the exit of every test program.  Both are set for the build too,
# which runs each test program to list its tests.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=0:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

if [ "$step" != test ]; then
  "$here/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=Debug -DVOSTAN_SANITIZE=ON \
    -DVOSTAN_BUILD_BENCH=OFF
fi
if [ "$step" != build ]; then
  cd "$here/build-asan"
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${VOSTAN_TEST_JOBS:-$(nproc)}" \
    --timeout 600
fi
