"""Times Ctrl+A in the real program: each program given opens DRAWING in an
X display of its own (Xvfb with openbox, a home of its own past its first
start), and once it is idle takes ROUNDS times Ctrl+A, each timed until the
program is idle again (the processor time of every thread, from /proc),
then a click on an empty place near the window's top right corner, untimed,
which deselects. The programs run in turn, pinned to CORE when given.

Run as: /usr/bin/python3 dev/steps/select_all.py ROUNDS DRAWING PROGRAM...
  with CORE=N to pin each program to core N, SHOT=PREFIX to keep a
  screenshot of the first round (PREFIX and the program's number .png)
  DRAWING: for example ../shared/tools/gen_mixed.py 100000 OUT.twkd
Prints one line a program: its path and the ms of each round.
"""
import os, subprocess, sys, time

from xsession import Display, cpu

rounds, drawing, programs = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
core = os.environ.get("CORE")


def idle(pid, limit=300):
    t0 = time.time(); last = cpu(pid); quiet = 0
    while time.time() - t0 < limit:
        time.sleep(0.1); c = cpu(pid)
        quiet = quiet + 1 if c - last < 0.005 else 0; last = c
        if quiet >= 8: return c
    return None


def run(number, program):
    display = Display()
    sh = display.sh
    pin = ["taskset", "-c", core] if core else []
    p, home = display.start(pin, program, drawing, "select-all-")
    costs = []
    try:
        time.sleep(3)
        if idle(p.pid) is None: return "not idle after opening"
        stem = os.path.basename(drawing).rsplit(".", 1)[0]
        w = sh("xdotool", "search", "--all", "--pid", str(p.pid), "--onlyvisible", "--name", stem).split()[0]
        g = dict(l.split("=") for l in sh("xdotool", "getwindowgeometry", "--shell", w).split())
        cx, cy = int(g["X"]) + int(g["WIDTH"]) // 2, int(g["Y"]) + int(g["HEIGHT"]) // 2
        ex, ey = int(g["X"]) + int(g["WIDTH"]) - 40, int(g["Y"]) + 120
        sh("xdotool", "windowactivate", "--sync", w, "mousemove", str(cx), str(cy)); time.sleep(1); idle(p.pid)
        for r in range(rounds):
            c0 = cpu(p.pid); sh("xdotool", "key", "ctrl+a"); c1 = idle(p.pid)
            if c1 is None: return "not idle after Ctrl+A"
            costs.append(round((c1 - c0) * 1000))
            if r == 0 and os.environ.get("SHOT"):
                sh("import", "-window", "root", f"{os.environ['SHOT']}{number}.png")
            sh("xdotool", "mousemove", str(ex), str(ey), "click", "1"); time.sleep(0.5); idle(p.pid)
            sh("xdotool", "mousemove", str(cx), str(cy)); time.sleep(0.3); idle(p.pid)
        return " ".join(map(str, costs))
    finally:
        display.close(p, home)


for number, program in enumerate(programs):
    print(program, run(number, program), flush=True)
