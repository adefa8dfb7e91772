#!/usr/bin/env bash
# Sets up, builds and runs every test of the optimised build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh default
ctest --preset default
