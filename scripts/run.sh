#!/usr/bin/env bash
# Sets up, builds the game with its data (the tests and benchmarks are scripts/test.sh's) and starts
# it. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh default game
exec build/default/bin/rillrunner "$@"
