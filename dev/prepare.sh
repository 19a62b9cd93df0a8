# Sourced by run.sh and test.sh: installs the system packages the build needs
# when any is missing, then configures and builds into build/.
set -euo pipefail

TARNWICK_PACKAGES=(
  g++ cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-pdf-dev qt6-image-formats-plugins libqpdf-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-urw-base35
  python3-ezdxf
)

tarnwick_missing_packages() {
  local missing=()
  for p in "${TARNWICK_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

tarnwick_install_packages() {
  local missing
  missing=$(tarnwick_missing_packages)
  [ -z "$missing" ] && return 0
  echo "Installing missing packages: $missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

# The options ./run.sh and ./test.sh both configure build/ with: the same
# compile commands, so that either reuses what the other built. A warning
# stops the build (as CI checks); the benchmarks are configured, and built
# only by ./test.sh.
TARNWICK_CONFIGURE=(-DTARNWICK_BUILD_BENCH=ON -DTARNWICK_WERROR=ON)

# tarnwick_build [TARGET] [CONFIGURE-OPTION...]: builds TARGET (everything
# when none is named); the options are given to cmake when it configures,
# after TARNWICK_CONFIGURE's.
tarnwick_build() {
  local root build target=""
  if [ $# -gt 0 ] && [[ "$1" != -* ]]; then
    target=$1
    shift
  fi
  set -- "${TARNWICK_CONFIGURE[@]}" "$@"
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  build="$root/build"
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/tarnwick-ccache}"
  # The precompiled header is only reused by ccache with these relaxations.
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  else
    # A folder configured before keeps its settings; an option it lacks
    # (one an earlier version of these scripts did not give) is set again.
    local option
    for option in "$@"; do
      if [[ "$option" == -D*=* ]]; then
        local name=${option#-D} value=${option#*=}
        name=${name%%=*}
        name=${name%%:*}
        if ! grep -Eq "^${name}(:[A-Z]+)?=${value}\$" "$build/CMakeCache.txt"; then
          cmake -S "$root" -B "$build" "$@"
          break
        fi
      fi
    done
  fi
  cmake --build "$build" --parallel "$(nproc)" ${target:+--target "$target"}
}
