#!/usr/bin/env bash
# Configures and builds Solvanti into build/ (the program folder is build/Solvanti).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${SOLVANTI_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja "$@" >/dev/null
cmake --build "$build_dir"
