"""Sends a program's window paced input in a real X display with xdotool and
prints the processor time the program spent per step, from /proc (every
thread of the process, in nanoseconds), less what the same span costs it
idle just before.

Run as: /usr/bin/python3 dev/steps/paced.py PID KIND [options]
  KIND pointer: moves of --step pixels, --count of them, one every --gap ms,
                left and right in turn along a line from --at X,Y (screen)
  KIND tab:     --count Tab keys, one every --gap ms; with --click X,Y a
                click there (on the object to select) before each, not
                counted: each Tab is timed alone, over --gap ms after it
  KIND wheel:   --bursts bursts of --notches notches (button 4 and 5 in
                turn per burst), --gap MIN,MAX ms apart within a burst,
                --pause ms between bursts, with --hold KEY held (ctrl)
Prints one line: KIND, steps, per-step ms, the whole and the idle ms.
DISPLAY must name the display. Nothing is kept between runs.
"""
import argparse
import glob
import random
import subprocess
import sys
import time


def cpu_ns(pid):
    """The processor time of every thread the process has now."""
    total = 0
    for path in glob.glob("/proc/%d/task/*/schedstat" % pid):
        try:
            with open(path) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total


def counters(pid):
    """User and system ticks and the voluntary context switches (each a wait,
    most of them for the window system) of every thread the process has now."""
    user = system = waits = 0
    for task in glob.glob("/proc/%d/task/*" % pid):
        try:
            with open(task + "/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            user += int(fields[11])
            system += int(fields[12])
            with open(task + "/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        waits += int(line.split()[1])
        except (OSError, ValueError, IndexError):
            pass
    return user, system, waits


def xdotool(words):
    subprocess.run(["xdotool"] + words, check=True)


def pointer_words(args):
    x, y = (int(v) for v in args.at.split(","))
    words = ["mousemove", str(x), str(y), "sleep", "0.5"]
    steps = []
    for i in range(args.count):
        # Out along the line and back, so that the moves stay over the canvas.
        dx = args.step if (i // args.leg) % 2 == 0 else -args.step
        steps += ["mousemove_relative", "--", str(dx), "0", "sleep", "%.4f" % (args.gap / 1000)]
    return words, steps


def tab_words(args):
    steps = []
    for _ in range(args.count):
        steps += ["key", "Tab", "sleep", "%.4f" % (args.gap / 1000)]
    return [], steps


def wheel_words(args):
    low, high = (int(v) for v in args.gap.split(","))
    rnd = random.Random(7)
    steps = []
    for b in range(args.bursts):
        button = "4" if b % 2 == 0 else "5"
        if args.hold:
            steps += ["keydown", args.hold]
        for n in range(args.notches):
            steps += ["click", button]
            if n + 1 < args.notches:
                steps += ["sleep", "%.4f" % (rnd.uniform(low, high) / 1000)]
        if args.hold:
            steps += ["keyup", args.hold]
        steps += ["sleep", "%.4f" % (args.pause / 1000)]
    return [], steps


def tab_after_clicks(args):
    x, y = args.click.split(",")
    wait = args.gap / 1000
    used = idle = 0
    ticks = [0, 0, 0]
    for _ in range(args.count):
        xdotool(["mousemove", x, y, "click", "1", "sleep", "%.3f" % wait])
        c0, k0 = cpu_ns(args.pid), counters(args.pid)
        xdotool(["key", "Tab", "sleep", "%.3f" % wait])
        c1, k1 = cpu_ns(args.pid), counters(args.pid)
        xdotool(["sleep", "%.3f" % wait])
        used += c1 - c0
        idle += cpu_ns(args.pid) - c1
        k2 = counters(args.pid)
        for i in range(3):
            ticks[i] += (k1[i] - k0[i]) - (k2[i] - k1[i])
    per = (used - idle) / args.count / 1e6
    print("tab steps=%d per_step_ms=%.3f whole_ms=%.1f idle_ms=%.1f (each after a click)"
          " user_ticks=%d sys_ticks=%d waits_per_step=%.2f"
          % (args.count, per, used / 1e6, idle / 1e6, ticks[0], ticks[1], ticks[2] / args.count))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("pid", type=int)
    p.add_argument("kind", choices=["pointer", "tab", "wheel"])
    p.add_argument("--at", default="600,400")
    p.add_argument("--step", type=int, default=1)
    p.add_argument("--leg", type=int, default=20, help="moves before the pointer turns back")
    p.add_argument("--count", type=int, default=300)
    p.add_argument("--gap", default="20")
    p.add_argument("--bursts", type=int, default=9)
    p.add_argument("--notches", type=int, default=5)
    p.add_argument("--pause", type=int, default=1500)
    p.add_argument("--hold", default="")
    p.add_argument("--click", default="", help="tab: click here before each Tab")
    p.add_argument("--settle", type=float, default=1.0, help="seconds after the last step")
    args = p.parse_args()
    if args.kind != "wheel":
        args.gap = float(args.gap)
    if args.kind == "tab" and args.click:
        return tab_after_clicks(args)
    make = {"pointer": pointer_words, "tab": tab_words, "wheel": wheel_words}[args.kind]
    before, steps = make(args)
    if before:
        xdotool(before)
    time.sleep(args.settle)
    # The idle cost of a span as long as the steps' own.
    start = time.monotonic()
    c0, k0 = cpu_ns(args.pid), counters(args.pid)
    xdotool(steps + ["sleep", "%.3f" % args.settle])
    span = time.monotonic() - start
    used, k1 = cpu_ns(args.pid) - c0, counters(args.pid)
    c1 = cpu_ns(args.pid)
    time.sleep(span)
    idle = cpu_ns(args.pid) - c1
    k2 = counters(args.pid)
    count = args.bursts if args.kind == "wheel" else args.count
    per = (used - idle) / count / 1e6
    # The share of user and system time, in clock ticks, and the waits per
    # step, each less the idle span's.
    user, system, waits = ((k1[i] - k0[i]) - (k2[i] - k1[i]) for i in range(3))
    print("%s steps=%d per_step_ms=%.3f whole_ms=%.1f idle_ms=%.1f span_s=%.2f"
          " user_ticks=%d sys_ticks=%d waits_per_step=%.2f"
          % (args.kind, count, per, used / 1e6, idle / 1e6, span, user, system, waits / count))


if __name__ == "__main__":
    sys.exit(main())
