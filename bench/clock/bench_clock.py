#!/usr/bin/python3
"""Processor time of the clock program while it shows its clock. Each run starts Vantor under a private
Xvfb, lets it settle (start-up and the sizing timer), then reads its user + system time, all threads, from
/proc/<pid>/stat in this separate process at the start and the end of the measured span.

Usage: bench_clock [path/to/Vantor]   Environment: BENCH_CLOCK_RUNS (5), BENCH_CLOCK_SECONDS (60)."""
import os
import statistics
import subprocess
import sys
import time

VANTOR = sys.argv[1] if len(sys.argv) > 1 else "@VANTOR@"
RUNS = int(os.environ.get("BENCH_CLOCK_RUNS", "5"))
SECONDS = float(os.environ.get("BENCH_CLOCK_SECONDS", "60"))
SETTLE = 3.0
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    # The fields after the command name: utime and stime are the 12th and 13th.
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def start_xvfb():
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                             "-noreset"], pass_fds=[w], stderr=subprocess.DEVNULL)
    os.close(w)
    display = b""
    while not display.endswith(b"\n"):
        chunk = os.read(r, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        display += chunk
    os.close(r)
    return xvfb, ":" + display.decode().strip()


def window_shown(display, pid):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "^Analog Clock$"],
                         env=dict(os.environ, DISPLAY=display), capture_output=True, text=True).stdout
    return bool(out.split())


def one_run():
    xvfb, display = start_xvfb()
    try:
        time.sleep(0.5)  # Xvfb names its display before it takes clients
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        clock = subprocess.Popen([VANTOR], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(SETTLE)
            if clock.poll() is not None or not window_shown(display, clock.pid):
                raise RuntimeError("the clock window did not come up")
            before, t0 = cpu_seconds(clock.pid), time.monotonic()
            time.sleep(SECONDS)
            after, t1 = cpu_seconds(clock.pid), time.monotonic()
            if clock.poll() is not None:
                raise RuntimeError("the clock ended during the run")
            return 100.0 * (after - before) / (t1 - t0)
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
    print("Vantor CPU over %.0f s, %d runs: min %.3f %%  median %.3f %%  max %.3f %%  (resolution %.3f %%)"
          % (SECONDS, RUNS, min(shares), statistics.median(shares), max(shares), 100.0 / TICKS / SECONDS))


if __name__ == "__main__":
    main()
