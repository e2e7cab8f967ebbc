#!/usr/bin/env python3
"""Start-up of kaz to its first report against a bare Qt program opening three windows.

Runs both programs alternately, times each whole process and takes its peak resident set
(the kernel's high-water mark, from wait4), and prints the medians and their ratios
(targets: at most 1.2 for the time, 1.3 for the memory). Under an X server (DISPLAY set)
both run on it, otherwise on the offscreen platform, where the fixed cost of a window system
is missing and the ratios come out higher.
usage: startup_ratio.py PROBE BARE [RUNS]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(program, env):
    """Wall time and CPU time in seconds and peak RSS in MB of one run."""
    with tempfile.TemporaryFile() as errors:
        start = time.perf_counter()
        child = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=errors)
        _, status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - start
        child.returncode = os.waitstatus_to_exitcode(status)
        if child.returncode != 0:
            errors.seek(0)
            sys.stderr.write(errors.read().decode(errors="replace"))
            raise subprocess.CalledProcessError(child.returncode, program)
    cpu = usage.ru_utime + usage.ru_stime
    return elapsed, cpu, usage.ru_maxrss / 1024  # ru_maxrss is in KiB on Linux


def main():
    probe, bare = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 31
    runtime = tempfile.mkdtemp(prefix="kaz-bench-")
    os.chmod(runtime, 0o700)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    # A real X server when there is one (run under xvfb-run for a desktop-like figure).
    env.setdefault("QT_QPA_PLATFORM", "xcb" if env.get("DISPLAY") else "offscreen")
    run_once(probe, env), run_once(bare, env)  # warm the file cache
    kaz_runs, bare_runs = [], []
    for _ in range(runs):
        kaz_runs.append(run_once(probe, env))
        bare_runs.append(run_once(bare, env))
    def medians(results):
        return [statistics.median(column) for column in zip(*results)]

    (kt, kc, km), (bt, bc, bm) = medians(kaz_runs), medians(bare_runs)
    print(f"platform {env['QT_QPA_PLATFORM']}, {runs} runs each, medians")
    width = max(len(os.path.basename(p)) for p in (probe, bare)) + 1
    for program, (t, c, m) in ((probe, (kt, kc, km)), (bare, (bt, bc, bm))):
        print(f"{os.path.basename(program) + ':':<{width}} {t * 1000:.1f} ms ({c * 1000:.1f} ms CPU),"
              f" peak RSS {m:.1f} MB")
    print(f"start-up ratio: {kt / bt:.2f} (target <= 1.2); CPU time ratio {kc / bc:.2f}")
    print(f"peak RSS ratio: {km / bm:.2f} (target <= 1.3)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
