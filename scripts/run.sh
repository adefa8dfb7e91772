#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh default
if [ $# -eq 0 ]; then
    set -- --headless --frames 1800 --seed 1
fi
exec build/default/bin/rillrunner "$@"
