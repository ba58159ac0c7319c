"""Pause accuracy and processor use of the real program, driven as a user drives it.

    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" dbus-run-session -- env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        /usr/bin/python3 bench/pacing/bench_program.py <build dir> [--runs 3] [--ramps 30] [--ramp-steps 4] \
        [--busy 8] [--rtprio N] [--late MS] [--watch] [--wait-only]

Solvanti runs from the build's program folder under a private X server, with a momentum factor of 200 ms;
its serial port is a pseudo-terminal of bench_line_reader, a separate process at the highest priority it
can get, which also runs the reference writer (a thread sleeping to absolute nanosecond deadlines at the
priority the program's writer asks for, writing the same bytes with the same pauses to a pseudo-terminal of
its own) in the same run. A route of train steps with momentum ramps (0 to 4, 4 to 0, ...: short ramps, so
that there are enough gaps between steps for their 95th percentile to be more than their worst) is opened
through the menu, the port opened in the setup window, power switched on and the route executed.

With --rtprio N the program's writer thread (named "solvanti-line") and the reference run at SCHED_FIFO N:
the real-time path, on a machine whose RLIMIT_RTPRIO lets the program ask for none. The script sets the
thread's class from outside once the port is open, which takes a user allowed to (root).

Each run is done quiet, then with eight busy processes that the script starts and ends itself (--busy).
Figures, program beside reference, for each kind of gap: inside a command (300 ms after the speed byte),
after an address byte (the momentum factor, before the next command of a ramp) and between steps (the
momentum factor and the one-second step pause): the median error, and the 95th percentile and worst of its
size. Quiet runs also give the program's processor time idle, idle after the route, and over 50 s of a 60 s
wait step beside the floor program (bench/wait_floor: only what a wait draws), both measured over the same
seconds from the scheduler's count of each thread's time. With --watch the reader also watches every
processor for moments the machine held it (see bench_line_reader) and gives each kind's worst gap also over
the gaps no such moment fell on. The figures of all runs are summed up as min / median / max. --wait-only
measures only the idle figure and the wait step beside the floor, quiet, with no route of train steps
before it: a few minutes for three runs."""
import argparse
import json
import os
import signal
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
MOMENTUM_MS = 200
STEP_PAUSE_MS = 1050  # Delay(1.0): the first 50 ms poll past one second
TICKS = os.sysconf("SC_CLK_TCK")
WAIT_MEASURED_S = 50  # of the 60 s wait step, and as long for the floor program
KINDS = (("inside a command", 300), ("after an address byte", MOMENTUM_MS),
         ("between steps", MOMENTUM_MS + STEP_PAUSE_MS))


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def cpu_percent(pid, seconds):
    start, wall = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100.0 * (cpu_seconds(pid) - start) / (time.monotonic() - wall)


def thread_ns(pid):
    """The processor time of each thread of a process to the nanosecond (the scheduler's own count; the
    process's clock ticks come in steps of 10 ms, a few per cent of a wait step's half a second)."""
    times = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                times[tid] = int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile
    return times


def percents_together(pids, seconds):
    """The processor time of several processes over the same seconds, in % of a core each: the machine's
    moods (a neighbour on the host, a busy memory manager) fall on all of them alike. A thread that starts
    meanwhile counts from its start; one that ends before the last count is missed."""
    start, wall = [thread_ns(pid) for pid in pids], time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - wall
    ends = [thread_ns(pid) for pid in pids]
    return [100.0 * sum(ns - before.get(tid, 0) for tid, ns in end.items()) / 1e9 / elapsed
            for before, end in zip(start, ends)]


def load():
    return os.getloadavg()[0]


