#!/usr/bin/env bash
# Builds Tarnwick, its tests and its benchmarks (installing what the build
# needs) and runs every test on Qt's offscreen platform, each benchmark
# program among them once on its smallest size (bench_*_smoke).
set -euo pipefail
cd "$(dirname "$0")"
source dev/prepare.sh
# TARNWICK_CORPUS=1 also installs Debian's librecad-data and reads every one
# of its drawings (a few minutes); otherwise that test is skipped.
if [ "${TARNWICK_CORPUS:-0}" = 1 ]; then TARNWICK_PACKAGES+=(librecad-data); fi
# TARNWICK_FAST_CLOCK=1 also installs Debian's faketime and runs every test
# program with the clock running eight times as fast (file times left as
# they are); CTest itself keeps the real clock, by which it times the
# entries out. A test that depends on how much work fits in a stretch of
# the clock fails there.
fast_clock=()
if [ "${TARNWICK_FAST_CLOCK:-0}" = 1 ]; then
  TARNWICK_PACKAGES+=(faketime)
  fast_clock=(env FAKETIME_SKIP_CMDS=ctest NO_FAKE_STAT=1 faketime -f '+0 x8')
fi
# An X server of the tests' own and its window list, for the test of the
# program's end when its display goes; xauth, which xvfb only recommends,
# so that the README's `xvfb-run -a ./run.sh` works after this too.
TARNWICK_PACKAGES+=(xvfb xauth x11-utils)
tarnwick_install_packages
tarnwick_build
export QT_QPA_PLATFORM=offscreen
cd build
"${fast_clock[@]}" ctest --output-on-failure --parallel "$(nproc)"
