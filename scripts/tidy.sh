#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over every source of the game, its engine and its
# tools (not the tests), on the default build's compile commands; any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
jobs=$(nproc)
run-clang-tidy -quiet -p build/default -j "$jobs" "^$root/(app|game|content|platform|tools)/" > build/tidy.log 2>&1 ||
    { grep -E "error:|warning:" build/tidy.log | sort -u >&2; echo "tidy.sh: clang-tidy found the above" >&2; exit 1; }
echo "tidy.sh: clean"
