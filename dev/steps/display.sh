#!/usr/bin/env bash
# Starts a virtual X display N (1600 x 1000) with a window manager, the
# server pinned to CORE, and prints the two process ids (to end them with
# kill once done).
# usage: dev/steps/display.sh N CORE
set -eu
n=$1 core=$2
taskset -c "$core" Xvfb ":$n" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xv=$!
sleep 1
DISPLAY=":$n" openbox >/dev/null 2>&1 &
echo "$xv $!"
