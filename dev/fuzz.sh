#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ (installing clang and its
# runtime libraries when missing) and runs one of them.
#
#   dev/fuzz.sh [dxf|document|pdf|plist] [SECONDS] [WORKERS]
#
# dxf (the default) fuzzes the DXF import from fuzz/seeds/dxf with the DXF
# dictionary; document the native document reader from fuzz/seeds; pdf the
# PDF extraction's content interpreter from fuzz/seeds/pdf; plist the
# property-list import from fuzz/seeds/plist with its dictionary. The
# inputs found are kept in build-fuzz/corpus-<target>; a crash leaves its
# input as build-fuzz/crash-<hash>, and each worker's log is
# build-fuzz/fuzz-<n>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source dev/prepare.sh
TARNWICK_PACKAGES+=(clang libclang-rt-14-dev)
tarnwick_install_packages

target=${1:-dxf}
seconds=${2:-600}
workers=${3:-1}
case "$target" in
  dxf)
    program=fuzz_dxf_import
    options=(-dict="$root/fuzz/seeds/dxf.dict" -max_len=65536)
    seeds="$root/fuzz/seeds/dxf"
    ;;
  pdf)
    program=fuzz_pdf_content
    options=(-dict="$root/fuzz/seeds/pdf.dict" -max_len=16384)
    seeds="$root/fuzz/seeds/pdf"
    ;;
  plist)
    program=fuzz_plist_import
    options=(-dict="$root/fuzz/seeds/plist.dict" -max_len=32768)
    seeds="$root/fuzz/seeds/plist"
    ;;
  document)
    program=fuzz_document_reader
    options=(-max_len=8192)
    seeds="$root/fuzz/seeds"
    ;;
  *)
    echo "usage: dev/fuzz.sh [dxf|document|pdf|plist] [SECONDS] [WORKERS]" >&2
    exit 2
    ;;
esac

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tarnwick-ccache}"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
build="$root/build-fuzz"
if [ ! -f "$build/build.ninja" ]; then
  CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARNWICK_BUILD_FUZZ=ON -DTARNWICK_BUILD_TESTS=OFF
fi
cmake --build "$build" --parallel "${TARNWICK_JOBS:-$(nproc)}" \
  --target fuzz_document_reader fuzz_dxf_import fuzz_pdf_content fuzz_plist_import

# Qt and fontconfig keep process-long caches that the leak check would
# report at exit; short allocation stacks keep the runs quick.
export ASAN_OPTIONS="detect_leaks=0:malloc_context_size=2${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
corpus="$build/corpus-$target"
mkdir -p "$corpus"
cd "$build"
jobs=()
if [ "$workers" -gt 1 ]; then jobs=(-jobs="$workers" -workers="$workers"); fi
exec "$build/fuzz/$program" "$corpus" "$seeds" "${options[@]}" "${jobs[@]}" \
  -rss_limit_mb=2048 -timeout=10 -detect_leaks=0 -max_total_time="$seconds" -print_final_stats=1
