#!/usr/bin/env bash
# Sets up the machine, builds Solvanti and starts it from its program folder. While no serial port is set
# up for the command station, the virtual command station runs beside it: it is entered as a COM port, the
# communication setup window opens it, and every command the program sends is printed here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
station=build/tools/virtualstation/solvanti_virtual_station
if [ -x "$station" ]; then
  "$station" --register --if-unconfigured &
  station_pid=$!
  trap 'kill "$station_pid" 2>/dev/null || true; wait "$station_pid" 2>/dev/null || true' EXIT
fi
build/Solvanti/Solvanti
