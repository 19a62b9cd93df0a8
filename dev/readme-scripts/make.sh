#!/usr/bin/env bash
# Writes resources/Others/Read me scripts.pdf from its source beside this
# script, with Qt as the program builds against it and the fonts the tests
# see (tests/support/fonts.conf), so that the page is the same on every
# machine. Run from anywhere; needs g++, pkg-config and qt6-base-dev.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -fPIC -O1 -o "$work/make_pdf" "$here/make_pdf.cpp" $(pkg-config --cflags --libs Qt6Gui)
FONTCONFIG_FILE="$root/tests/support/fonts.conf" QT_QPA_PLATFORM=offscreen \
  "$work/make_pdf" "$here/Read me scripts.html" "$root/resources/Others/Read me scripts.pdf"
echo "wrote $root/resources/Others/Read me scripts.pdf"
