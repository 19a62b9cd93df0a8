#!/usr/bin/env python3
"""Compiles every entry of a build folder's compile_commands.json for its
errors and warnings alone (-fsyntax-only), as many at once as asked.

    dev/syntax_check.py BUILD_FOLDER [JOBS] [--skip OUTPUT_PREFIX]... [--leave-out FILE]...

Each entry runs as the build would run it, with its own defines, options and
precompiled header (which the build folder must have made), without writing
an object; an entry whose output lies under a prefix given with --skip
(compiled for real by the caller) is left out, and so is the entry of a
file given with --leave-out, said in the output. What any entry prints is shown with its file; the check fails
when one fails or prints a warning.
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys


def syntax_only(command):
    words = shlex.split(command)
    # The compiler cache, where it stands in front of the compiler.
    if os.path.basename(words[0]) == "ccache":
        words = words[1:]
    kept = []
    skip = 0
    for word in words:
        if skip:
            skip -= 1
            continue
        if word in ("-o", "-MF", "-MT", "-MQ"):
            skip = 1
            continue
        if word in ("-c", "-MD", "-MMD"):
            continue
        kept.append(word)
    return kept + ["-fsyntax-only"]


def output_of(entry):
    words = shlex.split(entry["command"])
    return words[words.index("-o") + 1] if "-o" in words else ""


def check(entry):
    words = syntax_only(entry["command"])
    run = subprocess.run(words, cwd=entry["directory"], stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True, errors="replace")
    return entry["file"], run.returncode, run.stdout


def main():
    args = sys.argv[1:]
    skipped, left_out = [], []
    for option, values in (("--skip", skipped), ("--leave-out", left_out)):
        while option in args:
            at = args.index(option)
            values.append(args[at + 1])
            del args[at:at + 2]
    left_out = {os.path.realpath(f) for f in left_out}
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    folder = args[0]
    jobs = int(args[1]) if len(args) > 1 else len(os.sched_getaffinity(0))
    with open(os.path.join(folder, "compile_commands.json")) as f:
        entries = json.load(f)
    # The precompiled headers are made by the build itself, not checked here.
    entries = [e for e in entries if not e["file"].endswith(("cmake_pch.hxx.cxx", "cmake_pch.hxx"))]
    entries = [e for e in entries if not any(output_of(e).startswith(p) for p in skipped)]
    kept = [e for e in entries if os.path.realpath(e["file"]) not in left_out]
    for e in entries:
        if e not in kept:
            print(f"left out: {e['file']}")
    entries = kept
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for file, code, output in pool.map(check, entries):
            if code != 0 or "warning:" in output or "error:" in output:
                failed.append(file)
                sys.stdout.write(output)
                sys.stdout.flush()
    if failed:
        print(f"{len(failed)} of {len(entries)} files do not compile cleanly:", file=sys.stderr)
        for file in failed:
            print(f"  {file}", file=sys.stderr)
        return 1
    print(f"{len(entries)} files compiled without an error or a warning ({folder})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
