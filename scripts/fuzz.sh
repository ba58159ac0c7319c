#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while (seconds per target, default 60):
#   bash scripts/fuzz.sh [seconds]
# Crashes and slow inputs land in fuzz-out/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/setup.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DSOLVANTI_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
targets=$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')
cmake --build build-fuzz --target $targets
for target in $targets; do
    mkdir -p "fuzz-out/$target/corpus"
    seeds="fuzz/seeds/${target#fuzz_}"
    echo "== $target ($seconds s)"
    QT_QPA_PLATFORM=offscreen build-fuzz/fuzz/$target -max_total_time="$seconds" -artifact_prefix="fuzz-out/$target/" \
        "fuzz-out/$target/corpus" $( [ -d "$seeds" ] && echo "$seeds" ) 2>&1 | tail -n 3
done
