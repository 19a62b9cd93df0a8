"""Times how long the real program takes to come to rest after each step on
a drawing: its opening, Ctrl+A, an arrow-key nudge, and a dialog opened and
closed over the window (File > Open's, closed with Escape), and a nudge
back with that dialog opened and closed while it is drawn. Each step is
timed until the program is idle (no processor time for a second), by the
clock and by the processor time of every thread (from /proc). While a step
runs, the File menu is asked for with Alt+F once PROBE seconds after it
began (3 by default): the time until its window shows is printed too, or
"none" when the program rested first.

Run as: /usr/bin/python3 dev/steps/rest_times.py PROGRAM DRAWING
  with CORES=12,13 to pin the program, XCORE=N the X server, PROBE=S,
  PERF=PREFIX to record each step after the opening with perf (PREFIX.STEP)
  DRAWING: for example bench/scene_siteplan OUT.twkd ovals 1000000
Prints a line a step: its name, seconds to rest, seconds of processor
time, and the menu's answer in seconds (for the last step: how soon the
dialog showed).
"""
import os, signal, subprocess, sys, time

from xsession import Display, cpu

signal.signal(signal.SIGTERM, lambda *a: sys.exit(1))

program, drawing = sys.argv[1], sys.argv[2]
cores = os.environ.get("CORES", "12,13")
xcore = os.environ.get("XCORE", "11")
probe = float(os.environ.get("PROBE", "3"))
limit = float(os.environ.get("LIMIT", "600"))

display = Display(xcore)
env, sh = display.env, display.sh
pin = ["taskset", "-c", cores]


def windows(pid):
    return set(sh("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", "").split())


def settle(pid, t0, c0, probing):
    """Waits until the program is idle; returns (seconds, cpu seconds, menu answer)."""
    last = cpu(pid); quiet = 0; answer = None; asked = False; rest = None
    while time.time() - t0 < limit:
        time.sleep(0.1); c = cpu(pid)
        quiet = quiet + 1 if c - last < 0.005 else 0; last = c
        if quiet >= 10 and (not probing or asked or time.time() - t0 >= probe):
            rest = time.time() - t0 - 1.0
            break
        if probing and not asked and time.time() - t0 >= probe:
            asked = True; before = windows(pid); m0 = time.time()
            sh("xdotool", "key", "alt+f")
            while time.time() - m0 < 60 and windows(pid) <= before: time.sleep(0.02)
            answer = time.time() - m0
            # Closed by a click on the window's title bar: Escape would
            # leave the menu bar taking the keys.
            sh("xdotool", "mousemove", str(top[0]), str(top[1]), "click", "1", "mousemove", str(cx), str(cy))
            quiet = 0; last = cpu(pid)
    if rest is None: return None, cpu(pid) - c0, answer
    return rest, last - c0, answer


home = display.home(pin, program, "rest-times-")
t0 = time.time()
p = subprocess.Popen(pin + [program, drawing], env=dict(env, HOME=home), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
stem = os.path.basename(drawing).rsplit(".", 1)[0]
try:
    w = None
    while w is None and time.time() - t0 < 120:
        time.sleep(0.2)
        found = sh("xdotool", "search", "--all", "--pid", str(p.pid), "--onlyvisible", "--name", stem).split()
        w = found[0] if found else None
    show = lambda name, r: print(f"{name}: rest {r[0]:.1f} s" if r[0] is not None else f"{name}: not at rest",
                                 f"cpu {r[1]:.1f} s", "menu " + (f"{r[2]:.2f} s" if r[2] is not None else "none"),
                                 flush=True)
    g = dict(l.split("=") for l in sh("xdotool", "getwindowgeometry", "--shell", w).split())
    cx, cy = int(g["X"]) + int(g["WIDTH"]) - 60, int(g["Y"]) + int(g["HEIGHT"]) - 60
    top = (int(g["X"]) + int(g["WIDTH"]) // 2, int(g["Y"]) - 10)
    show("opening", settle(p.pid, t0, 0, True))
    sh("xdotool", "windowactivate", "--sync", w, "mousemove", str(cx), str(cy)); time.sleep(1)
    settle(p.pid, time.time(), cpu(p.pid), False)
    def recorded(name):
        if not os.environ.get("PERF"): return None
        return subprocess.Popen(["perf", "record", "-g", "-q", "-p", str(p.pid), "-o",
                                 f"{os.environ['PERF']}.{name}"], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
    def stop(rec):
        if rec: rec.send_signal(2); rec.wait(60)
    for name, keys in (("Ctrl+A", ["ctrl+a"]), ("nudge", ["Right"])):
        rec = recorded(name)
        t, c = time.time(), cpu(p.pid); sh("xdotool", "key", *keys)
        show(name, settle(p.pid, t, c, True))
        stop(rec)
    # A dialog over the window: File > Open's, closed again.
    rec = recorded("dialog")
    t, c = time.time(), cpu(p.pid)
    before = windows(p.pid)
    sh("xdotool", "key", "ctrl+o")
    m0 = time.time()
    while time.time() - m0 < 30 and windows(p.pid) <= before: time.sleep(0.05)
    time.sleep(1); sh("xdotool", "key", "Escape"); time.sleep(0.3)
    if os.environ.get("SHOT"): sh("import", "-window", "root", os.environ["SHOT"])
    show("dialog", settle(p.pid, t, c, False))
    stop(rec)
    # A nudge back, and the same dialog opened and closed while it is drawn.
    t, c = time.time(), cpu(p.pid)
    sh("xdotool", "key", "Left"); time.sleep(probe)
    before = windows(p.pid); m0 = time.time()
    sh("xdotool", "key", "ctrl+o")
    while time.time() - m0 < 30 and windows(p.pid) <= before: time.sleep(0.05)
    shown = time.time() - m0
    time.sleep(1); sh("xdotool", "key", "Escape")
    r = settle(p.pid, t, c, False)
    show("nudge, dialog meanwhile", (r[0], r[1], shown))
finally:
    display.close(p, home)
