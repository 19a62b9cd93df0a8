"""Opens a file in a program in a real X display, the program pinned to a
core with a home of its own, and prints what the opening cost it: the
processor time of the whole process (every thread, user and system, from
/proc) and the wall time, from the moment the program took the file (when
--answer names a window, the Return pressed in it) until the program
settles (its processor time grows by less than 1 % of the span over
--quiet seconds), less that quiet span. The window whose title holds
--answer gets a Return when it shows (an import's options dialog); each
small message box (under 600 x 120, a palette's utility window left alone)
gets one too, and those that show once the file was taken are counted.

Run as: /usr/bin/python3 dev/steps/opening.py --core N --home DIR
            [--answer TITLE] [--quiet S] [--shot PNG] PROGRAM FILE
DISPLAY must name the display. Prints one line: cpu_s, wall_s, messages,
peak resident MB.
"""
import argparse
import glob
import os
import subprocess
import sys
import time


def cpu_s(pid):
    """User and system time of every thread the process has now."""
    ticks = 0
    for path in glob.glob("/proc/%d/task/*/stat" % pid):
        try:
            with open(path) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            ticks += int(fields[11]) + int(fields[12])
        except (OSError, ValueError, IndexError):
            pass
    return ticks / os.sysconf("SC_CLK_TCK")


def peak_mb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return 0


def windows(pid, name):
    out = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                          "--name", name], capture_output=True, text=True).stdout
    return [w for w in out.split() if w]


def geometry(w):
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", w], capture_output=True,
                         text=True).stdout
    g = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return int(g.get("WIDTH", 0)), int(g.get("HEIGHT", 0))


def utility(w):
    out = subprocess.run(["xprop", "-id", w, "_NET_WM_WINDOW_TYPE"], capture_output=True,
                         text=True).stdout
    return "_UTILITY" in out or "_TOOLBAR" in out


def press_return(w):
    subprocess.run(["xdotool", "windowactivate", "--sync", w, "key", "Return"],
                   capture_output=True)


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--core", required=True)
    a.add_argument("--home", required=True)
    a.add_argument("--answer", default="")
    a.add_argument("--quiet", type=float, default=3.0)
    a.add_argument("--limit", type=float, default=600.0)
    a.add_argument("--shot", default="", help="a screenshot taken once settled")
    a.add_argument("program")
    a.add_argument("file")
    o = a.parse_args()
    os.makedirs(o.home, exist_ok=True)
    env = dict(os.environ, HOME=o.home, QT_QPA_PLATFORM="xcb")
    log = open(os.path.join(o.home, "log"), "w")
    p = subprocess.Popen(["taskset", "-c", o.core, o.program, o.file], env=env, stdout=log,
                         stderr=log)
    start_cpu, start_wall = cpu_s(p.pid), time.monotonic()
    answered = not o.answer
    messages = 0
    seen = set()
    history = []
    while time.monotonic() - start_wall < o.limit and p.poll() is None:
        time.sleep(0.2)
        # A message box (a first start's, the end of an import's) gets a
        # Return, once.
        for w in windows(p.pid, "."):
            if w in seen:
                continue
            width, height = geometry(w)
            if width == 0 or height == 0:
                continue
            seen.add(w)
            # A palette is small too, but no message: activated, it holds
            # the loop up at each pass.
            if width < 600 and height < 120 and not utility(w):
                messages += answered
                press_return(w)
        if not answered:
            for w in windows(p.pid, o.answer):
                press_return(w)
                answered = True
                start_cpu, start_wall = cpu_s(p.pid), time.monotonic()
                history = []
            continue
        now, c = time.monotonic(), cpu_s(p.pid)
        history.append((now, c))
        while len(history) > 1 and now - history[0][0] > o.quiet:
            if now - history[1][0] < o.quiet:
                break
            history.pop(0)
        t0, c0 = history[0]
        if now - t0 >= o.quiet and c - c0 < 0.01 * (now - t0):
            print("cpu_s %.2f wall_s %.2f messages %d peak_MB %.0f" %
                  (c0 - start_cpu, t0 - start_wall, messages, peak_mb(p.pid)))
            if o.shot:
                subprocess.run(["import", "-window", "root", o.shot], capture_output=True)
            break
    else:
        print("did not settle", file=sys.stderr)
    p.kill()
    p.wait()


if __name__ == "__main__":
    main()
