#!/usr/bin/env bash
# Fails when a source includes a layer above its own: platform/ may include only platform/, game/
# only game/ and platform/, content/ anything but app/ (app/ may include everything). Only the
# game's own SDL backend may include SDL.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"
status=0
check() {
    local folder="$1" pattern="$2" why="$3"
    local found
    found=$(grep -rnE --include='*.h' --include='*.cpp' "$pattern" "$folder" || true)
    if [ -n "$found" ]; then
        echo "check-layers: $why:" >&2
        echo "$found" >&2
        status=1
    fi
}
check platform '#include "(game|content|app|tools)/' "platform/ includes a layer above it"
check game '#include "(content|app|tools)/' "game/ includes a layer above it"
check content '#include "(app|tools)/' "content/ includes a layer above it"
found=$(grep -rnlE --include='*.h' --include='*.cpp' '#include <SDL' platform game content app |
        grep -v '^platform/backends/sdl/' | grep -v '^app/' || true)
if [ -n "$found" ]; then
    echo "check-layers: SDL outside its backend:" >&2
    echo "$found" >&2
    status=1
fi
exit $status
