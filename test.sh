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
tarnwick_install_packages
tarnwick_build "" -DTARNWICK_BUILD_BENCH=ON -DTARNWICK_WERROR=ON
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure --parallel "$(nproc)"
