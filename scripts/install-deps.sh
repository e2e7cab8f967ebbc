#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Only missing packages are fetched, so a second run costs nothing.
#   scripts/install-deps.sh            the Linux build and its tests
#   scripts/install-deps.sh --windows  the Windows cross build and Wine (scripts/test-windows.sh)
set -euo pipefail

packages=(
    cmake g++ ninja-build pkg-config
    qt6-base-dev qt6-translations-l10n fonts-ipafont-gothic
    libgtest-dev libbenchmark-dev
    clang clang-format libclang-rt-14-dev
    xvfb xauth xdotool imagemagick poppler-utils python3 desktop-file-utils appstream
    dpkg-dev
)

if [ "${1:-}" = --windows ]; then
    # MinGW-w64 with posix threads (std::thread), GoogleTest's source to build for it, Wine.
    packages=(
        cmake ninja-build
        g++-mingw-w64-x86-64-posix googletest
        wine wine64
    )
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
