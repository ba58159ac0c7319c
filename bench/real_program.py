"""What the benchmarks that watch the real program from outside share: a private X server to show its window
on, and the processor time it takes."""

import os
import subprocess


def start_x(log_path=None):
    """Starts Xvfb on a display number of its own choosing; answers the process and the display's name."""
    r, w = os.pipe()
    log = open(log_path, "w") if log_path else subprocess.DEVNULL
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                             "-noreset"], pass_fds=[w], stderr=log)
    os.close(w)
    buf = b""
    while not buf.endswith(b"\n"):  # closing the pipe before the newline ends Xvfb
        chunk = os.read(r, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        buf += chunk
    os.close(r)
    return xvfb, ":" + buf.decode().strip()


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
