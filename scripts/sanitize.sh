#!/usr/bin/env bash
# Builds Solvanti with the address and undefined-behaviour sanitizers into build-sanitize/ and runs the
# whole suite there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
SOLVANTI_BUILD_DIR=build-sanitize bash scripts/build.sh -DSOLVANTI_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd build-sanitize
ctest --output-on-failure --no-label-summary -j "$(nproc)"
