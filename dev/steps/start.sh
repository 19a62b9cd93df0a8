#!/usr/bin/env bash
# Starts a program on a drawing in the X display $DISPLAY, pinned to a core,
# with a home of its own, and prints its process id once its drawing window
# is shown at 300,100, 1200 x 800, with every other window of it moved off
# the drawing (to the screen's right). The first start's messages are
# answered with Return.
# usage: dev/steps/start.sh CORE HOME PROGRAM FILE [NAME]
#   NAME: a part of the drawing window's title (the file's name by default)
# Each program is best given a display of its own (Xvfb and openbox), so that
# no window of one lies over the other's.
set -eu
core=$1 home=$2 program=$3 file=$4 name=${5:-$(basename "${file%.*}")}
mkdir -p "$home"
HOME=$home QT_QPA_PLATFORM=xcb taskset -c "$core" "$program" "$file" >"$home/log" 2>&1 &
pid=$!
win=
for _ in $(seq 240); do
  sleep 0.5
  for w in $(xdotool search --all --onlyvisible --pid $pid --name "$name" 2>/dev/null || true); do
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
    win=$w
  done
  [[ -n $win ]] && break
  # A first start's message box in front of the drawing: answer it.
  for w in $(xdotool search --all --onlyvisible --pid $pid --name '.' 2>/dev/null || true); do
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
    if ((HEIGHT < 120 && WIDTH < 600)); then xdotool windowactivate --sync "$w" key Return 2>/dev/null || true; fi
  done
done
[[ -n $win ]] || { echo "no window named $name" >&2; kill $pid; exit 1; }
sleep 2
for w in $(xdotool search --all --onlyvisible --pid $pid --name '.' 2>/dev/null); do
  [[ $w == "$win" ]] && continue
  eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
  if ((HEIGHT < 120 && WIDTH < 600)); then xdotool windowactivate --sync "$w" key Return 2>/dev/null || true; continue; fi
  xdotool windowmove "$w" 1510 $Y 2>/dev/null || true
done
xdotool windowsize "$win" 1200 800 windowmove "$win" 300 100
sleep 2
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
echo "$pid $win"