class Bench:
    def __init__(self, build, ramps, ramp_steps, rtprio, watch=False):
        self.build = build
        os.environ.setdefault("SOLVANTI_BUILT_PROGRAM_DIR", os.path.join(build, "Solvanti"))
        os.environ.setdefault("SOLVANTI_TESTABILITY_DIR", os.path.join(build, "tests", "support", "testability"))
        self.reader = subprocess.Popen([os.path.join(build, "bench", "pacing", "bench_line_reader"), str(ramps),
                                        str(MOMENTUM_MS), str(STEP_PAUSE_MS), str(ADDRESS), str(ramp_steps)]
                                       + ([] if rtprio is None else [str(rtprio)]) + (["watch"] if watch else []),
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        banner = self.reader.stdout.readline().split()
        self.device, self.policy, self.writer_priority = banner[1], banner[2], int(banner[4])
        self.harness = Harness()
        registry = os.path.join(self.harness.root, "registry.txt")
        with open(registry, "w") as f:
            f.write('[Hardware\\Devicemap\\SerialComm]\n"%s"="COM%d"\n' % (self.device, PORT))
            f.write('[Software\\QuorvexDesign\\ComPort Setup]\n"APort"="%d"\n' % PORT)
        os.environ["SOLVANTI_REGISTRY"] = registry
        with open(os.path.join(self.harness.program_dir, "solvsetup.txt"), "w") as f:
            f.write("False;Lights;False;%d;Interactive;False\r\n" % MOMENTUM_MS)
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

    def start(self):
        self.app = self.harness.start()
        self.main = self.harness.window(self.app, MAIN, timeout=30)
        return self.app.proc.pid

    def power_on(self, rtprio=None):
        self.menu(self.main, "Setups", "mnuSetups", "Communication Setup")
        com = self.harness.window(self.app, COM_WINDOW)
        driver.press(driver.find(com, oid="cmdOpen_0"))
        time.sleep(1)
        if rtprio is not None:
            writer_to_real_time(self.app.proc.pid, rtprio)
        driver.press(driver.find(self.main, oid="PowerCmd"))
        time.sleep(3)
        driver.press(driver.find(self.main, oid="RunLabel"))

    def wait_step(self, pid):
        """The program's processor time over the wait step, and the floor program's over the same seconds."""
        self.open_route("BenchWait.txt")
        floor = start_floor(self.build)
        try:
            time.sleep(2)
            execute = driver.find(self.main, oid="cmdExecute")
            driver.press(execute)
            info = driver.find(self.main, oid="InfoPanel")
            driver.wait(lambda: info.name == "Waiting: 1 Seconds", 20, "the wait's first second")
            if not floor:
                return {"60 s wait step": cpu_percent(pid, WAIT_MEASURED_S)}
            program, floor_figure = percents_together([pid, floor.pid], WAIT_MEASURED_S)
            return {"60 s wait step": program, "wait floor": floor_figure}
        finally:
            if floor:
                floor.kill()
                floor.wait()

    def run_wait_only(self):
        """Idle, then the wait step beside the floor, with no route of train steps before it."""
        self.write_route("BenchWait.txt", ["Wait Time-;60;Units-Seconds"])
        pid = self.start()
        time.sleep(8)
        figures = {"idle": cpu_percent(pid, 20)}
        self.power_on()
        figures.update(self.wait_step(pid))
        return figures

    def run(self, ramps, ramp_steps, processor, rtprio=None):
        steps = []
        for i in range(ramps):
            steps.append("Train/Engine #;%d;Direction;Forward;Speed:;%d;Function:;OFF;Momentum;ON"
                         % (ADDRESS, ramp_steps if i % 2 == 0 else 0))
        self.write_route("BenchRamps.txt", steps)
        self.write_route("BenchWait.txt", ["Wait Time-;60;Units-Seconds"])

        pid = self.start()
        figures = {}
        if processor:
            time.sleep(8)
            figures["idle"] = cpu_percent(pid, 20)

        self.open_route("BenchRamps.txt")
        self.power_on(rtprio)
        self.execute(timeout=ramps * ramp_steps * 1.2 + ramps * 3 + 60)
        if not processor:
            return figures
        time.sleep(3)
        figures["after route"] = cpu_percent(pid, 20)

        # Measured as the wait runs, from its first counted second, with nothing asking the program anything
        # meanwhile (the driver's polls would cost the program time of their own).
        figures.update(self.wait_step(pid))
        return figures

    def arrivals(self):
        out, _ = self.reader.communicate("", timeout=400)
        program, reference, stalls = [], [], []
        for line in out.splitlines():
            fields = line.split()
            if fields[0] == "stall":  # processor, due, woken
                stalls.append((int(fields[2]), int(fields[3])))
            else:
                (program if fields[0] == "program" else reference).append((int(fields[1]), int(fields[2])))
        return program, reference, stalls

    def close(self):
        self.harness.close()
        if self.reader.poll() is None:
            self.reader.kill()


def writer_to_real_time(pid, priority):
    """Puts the program's line writer (a thread of its own, started by the port's first byte) at SCHED_FIFO."""
    def writer():
        for tid in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/comm" % (pid, tid)) as f:
                if f.read().strip() == "solvanti-line":
                    return int(tid)
        return None
    tid = driver.wait(writer, 10, "the line's writer thread")
    os.sched_setscheduler(tid, os.SCHED_FIFO, os.sched_param(priority))


def floor_program(build):
    return os.path.join(build, "bench", "wait_floor", "wait_floor")


def start_floor(build):
    """The floor program on the same X server, started before the route so that it has settled by the
    wait's first second; None where the build has none."""
    if not os.path.exists(floor_program(build)):
        return None
    return subprocess.Popen([floor_program(build)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def gaps(line):
    """Each gap on one line by kind, as (error in ms, arrivals of the bytes that begin and end it in ns): the
    route's commands are two bytes each, a speed step (0..14) and the address; a gap after an address is the
    momentum factor within a ramp, and the momentum factor and the step pause between two steps."""
    found = {name: [] for name, _ in KINDS}
    # The route's bytes start with the speed byte before the first address (the power bytes come before).
    k = 0
    while k + 1 < len(line) and not (line[k + 1][0] == ADDRESS and line[k][0] != ADDRESS):
        k += 1
    for i in range(k, len(line) - 1):
        gap = (line[i + 1][1] - line[i][1]) / 1e6
        if line[i][0] != ADDRESS:
            name, expected = KINDS[0]
        elif abs(gap - KINDS[1][1]) < abs(gap - KINDS[2][1]):
            name, expected = KINDS[1]
        else:
            name, expected = KINDS[2]
        found[name].append((gap - expected, line[i][1], line[i + 1][1]))
    return found


def gap_errors(line):
    return {name: [values[0] for values in kind] for name, kind in gaps(line).items()}


PATH_NS = 300000  # from a write to the reader's clock: the pseudo-terminal's worker and the reader's wake-up


def on_stall(error_ms, begin_ns, end_ns, stalls):
    """Whether the machine held a processor (a late wake-up of the watch) while a byte of the gap was due
    or on its way. A gap too long ends with a late byte: from its due moment, less the way through the
    pseudo-terminal, to its arrival. One too short begins with one (the writer's next pause ran from when
    the byte was out), about as late as the gap is short."""
    late_ns = abs(error_ms) * 1e6 + PATH_NS
    arrival = end_ns if error_ms > 0 else begin_ns
    return any(due < arrival and woken > arrival - late_ns for due, woken in stalls)


def late_gaps(line, threshold_ms, stalls):
    """The gaps of one line whose error is beyond the threshold, as (kind, its number among the gaps of
    that kind, error in ms, whether a stall of the machine fell on it): to find which of them a tail comes
    from."""
    late = []
    for name, values in gaps(line).items():
        for n, (error, begin, end) in enumerate(values):
            if abs(error) > threshold_ms:
                late.append((name, n, round(error, 3), on_stall(error, begin, end, stalls)))
    return late


def worst_off_stalls(line, stalls):
    """By kind: the worst error of the gaps no stall of the machine fell on, and how many it fell on."""
    figures = {}
    by_kind = gaps(line)
    for name, values in list(by_kind.items()) + [("all gaps", sum(by_kind.values(), []))]:
        clear = [abs(error) for error, begin, end in values if not on_stall(error, begin, end, stalls)]
        figures[name] = (max(clear) if clear else None, len(values) - len(clear))
    return figures


def percentile(values, p):
    s = sorted(values)
    return s[min(len(s) - 1, int(p * (len(s) - 1) + 0.5))]


def summary(errors):
    """Median error, 95th percentile and worst of its size, in ms."""
    if not errors:
        return None
    sizes = [abs(e) for e in errors]
    return percentile(errors, 0.5), percentile(sizes, 0.95), max(sizes)


def one_run(build, args):
    hogs = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(args.busy)]
    bench = Bench(build, args.ramps, args.ramp_steps, args.rtprio, args.watch)
    try:
        load_before = load()
        figures = bench.run(args.ramps, args.ramp_steps, processor=not args.pauses_only and args.busy == 0,
                            rtprio=args.rtprio)
        program, reference, stalls = bench.arrivals()
    finally:
        bench.close()
        for hog in hogs:
            hog.kill()
            hog.wait()
    result = {"load": (load_before, load()), "policy": bench.policy, "writer": bench.writer_priority,
              "processor": figures, "gaps": {}}
    if args.late is not None:
        result["late"] = {"program": late_gaps(program, args.late, stalls),
                          "reference": late_gaps(reference, args.late, stalls)}
    if args.watch:
        result["stalls"] = (len(stalls), max([(woken - due) / 1e6 for due, woken in stalls], default=0.0))
        result["off stalls"] = {"program": worst_off_stalls(program, stalls),
                                "reference": worst_off_stalls(reference, stalls)}
    program_errors, reference_errors = gap_errors(program), gap_errors(reference)
    for name, _ in KINDS:
        result["gaps"][name] = (summary(program_errors[name]), summary(reference_errors[name]),
                                len(program_errors[name]), len(reference_errors[name]))
    result["gaps"]["all gaps"] = (summary(sum(program_errors.values(), [])),
                                  summary(sum(reference_errors.values(), [])),
                                  sum(map(len, program_errors.values())), sum(map(len, reference_errors.values())))
    return result


def one_wait_run(build):
    bench = Bench(build, 0, 0, None)
    try:
        load_before = load()
        figures = bench.run_wait_only()
    finally:
        bench.close()
    return {"load": (load_before, load()), "processor": figures}


def one_run_in_child(busy):
    """One run in a process of its own, with this script's options: the accessibility library keeps its
    first session bus and program for the life of a process, and a second program driven from the same
    process brings it down."""
    out = subprocess.run([sys.executable, os.path.abspath(__file__)] + sys.argv[1:] + ["--child", "--busy", str(busy)],
                         stdout=subprocess.PIPE, text=True, check=True).stdout
    return json.loads(out.strip().splitlines()[-1])


def print_processor(runs):
    for name in runs[0]["processor"]:
        print("  processor %-16s %s" % (name, spread([r["processor"][name] for r in runs])))
    if "wait floor" in runs[0]["processor"]:
        print("  wait step / floor          %s" % spread(
            [r["processor"]["60 s wait step"] / r["processor"]["wait floor"] for r in runs
             if r["processor"]["wait floor"] > 0]))


def wait_only(runs):
    """Only the idle figure and the wait step beside its floor, quiet, in a few minutes."""
    results = []
    for run in range(runs):
        r = one_run_in_child(0)
        results.append(r)
        print("run %d: load average %.1f at start, %.1f at end" % (run + 1, *r["load"]))
        for name, value in r["processor"].items():
            print("  processor %-16s %.2f %% of a core" % (name, value))
        sys.stdout.flush()
    print("min / median / max of %d runs (processor in %% of a core)" % runs)
    print_processor(results)


def print_run(label, r):
    print("%s: reader %s, writers at %s, load average %.1f at start, %.1f at end"
          % (label, r["policy"], "SCHED_FIFO %d" % r["writer"] if r["writer"] else "normal priority", *r["load"]))
    for name, (prog, ref, n, m) in r["gaps"].items():
        for who, s, count in (("program", prog, n), ("reference", ref, m)):
            if s:
                print("  %-22s %-9s %4d gaps: error median %+.3f ms, p95 %.3f ms, worst %.3f ms"
                      % (name, who, count, *s))
    if "stalls" in r:
        print("  the watch: %d late wake-ups, the longest %.3f ms" % tuple(r["stalls"]))
        for name in r["off stalls"]["program"]:
            print("  %-22s off stalls: %s" % (name, ", ".join(
                "%s worst %s (%d gaps on a stall)" % (who, "-" if worst is None else "%.3f ms" % worst, hit)
                for who in ("program", "reference") for worst, hit in [r["off stalls"][who][name]])))
    for who, late in r.get("late", {}).items():
        for name, n, error, stalled in late:
            print("  late: %-9s %-22s gap %3d error %+.3f ms%s" % (who, name, n, error, " (stall)" if stalled else ""))
    for name, value in r["processor"].items():
        print("  processor %-16s %.2f %% of a core" % (name, value))
    sys.stdout.flush()


def spread(values):
    s = sorted(values)
    return "%.3f / %.3f / %.3f" % (s[0], s[len(s) // 2], s[-1])


def main():
    # Ended from outside, the script still ends its busy processes and the program (see one_run).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--ramps", type=int, default=30, help="steps of the route, each a ramp")
    parser.add_argument("--ramp-steps", type=int, default=4, help="speed steps of each ramp")
    parser.add_argument("--rtprio", type=int, help="SCHED_FIFO priority of the program's writer and the reference")
    parser.add_argument("--busy", type=int, default=8, help="busy processes of the loaded runs (0: none)")
    parser.add_argument("--loaded-only", action="store_true", help="no quiet runs")
    parser.add_argument("--pauses-only", action="store_true", help="no processor figures")
    parser.add_argument("--late", type=float, help="list each gap whose error is beyond this many ms")
    parser.add_argument("--watch", action="store_true",
                        help="watch every processor for moments the machine held it, and give each kind's "
                             "worst gap also over the gaps no such moment fell on")
    parser.add_argument("--wait-only", action="store_true",
                        help="only idle and the wait step beside the floor, quiet (no route, no pauses)")
    parser.add_argument("--child", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    if args.child:
        print(json.dumps(one_wait_run(build) if args.wait_only else one_run(build, args)))
        return
    if args.wait_only:
        wait_only(args.runs)
        return
    conditions = ([] if args.loaded_only else [("quiet", 0)]) + ([("loaded", args.busy)] if args.busy else [])
    results = {c: [] for c, _ in conditions}
    for run in range(args.runs):
        for condition, busy in conditions:
            r = one_run_in_child(busy)
            results[condition].append(r)
            print_run("run %d, %s" % (run + 1, condition), r)
    print("min / median / max of %d runs (ms; processor in %% of a core)" % args.runs)
    for condition, runs in results.items():
        print(condition)
        for name in runs[0]["gaps"]:
            for k, who in ((0, "program"), (1, "reference")):
                rows = [r["gaps"][name][k] for r in runs if r["gaps"][name][k]]
                if rows:
                    print("  %-22s %-9s median %s  p95 %s  worst %s"
                          % (name, who, spread([x[0] for x in rows]), spread([x[1] for x in rows]),
                             spread([x[2] for x in rows])))
            ratios = [r["gaps"][name][0][1] / r["gaps"][name][1][1] for r in runs
                      if r["gaps"][name][0] and r["gaps"][name][1] and r["gaps"][name][1][1] > 0]
            if ratios:
                print("  %-22s p95 program / reference %s" % (name, spread(ratios)))
            for who in ("program", "reference"):
                clear = [r["off stalls"][who][name][0] for r in runs
                         if "off stalls" in r and r["off stalls"][who][name][0] is not None]
                if clear:
                    print("  %-22s %-9s worst off stalls %s" % (name, who, spread(clear)))
        print_processor(runs)


if __name__ == "__main__":
    main()
