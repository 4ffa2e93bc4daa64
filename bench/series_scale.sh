#!/usr/bin/env bash
# Time and peak memory against passes, 10^3 to 10^7, for pi and arctan(0.1244): the quilix tool
# with --json on one thread and on every processor, beside split_gmp, GMP's binary splitting of
# the same exact partial sum with the same texts. Each run is a process of its own, measured
# from outside by /usr/bin/time (elapsed seconds and peak resident memory), the three sides of
# one configuration in turn. Writes a table and a log-log plot; bench/series.sh runs it.
#
#   bench/series_scale.sh [--report-only]
#
# Settings, from the environment: SCALE_PASSES (the pass counts, "1000 10000 100000 1000000
# 10000000"), SCALE_THREADS (the threads of the second quilix side, all processors), SCALE_REPEAT
# (runs of each side below a second, best kept, 3), OUT (docs/bench/series-scale.md), PLOT
# (docs/bench/series-scale.png), BUILD_DIR and BUILD_JOBS as for bench/prepare.sh.
set -euo pipefail
# shellcheck source=bench/prepare.sh
source "$(dirname "$0")/prepare.sh"

SCALE_PASSES=${SCALE_PASSES:-"1000 10000 100000 1000000 10000000"}
SCALE_THREADS=${SCALE_THREADS:-$(nproc)}
SCALE_REPEAT=${SCALE_REPEAT:-3}
OUT=${OUT:-$ROOT/docs/bench/series-scale.md}
PLOT=${PLOT:-$ROOT/docs/bench/series-scale.png}

bench_options "$@"
bench_install gnuplot-nox time
if [ $report_only -eq 0 ]; then
  bench_build quilix split_gmp
else
  BUILD_DIR=${BUILD_DIR:-$ROOT/build/bench}
fi
RESULTS=$BUILD_DIR/series-scale-results

# One run of a side: "seconds peak-KB", the best seconds of up to SCALE_REPEAT runs below a
# second and the largest peak among them. The seconds are the process's from its start to its
# end, read to the nanosecond around it; /usr/bin/time gives the peak.
measure() { # side function argument passes
  local side=$1 f=$2 a=$3 p=$4 best="" peak=0 i seconds kb
  local command=()
  case $side in
    gmp) command=("$BUILD_DIR/bench/split_gmp" "$f" "$a" "$p") ;;
    *)
      command=("$BUILD_DIR/cli/quilix" "$f" --passes "$p" --json --threads "$side")
      [ "$a" != "-" ] && command+=(--argument "$a")
      ;;
  esac
  for ((i = 0; i < SCALE_REPEAT; i++)); do
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$RESULTS/time.txt" "${command[@]}" >/dev/null
    end=$(date +%s%N)
    seconds=$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.4f", (b - a) / 1e9}')
    kb=$(cat "$RESULTS/time.txt")
    if [ -z "$best" ] || awk -v s="$seconds" -v b="$best" 'BEGIN {exit !(s < b)}'; then
      best=$seconds
    fi
    [ "$kb" -gt "$peak" ] && peak=$kb
    awk -v s="$seconds" 'BEGIN {exit !(s >= 1)}' && break
  done
  echo "$best $peak"
}

run_all() {
  rm -rf "$RESULTS"
  mkdir -p "$RESULTS"
  bench_machine >"$RESULTS/machine.txt"
  local f a p side
  for p in $SCALE_PASSES; do
    for f in pi arctan; do
      a=-
      [ "$f" = arctan ] && a=0.1244
      for side in 1 gmp "$SCALE_THREADS"; do
        echo "== $f $a $p: $([ "$side" = gmp ] && echo GMP || echo "quilix on $side")" >&2
        printf '%s\t%s\t%s\t%s\n' "$f" "$p" "$side" "$(measure "$side" "$f" "$a" "$p")" \
          >>"$RESULTS/all.tsv"
      done
    done
  done
}

