#!/usr/bin/env bash
# The fast engine over the window's range of configurations at its 99999 passes: every function,
# a grid of arguments and thresholds, the configurations that walked every pass before the
# direct route took them, and a sample drawn at random from the whole range (function, passes,
# an argument of up to seven digits each side of the point, threshold). Each beside GMP's binary
# splitting of the same exact partial sum (series_range), into docs/bench/series-range.md.
# bench/series.sh runs it last.
#
#   bench/series_range.sh [--report-only]
#
# Settings, from the environment: RANGE_CAP (seconds before a quilix run is cancelled, 120),
# RANGE_JOBS (configurations timed side by side, 4), SAMPLE (random configurations, 40), SEED
# (their seed, 21), OUT (the file), BUILD_DIR and BUILD_JOBS as for bench/prepare.sh.
set -euo pipefail
# shellcheck source=bench/prepare.sh
source "$(dirname "$0")/prepare.sh"

RANGE_CAP=${RANGE_CAP:-120}
RANGE_JOBS=${RANGE_JOBS:-4}
SAMPLE=${SAMPLE:-40}
SEED=${SEED:-21}
OUT=${OUT:-$ROOT/docs/bench/series-range.md}

bench_options "$@"
if [ $report_only -eq 0 ]; then
  bench_build series_range
else
  BUILD_DIR=${BUILD_DIR:-$ROOT/build/bench}
fi
RESULTS=$BUILD_DIR/series-range-results

# "function argument passes threshold" lines, each with its group.
configurations() {
  local f a t
  # The configurations that walked every pass before the route took them.
  printf '%s\n' "walked sin 123.456 99999 512" "walked cos 9999999.9999999 20000 512" \
    "walked arctan 0.5 99999 512" "walked sin 0.5 99999 99999" "walked pi - 99999 99999" \
    "walked arctan 2 20000 512"
  for f in sin cos arctan; do
    for a in 1 1.5 2 3.1415926 10 123.456 9999999.9999999 0.25 0.5 0.9999999 -2.5 0.1244; do
      for t in 0 3 4 64 512 4096 16384 99999; do
        echo "grid $f $a 99999 $t"
      done
    done
  done
  for t in 0 3 4 64 512 4096 16384 99999; do
    echo "grid pi - 99999 $t"
  done
  awk -v n="$SAMPLE" -v seed="$SEED" 'BEGIN {
    srand(seed)
    split("sin cos arctan pi", names, " ")
    for (i = 0; i < n; i++) {
      f = names[int(rand() * 4) + 1]
      passes = int(rand() * 100000)
      threshold = int(rand() * 100000)
      whole = int(rand() * 8); point = int(rand() * 8)
      a = whole > 0 ? int(rand() * 10 ^ whole) "" : "0"
      if (point > 0) {
        a = a "."
        for (j = 0; j < point; j++) a = a int(rand() * 10)
      }
      print "sample", f, f == "pi" ? "-" : a, passes, threshold
    }
  }'
}

run_all() {
  rm -rf "$RESULTS"
  mkdir -p "$RESULTS"
  bench_machine >"$RESULTS/machine.txt"
  configurations >"$RESULTS/configurations.txt"
  # RANGE_JOBS lanes, each running its share of the configurations in turn; the longest-running
  # functions are spread across the lanes by taking every RANGE_JOBS-th line.
  local lane
  for ((lane = 0; lane < RANGE_JOBS; lane++)); do
    awk -v j="$RANGE_JOBS" -v l="$lane" 'NR % j == l {print $2, $3, $4, $5}' \
      "$RESULTS/configurations.txt" |
      "$BUILD_DIR/bench/series_range" --cap "$RANGE_CAP" >"$RESULTS/lane-$lane.tsv" &
  done
  wait
}

write_report() {
  local machine
  machine=$(cat "$RESULTS/machine.txt")
  cat "$RESULTS"/lane-*.tsv >"$RESULTS/all.tsv"
  mkdir -p "$(dirname "$OUT")"
  {
    cat <<EOF
# The window's range: the fast engine beside GMP's binary splitting

Measured by \`bench/series_range.sh\` on $machine.

Each row runs the fast engine as \`quilix --json\` does (the series, the result's text and both
parts in decimal) and, alternately, GMP's binary splitting of the same exact partial sum, one
canonicalisation and the same texts; both in one process, best of three where a run takes under
a second, ${RANGE_JOBS} configurations side by side. "Route" is the way the direct route took:

| Route | Meaning |
|---|---|
| exact sum | the exact partial sum, with the closed-form proof that the last pass reduces it |
| exact sum, checked | the same, proved by running the last pass on the least state of the sum before it |
| restart, walk | the least state before a pass near the end, proved to reduce, then the passes after it |
| sizes | the size walk to the last pass, which reduces |
| sizes, unreduced | the size walk to the last reduction before the end, then the exact sum over the product of the later terms' denominators |
| zero argument | the product of the terms' denominators |
| walk | every pass |

"Same" says whether quilix's result is GMP's sum in lowest terms, so that the ratio compares one
exact value; elsewhere the result is an unreduced form of it (large thresholds), which GMP's
time only puts beside. "> N" marks a run cancelled at the cap.

EOF
    local group title
    for group in walked grid sample; do
      case $group in
        walked) title="## The configurations that walked every pass" ;;
        grid) title="## Every function, a grid of arguments and thresholds, 99999 passes" ;;
        sample) title="## A sample from the whole range (seed $SEED)" ;;
      esac
      printf '%s\n\n' "$title"
      echo "| Function | Argument | Passes | Threshold | Route | Quilix (s) | GMP split (s) | Same | Quilix / GMP |"
      echo "|---|---|---:|---:|---|---:|---:|---|---:|"
      grep "^$group " "$RESULTS/configurations.txt" | while read -r _ f a p t; do
        awk -F'\t' -v f="$f" -v a="$a" -v p="$p" -v t="$t" '
          $1 == f && $2 == a && $3 == p && $4 == t {
            ratio = ($6 ~ /^>/ || $7 + 0 == 0) ? "–" : sprintf("%.2f", $6 / $7)
            printf "| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", f, a == "-" ? "–" : a, p,
              t, $5, $6, $7, $8, ratio
            exit
          }' "$RESULTS/all.tsv"
      done
      echo
    done
    echo "## Summary"
    echo
    awk -F'\t' '
      { n++; q = $6 ~ /^>/ ? 1e9 : $6 + 0; if (q > 10) slow++
        if (q > worst) { worst = q; which = $1 " " $2 " " $3 " " $4 }
        if ($5 == "walk") walked = walked "\n- " $1 " " $2 ", " $3 " passes, threshold " $4 ": " $6 " s"
        if ($8 == "yes") { r = $6 / $7; same++; if (r > most) { most = r; at = $1 " " $2 " " $3 " " $4 } } }
      END {
        # A ">" in print arguments would redirect; the choice goes through a variable.
        longest = worst >= 1e9 ? "past the cap" : worst
        printf "%d configurations; %d took more than 10 s; the longest: %s (%s s).\n\n", n, slow + 0, which, longest
        printf "Where the result is the exact sum in lowest terms (%d rows), quilix / GMP split is at most %.2f (%s).\n", same, most, at
        if (walked != "") printf "\nStill walking every pass:%s\n", walked
      }' "$RESULTS/all.tsv"
  } >"$OUT"
  echo "wrote $OUT"
}

if [ $report_only -eq 0 ]; then
  run_all
fi
write_report
