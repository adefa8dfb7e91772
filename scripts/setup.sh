#!/usr/bin/env bash
# Installs the Debian packages the game builds with (only those missing), through sudo when not root.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    libsqlite3-dev nlohmann-json3-dev libglm-dev zlib1g-dev
    librsvg2-dev libcairo2-dev clang libclang-rt-14-dev
    libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libstb-dev fonts-dejavu-core fonts-wqy-microhei
    xvfb xauth pngquant
    librsvg2-bin desktop-file-utils appstream dpkg-dev lintian clang-tidy
    libsndfile1-dev
    xdg-utils
    libcurl4-openssl-dev libnotify-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    emscripten chromium brotli nodejs lame
    libbox2d-dev
    ccache
)

# The browser build's npm tools (web/package-lock.json) are installed after the Debian packages.
install_web_tools() {
    (cd "$(dirname "$0")/../web" &&
        PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node from another source may bring its own npm; Debian's otherwise.
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -eq 0 ]; then
    install_web_tools
    exit 0
fi
echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
install_web_tools
