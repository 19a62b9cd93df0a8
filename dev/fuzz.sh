#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ (installing clang and its
# runtime libraries when missing) and runs one of them.
#
#   dev/fuzz.sh [TARGET] [SECONDS] [WORKERS]
#
# TARGET is one of
#   dxf          the DXF import, from fuzz/seeds/dxf with the DXF dictionary
#                (the default)
#   document     the native document reader, from fuzz/seeds
#   pdf          the PDF extraction's content interpreter, from fuzz/seeds/pdf
#   plist        the property-list import, from fuzz/seeds/plist
#   preferences  the preferences file, from the factory preferences
#   script       script files (lexer, compiler and a bounded run), from the
#                shipped scripts
#   composed     composed-line model files, from the factory models and
#                fuzz/seeds/composed
#   library      symbol library files, from fuzz/seeds
# The inputs found are kept in build-fuzz/corpus-<target>; each finding
# leaves its input as build-fuzz/<target>-crash-<hash> (or leak-, timeout-,
# oom-), named by its target so that two targets run side by side in one
# build folder count only their own.
#
# One worker runs in the foreground and stops at its first finding. More
# than one run in libFuzzer's fork mode, for long campaigns: the workers
# share the corpus, a finding is kept and reported and the campaign goes on
# (build-fuzz/fuzz-<target>.log is the parent's log). Either way a watchdog
# (dev/fuzz_watch.py) ends a worker that spends more processor time on one
# input than the timeout (or waits on it thirty times as long on the clock),
# runs that input again alone, and only when it goes past the limit there
# too keeps it as <target>-timeout-<hash>: the wall clock of a loaded machine
# would end workers for the time it gave other processes. libFuzzer's own
# timeout, which runs in a signal handler, is off, since the sanitizer's
# allocator can deadlock there and leave the worker hung for good. Fork
# mode starts another worker in its place (TARNWICK_FUZZ_TIMEOUT sets the
# timeout in seconds of processor time, 10 unless set). At the end the
# script says how many inputs libFuzzer ran (its own count: fork mode's
# merges of the workers' findings and the inputs of cut jobs are not among
# them), the workers ended and how many of their inputs were findings, the
# load seen through the run, and the findings; it exits 0 with none, 1 with
# one or more, 130 when stopped.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source dev/prepare.sh
TARNWICK_PACKAGES+=(clang libclang-rt-14-dev python3)
tarnwick_install_packages

target=${1:-dxf}
seconds=${2:-600}
workers=${3:-1}
build="$root/build-fuzz"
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
  preferences)
    program=fuzz_preferences
    options=(-max_len=65536)
    seeds="$build/seeds-preferences"
    ;;
  script)
    program=fuzz_script
    options=(-max_len=16384)
    seeds="$root/resources/Scripts $root/resources/Scripts_fr"
    ;;
  composed)
    program=fuzz_composed_line
    options=(-max_len=16384)
    seeds="$build/seeds-composed"
    # Inputs found once that a model file's reading must keep reading
    # soundly (the largest count a record can hold).
    extra_seeds="$root/fuzz/seeds/composed"
    ;;
  library)
    program=fuzz_symbol_library
    options=(-max_len=8192)
    seeds="$root/fuzz/seeds"
    ;;
  *)
    echo "usage: dev/fuzz.sh [dxf|document|pdf|plist|preferences|script|composed|library] [SECONDS] [WORKERS]" >&2
    exit 2
    ;;
esac

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tarnwick-ccache}"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
if [ ! -f "$build/build.ninja" ]; then
  CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARNWICK_BUILD_FUZZ=ON -DTARNWICK_BUILD_TESTS=OFF -DTARNWICK_WERROR=ON
fi
cmake --build "$build" --parallel "${TARNWICK_JOBS:-$(nproc)}" \
  --target fuzz_document_reader fuzz_dxf_import fuzz_pdf_content fuzz_plist_import \
  fuzz_preferences fuzz_script fuzz_composed_line fuzz_symbol_library

# Qt and fontconfig keep process-long caches that the leak check would
# report at exit; short allocation stacks keep the runs quick.
export ASAN_OPTIONS="detect_leaks=0:malloc_context_size=2${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
corpus="$build/corpus-$target"
mkdir -p "$corpus"
cd "$build"
# Seeds the program makes itself (factory settings and models), written once.
case "$seeds" in
  "$build"/seeds-*)
    if [ ! -d "$seeds" ]; then
      TARNWICK_FUZZ_SEEDS="$seeds" "$build/fuzz/$program" -runs=0 >/dev/null 2>&1 || true
    fi
    ;;
