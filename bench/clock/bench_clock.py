#!/usr/bin/python3
"""Processor time of the clock program while it shows its clock. Each run starts Vantor under a private
Xvfb, lets it settle (start-up and the sizing timer), then reads its processor time, all threads, from the
scheduler's accounting in this separate process at the start and the end of the measured span.

Usage: bench_clock [path/to/Vantor]   Environment: BENCH_CLOCK_RUNS (5), BENCH_CLOCK_SECONDS (60)."""
import os
import statistics
import subprocess
import sys
import time

# The benchmarks' shared helpers; the build fills in their folder, since this script runs from the build.
sys.path.insert(0, "@BENCH_DIR@")
from real_program import cpu_ns, start_x  # noqa: E402

VANTOR = sys.argv[1] if len(sys.argv) > 1 else "@VANTOR@"
RUNS = int(os.environ.get("BENCH_CLOCK_RUNS", "5"))
SECONDS = float(os.environ.get("BENCH_CLOCK_SECONDS", "60"))
SETTLE = 3.0


def window_shown(display, pid):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "^Analog Clock$"],
                         env=dict(os.environ, DISPLAY=display), capture_output=True, text=True).stdout
    return bool(out.split())


def one_run():
    xvfb, display = start_x()
    try:
        time.sleep(0.5)  # Xvfb names its display before it takes clients
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        clock = subprocess.Popen([VANTOR], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(SETTLE)
            if clock.poll() is not None or not window_shown(display, clock.pid):
                raise RuntimeError("the clock window did not come up")
            before, t0 = cpu_ns(clock.pid), time.monotonic()
            time.sleep(SECONDS)
            after, t1 = cpu_ns(clock.pid), time.monotonic()
            if clock.poll() is not None:
                raise RuntimeError("the clock ended during the run")
            return 100.0 * (after - before) / 1e9 / (t1 - t0)
        finally:
            clock.terminate()
            clock.wait(10)
    finally:
        xvfb.terminate()
        xvfb.wait(10)


def main():
    shares = []
    for i in range(RUNS):
        share = one_run()
        shares.append(share)
        print("run %d: %.3f %% of one core over %.0f s" % (i + 1, share, SECONDS), flush=True)
    print("Vantor CPU over %.0f s, %d runs: min %.3f %%  median %.3f %%  max %.3f %%"
          % (SECONDS, RUNS, min(shares), statistics.median(shares), max(shares)))


if __name__ == "__main__":
    main()
