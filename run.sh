#!/usr/bin/env bash
# Builds the Tarnwick application (installing what the build needs) and
# starts it with the files given.
set -euo pipefail
cd "$(dirname "$0")"
source dev/prepare.sh
tarnwick_install_packages
# Only the application and the resources beside it: ./test.sh builds the tests.
tarnwick_build tarnwick

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "There is no display to show Tarnwick on."
  echo "Start it under a virtual display instead:  xvfb-run -a ./run.sh [FILE...]"
  echo "(xvfb-run comes with the package xvfb: apt-get install xvfb)"
  exit 1
fi
exec ./build/src/tarnwick "$@"
