#!/usr/bin/env bash
# Builds the benchmarks of two commits and runs them side by side in one
# session: each program of one commit, then of the other, in turn (the
# order changing from round to round), pinned to the same cores, several
# rounds. Prints, per benchmark, the median time of each commit, the median
# of the rounds' ratios (the second commit's over the first's) and a flag on
# those more than 1.2 times slower; the machine and its load before and
# after. Exits 1 when a benchmark is flagged.
#
# usage: dev/bench-compare.sh [options] BASE [HEAD] [PROGRAM[:FILTER]...]
#   BASE, HEAD   commits (HEAD by default: the checked-out commit)
#   PROGRAM      a program of bench/ (bench_canvas), FILTER its
#                --benchmark_filter; without any, the set that watches
#                painting, reading and the index (below)
#   --rounds N   rounds of both commits (5)
#   --cores C    the cores to pin to (taskset's list); by default the two
#                least busy over a second
#   --jobs N     parallel jobs of each build (6)
#   --scratch D  the folder the commits are built in (kept between runs,
#                so that a second comparison builds only what changed;
#                build-compare/ in the worktree by default, which git
#                ignores)
#   --threshold R  the ratio flagged (1.2)
#   --bench-of C the benchmarks (bench/) of commit C built into both sides,
#                for a benchmark newer than one of the commits
# Each commit's tree is exported (git archive) into the scratch folder and
# built there in a folder of its own (RelWithDebInfo, with ccache), nothing
# of the worktree being touched. Output that is not a fault: see
# docs/performance.md.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=5 cores="" jobs=6 threshold=1.2 benchOf=""
scratch="$root/build-compare"
args=()
while (($#)); do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --scratch) scratch=$2; shift 2 ;;
    --threshold) threshold=$2; shift 2 ;;
    --bench-of) benchOf=$2; shift 2 ;;
    -h|--help) sed -n '2,28p' "$0"; exit 0 ;;
    *) args+=("$1"); shift ;;
  esac
