#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, then builds and runs every test: the core tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, a bounded fuzzing run of the task file
# reader, and the whole suite (core, command line, windows, end to end under Xvfb). The
# presets (CMakePresets.json) treat warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
trap 'rm -rf "$runtime"' EXIT

echo "== core tests with address and undefined-behaviour sanitizers"
cmake --preset asan
cmake --build --preset asan
ctest --preset asan

echo "== fuzzing the task file reader (${KAZ_FUZZ_SECONDS:-60} s)"
cmake --preset fuzz
cmake --build --preset fuzz
corpus=$(mktemp -d)
cp fuzz/corpus/* "$corpus"/
build-fuzz/fuzz/task_file_fuzzer -max_total_time="${KAZ_FUZZ_SECONDS:-60}" -max_len=4096 \
    -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
rm -rf "$corpus"

echo "== whole suite"
cmake --preset default
cmake --build --preset default
ctest --preset default
