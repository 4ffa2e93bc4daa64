#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang with coverage, address and
# undefined-behaviour sanitizers) and runs each for a fixed time, all at once, each from a fresh
# copy of its committed seed corpus. Fails when any target finds a crash, a difference between
# the engines, a leak, a timeout or runaway memory, and names the reproducer it wrote.
#
#   FUZZ_SECONDS   seconds per target (default 60)
#   FUZZ_BUILD_DIR build folder (default build/fuzz, the preset's)
#   FUZZ_JOBS      parallel compile jobs (default: all cores)
#
# Reproduce a finding with: <build>/fuzz/<target> <reproducer>; set QUILIX_FUZZ_TRACE=1 to see
# every step of both engines.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD_DIR:-build/fuzz}
jobs=${FUZZ_JOBS:-$(nproc)}
targets=(engines_fuzz fraction_fuzz series_fuzz kernels_fuzz gcd_fuzz cli_options_fuzz)

packages=(cmake ninja-build clang libclang-rt-dev)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

echo "== configure and build ($build)"
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

run="$build/fuzz-run"
rm -rf "$run"
declare -A pids
for t in "${targets[@]}"; do
  mkdir -p "$run/$t/artifacts"
  cp -r "fuzz/corpus/$t" "$run/$t/corpus"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=2048
           -print_final_stats=1 -artifact_prefix="$run/$t/artifacts/")
  if [ -f "fuzz/$t.dict" ]; then
    options+=(-dict="fuzz/$t.dict")
  fi
  "$build/fuzz/$t" "${options[@]}" "$run/$t/corpus" >"$run/$t/log" 2>&1 &
  pids[$t]=$!
done
echo "== fuzzing ${targets[*]} for ${seconds} s each, logs under $run"

failed=0
for t in "${targets[@]}"; do
  status=0
  wait "${pids[$t]}" || status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/$t/log" | tail -n 1)
  if [ -z "$execs" ]; then
    execs=$(grep -o '^#[0-9]*' "$run/$t/log" | tail -n 1 | tr -d '#')
  fi
  if [ "$status" -eq 0 ]; then
    echo "$t: ${execs:-0} executions, nothing found"
  else
    failed=1
    echo "$t: FAILED after ${execs:-0} executions (exit $status); the end of $run/$t/log:"
    # Stack traces cut to their first frames, so that the harness's own message stays in view.
    awk '!/^ *#[0-9]+ 0x/ || $1 ~ /^#[0-5]$/' "$run/$t/log" | tail -n 40 | sed 's/^/  /'
    for reproducer in "$run/$t/artifacts"/*; do
      [ -e "$reproducer" ] && echo "$t: reproducer $reproducer"
    done
  fi
done
exit "$failed"
