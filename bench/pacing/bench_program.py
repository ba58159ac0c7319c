"""Pause accuracy and processor use of the real program, driven as a user drives it.

    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" dbus-run-session -- env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        /usr/bin/python3 bench/pacing/bench_program.py <build dir> [pauses=500] [busy processes=0]

Solvanti runs from the build's program folder under a private X server; its serial port is a
pseudo-terminal of bench_line_reader, a separate process at the highest priority it can get, which also
runs the reference writer (a thread sleeping to absolute nanosecond deadlines, writing to a pseudo-terminal
of its own) in the same run. A route of train steps with momentum ramps is opened through the menu, the port
opened in the setup window, power switched on and the route executed.

Figures: the error of each 300 ms pause between the bytes of a command, beside the reference's; the pauses
between the commands of one momentum ramp (these start when the runner hands over the next command, so they
include the interface thread's latency); the program's processor time idle, idle after the route, and over a
60 s wait step, beside a busy-wait loop measured in the same run."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "support"))
import atspi_driver as driver  # noqa: E402
from solvanti_harness import Harness  # noqa: E402

MAIN = "Velquin Intelligence - Solvanti"
COM_WINDOW = "Velquin Solvanti- Serial Communication Setup "
COMPLETE = "Route Execution is Complete!"
PORT = 7
ADDRESS = 40  # no speed byte of the route (0..14, function off) can be mistaken for it
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def cpu_percent(pid, seconds):
    start, wall = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100.0 * (cpu_seconds(pid) - start) / (time.monotonic() - wall)


def busy_loop_percent(seconds):
    proc = subprocess.Popen([sys.executable, "-c",
                             "import time\nend=time.monotonic()+%f\nwhile time.monotonic()<end: pass" % seconds])
    start = time.monotonic()
    _, _, used = os.wait4(proc.pid, 0)
    return 100.0 * (used.ru_utime + used.ru_stime) / (time.monotonic() - start)


def stats(values):
    s = sorted(values)
    return s[len(s) // 2], s[0], s[-1]


def load():
    return os.getloadavg()[0]


class Bench:
    def __init__(self, build, pauses):
        os.environ.setdefault("SOLVANTI_BUILT_PROGRAM_DIR", os.path.join(build, "Solvanti"))
        os.environ.setdefault("SOLVANTI_TESTABILITY_DIR", os.path.join(build, "tests", "support", "testability"))
        self.reader = subprocess.Popen([os.path.join(build, "bench", "pacing", "bench_line_reader"), str(pauses),
                                        "300"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        banner = self.reader.stdout.readline().split()
        self.device, self.policy = banner[1], banner[2]
        self.harness = Harness()
        registry = os.path.join(self.harness.root, "registry.txt")
        with open(registry, "w") as f:
            f.write('[Hardware\\Devicemap\\SerialComm]\n"%s"="COM%d"\n' % (self.device, PORT))
            f.write('[Software\\QuorvexDesign\\ComPort Setup]\n"APort"="%d"\n' % PORT)
        os.environ["SOLVANTI_REGISTRY"] = registry

    def write_route(self, name, lines):
        with open(os.path.join(self.harness.program_dir, "RouteFiles", name), "w") as f:
            f.write("\r\n".join(lines) + "\r\n")

    def menu(self, window, menu, popup_id, item_name):
        bar = driver.find(window, role="menu bar")
        driver.click(driver.find(bar, name=menu, role="menu item"))
        item = driver.find(driver.find(bar, oid=popup_id, role="popup menu"), name=item_name, role="menu item")
        driver.wait(lambda: item.getState().contains(driver.pyatspi.STATE_SHOWING), 5, "menu %s" % menu)
        driver.click(item)

    def open_route(self, name):
        self.menu(self.main, "Auto Route File", "mnuFIle", "Open")
        dialog = self.harness.window(self.app, "Velquin Solvanti - Open Auto Route Setup File", roles=("dialog",))
        driver.set_text(driver.find(dialog, oid="fileNameEdit"), name)
        driver.press(driver.find(dialog, name="Open", role="push button"))
        auto_file = driver.find(self.main, oid="CurrentAutoFile")
        driver.wait(lambda: driver.text(auto_file) == name, 10, "the route's name")

    def execute(self, timeout):
        execute = driver.find(self.main, oid="cmdExecute")
        driver.wait(lambda: execute.getState().contains(driver.pyatspi.STATE_SHOWING), 5, "the run panel")
        driver.press(execute)
        panel = driver.find(self.main, oid="RoutePanel")
        driver.wait(lambda: panel.name != COMPLETE, 10, "the start of the route")
        driver.wait(lambda: panel.name == COMPLETE, timeout, "the end of the route")

    def run(self, pauses):
        ramps = (pauses + 13) // 14  # fourteen commands a ramp, each with its pause inside
        steps = []
        for i in range(ramps):
            steps.append("Train/Engine #;%d;Direction;Forward;Speed:;%d;Function:;OFF;Momentum;ON"
                         % (ADDRESS, 14 if i % 2 == 0 else 0))
        self.write_route("BenchRamps.txt", steps)
        self.write_route("BenchWait.txt", ["Wait Time-;60;Units-Seconds"])

        self.app = self.harness.start()
        self.main = self.harness.window(self.app, MAIN, timeout=30)
        pid = self.app.proc.pid
        time.sleep(8)
        figures = {"idle": cpu_percent(pid, 20)}

        self.open_route("BenchRamps.txt")
        self.menu(self.main, "Setups", "mnuSetups", "Communication Setup")
        com = self.harness.window(self.app, COM_WINDOW)
        driver.press(driver.find(com, oid="cmdOpen_0"))
        time.sleep(1)
        driver.press(driver.find(self.main, oid="PowerCmd"))
        time.sleep(3)
        driver.press(driver.find(self.main, oid="RunLabel"))
        self.execute(timeout=ramps * 14 * 1.2 + ramps * 3 + 60)
        time.sleep(3)
        figures["after route"] = cpu_percent(pid, 20)

        self.open_route("BenchWait.txt")
        start, wall = cpu_seconds(pid), time.monotonic()
        self.execute(timeout=120)
        figures["60 s wait step"] = 100.0 * (cpu_seconds(pid) - start) / (time.monotonic() - wall)
        figures["busy-wait loop"] = busy_loop_percent(5)
        return figures

    def arrivals(self):
        out, _ = self.reader.communicate("", timeout=400)
        program, reference = [], []
        for line in out.splitlines():
            kind, byte, ns = line.split()
            (program if kind == "program" else reference).append((int(byte), int(ns)))
        return program, reference

    def close(self):
        self.harness.close()
        if self.reader.poll() is None:
            self.reader.kill()


def pause_errors(program):
    """Errors of the 300 ms pauses inside commands, and of the gaps between the commands of a ramp."""
    inside, between = [], []
    # Every command of the route is two bytes: a speed step (0..14) and the address 40.
    k = 0
    while k + 1 < len(program) and program[k][0] != ADDRESS:
        k += 1
    k -= 1  # the speed byte before the first address
    for i in range(max(k, 0), len(program) - 1):
        gap = (program[i + 1][1] - program[i][1]) / 1e6
        if program[i + 1][0] == ADDRESS and program[i][0] != ADDRESS:
            inside.append(gap - 300.0)
        elif program[i][0] == ADDRESS and gap < 900:
            between.append(gap)
    typical = stats(between)[0] if between else 0.0
    return inside, [g - typical for g in between], typical


def main():
    build = os.path.abspath(sys.argv[1])
    pauses = int(sys.argv[2]) if len(sys.argv) > 2 else 500
    busy = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    hogs = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(busy)]
    bench = Bench(build, pauses)
    try:
        load_before = load()
        figures = bench.run(pauses)
        program, reference = bench.arrivals()
    finally:
        bench.close()
        for hog in hogs:
            hog.kill()
    inside, between, typical = pause_errors(program)
    ref = [(reference[i + 1][1] - reference[i][1]) / 1e6 - 300.0 for i in range(len(reference) - 1)]
    print("reader %s, %d busy processes, load average %.1f at start, %.1f at end"
          % (bench.policy, busy, load_before, load()))
    for name, values in (("program, inside commands", inside), ("reference writer", ref)):
        if values:
            med, lo, hi = stats(values)
            print("  %-28s %4d pauses: error median %+.3f ms, min %+.3f, max %+.3f ms"
                  % (name, len(values), med, lo, hi))
    if between:
        med, lo, hi = stats(between)
        print("  %-28s %4d gaps of %.3f ms (their median): spread min %+.3f, max %+.3f ms"
              % ("program, between commands", len(between), typical, lo, hi))
    for name, value in figures.items():
        print("  processor %-16s %.2f %% of a core" % (name, value))


if __name__ == "__main__":
    main()
