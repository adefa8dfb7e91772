#!/usr/bin/env bash
# Configures and builds one preset (default: the optimised build), all of it or one target
# (scripts/build.sh default game: the game and its data only).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
target="${2:-}"
# One compile job per core, but no more than the free memory holds (about 1.5 GB a job for the
# heaviest translation units), so a busy machine does not kill the compiler. RR_JOBS overrides it.
cores=$(nproc)
free_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
by_memory=$((free_kb / 1500000))
jobs=$((by_memory < cores ? by_memory : cores))
jobs=${RR_JOBS:-$((jobs < 1 ? 1 : jobs))}
if ! cmake --preset "$preset" >/dev/null; then
    echo "build.sh: configuring failed; scripts/setup.sh installs what the build needs." >&2
    exit 1
fi
if ! cmake --build --preset "$preset" -j "$jobs" ${target:+--target "$target"}; then
    echo "build.sh: the build failed with $jobs jobs. If a compiler was killed (out of memory), run it" \
         "again with fewer: RR_JOBS=2 $0 $*" >&2
    exit 1
fi
