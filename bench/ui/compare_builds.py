#!/usr/bin/env python3
"""The window benchmarks of two builds, run alternately in one go, with their ratios.

Each round runs kaz_recalc_single_bench and kaz_recalc_multi_bench of build A, then of
build B (the order flips every round, so drift of a noisy machine falls on both alike), and
prints per benchmark the median over the rounds of each build and the ratio B / A.
usage: compare_builds.py BENCH_UI_DIR_A BENCH_UI_DIR_B [ROUNDS]
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

BENCHES = ["kaz_recalc_single_bench", "kaz_recalc_multi_bench"]


def run(directory, env):
    times = {}
    for bench in BENCHES:
        out = subprocess.run([os.path.join(directory, bench), "--benchmark_format=json"],
                             env=env, check=True, capture_output=True, text=True).stdout
        for b in json.loads(out)["benchmarks"]:
            times[b["name"]] = b["real_time"]  # microseconds, as the benchmarks declare
    return times


def main():
    a, b = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    runtime = tempfile.mkdtemp(prefix="kaz-bench-")
    os.chmod(runtime, 0o700)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="offscreen")
    samples = {a: {}, b: {}}
    for r in range(rounds):
        for d in ([a, b] if r % 2 == 0 else [b, a]):
            for name, t in run(d, env).items():
                samples[d].setdefault(name, []).append(t)
    print(f"{'benchmark':40} {'A µs':>9} {'B µs':>9} {'B / A':>7}")
    for name in samples[a]:
        ma = statistics.median(samples[a][name])
        mb = statistics.median(samples[b][name])
        print(f"{name:40} {ma:9.1f} {mb:9.1f} {mb / ma:7.2f}")


if __name__ == "__main__":
    main()
