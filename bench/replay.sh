#!/usr/bin/env bash
# Records the GCDs and exact divisions of series runs walked pass by pass by the fast engine
# (series_record) and times Quilix's kernels against GMP on exactly those operands
# (series_replay), printing one table row per run.
#
#   bench/replay.sh [--replay-only]
#
# The recordings go to $BUILD_DIR/replay; --replay-only times the last ones again without
# recording. Settings, from the environment:
#   RUNS         "function argument passes threshold" lines (default: the runs below)
#   REPETITIONS  alternating repetitions per sequence, the median reported (7)
#   BUILD_DIR, BUILD_JOBS  as for bench/prepare.sh
# Pin it to one processor for steady figures: taskset -c N bench/replay.sh
set -euo pipefail
# shellcheck source=bench/prepare.sh
source "$(dirname "$0")/prepare.sh"

RUNS=${RUNS:-"pi 0 5000 512
pi 0 10000 512
arctan 0.1244 1000 99999
pi 0 2000 99999
sin 123.456 3000 512"}
REPETITIONS=${REPETITIONS:-7}

replay_only=0
if [ "${1:-}" = "--replay-only" ]; then
  replay_only=1
elif [ $# -gt 0 ]; then
  sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'
  exit 2
fi

bench_install
bench_build series_record series_replay >/dev/null
mkdir -p "$BUILD_DIR/replay"
files=()
while read -r function argument passes threshold; do
  [ -z "$function" ] && continue
  file=$BUILD_DIR/replay/$function-$argument-$passes-t$threshold.rec
  if [ $replay_only -eq 0 ] || [ ! -f "$file" ]; then
    "$BUILD_DIR/bench/series_record" "$function" "$argument" "$passes" "$threshold" "$file"
  fi
  files+=("$file")
done <<<"$RUNS"
echo "$(bench_machine); time(Quilix) / time(GMP), median of $REPETITIONS, GMP's time in brackets"
echo
"$BUILD_DIR/bench/series_replay" --repetitions "$REPETITIONS" "${files[@]}"
