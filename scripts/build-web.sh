#!/usr/bin/env bash
# Builds the Qt-free core (text, engine, files, report) and kaz-report with Emscripten into
# build-web/: kaz-report for Node (build-web/node/kaz-report.js, run as
#   node build-web/node/kaz-report.js ARGS
# with real file access, the wasm inside the script) and the core and command-line tests,
# which run under Node (ctest --preset web), and the page (build-web/site/index.html).
# GoogleTest, CLI11 and nlohmann-json for WebAssembly live in build-web/ as well.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web

build=$PWD/build-web
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Emscripten's tools run on Node and load Debian's acorn, which a Node from elsewhere does not
# look for.
export NODE_PATH=/usr/share/nodejs
started=$(date +%s)
phase() { echo "== $1 (at $(($(date +%s) - started)) s)"; }

phase "GoogleTest for WebAssembly"
if [ ! -f "$build/googletest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$build/googletest-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS=-fwasm-exceptions -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON \
        -DCMAKE_INSTALL_PREFIX="$build/googletest" >/dev/null
    cmake --build "$build/googletest-build" -j 2 >/dev/null
    cmake --install "$build/googletest-build" >/dev/null
fi

phase "CLI11 and nlohmann-json for WebAssembly"
scripts/stage-headers.sh "$build/cli11" CLI CLI11
scripts/stage-headers.sh "$build/nlohmann" nlohmann nlohmann_json

phase "the core, kaz-report, the page and the tests"
cmake --preset web >/dev/null
cmake --build --preset web
phase "done"
echo "$build/node/kaz-report.js ($(du -h "$build/node/kaz-report.js" | cut -f1))"
echo "$build/site/index.html (the page with its scripts: $(du -ch "$build"/site/* | tail -n 1 | cut -f1))"
