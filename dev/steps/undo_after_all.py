"""Times the undo of one object's nudge after a nudge of every object, in the
real program: DRAWING opens in an X display of its own (Xvfb with openbox, a
home of its own past its first start), and once it rests the steps below are
sent with xdotool, each timed until the program rests again: the processor
time of the window's own thread (/proc/PID/task/PID/stat) and of every
thread, the wall time, and the peak resident growth over the step (VmHWM,
reset through /proc/PID/clear_refs).

  Ctrl+A, Right (a nudge of every object), a click on an empty place (at
  three quarters of the window's width and height), a click on an object
  (one object alone selected), Right, Ctrl+Z, Ctrl+Shift+Z

then, with STEPS=one, the same clicks, Right, Ctrl+Z and Ctrl+Shift+Z before
any step on all instead (the drawing opened afresh); with STEPS=all, Ctrl+A,
Right, Ctrl+Z and Ctrl+Shift+Z (the undo and redo of a nudge of every
object); with STEPS=clicked, Ctrl+A, Right, a click on an object (which
keeps the whole selection), Right, Ctrl+Z and Ctrl+Shift+Z. A DXF file's
options window, and a message its reading ends
with, are taken as they come (Return).

Run as: /usr/bin/python3 dev/steps/undo_after_all.py DRAWING PROGRAM...
  with CORES=LIST to pin each program to those cores (taskset -c LIST),
  SHOT=PREFIX to keep a screenshot after each step (PREFIX-N.png),
  HOLD=1 to trace the window's thread's looks at its events (strace of its
  polls) and give the longest stretch without one,
  CLICK=FX,FY the place clicked, as fractions of the window's width and
  height (0.25,0.25 by default: inside the plan a drawing opens with).
Prints one line a step: its name, the window's thread's seconds, every
thread's seconds, the wall seconds, the peak growth in MB and, with HOLD,
the longest hold of the window.
"""
import os, subprocess, sys, time

from xsession import Display, cpu

drawing, programs = sys.argv[1], sys.argv[2:]
cores = os.environ.get("CORES")


def main_thread(pid):
    s = open(f"/proc/{pid}/task/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(s[11]) + int(s[12])) / os.sysconf("SC_CLK_TCK")


def rest(pid, limit=600):
    """Waits until the program's processor time stays unchanged for 1.5 s;
    the wall time when it last moved."""
    t0 = time.time(); last = cpu(pid); quiet = 0; moved = t0
    while time.time() - t0 < limit:
        time.sleep(0.1); c = cpu(pid)
        if c - last < 0.005:
            quiet += 1
        else:
            quiet = 0; moved = time.time()
        last = c
        if quiet >= 15: return moved
    return None


def longest_hold(log):
    """The longest stretch, in seconds, between the window's thread's return
    from one look at its events (a poll) and its next look, from strace -tt
    -T of its polls."""
    import re
    stamps = []
    for line in open(log):
        m = re.match(r"(\d+):(\d+):(\d+\.\d+) .*<(\d+\.\d+)>$", line.strip())
        if m and "poll" in line:
            t = int(m[1]) * 3600 + int(m[2]) * 60 + float(m[3])
            stamps.append((t, t + float(m[4])))
    return max((b[0] - a[1] for a, b in zip(stamps, stamps[1:])), default=0)


def peak_kb(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmHWM:"): return int(line.split()[1])
    return 0


def rss_kb(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS:"): return int(line.split()[1])
    return 0


def run(program):
    display = Display()
    sh = display.sh
    pin = ["taskset", "-c", cores] if cores else []
    p, home = display.start(pin, program, drawing, "undo-after-all-")
    try:
        stem = os.path.basename(drawing).rsplit(".", 1)[0]
        found = []
        for _ in range(1200):
            time.sleep(0.5)
            found = sh("xdotool", "search", "--all", "--pid", str(p.pid), "--onlyvisible", "--name", stem).split()
            if found: break
            # The DXF options, and a message the reading ends with ("Empty
            # layers deleted"), taken as they come.
            for o in sh("xdotool", "search", "--all", "--pid", str(p.pid), "--onlyvisible", "--name",
                        "^(Options DWG-DXF|Tarnwick)$").split():
                sh("xdotool", "windowactivate", "--sync", o, "key", "Return")
        if not found: return print("no drawing window")
        w = found[0]
        if rest(p.pid) is None: return print("not at rest after opening")
        g = dict(l.split("=") for l in sh("xdotool", "getwindowgeometry", "--shell", w).split())
        fx, fy = (float(v) for v in os.environ.get("CLICK", "0.25,0.25").split(","))
        cx, cy = int(g["X"]) + int(int(g["WIDTH"]) * fx), int(g["Y"]) + int(int(g["HEIGHT"]) * fy)
        ex, ey = int(g["X"]) + int(g["WIDTH"]) * 3 // 4, int(g["Y"]) + int(g["HEIGHT"]) * 3 // 4
        sh("xdotool", "windowactivate", "--sync", w, "mousemove", str(cx), str(cy)); time.sleep(1); rest(p.pid)
        kind = os.environ.get("STEPS", "after-all")
        steps = [] if kind == "one" else [("Ctrl+A", ["key", "ctrl+a"]), ("Right (every object)", ["key", "Right"])]
        if kind == "clicked":
            # A click on an object of the selection keeps the selection: the
            # second arrow nudges every object again.
            steps += [("click one object", ["mousemove", str(cx), str(cy), "click", "1"]),
                      ("Right (every object)", ["key", "Right"])]
        elif kind != "all":
            steps += [("click an empty place", ["mousemove", str(ex), str(ey), "click", "1"]),
                      ("click one object", ["mousemove", str(cx), str(cy), "click", "1"]),
                      ("Right (one object)", ["key", "Right"])]
        steps += [("Ctrl+Z", ["key", "ctrl+z"]), ("Ctrl+Shift+Z", ["key", "ctrl+shift+z"])]
        print(f"{program}: at rest after opening, {rss_kb(p.pid) // 1024} MB", flush=True)
        for n, (name, keys) in enumerate(steps):
            open(f"/proc/{p.pid}/clear_refs", "w").write("5")
            base = rss_kb(p.pid)
            trace = None
            if os.environ.get("HOLD"):
                log = f"/tmp/undo-after-all-{p.pid}.strace"
                trace = subprocess.Popen(["strace", "-q", "-tt", "-T", "-e", "trace=poll,ppoll", "-o", log,
                                          "-p", str(p.pid)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                time.sleep(1)
            m0, c0, t0 = main_thread(p.pid), cpu(p.pid), time.time()
            sh("xdotool", *keys)
            moved = rest(p.pid)
            if moved is None: return print(f"{name}: not at rest")
            m1, c1 = main_thread(p.pid), cpu(p.pid)
            grown = (peak_kb(p.pid) - base) // 1024
            held = ""
            if trace:
                trace.terminate(); trace.wait(10)
                held = f", longest hold {longest_hold(log):5.2f} s"
                os.remove(log)
            print(f"  {name:24s} window's thread {m1 - m0:6.2f} s, all threads {c1 - c0:6.2f} s, "
                  f"wall {moved - t0:6.2f} s, peak +{grown} MB{held}", flush=True)
            if os.environ.get("SHOT"):
                sh("import", "-window", "root", f"{os.environ['SHOT']}-{n}.png")
    finally:
        display.close(p, home)


for program in programs:
    run(program)
