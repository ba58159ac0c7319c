#!/usr/bin/env bash
# Sets up the machine, builds Solvanti and starts it from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec build/Solvanti/Solvanti
