#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Only missing packages are fetched, so a second run costs nothing.
#   scripts/install-deps.sh            the Linux build and its tests
#   scripts/install-deps.sh --windows  the Windows cross build and Wine (scripts/test-windows.sh)
#   scripts/install-deps.sh --web      the WebAssembly build and Node (scripts/build-web.sh, test-web.sh)
set -euo pipefail

# A minimal Debian 12 has none of these; each line says what needs them.
packages=(
    cmake g++ ninja-build pkg-config                          # build: cmake, ctest, cpack
    qt6-base-dev qt6-translations-l10n fonts-ipafont-gothic   # the windows and their texts
    libgtest-dev libbenchmark-dev libcli11-dev                # tests, benchmarks, kaz-report's arguments
    nlohmann-json3-dev                                        # the web page's exchange with the core
    clang clang-format libclang-rt-14-dev                     # fuzzing, the format check
    xvfb xauth xdotool imagemagick python3                    # end to end: xvfb-run, import
    poppler-utils                                             # pdftotext, pdfinfo, pdffonts
    desktop-file-utils appstream                              # the metadata validators
    dpkg-dev file binutils                                    # cpack -G DEB: dpkg-shlibdeps, file
)

if [ "${1:-}" = --windows ]; then
    # The Windows build compares itself with the Linux one, so it needs all of the above too.
    packages+=(
        g++-mingw-w64-x86-64-posix googletest                     # MinGW-w64 (posix threads), GoogleTest's source
        wine wine64                                               # running and testing the .exe files
        dpkg-dev xz-utils perl                                    # Qt from its Debian source package: dpkg-source, syncqt
    )
fi

if [ "${1:-}" = --web ]; then
    # The WebAssembly build compares itself with the Linux one, so it needs all of the above too.
    # Emscripten brings Node (Debian's, unless one is installed) and its prebuilt libraries.
    packages+=(
        emscripten node-acorn                                     # em++ (3.1.6), and the parser its tools load
        googletest                                                # GoogleTest's source, built for WebAssembly
        chromium chromium-driver python3-selenium                 # the page in a headless browser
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
