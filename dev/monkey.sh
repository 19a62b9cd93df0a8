#!/usr/bin/env bash
# Careless use in a real window: runs the built application in a private virtual display with a window
# manager and sends it RUNS x ACTIONS random user actions (tool letters, Escape, drags, clicks, double clicks,
# Shift-clicks, undo, redo, select all, delete, copy, cut, paste, arrows, wheel), checking after each that it
# lives, wrote no crash report and left no dialog stuck. Prints one line per run; logs and screenshots go to
# OUTDIR/run_SEED. Replay a failing run with the same seed, or a saved actions.log as the fourth argument of
# monkey.py. Run from the project's root after a build.
# usage: dev/monkey.sh [RUNS=3] [ACTIONS=300] [OUTDIR]
set -u
runs=${1:-3}; n=${2:-300}; out=${3:-$(mktemp -d)}
here=$(cd "$(dirname "$0")" && pwd)
for t in Xvfb:xvfb xdotool:xdotool import:imagemagick openbox:openbox; do
  command -v "${t%%:*}" >/dev/null || { [[ $(id -u) == 0 ]] && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${t#*:}" >/dev/null 2>&1; }
  command -v "${t%%:*}" >/dev/null || { echo "monkey: ${t%%:*} missing (apt-get install ${t#*:})"; exit 2; }
done
d=$((600 + RANDOM % 300)); while [[ -e /tmp/.X$d-lock ]]; do d=$((d + 1)); done
Xvfb :$d -screen 0 1600x1000x24 >/dev/null 2>&1 & xv=$!; sleep 1
DISPLAY=:$d openbox >/dev/null 2>&1 & wm=$!; sleep 1
trap 'kill $wm $xv 2>/dev/null' EXIT
trap 'exit 1' INT TERM
fail=0
for _ in $(seq "$runs"); do
  seed=$((RANDOM * 32768 + RANDOM))
  r=$(MONKEY_OUT=$out timeout $((n + 120)) python3 "$here/monkey.py" ":$d" $seed "$n" 2>&1 | grep -m1 '^seed=')
  echo "${r:-seed=$seed: no result}"; [[ $r == *"result=OK"* ]] || fail=1
done
echo "monkey: logs in $out"
exit $fail
