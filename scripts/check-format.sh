#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it (.clang-format at the top), and names
# each such file. Run it from anywhere; it checks the tracked sources of the whole tree.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    echo "clang-format is missing: run scripts/setup.sh" >&2
    exit 1
fi
report=$(git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
             'tools/*.cpp' 'tools/*.h' 'fuzz/*.cpp' 'fuzz/*.h' |
         xargs -0 -n 50 -P 4 clang-format --dry-run 2>&1 || true)
differ=$(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' |
         sort -u)
if [ -n "$differ" ]; then
    printf 'not formatted: %s\n' $differ
    echo "clang-format -i the files above" >&2
    exit 1
fi
if printf '%s\n' "$report" | grep -q 'error:'; then
    printf '%s\n' "$report" >&2
    exit 1
fi
echo "format: the sources are as clang-format makes them"
