#!/bin/sh
# usage: bench/web_ratio.sh NATIVE_TIMING WASM_TIMING_JS [RUNS]
# Runs the native kaz_composite_timing and the WebAssembly one under Node alternately RUNS times
# (5 unless given) and prints the medians of their times for one AnalyseComposite of a five-task
# job and the speed of WebAssembly as a share of native (native time / WebAssembly time).
set -eu
native=$1 wasm=$2 runs=${3:-5}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
i=0
while [ $i -lt "$runs" ]; do
    "$native" >>"$tmp/native"
    node "$wasm" >>"$tmp/wasm"
    i=$((i + 1))
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
n=$(median "$tmp/native") w=$(median "$tmp/wasm")
echo "AnalyseComposite, 5 tasks: native $n ns, WebAssembly (Node $(node --version)) $w ns"
awk -v n="$n" -v w="$w" 'BEGIN { printf "WebAssembly runs at %.2f x native speed\n", n / w }'
