#!/usr/bin/python3
"""The watchdog of dev/fuzz.sh: ends a fuzz worker stuck on one input.

    fuzz_watch.py WATCH_FOLDER ARTIFACT_PREFIX TIMEOUT_S PID COUNT_FILE PROGRAM [ARG...]

Each worker keeps a record of the input it reads in WATCH_FOLDER, a file
named by its process id (fuzz/FuzzHarness.h, Fuzz::WatchedInput): how many
inputs it began, when it began the present one (CLOCK_MONOTONIC
nanoseconds, 0 between inputs), the processor time it had used by then
(CLOCK_PROCESS_CPUTIME_ID nanoseconds) and the input's bytes. A worker that
has spent more than TIMEOUT_S seconds of processor time on one input (all
its threads, as /proc/PID/stat counts them) is killed; so is one that has
read one input for WALL_TIMES times that long on the wall clock without
using it (waiting on something that never comes). The wall clock alone
would count what a loaded machine gives every other process meanwhile: at a
load of 60 to 120 it ended workers whose inputs read in under half a second
alone. libFuzzer's own timeout runs in a signal handler, where the
sanitizer's allocator can deadlock, and the worker would then hang for good
without leaving its input. In fork mode libFuzzer starts another worker in
its place.

The input of a worker killed is run again alone (PROGRAM ARG... INPUT, its
own record watched the same way) before it is called a finding: only when
that run, too, goes past the limit is it kept as ARTIFACT_PREFIX +
"timeout-" + its SHA-1, as libFuzzer names its own findings (a run alone
that fails otherwise leaves libFuzzer's own finding, under the same
prefix).

The watch ends with the process PID (the fuzzer, or fork mode's parent) and
the runs alone it started; COUNT_FILE then holds the inputs the workers
began between them (the killed ones' included), the workers killed, and how
many of their inputs were kept as findings.
"""

import hashlib
import os
import signal
import struct
import subprocess
import sys
import time

HEADER = struct.Struct("<QQQQQ")
# A worker that waits this many times its timeout on one input, using no
# processor time meanwhile, is stuck.
WALL_TIMES = 30
TICK_NS = 1e9 / os.sysconf("SC_CLK_TCK")


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    # A zombie has ended: its record is final.
    try:
        with open(f"/proc/{pid}/stat", "rb") as stat:
            return stat.read().rsplit(b")", 1)[1].split()[0] != b"Z"
    except OSError:
        return False


def cpu_ns(pid):
    """The processor time the process has used, all its threads; None when gone."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as stat:
            fields = stat.read().rsplit(b")", 1)[1].split()
    except OSError:
        return None
    # utime and stime, the stat file's 14th and 15th fields.
    return (int(fields[11]) + int(fields[12])) * TICK_NS


def read_record(path):
    try:
        with open(path, "rb") as f:
            record = f.read()
    except OSError:
        return None
    if len(record) < HEADER.size:
        return None
    return HEADER.unpack_from(record), record


def over(pid, began_ns, began_cpu_ns, timeout_ns):
    """How long the input has run (processor seconds, wall seconds) when it is
    past its limit, else None."""
    if not began_ns:
        return None
    used = cpu_ns(pid)
    if used is None:
        return None
    cpu = used - began_cpu_ns
    wall = time.monotonic_ns() - began_ns
    if cpu > timeout_ns or wall > timeout_ns * WALL_TIMES:
        return cpu / 1e9, wall / 1e9
    return None


class Alone:
    """An input of a killed worker, run again by itself."""

    def __init__(self, folder, command, data, digest):
        self.folder = os.path.join(folder, "alone")
        os.makedirs(self.folder, exist_ok=True)
        self.input = os.path.join(self.folder, "input-" + digest)
        with open(self.input, "wb") as out:
            out.write(data)
        self.data = data
        self.digest = digest
        self.started = time.monotonic_ns()
        env = dict(os.environ, TARNWICK_FUZZ_WATCH=self.folder)
        self.process = subprocess.Popen(command + [self.input], env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def verdict(self, timeout_ns):
        """True: past the limit again (killed); False: ended within it; None: still running."""
        pid = self.process.pid
        if self.process.poll() is not None:
            self.tidy()
            return False
        found = read_record(os.path.join(self.folder, str(pid)))
        began_ns, began_cpu_ns = (found[0][1], found[0][4]) if found else (0, 0)
        # Until it begins the input, only the wall clock bounds it (a set-up
        # that never ends).
        late = over(pid, began_ns, began_cpu_ns, timeout_ns) if began_ns else (
            None if time.monotonic_ns() - self.started <= timeout_ns * WALL_TIMES else (0, 0))
        if late is None:
            return None
        self.process.kill()
        self.process.wait()
        self.tidy()
        return True

    def tidy(self):
        for path in (self.input, os.path.join(self.folder, str(self.process.pid))):
            try:
                os.unlink(path)
            except OSError:
                pass


def main():
    folder, prefix, timeout, watched, count_file = sys.argv[1:6]
    command = sys.argv[6:]
    timeout_ns = int(float(timeout) * 1e9)
    watched = int(watched)
    began = {}  # inputs begun, by worker
    ended = 0  # inputs begun by the workers that are gone
    killed = 0
    kept = 0
    alone = []
    while True:
        parent_alive = alive(watched)
        for name in os.listdir(folder):
            if not name.isdigit():
                continue
            pid = int(name)
            path = os.path.join(folder, name)
            found = read_record(path)
            if found is None:
                continue
            (inputs, began_ns, _size, size_kept, began_cpu_ns), record = found
            began[pid] = max(began.get(pid, 0), inputs)
            if not alive(pid):
                ended += began.pop(pid, 0)
                os.unlink(path)
                continue
            late = over(pid, began_ns, began_cpu_ns, timeout_ns)
            if late is None:
                continue
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                continue
            killed += 1
            data = record[HEADER.size:HEADER.size + size_kept]
            digest = hashlib.sha1(data).hexdigest()
            print(f"watchdog: worker {pid} read one input for {max(late[0], 0.0):.1f} s of processor time "
                  f"({late[1]:.1f} s on the clock); killed"
                  + (", its input run again alone" if command else ""),
                  file=sys.stderr, flush=True)
            if command:
                alone.append(Alone(folder, command, data, digest))
                continue
            artifact = prefix + "timeout-" + digest
            if not os.path.exists(artifact):
                with open(artifact, "wb") as out:
                    out.write(data)
                kept += 1
        for run in list(alone):
            verdict = run.verdict(timeout_ns)
            if verdict is None:
                continue
            alone.remove(run)
            if not verdict:
                print(f"watchdog: input {run.digest} ran within the limit alone: not a finding",
                      file=sys.stderr, flush=True)
                continue
            artifact = prefix + "timeout-" + run.digest
            if not os.path.exists(artifact):
                with open(artifact, "wb") as out:
                    out.write(run.data)
                kept += 1
            print(f"watchdog: input {run.digest} went past the limit alone too; kept as "
                  f"{artifact}", file=sys.stderr, flush=True)
        if not parent_alive and not alone:
            break
        time.sleep(0.5)
    total = ended + sum(began.values())
    with open(count_file, "w") as out:
        out.write(f"{total} {killed} {kept}\n")


if __name__ == "__main__":
    main()
