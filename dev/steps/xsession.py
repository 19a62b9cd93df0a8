"""What the real-program drivers of this folder share: the processor time
of a process, and a virtual X display of its own (Xvfb with openbox) with
a home past the program's first start.

Imported by rest_times.py and select_all.py (this folder is on the path of
a script run from it).
"""
import os, random, shutil, subprocess, tempfile, time


def cpu(pid):
    """The user and system seconds of every thread of the process."""
    s = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(s[11]) + int(s[12])) / os.sysconf("SC_CLK_TCK")


class Display:
    """Xvfb on a free display number (pinned to xcore when given), openbox on
    it, and sh() running a command there and giving its output."""

    def __init__(self, xcore=None):
        while True:
            self.number = random.randint(300, 900)
            if not os.path.exists(f"/tmp/.X{self.number}-lock"): break
        self.env = dict(os.environ, DISPLAY=f":{self.number}")
        self.env.pop("QT_QPA_PLATFORM", None)
        pin = ["taskset", "-c", xcore] if xcore else []
        self.x = subprocess.Popen(pin + ["Xvfb", f":{self.number}", "-screen", "0", "1600x1000x24", "-nolisten",
                                         "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.5)
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)

    def sh(self, *args):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True).stdout

    def home(self, pin, program, prefix):
        """A home of its own, past the program's first start (its message
        answered)."""
        home = tempfile.mkdtemp(prefix=prefix)
        p = subprocess.Popen(pin + [program], env=dict(self.env, HOME=home), stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        time.sleep(5); self.sh("xdotool", "key", "Return"); time.sleep(1); p.terminate(); p.wait(10)
        return home

    def start(self, pin, program, drawing, prefix):
        """The program on drawing, pinned with pin (a taskset prefix), in a
        home of its own past its first start: the process and the home."""
        home = self.home(pin, program, prefix)
        p = subprocess.Popen(pin + [program, drawing], env=dict(self.env, HOME=home),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return p, home

    def close(self, program=None, home=None):
        if program: program.kill(); program.wait(10)
        self.wm.terminate(); self.x.terminate(); self.x.wait(10)
        if home: shutil.rmtree(home, ignore_errors=True)
