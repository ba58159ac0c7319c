#!/usr/bin/python3
"""Processor time of the real Solvanti while its main window stands idle, measured from this separate
process: the program runs on a private X server (no window manager, no accessibility bridge) with a private
program folder and home; after it has settled, the CPU time of all its threads is read from /proc over a
window of wall time. A busy-wait loop measured the same way in the same run is the reference (it should
read close to 100 %).

    /usr/bin/python3 bench/idle_cpu/idle_cpu.py [--program build/Solvanti/Solvanti] [--seconds 20] [--runs 3]

Prints each run and the min, median and max in percent of one core."""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TITLE = "Velquin Intelligence - Solvanti"


def cpu_ns(pid):
    """CPU time of every thread of pid, in nanoseconds (the scheduler's own accounting)."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended while we looked
    return total


def measure(pid, seconds):
    start_cpu, start = cpu_ns(pid), time.monotonic_ns()
    time.sleep(seconds)
    return 100.0 * (cpu_ns(pid) - start_cpu) / (time.monotonic_ns() - start)


def start_x(tmp):
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                             "-noreset"], pass_fds=[w], stderr=open(os.path.join(tmp, "xvfb.log"), "w"))
    os.close(w)
    buf = b""
    while not buf.endswith(b"\n"):  # closing the pipe before the newline ends Xvfb
        chunk = os.read(r, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        buf += chunk
    os.close(r)
    return xvfb, ":" + buf.decode().strip()


def wait_for_window(display, pid, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        out = subprocess.run(["xdotool", "search", "--pid", str(pid), "--name", "^%s$" % TITLE],
                             env=dict(os.environ, DISPLAY=display), capture_output=True, text=True).stdout
        if out.split():
            return out.split()[0]
        time.sleep(0.2)
    raise RuntimeError("the main window did not appear")


def one_run(program, seconds, settle):
    tmp = tempfile.mkdtemp(prefix="idle-cpu-")
    xvfb, display = start_x(tmp)
    app = None
    try:
        folder = os.path.join(tmp, "program")
        shutil.copytree(os.path.dirname(program), folder,
                        ignore=lambda d, names: [n for n in names if n in ("Solvanti", "Fernwick", "Vantor")])
        for sub in ("config", "home"):
            os.makedirs(os.path.join(tmp, sub))
        env = dict(os.environ, DISPLAY=display, SOLVANTI_PROGRAM_DIR=folder, XDG_CONFIG_HOME=os.path.join(tmp, "config"),
                   HOME=os.path.join(tmp, "home"), QT_QPA_PLATFORM="xcb")
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        app = subprocess.Popen([program], env=env, cwd=tmp, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = wait_for_window(display, app.pid)
        subprocess.run(["xdotool", "windowsize", "--sync", window, "1024", "768"], env=env, check=True)
        time.sleep(settle)
        idle = measure(app.pid, seconds)
        busy = subprocess.Popen([sys.executable, "-c", "while True: pass"])
        try:
            time.sleep(0.5)
            reference = measure(busy.pid, min(seconds, 5))
        finally:
            busy.kill()
            busy.wait()
        return idle, reference
    finally:
        if app:
            app.kill()
            app.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(tmp, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "Solvanti", "Solvanti"))
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--settle", type=float, default=8, help="seconds after start before measuring")
    args = parser.parse_args()
    idles, references = [], []
    for i in range(args.runs):
        idle, reference = one_run(os.path.abspath(args.program), args.seconds, args.settle)
        idles.append(idle)
        references.append(reference)
        print("run %d: idle window %.3f %% of a core; busy-wait reference %.1f %%" % (i + 1, idle, reference))
    print("idle window: min %.3f %%, median %.3f %%, max %.3f %% of a core (%d runs of %g s)"
          % (min(idles), statistics.median(idles), max(idles), args.runs, args.seconds))
    print("busy-wait reference: min %.1f %%, median %.1f %%, max %.1f %%"
          % (min(references), statistics.median(references), max(references)))


if __name__ == "__main__":
    main()
