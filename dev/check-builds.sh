#!/usr/bin/env bash
# Checks that the builds ./test.sh does not make compile without an error
# or a warning (-Wall -Wextra -Werror), as CI does after ./test.sh:
#
#   dev/check-builds.sh [clang] [sanitizers]     (both when none is named)
#
# clang       every source, test, benchmark and fuzz target as the fuzz
#             build compiles them (clang 14, its defines, AddressSanitizer,
#             UndefinedBehaviorSanitizer and the fuzzer's coverage, the same
#             batches), each for its errors and warnings alone
#             (-fsyntax-only over the compile database of build-clang/).
# sanitizers  the library compiled whole by GCC as the sanitizers' build
#             compiles it (build-asan/), where the optimizer's warnings
#             arise, and the tests and benchmarks for their errors and
#             warnings alone (compiled without optimisation, they have no
#             others).
#
# Installs clang and its runtime libraries when missing, as dev/fuzz.sh does.
# Jobs: as many as the machine gives this process, or TARNWICK_JOBS.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source dev/prepare.sh

checks=("$@")
[ ${#checks[@]} -gt 0 ] || checks=(clang sanitizers)
for check in "${checks[@]}"; do
  case "$check" in
    clang) TARNWICK_PACKAGES+=(clang libclang-rt-14-dev) ;;
    sanitizers) ;;
    *)
      echo "usage: dev/check-builds.sh [clang] [sanitizers]" >&2
      exit 2
      ;;
  esac
done
tarnwick_install_packages

jobs=${TARNWICK_JOBS:-$(nproc)}
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tarnwick-ccache}"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"

# What the compile database needs of a build before its files compile on
# their own: Qt's generated code and the precompiled headers.
prepare_database() {
  local build=$1
  local targets
  mapfile -t targets < <(ninja -C "$build" -t targets all |
    sed -n -E 's/^([^:]*(_autogen|cmake_pch\.hxx\.(pch|gch))): .*/\1/p' | sort -u)
  ninja -C "$build" -j "$jobs" "${targets[@]}"
}

for check in "${checks[@]}"; do
  case "$check" in
    clang)
      build="$root/build-clang"
      if [ ! -f "$build/build.ninja" ]; then
        CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DTARNWICK_BUILD_FUZZ=ON -DTARNWICK_BUILD_TESTS=ON -DTARNWICK_BUILD_BENCH=ON \
          -DTARNWICK_WERROR=ON >/dev/null
      else
        cmake "$build" >/dev/null
      fi
      prepare_database "$build"
      # The tests and benchmarks that include qpdf's headers need C++20,
      # which clang 14 cannot compile those headers as (cmake/ClangQpdf.cmake).
      leave=()
      while IFS= read -r file; do leave+=(--leave-out "$file"); done < <(
        grep -rlE '^#include [<"](qpdf/|pdfprint/Qpdf\.h)' tests bench --include='*.cpp' | sort)
      python3 dev/syntax_check.py "$build" "$jobs" "${leave[@]}"
      ;;
    sanitizers)
      build="$root/build-asan"
      if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DTARNWICK_SANITIZE=ON -DTARNWICK_BUILD_BENCH=ON -DTARNWICK_WERROR=ON >/dev/null
      else
        cmake "$build" -DTARNWICK_BUILD_BENCH=ON -DTARNWICK_WERROR=ON >/dev/null
      fi
      ninja -C "$build" -j "$jobs" tarnwick_lib
      prepare_database "$build"
      python3 dev/syntax_check.py "$build" "$jobs" --skip src/CMakeFiles/tarnwick_lib.dir/
      ;;
  esac
done
