#!/usr/bin/env bash
# Builds Tarnwick and its tests (installing what the build needs) and runs
# every test on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")"
source dev/prepare.sh
tarnwick_install_packages
tarnwick_build
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure --parallel "$(nproc)"
