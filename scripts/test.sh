#!/usr/bin/env bash
# Sets up the machine, builds Solvanti and runs the whole test suite (unit, window and end-to-end tests).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd "${SOLVANTI_BUILD_DIR:-build}"
ctest --output-on-failure --no-label-summary -j "$(nproc)"
