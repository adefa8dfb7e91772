#!/usr/bin/env bash
# The browser version: installs what it needs (Debian's emscripten and chromium, the npm tools in
# web/), builds the game's data with the desktop build, builds the page into build/web/site and
# serves it on 127.0.0.1. `scripts/web.sh build` only builds; `scripts/web.sh serve [PORT]` builds
# and serves (the default, port 8080); `scripts/web.sh --test` builds, serves on a free port and
# drives the page in headless chromium as a phone (web/test/page.test.mjs), its screenshots in
# build/web/shots.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-serve}
port=${2:-8080}

packages=(emscripten chromium brotli lame)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    as_root=()
    [ "$(id -u)" -ne 0 ] && as_root=(sudo)
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# Nothing downloads a browser: the tests drive Debian's chromium. The SQLite binding's install
# script is not run either: only its bundled SQLite source is used.
(cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)

# The data (packages, sounds, language files, settings) comes from the desktop build's tools.
cmake --preset default >/dev/null
cmake --build --preset default -j 2 --target packages sounds localization settings
# The compiler's JavaScript optimiser finds acorn through NODE_PATH.
export NODE_PATH="$PWD/web/node_modules"
cmake --preset web >/dev/null
cmake --build --preset web -j 2

site=build/web/site
cp web/shell/*.html web/shell/*.js "$site/"
# Compressed copies beside each file; the server hands the smallest the browser accepts.
for f in "$site"/*.{html,js,wasm,data}; do
    gzip -9 -k -f "$f"
    brotli -q 11 -f -k "$f"
done
echo "Built $site:"
ls -l "$site"

serve() {
    exec web/node_modules/.bin/http-server "$site" -a 127.0.0.1 -p "$1" -g -b -c-1 --silent
}
if [ "$mode" = --test ]; then
    port=$(node -e 'const s = require("net").createServer().listen(0, "127.0.0.1", () => { console.log(s.address().port); s.close(); });')
    (serve "$port") &
    server=$!
    trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
    for _ in $(seq 50); do
        node -e 'fetch(process.argv[1]).then(() => process.exit(0), () => process.exit(1))' "http://127.0.0.1:$port/" && break
        sleep 0.2
    done
    shots="$PWD/build/web/shots"
    (cd web && node test/page.test.mjs "http://127.0.0.1:$port/" "$shots")
    exit 0
fi
if [ "$mode" = serve ]; then
    echo "Serving on http://127.0.0.1:$port/"
    serve "$port"
fi
