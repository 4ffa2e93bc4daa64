# shellcheck shell=bash
# Sourced by the benchmark scripts: installs what they need and builds targets of the bench
# preset. BUILD_DIR chooses the build folder (default: the preset's own, build/bench); BUILD_JOBS
# the parallel compile jobs (default: all processors).

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# bench_options "$@": --report-only sets report_only=1 (rewrite the report from the last run's
# results); any other argument prints the script's header comment as its usage and exits 2.
bench_options() {
  report_only=0
  if [ "${1:-}" = "--report-only" ]; then
    report_only=1
  elif [ $# -gt 0 ]; then
    sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'
    exit 2
  fi
}

# bench_install PACKAGE...: the project's build dependencies plus the given Debian packages.
bench_install() {
  "$ROOT/scripts/install-deps.sh"
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}

# bench_build TARGET...: configures the bench preset and builds the targets; sets BUILD_DIR.
bench_build() {
  local jobs=${BUILD_JOBS:-$(nproc)}
  cd "$ROOT" || return 1
  if [ -n "${BUILD_DIR:-}" ]; then
    cmake --preset bench -B "$BUILD_DIR" >/dev/null
    cmake --build "$BUILD_DIR" -j "$jobs" --target "$@"
  else
    cmake --preset bench >/dev/null
    cmake --build --preset bench -j "$jobs" --target "$@"
    BUILD_DIR=$ROOT/build/bench
  fi
  BUILD_DIR=$(cd "$BUILD_DIR" && pwd)
}

# bench_machine: one line naming the processor, the processor count and the commit measured.
bench_machine() {
  local cpu commit
  cpu=$(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo 2>/dev/null)
  commit=$(git -C "$ROOT" rev-parse --short HEAD 2>/dev/null || echo unknown)
  if [ -n "$(git -C "$ROOT" status --porcelain --untracked-files=no 2>/dev/null)" ]; then
    commit="$commit with local changes"
  fi
  # Under taskset nproc counts only the processors the run may use.
  local processors
  processors="$(nproc --all) processors"
  if [ "$(nproc)" != "$(nproc --all)" ]; then
    processors="$processors, run on $(nproc)"
  fi
  echo "${cpu:-unknown processor}, $processors; commit $commit; $(date -u +%Y-%m-%d)"
}