esac
# The watchdog's timeout, in processor time: an input read for longer, in
# the worker and again alone, is a finding.
timeout=${TARNWICK_FUZZ_TIMEOUT:-10}
watch="$build/watch-$target-$$"
rm -rf "$watch"
mkdir -p "$watch"
export TARNWICK_FUZZ_WATCH="$watch"
# The entropic schedule is off: its count of every feature each input hits
# took a sixth of a worker's time on these targets, and the same time found
# as much coverage without it.
common=(-rss_limit_mb=2048 -timeout=0 -detect_leaks=0 -entropic=0 -max_total_time="$seconds"
  -print_final_stats=1 -artifact_prefix="$build/$target-")
if [ "$workers" -gt 1 ]; then
  mode=(-fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  log="$build/fuzz-$target.log"
else
  mode=()
  log="$build/fuzz-$target-1.log"
fi
load_before=$(cut -d' ' -f1 /proc/loadavg)
started=$(date +%s)
# Findings already there before the run are not this run's.
# This target's findings: another's, run side by side, are named by it.
found() {
  find "$build" -maxdepth 1 \( -name "$target-crash-*" -o -name "$target-leak-*" \
    -o -name "$target-timeout-*" -o -name "$target-oom-*" \) | wc -l
}
findings_before=$(found)
# shellcheck disable=SC2086 # the script target has two seed folders
if [ "$workers" -gt 1 ]; then
  "$build/fuzz/$program" "$corpus" $seeds ${extra_seeds:-} "${options[@]}" "${common[@]}" "${mode[@]}" >"$log" 2>&1 &
else
  # One worker is shown as it goes, and its log kept for the count below.
  "$build/fuzz/$program" "$corpus" $seeds ${extra_seeds:-} "${options[@]}" "${common[@]}" "${mode[@]}" \
    > >(tee "$log") 2>&1 &
fi
fuzzer=$!
python3 "$root/dev/fuzz_watch.py" "$watch" "$build/$target-" "$timeout" "$fuzzer" "$watch/count" \
  "$build/fuzz/$program" "${options[@]}" -rss_limit_mb=2048 -timeout=0 -detect_leaks=0 \
  -artifact_prefix="$build/$target-" &
watchdog=$!
# The load through the run, every ten seconds.
(while kill -0 "$fuzzer" 2>/dev/null; do
  cut -d' ' -f1 /proc/loadavg >>"$watch/load"
  sleep 10
done) &
sampler=$!
# Stopped from outside: the fuzzer goes (fork mode's parent ends its
# workers), and the watchdog with it.
trap 'kill "$fuzzer" "$sampler" 2>/dev/null; wait "$watchdog"; exit 130' INT TERM
status=0
wait "$fuzzer" || status=$?
wait "$watchdog" || true
kill "$sampler" 2>/dev/null || true
wait "$sampler" 2>/dev/null || true
trap - INT TERM
elapsed=$(($(date +%s) - started))
read -r begun killed timedout <"$watch/count" || { begun=0; killed=0; timedout=0; }
cut -d' ' -f1 /proc/loadavg >>"$watch/load"
load=$(sort -n "$watch/load" | awk '{ v[NR] = $1 } END { printf "%s to %s (median %s)", v[1], v[NR], v[int((NR + 1) / 2)] }')
# libFuzzer's own count of the inputs it ran: fork mode's parent prints
# "#N: cov: ..." lines with the total of its jobs, one worker
# "stat::number_of_executed_units: N" at its end. The watch's count, which
# also holds the merges' runs, stands in only where the log has neither.
inputs=$(grep -oE '^#[0-9]+: ' "$log" | tail -n 1 | tr -dc '0-9' || true)
if [ -z "$inputs" ]; then
  inputs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | tail -n 1 | tr -dc '0-9' || true)
fi
counted="libFuzzer's count"
if [ -z "$inputs" ]; then inputs=$begun; counted="begun, merges included"; fi
findings=$(($(found) - findings_before))
rm -rf "$watch"
rate=$(awk -v n="$inputs" -v s="$elapsed" -v w="$workers" 'BEGIN { printf "%.0f", (s > 0 ? n / s / w : 0) }')
echo "$program: $inputs inputs run ($counted) in $elapsed s by $workers worker(s), $rate a second a worker;" \
  "$killed worker(s) ended by the watchdog, ${timedout:-0} of their inputs past the limit again" \
  "alone; $findings new finding(s) in $build; load $load"
# A worker that stopped at a finding, or whose input went past the limit
# alone too, left its input above: a finding, not a failure of the script.
# One worker ended by the watchdog for an input that then ran within the
# limit alone ended the run early, and that is all. Any other failure of
# the fuzzer is told by its own status.
if [ "$findings" -gt 0 ]; then exit 1; fi
if [ "$workers" -eq 1 ] && [ "$killed" -gt 0 ]; then exit 0; fi
exit "$status"
