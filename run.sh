#!/usr/bin/env bash
# Builds the Tarnwick application (installing what the build needs) and
# starts it with the files given.
set -euo pipefail
cd "$(dirname "$0")"
source dev/prepare.sh
no_display=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  no_display=1
  # So that the virtual display named below works at once: xvfb-run needs
  # xauth, which xvfb only recommends.
  TARNWICK_PACKAGES+=(xvfb xauth)
fi
tarnwick_install_packages
# Only the application and the resources beside it: ./test.sh builds the
# tests, in the same build folder with the same compile commands.
tarnwick_build tarnwick

if [ "$no_display" = 1 ]; then
  echo "There is no display to show Tarnwick on."
  echo "Start it under a virtual display instead:  xvfb-run -a ./run.sh [FILE...]"
  echo "(xvfb-run and the xauth it needs are installed now, from the packages xvfb and xauth)"
  exit 1
fi
exec ./build/src/tarnwick "$@"
