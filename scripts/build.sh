#!/usr/bin/env bash
# Configures and builds one preset (default: the optimised build).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
# One compile job per core, but no more than the free memory holds (about 1.5 GB a job for the
# heaviest translation units), so a busy machine does not kill the compiler.
cores=$(nproc)
free_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
by_memory=$((free_kb / 1500000))
jobs=$((by_memory < cores ? by_memory : cores))
jobs=$((jobs < 1 ? 1 : jobs))
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
