#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, then builds and runs every test: the core tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, bounded fuzzing runs of the task file and
# settings readers, and the whole suite (core, command line, windows, end to end under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
trap 'rm -rf "$runtime"' EXIT

echo "== core tests with address and undefined-behaviour sanitizers"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKAZ_BUILD_GUI=OFF -DKAZ_SANITIZE=ON
cmake --build build-asan --parallel 2
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure --parallel 2

echo "== fuzzing the task file reader (${KAZ_FUZZ_SECONDS:-60} s) and the settings reader (10 s)"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKAZ_BUILD_GUI=OFF -DKAZ_BUILD_TESTS=OFF -DKAZ_BUILD_FUZZ=ON
cmake --build build-fuzz --parallel 2
for target in task_file:"${KAZ_FUZZ_SECONDS:-60}" settings:10; do
    corpus=$(mktemp -d)
    cp fuzz/corpus/"${target%%:*}"/* "$corpus"/
    build-fuzz/fuzz/"${target%%:*}"_fuzzer -max_total_time="${target#*:}" -max_len=4096 \
        -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
    rm -rf "$corpus"
done

echo "== whole suite"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel 2
ctest --test-dir build --output-on-failure --parallel 2
