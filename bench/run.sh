#!/usr/bin/env bash
# Builds (release) and runs every benchmark, printing their figures.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench >/dev/null
for b in build-bench/bench/*/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    # The line reader is the pause benchmark's far end, driven by bench_program.py, not a benchmark.
    [ "$(basename "$b")" = bench_line_reader ] && continue
    echo "== $(basename "$b")"
    QT_QPA_PLATFORM=offscreen "$b"
done
# The real program's idle processor time, measured from outside under a private X server.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    echo "== idle_cpu"
    /usr/bin/python3 bench/idle_cpu/idle_cpu.py --program build-bench/Solvanti/Solvanti
fi
# Opening the longest route through the real window, with the accessibility bus off and on.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v dbus-daemon >/dev/null; then
    echo "== route_open"
    /usr/bin/python3 bench/route_open/route_open.py --build build-bench
fi