write_report() {
  local machine
  machine=$(cat "$RESULTS/machine.txt")
  mkdir -p "$(dirname "$OUT")"
  {
    cat <<EOF
# Time and memory against passes

Measured by \`bench/series_scale.sh\` on $machine.

Each row is one configuration: \`quilix F --passes N --json\` on 1 thread and on
$SCALE_THREADS (\`--threads\`), and \`split_gmp\`, GMP's binary splitting of the same exact partial
sum with one canonicalisation and the same texts (the value to quilix's places and both parts).
Every run is a process of its own: the seconds from its start to its end and its peak resident
memory (\`/usr/bin/time\`), the best time of up to $SCALE_REPEAT runs where a run takes under a
second. The ratios are quilix's over GMP's. The plot is [series-scale.png](series-scale.png).

| Function | Passes | Quilix 1 thread (s) | Quilix $SCALE_THREADS threads (s) | GMP (s) | 1 thread / GMP | $SCALE_THREADS threads / GMP | Quilix 1 thread (MB) | Quilix $SCALE_THREADS threads (MB) | GMP (MB) | 1 thread / GMP memory |
|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|
EOF
    awk -F'\t' -v n="$SCALE_THREADS" '
      { split($4, m, " "); key = $1 SUBSEP $2; t[key, $3] = m[1]; kb[key, $3] = m[2]
        if (!(key in seen)) { seen[key] = 1; order[++rows] = key } }
      END {
        for (i = 1; i <= rows; i++) {
          k = order[i]; split(k, part, SUBSEP)
          printf "| %s | %s | %.3f | %.3f | %.3f | %.2f | %.2f | %.0f | %.0f | %.0f | %.2f |\n",
            part[1] == "arctan" ? "arctan 0.1244" : part[1], part[2],
            t[k, 1], t[k, n], t[k, "gmp"], t[k, 1] / t[k, "gmp"], t[k, n] / t[k, "gmp"],
            kb[k, 1] / 1024, kb[k, n] / 1024, kb[k, "gmp"] / 1024, kb[k, 1] / kb[k, "gmp"]
        }
      }' "$RESULTS/all.tsv"
  } >"$OUT"

  # One data file per line of the plot: passes, seconds, MB.
  local f side
  for f in pi arctan; do
    for side in 1 gmp "$SCALE_THREADS"; do
      awk -F'\t' -v f="$f" -v s="$side" '$1 == f && $3 == s { split($4, m, " ")
        print $2, m[1], m[2] / 1024 }' "$RESULTS/all.tsv" >"$RESULTS/$f-$side.dat"
    done
  done
  local lines=""
  for f in pi arctan; do
    local name=$f lt=1
    [ "$f" = arctan ] && name="arctan(0.1244)" && lt=4
    lines+="'$RESULTS/$f-1.dat' using 1:COLUMN with linespoints linetype $lt title '$name, Quilix 1 thread', "
    lines+="'$RESULTS/$f-$SCALE_THREADS.dat' using 1:COLUMN with linespoints linetype $((lt + 1)) title '$name, Quilix $SCALE_THREADS threads', "
    lines+="'$RESULTS/$f-gmp.dat' using 1:COLUMN with linespoints linetype $((lt + 2)) dashtype 2 title '$name, GMP', "
  done
  lines=${lines%, }
  gnuplot <<EOF
set terminal pngcairo size 1200,520 font "DejaVu Sans,10"
set output '$PLOT'
set multiplot layout 1,2 title "Exact partial sums with their decimal texts: Quilix (--json) and GMP binary splitting"
set logscale xy
set format x "10^{%L}"
set grid
set key top left
set xlabel "passes"
set linetype 1 linecolor rgb "#1f77b4" linewidth 2 pointtype 7
set linetype 2 linecolor rgb "#17becf" linewidth 2 pointtype 5
set linetype 3 linecolor rgb "#7f7f7f" linewidth 2 pointtype 9
set linetype 4 linecolor rgb "#d62728" linewidth 2 pointtype 7
set linetype 5 linecolor rgb "#ff7f0e" linewidth 2 pointtype 5
set linetype 6 linecolor rgb "#8c564b" linewidth 2 pointtype 9
set title "elapsed time"
set ylabel "seconds"
plot ${lines//COLUMN/2}
set title "peak resident memory"
set ylabel "MB"
plot ${lines//COLUMN/3}
unset multiplot
EOF
  echo "wrote $OUT and $PLOT"
}

if [ $report_only -eq 0 ]; then
  run_all
fi
write_report
