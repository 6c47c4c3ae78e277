#!/usr/bin/env bash
# Builds the importers' libFuzzer targets with clang in ./build-fuzz and runs
# each one: briefly by default (as CI does, through ctest), or for the
# number of seconds given as the first argument.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-}"
if [ ! -f build-fuzz/build.ninja ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DVOSTAN_BUILD_FUZZ=ON \
    -DVOSTAN_BUILD_TESTS=OFF -DVOSTAN_BUILD_BENCH=OFF
fi
cmake --build build-fuzz --parallel "$(nproc)" --target fuzz_import_lines fuzz_line_round_trip fuzz_qif
if [ -z "$seconds" ]; then
  (cd build-fuzz && ctest --output-on-failure -R '^fuzz_')
else
  build-fuzz/fuzz/fuzz_import_lines -max_total_time="$seconds" -timeout=5 \
    build-fuzz/fuzz/corpus/lines fuzz/corpus/lines
  build-fuzz/fuzz/fuzz_line_round_trip -max_total_time="$seconds" -timeout=5 \
    build-fuzz/fuzz/corpus/round_trip fuzz/corpus/round_trip
  build-fuzz/fuzz/fuzz_qif -max_total_time="$seconds" -timeout=5 \
    build-fuzz/fuzz/corpus/qif fuzz/corpus/qif
fi
