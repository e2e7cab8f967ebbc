#!/usr/bin/env python3
"""Start-up of kaz to its first report against a bare Qt program opening three windows.

Runs both programs alternately, times each whole process, and prints the medians and their
ratio (target: at most 1.5). Under an X server (DISPLAY set) both run on it, otherwise on
the offscreen platform, where the fixed cost of a window system is missing and the ratio
comes out higher.
usage: startup_ratio.py PROBE BARE [RUNS]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def timed(program, env):
    start = time.perf_counter()
    subprocess.run([program], env=env, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    probe, bare = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 31
    runtime = tempfile.mkdtemp(prefix="kaz-bench-")
    os.chmod(runtime, 0o700)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    # A real X server when there is one (run under xvfb-run for a desktop-like figure).
    env.setdefault("QT_QPA_PLATFORM", "xcb" if env.get("DISPLAY") else "offscreen")
    timed(probe, env), timed(bare, env)  # warm the file cache
    kaz_times, bare_times = [], []
    for _ in range(runs):
        kaz_times.append(timed(probe, env))
        bare_times.append(timed(bare, env))
    k, b = statistics.median(kaz_times), statistics.median(bare_times)
    print(f"platform {env['QT_QPA_PLATFORM']}, {runs} runs each")
    print(f"kaz to first report: {k * 1000:.1f} ms (median)")
    print(f"bare three windows:  {b * 1000:.1f} ms (median)")
    print(f"ratio: {k / b:.2f} (target <= 1.5)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
