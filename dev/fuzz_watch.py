#!/usr/bin/python3
"""The watchdog of dev/fuzz.sh: ends a fuzz worker stuck on one input.

    fuzz_watch.py WATCH_FOLDER ARTIFACT_PREFIX TIMEOUT_S PID COUNT_FILE

Each worker keeps a record of the input it reads in WATCH_FOLDER, a file
named by its process id (fuzz/FuzzHarness.h, Fuzz::WatchedInput): how many
inputs it began, when it began the present one (CLOCK_MONOTONIC
nanoseconds, 0 between inputs) and its bytes. A worker that has read one
input for longer than TIMEOUT_S seconds is killed, and the input kept as
ARTIFACT_PREFIX + "timeout-" + its SHA-1, as libFuzzer names its own
findings: libFuzzer's own timeout runs in a signal handler, where the
sanitizer's allocator can deadlock, and the worker would then hang for good
without leaving its input. In fork mode libFuzzer starts another worker in
its place.

The watch ends with the process PID (the fuzzer, or fork mode's parent);
COUNT_FILE then holds the inputs the workers began between them, the
killed ones' included, and the workers killed.
"""

import hashlib
import os
import signal
import struct
import sys
import time

HEADER = struct.Struct("<QQQQ")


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


def main():
    folder, prefix, timeout, watched, count_file = sys.argv[1:6]
    timeout_ns = int(float(timeout) * 1e9)
    watched = int(watched)
    began = {}  # inputs begun, by worker
    ended = 0  # inputs begun by the workers that are gone
    killed = 0
    while True:
        parent_alive = alive(watched)
        for name in os.listdir(folder):
            if not name.isdigit():
                continue
            pid = int(name)
            path = os.path.join(folder, name)
            try:
                with open(path, "rb") as f:
                    record = f.read()
            except OSError:
                continue
            if len(record) < HEADER.size:
                continue
            inputs, began_ns, _size, kept = HEADER.unpack_from(record)
            began[pid] = max(began.get(pid, 0), inputs)
            if not alive(pid):
                ended += began.pop(pid, 0)
                os.unlink(path)
                continue
            if began_ns and time.monotonic_ns() - began_ns > timeout_ns:
                data = record[HEADER.size:HEADER.size + kept]
                artifact = prefix + "timeout-" + hashlib.sha1(data).hexdigest()
                if not os.path.exists(artifact):
                    with open(artifact, "wb") as out:
                        out.write(data)
                seconds = (time.monotonic_ns() - began_ns) / 1e9
                print(f"watchdog: worker {pid} read one input for {seconds:.1f} s; "
                      f"killed, its input kept as {artifact}", file=sys.stderr, flush=True)
                try:
                    os.kill(pid, signal.SIGKILL)
                    killed += 1
                except ProcessLookupError:
                    pass
        if not parent_alive:
            break
        time.sleep(0.5)
    total = ended + sum(began.values())
    with open(count_file, "w") as out:
        out.write(f"{total} {killed}\n")


if __name__ == "__main__":
    main()
