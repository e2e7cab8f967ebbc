#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, then builds and runs every test: the core tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, bounded fuzzing runs of the task file and
# settings readers, the whole suite (core, command line, windows, end to end under Xvfb), then
# the WebAssembly build under Node and the web page in headless Chromium (scripts/test-web.sh;
# KAZ_SKIP_WEB=1 leaves it out), then the Windows build under Wine (scripts/test-windows.sh;
# KAZ_SKIP_WINDOWS=1 leaves it out).
# The presets (CMakePresets.json) treat warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
trap 'rm -rf "$runtime"' EXIT

echo "== source layout (clang-format)"
scripts/check-format.sh

echo "== core tests with address and undefined-behaviour sanitizers"
cmake --preset asan
cmake --build --preset asan
ctest --preset asan

echo "== fuzzing the task file reader (${KAZ_FUZZ_SECONDS:-60} s) and the settings reader (10 s)"
cmake --preset fuzz
cmake --build --preset fuzz
for target in task_file:"${KAZ_FUZZ_SECONDS:-60}" settings:10; do
    corpus=$(mktemp -d)
    cp fuzz/corpus/"${target%%:*}"/* "$corpus"/
    build-fuzz/fuzz/"${target%%:*}"_fuzzer -max_total_time="${target#*:}" -max_len=4096 \
        -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
    rm -rf "$corpus"
done

echo "== whole suite"
cmake --preset default
cmake --build --preset default
ctest --preset default

if [ "${KAZ_SKIP_WEB:-}" = 1 ]; then
    echo "== WebAssembly build and its tests under Node: left out (KAZ_SKIP_WEB=1)"
else
    echo "== WebAssembly build and its tests under Node"
    scripts/test-web.sh
fi

if [ "${KAZ_SKIP_WINDOWS:-}" = 1 ]; then
    echo "== Windows build and its tests under Wine: left out (KAZ_SKIP_WINDOWS=1)"
else
    echo "== Windows build and its tests under Wine"
    scripts/test-windows.sh
fi