done
((${#args[@]} >= 1)) || { sed -n '2,28p' "$0"; exit 2; }
base=${args[0]}
head=HEAD
programs=()
if ((${#args[@]} >= 2)) && [[ ${args[1]} != bench_* ]]; then
  head=${args[1]}
  programs=("${args[@]:2}")
else
  programs=("${args[@]:1}")
fi
if ((${#programs[@]} == 0)); then
  # What a change to painting, reading or the index is measured by, at the
  # large sizes: the canvas's rebuilds, zoom and pan, the window's notches,
  # hover, Tab and opening, the first steps after an opening, a file read
  # and saved, a DXF read, a marquee, the print, the annotated page.
  programs=(
    "bench_canvas:BM_SitePlan_Rebuild/100000|SitePlan_ZoomOverBare|RebuildOverBare|SitePlan_PanStep/|BM_CanvasPaint_Rebuild/100000"
    "bench_redraw:(WheelOneNotch|WheelFiveNotchesByHand|HoverSteps|OpenFile)/100000|TabOnSelection/100000/0|PlanArrowPixel/1000000"
    "bench_cold:."
    "bench_document:SaveDocument|BM_OpenDocument/"
    "bench_dxf_import:ImportMixed"
    "bench_selection:MarqueeStep"
    "bench_annotate:RenderPlanPageAtEachNotch"
  )
fi

a=$(git -C "$root" rev-parse --verify "$base^{commit}")
b=$(git -C "$root" rev-parse --verify "$head^{commit}")
c=""
[[ -n $benchOf ]] && c=$(git -C "$root" rev-parse --verify "$benchOf^{commit}")
mkdir -p "$scratch"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tarnwick-ccache}"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
# Paths within the scratch folder hashed relative to it: a file both commits
# hold alike is compiled once for both.
export CCACHE_BASEDIR="$scratch" CCACHE_NOHASHDIR=true

# The commit's tree in $scratch/SIDE/src (exported again when it is another
# commit's; with --bench-of, that commit's bench/ in it), its benchmarks
# built in $scratch/SIDE/build.
build_side() {
  local side=$1 commit=$2 dir="$scratch/$1"
  local tree="$commit${c:+ bench of $c}"
  mkdir -p "$dir"
  if [[ ! -f $dir/commit || $(cat "$dir/commit") != "$tree" ]]; then
    rm -rf "$dir/src.new"
    mkdir -p "$dir/src.new"
    git -C "$root" archive "$commit" | tar -x -C "$dir/src.new"
    if [[ -n $c ]]; then
      rm -rf "$dir/src.new/bench"
      git -C "$root" archive "$c" bench | tar -x -C "$dir/src.new"
    fi
    # Files that did not change keep their times, so that the build folder
    # rebuilds only what did.
    if [[ -d $dir/src ]]; then
      /usr/bin/python3 - "$dir/src.new" "$dir/src" <<'SYNC'
import filecmp, os, shutil, sys
new, old = sys.argv[1], sys.argv[2]
for top, dirs, files in os.walk(new):
    rel = os.path.relpath(top, new)
    os.makedirs(os.path.join(old, rel), exist_ok=True)
    for f in files:
        s, d = os.path.join(top, f), os.path.join(old, rel, f)
        if not os.path.isfile(d) or not filecmp.cmp(s, d, shallow=False):
            shutil.copyfile(s, d)  # a new time: the build sees it changed
            shutil.copymode(s, d)
for top, dirs, files in os.walk(old, topdown=False):
    rel = os.path.relpath(top, old)
    for f in files:
        if not os.path.exists(os.path.join(new, rel, f)):
            os.remove(os.path.join(top, f))
    if not os.path.exists(os.path.join(new, rel)):
        os.rmdir(top)
SYNC
      rm -rf "$dir/src.new"
    else
      mv "$dir/src.new" "$dir/src"
    fi
    echo "$tree" >"$dir/commit"
  fi
  if [[ ! -f $dir/build/build.ninja ]]; then
    cmake -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTARNWICK_BUILD_BENCH=ON -DTARNWICK_BUILD_TESTS=OFF >"$dir/configure.log" 2>&1 ||
      { echo "bench-compare: $side ($commit) does not configure: $dir/configure.log"; exit 2; }
  fi
  nice cmake --build "$dir/build" --parallel "$jobs" --target tarnwick_bench >"$dir/build.log" 2>&1 ||
    { echo "bench-compare: $side ($commit) does not build: $dir/build.log"; exit 2; }
}
echo "bench-compare: building $base (${a:0:8}) and $head (${b:0:8})${c:+, the benchmarks of ${c:0:8},} in $scratch"
build_side a "$a"
build_side b "$b"

# The DXF import's files, written once for both.
dxf="$scratch/dxf-import"
if [[ ! -f $dxf/done ]]; then
  mkdir -p "$dxf"
  /usr/bin/python3 "$root/bench/gen_dxf_import.py" "$dxf" >/dev/null && touch "$dxf/done"
fi

if [[ -z $cores ]]; then
  # The two cores least busy over a second.
  cores=$(/usr/bin/python3 - <<'EOF'
import time
def snap():
    out = {}
    for line in open("/proc/stat"):
        w = line.split()
        if w[0].startswith("cpu") and w[0] != "cpu":
            v = list(map(int, w[1:]))
            out[w[0][3:]] = (sum(v), v[3] + v[4])
    return out
s0 = snap(); time.sleep(1); s1 = snap()
busy = sorted((1 - (s1[c][1] - s0[c][1]) / max(1, s1[c][0] - s0[c][0]), int(c)) for c in s1)
print(",".join(str(c) for _, c in sorted(busy[:2], key=lambda t: t[1])))
EOF
)
fi

out="$scratch/runs"
rm -rf "$out"
mkdir -p "$out"
machine="$(nproc) cores, $(free -g | awk '/^Mem:/ {print $2}') GiB"
load0=$(cut -d' ' -f1-3 /proc/loadavg)
echo "bench-compare: $rounds rounds on cores $cores, $machine, load $load0"
for ((r = 1; r <= rounds; ++r)); do
  if ((r % 2)); then order=(a b); else order=(b a); fi
  for spec in "${programs[@]}"; do
    program=${spec%%:*} filter=.
    [[ $spec == *:* ]] && filter=${spec#*:}
    for side in "${order[@]}"; do
      dir="$scratch/$side/build/bench"
      if [[ ! -e $dir/$program ]]; then
        echo "{}" >"$out/$side-$program-$r.json"
        continue
      fi
      (cd "$dir" && TARNWICK_BENCH_DXF="$dxf" QT_QPA_PLATFORM=offscreen nice -n 0 \
        taskset -c "$cores" "./$program" --benchmark_filter="$filter" \
        --benchmark_out="$out/$side-$program-$r.json" --benchmark_out_format=json \
        >"$out/$side-$program-$r.log" 2>&1) ||
        echo "bench-compare: $program of $side failed in round $r ($out/$side-$program-$r.log)"
    done
  done
  echo "bench-compare: round $r of $rounds done, load $(cut -d' ' -f1 /proc/loadavg)"
done
load1=$(cut -d' ' -f1-3 /proc/loadavg)

/usr/bin/python3 - "$out" "$threshold" "${base} (${a:0:8})" "${head} (${b:0:8})" \
  "$machine" "$cores" "$load0" "$load1" "$rounds" "${c:0:8}" <<'EOF'
import glob, json, os, re, statistics, sys
out, threshold, na, nb, machine, cores, load0, load1, rounds, benches = sys.argv[1:]
benches = f" (both with the benchmarks of {benches})" if benches else ""
threshold = float(threshold)
times = {}  # (program, name) -> side -> round -> ms
order = []
for path in sorted(glob.glob(os.path.join(out, "*.json"))):
    side, rest = os.path.basename(path).split("-", 1)
    program, r = rest.rsplit("-", 1)
    try:
        data = json.load(open(path))
    except (OSError, ValueError):
        continue
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    runs = data.get("benchmarks", [])
    # A benchmark that reports only its repetitions' aggregates (the least
    # of five) is read by their median.
    measured = {bm.get("run_name", bm["name"]) for bm in runs if bm.get("run_type") != "aggregate"}
    for bm in runs:
        if bm.get("error_occurred"):
            continue
        if bm.get("run_type") == "aggregate":
            if bm.get("run_name") in measured or bm.get("aggregate_name") != "median":
                continue
            bm = dict(bm, name=bm["run_name"])
        key = (program, bm["name"])
        if key not in times:
            times[key] = {}
            order.append(key)
        ms = bm["real_time"] * scale.get(bm.get("time_unit", "ns"), 1e-6)
        times[key].setdefault(side, {})[r.split(".")[0]] = ms
print()
print(f"A = {na}, B = {nb}{benches}; {machine}; cores {cores}; load {load0} before, {load1} after; "
      f"{rounds} rounds, A and B in turn")
print()
print("| program | benchmark | A ms | B ms | B / A | |")
print("|---|---|---|---|---|---|")
flagged = 0
def fmt(v):
    return f"{v:.3g}" if v < 100 else f"{v:.0f}"
for key in sorted(order, key=lambda k: (k[0], order.index(k))):
    t = times[key]
    A, B = t.get("a", {}), t.get("b", {})
    if not A or not B:
        only = "A" if A else "B"
        med = statistics.median((A or B).values())
        print(f"| {key[0]} | `{key[1]}` | {fmt(med) if A else ''} | {fmt(med) if B else ''} | "
              f"only in {only} | |")
        continue
    pairs = [B[r] / A[r] for r in A if r in B and A[r] > 0]
    ratio = statistics.median(pairs) if pairs else float("nan")
    flag = ""
    if ratio > threshold:
        flag = f"**slower than {threshold:g}**"
        flagged += 1
    print(f"| {key[0]} | `{key[1]}` | {fmt(statistics.median(A.values()))} | "
          f"{fmt(statistics.median(B.values()))} | {ratio:.2f} "
          f"({min(pairs):.2f}-{max(pairs):.2f}) | {flag} |")
print()
print(f"{flagged} benchmark(s) more than {threshold:g} times slower" if flagged
      else f"no benchmark more than {threshold:g} times slower")
sys.exit(1 if flagged else 0)
EOF
