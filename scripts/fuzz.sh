#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while (seconds per target, default 60):
#   bash scripts/fuzz.sh [seconds] ["fuzz_route_lines fuzz_registry ..."]
# Crashes and slow inputs land in fuzz-out/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/setup.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DSOLVANTI_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
targets=${2:-$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')}
cmake --build build-fuzz --target $targets
# Seeds too large for the repository (fields past 32,767 characters, stores of tens of thousands of values).
python3 fuzz/make_large_seeds.py fuzz-out/large-seeds
for target in $targets; do
    name=${target#fuzz_}
    mkdir -p "fuzz-out/$target/corpus"
    # Inputs up to 64 KB everywhere; the registry target's large stores need more.
    max_len=65536
    [ "$name" = registry ] && max_len=524288
    echo "== $target ($seconds s, inputs up to $max_len bytes)"
    QT_QPA_PLATFORM=offscreen build-fuzz/fuzz/$target -max_total_time="$seconds" -max_len="$max_len" \
        -artifact_prefix="fuzz-out/$target/" "fuzz-out/$target/corpus" \
        $( [ -d "fuzz/seeds/$name" ] && echo "fuzz/seeds/$name" ) \
        $( [ -d "fuzz-out/large-seeds/$name" ] && echo "fuzz-out/large-seeds/$name" ) 2>&1 | tail -n 3
done
