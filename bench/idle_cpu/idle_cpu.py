#!/usr/bin/python3
"""Processor time of the real Solvanti while its main window stands idle, measured from this separate
process: the program runs on a private X server (no window manager, no accessibility bridge) with a private
program folder and home; after it has settled, the CPU time of all its threads is read from /proc over a
window of wall time. A busy-wait loop measured the same way in the same run is the reference (it should
read close to 100 %).

    /usr/bin/python3 bench/idle_cpu/idle_cpu.py [--program build/Solvanti/Solvanti] [--seconds 20] [--runs 3]

With --after-run the program is first driven through the accessibility interface (the end-to-end harness of
tests/support) to run the demo route to the virtual command station, and is measured idle after the run; the
accessibility bridge is on in that case, so compare its figures only with each other. With --wait-step it is
driven the same way through a route of one 60 s wait step and measured over that wait (from its first counted
second, for --seconds, at most 55 s), with the run's own displays going. --all measures the three in turn.

Prints each run and the min, median and max in percent of one core."""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from real_program import cpu_ns, start_x  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TITLE = "Velquin Intelligence - Solvanti"


def measure(pid, seconds):
    start_cpu, start = cpu_ns(pid), time.monotonic_ns()
    time.sleep(seconds)
    return 100.0 * (cpu_ns(pid) - start_cpu) / (time.monotonic_ns() - start)


def busy_loop(seconds):
    """The reference: a busy-wait loop measured the same way, in the same run."""
    busy = subprocess.Popen([sys.executable, "-c", "while True: pass"])
    try:
        time.sleep(0.5)
        return measure(busy.pid, min(seconds, 5))
    finally:
        busy.kill()
        busy.wait()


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
    xvfb, display = start_x(os.path.join(tmp, "xvfb.log"))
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
        return idle, busy_loop(seconds)
    finally:
        if app:
            app.kill()
            app.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(tmp, ignore_errors=True)


WAIT_ROUTE = "QuietWait.txt"
WAIT_STEP_SECONDS = 60


def one_run_after_route(program, seconds, settle, wait_step=False):
    build = os.path.dirname(os.path.dirname(program))
    sys.path[:0] = [os.path.join(ROOT, "tests", "support"), os.path.join(ROOT, "tests", "e2e")]
    os.environ["SOLVANTI_BUILT_PROGRAM_DIR"] = os.path.dirname(program)
    os.environ["SOLVANTI_TESTABILITY_DIR"] = os.path.join(build, "tests", "support", "testability")
    import atspi_driver as driver
    from solvanti_harness import Harness
    from test_main_road import COM_WINDOW, MAIN, MainRoad, Station

    h = Harness()
    station = None
    try:
        registry = os.path.join(h.root, "registry.txt")
        with open(registry, "w") as f:
            f.write("[Hardware\\Devicemap\\SerialComm]\n")
        os.environ["SOLVANTI_REGISTRY"] = registry
        station = Station(os.path.join(build, "tools", "virtualstation", "solvanti_virtual_station"), registry)
        app = h.start()
        main = h.window(app, MAIN, timeout=20)
        road = MainRoad()
        route = "FirstRun.txt"
        if wait_step:
            route = WAIT_ROUTE
            with open(os.path.join(h.program_dir, "RouteFiles", route), "w") as f:
                f.write("Wait Time-;%d;Units-Seconds\r\n" % WAIT_STEP_SECONDS)
        road.choose_menu_item(main, "Auto Route File", "mnuFIle", "Open")
        dialog = h.window(app, "Velquin Solvanti - Open Auto Route Setup File", roles=("dialog",))
        driver.set_text(driver.find(dialog, oid="fileNameEdit"), route)
        driver.press(driver.find(dialog, name="Open", role="push button"))
        auto_file = driver.find(main, oid="CurrentAutoFile")
        driver.wait(lambda: driver.text(auto_file) == route, 10, "the route")
        road.choose_menu_item(main, "Setups", "mnuSetups", "Communication Setup")
        com = h.window(app, COM_WINDOW)
        driver.press(driver.find(com, oid="cmdOpen_0"))
        station.wait_for([97], 10)
        driver.press(driver.find(main, oid="PowerCmd"))
        station.wait_for([96], 10)
        driver.press(driver.find(main, oid="RunLabel"))
        execute = driver.find(main, oid="cmdExecute")
        driver.wait(lambda: execute.getState().contains(driver.pyatspi.STATE_SHOWING), 5, "the run panel")
        driver.press(execute)
        route_panel = driver.find(main, oid="RoutePanel")
        if wait_step:
            info_panel = driver.find(main, oid="InfoPanel")
            driver.wait(lambda: info_panel.name == "Waiting: 1 Seconds", 20, "the wait's first second")
            idle = measure(app.proc.pid, min(seconds, WAIT_STEP_SECONDS - 5))
            if route_panel.name != "Wait Time...":
                raise RuntimeError("the wait step ended before the measurement did")
        else:
            driver.wait(lambda: route_panel.name == "Route Execution is Complete!", 40, "the end of the route")
            time.sleep(settle)
            idle = measure(app.proc.pid, seconds)
        return idle, busy_loop(seconds)
    finally:
        if station:
            station.close()
        h.close()


def driven_in_own_process(args, wait_step):
    """One measurement of a driven program, in a child process: the accessibility library keeps its first
    session bus for the life of a process."""
    out = subprocess.run([sys.executable, os.path.abspath(__file__), "--child-after-run", "--program", args.program,
                          "--seconds", str(args.seconds), "--settle", str(args.settle)]
                         + (["--wait-step"] if wait_step else []),
                         capture_output=True, text=True, check=True).stdout.split()
    return float(out[0]), float(out[1])


SCENARIOS = {
    "idle": "idle window",
    "after-run": "idle window after a route",
    "wait-step": "over a %d s wait step" % WAIT_STEP_SECONDS,
}


def one_measurement(args, scenario):
    if scenario == "idle":
        return one_run(os.path.abspath(args.program), args.seconds, args.settle)
    return driven_in_own_process(args, scenario == "wait-step")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "Solvanti", "Solvanti"))
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--settle", type=float, default=8, help="seconds after start before measuring")
    parser.add_argument("--after-run", action="store_true", help="measure idle after a route has run")
    parser.add_argument("--wait-step", action="store_true", help="measure over a route's 60 s wait step")
    parser.add_argument("--all", action="store_true", help="idle, after a route and over a wait step")
    parser.add_argument("--child-after-run", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.child_after_run:
        print("%f %f" % one_run_after_route(os.path.abspath(args.program), args.seconds, args.settle,
                                            args.wait_step))
        return
    if args.all:
        scenarios = list(SCENARIOS)
    else:
        scenarios = ["after-run" if args.after_run else "wait-step" if args.wait_step else "idle"]
    results = {}
    for scenario in scenarios:
        idles, references = [], []
        for i in range(args.runs):
            idle, reference = one_measurement(args, scenario)
            idles.append(idle)
            references.append(reference)
            print("%s, run %d: %.3f %% of a core; busy-wait reference %.1f %%"
                  % (SCENARIOS[scenario], i + 1, idle, reference), flush=True)
        results[scenario] = (idles, references)
    for scenario, (idles, references) in results.items():
        print("%s: min %.3f %%, median %.3f %%, max %.3f %% of a core (%d runs)"
              % (SCENARIOS[scenario], min(idles), statistics.median(idles), max(idles), args.runs))
        print("  busy-wait reference: min %.1f %%, median %.1f %%, max %.1f %%"
              % (min(references), statistics.median(references), max(references)))


if __name__ == "__main__":
    main()
