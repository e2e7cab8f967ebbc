#!/usr/bin/env bash
# Runs each fuzz target for RUNS inputs under AddressSanitizer and UndefinedBehaviorSanitizer,
# starting from a copy of its inputs in fuzz/corpus/TARGET (the files there stay untouched).
# One process per target, one target after another. KAZ_FUZZ_MAX_SECONDS, when set, also
# ends each target's run after that many seconds (whichever comes first).
# usage: scripts/fuzz.sh RUNS [task_file|settings ...]   (default: every target)
# A crash leaves its input in build-fuzz/crash-TARGET-*; the script then fails.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:?usage: scripts/fuzz.sh RUNS [target ...]}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(task_file settings)

CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKAZ_BUILD_GUI=OFF -DKAZ_BUILD_TESTS=OFF -DKAZ_BUILD_FUZZ=ON > /dev/null
cmake --build build-fuzz --parallel 2 --target "${targets[@]/%/_fuzzer}"

for t in "${targets[@]}"; do
    corpus=$(mktemp -d)
    cp fuzz/corpus/"$t"/* "$corpus"/
    echo "== $t: $runs runs"
    start=$(date +%s)
    status=0
    build-fuzz/fuzz/"$t"_fuzzer -runs="$runs" -max_total_time="${KAZ_FUZZ_MAX_SECONDS:-0}" \
        -max_len=4096 -print_final_stats=1 \
        -artifact_prefix=build-fuzz/crash-"$t"- "$corpus" > build-fuzz/"$t".log 2>&1 || status=$?
    end=$(date +%s)
    grep -E '^#[0-9]+.*(INITED|DONE)|^stat::|ERROR|SUMMARY|Done ' build-fuzz/"$t".log || true
    echo "$t: exit $status, $((end - start)) s wall"
    rm -rf "$corpus"
    [ "$status" -eq 0 ] || exit "$status"
done
