#!/usr/bin/env bash
# Sweeps kernel switch points without rebuilding and writes docs/bench/thresholds.md.
#
#   bench/calibrate.sh [--report-only] [NAME[=V,V,...][@S,S,...]]...
#
# For each threshold NAME of bigint/kernel/thresholds.h (every one when none is named),
# kernel_bench runs the benchmark that the threshold's line names, Quilix against GMP in
# alternating batches, at sizes around the switch point, once for each value tried
# (--threshold=NAME=V, which the bench preset's build takes at run time). GMP's time is the
# yardstick that the machine's drift cannot move, so the value whose ratios are lowest is the
# switch point, as in Go's calibration of math/big, which times its products at each candidate
# threshold. By default the values are half, 0.7, 1, 1.4 and twice the current one and the
# sizes run from half to twice it; =V,... and @S,... give them instead (a size of several
# arguments joined by '/', as the benchmark takes them).
#
# Each threshold's measurements go to $BUILD_DIR/calibrate/NAME.tsv; --report-only rewrites the
# document from those alone. BUILD_DIR and BUILD_JOBS as for bench/prepare.sh; MIN_TIME is
# Google Benchmark's minimum time per size (default 0.2 s). Pin it to a processor:
#   taskset -c 3 bench/calibrate.sh kMulToom3Threshold
set -euo pipefail
# shellcheck source=bench/prepare.sh
source "$(dirname "$0")/prepare.sh"

OUT=$ROOT/docs/bench/thresholds.md
MIN_TIME=${MIN_TIME:-0.2}

report_only=0
requests=()
for arg in "$@"; do
  case $arg in
    --report-only) report_only=1 ;;
    -*)
      sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'
      exit 2
      ;;
    *) requests+=("$arg") ;;
  esac
done

# name value benchmark commit, one line per threshold.
thresholds=$(sed -n 's/^ *X(\(k[A-Za-z0-9]*\), *\([0-9]*\), *\([A-Za-z]*\), *\([0-9a-f]*\)).*/\1 \2 \3 \4/p' \
  "$ROOT/bigint/kernel/thresholds.h")

# The default sizes where the value is not itself a length, or the benchmark takes a shape.
default_sizes() { # name value
  local v=$2
  case $1 in
    kMulNttFilledTenths | kSqrNttFilledTenths) echo "6000,6400,6800,7200,7380" ;;
    kNttWrappedTenths) echo "4400,4800,5200,8800,9600,10400" ;;
    kDivNewtonFilledTenths) echo "12288,14336,16384" ;;
    kDivNewtonPastEighths) echo "8196,9216,16388" ;;
    kGcdHalfLehmerPasses) echo "4096/999/0,16384/999/0,16384/0/0" ;;
    kGcdHalfRecursiveThreshold)
      echo "4096,8192,16384" ;;
    kGcdShortQuotientWords) echo "256,1024,4096" ;;
    kMulNttThreshold | kSqrNttThreshold) echo "8000,9000,11000,13000,15000" ;;
    # Divisors between an eighth past a power of two and the share that counts as filling the
    # next, where neither of those conditions decides.
    kDivNewtonThreshold) echo "20000,40000" ;;
    kDivWrapThreshold) echo "8448/256,16896/512,33792/1024,67584/2048" ;;
    # Powers of two and seven eighths of them, in eight blocks.
    kDivCyclicFilledThreshold | kDivCyclicFilledEighths)
      echo "18432/2048,32256/3584,36864/4096,64512/7168,73728/8192" ;;
    # The divisors of the decimal text's levels, a third of the value's length and below.
    kDivNewtonKeptThreshold) echo "16384,65536,262144" ;;
    kMulToom42Threshold)
      local n sizes=()
      for n in $((v / 2)) $((v * 7 / 10)) $v $((v * 14 / 10)) $((v * 2)); do
        n=$(((n + 1) / 2 * 2))
        sizes+=("$((2 * n))/$n")
      done
      (IFS=,; echo "${sizes[*]}")
      ;;
    kMulNttUnbalancedThreshold)
      local n sizes=()
      for n in $((v * 7 / 10)) $v $((v * 14 / 10)) $((v * 2)); do sizes+=("$((4 * n))/$n"); done
      (IFS=,; echo "${sizes[*]}")
      ;;
    kMulNttUnbalancedWords) echo "4000/2000,5000/2000,6000/2000,6000/3000,9000/3000,8192/4096" ;;
    kMulNttIfmaUnbalancedWords)
      local t sizes=()
      for t in $((v / 2)) $((v * 7 / 10)) $v $((v * 14 / 10)) $((v * 2)); do
        sizes+=("$((t - 150))/150" "$((t - t / 3))/$((t / 3))")
      done
      (IFS=,; echo "${sizes[*]}")
      ;;
    kMulToom32Threshold | kMulToom53Threshold | kMulNttIfmaUnbalancedThreshold)
      local n sizes=()
      for n in $((v / 2)) $((v * 7 / 10)) $v $((v * 14 / 10)) $((v * 2)); do sizes+=("4096/$n"); done
      (IFS=,; echo "${sizes[*]}")
      ;;
    kDivNewtonBlocksThreshold | kDivNewtonManyBlocksThreshold | kDivNewtonLongQuotientThreshold | \
      kDivCyclicThreshold | kDivWrapThreshold)
      local blocks=3
      [ "$1" = kDivNewtonManyBlocksThreshold ] || [ "$1" = kDivCyclicThreshold ] ||
        [ "$1" = kDivWrapThreshold ] && blocks=9
      [ "$1" = kDivNewtonLongQuotientThreshold ] && blocks=33
      local n sizes=()
      for n in $((v / 2)) $((v * 7 / 10)) $v $((v * 14 / 10)) $((v * 2)); do
        n=$(((n + 1) / 2 * 2))
        sizes+=("$((blocks * n))/$n")
      done
      (IFS=,; echo "${sizes[*]}")
      ;;
    kGcdLehmerDeepTopWords)
      local n sizes=()
      for n in $((v / 2)) $v $((v * 2)) $((v * 4)); do sizes+=("$n/990"); done
      (IFS=,; echo "${sizes[*]}")
      ;;
    *)
      local n sizes=()
      for n in $((v / 2)) $((v * 7 / 10)) $v $((v * 14 / 10)) $((v * 2)); do
        n=$(((n + 1) / 2 * 2))
        [ "$n" -ge 2 ] || n=2
        sizes+=("$n")
      done
      (IFS=,; echo "${sizes[*]}" | tr ',' '\n' | awk '!seen[$0]++' | paste -sd,)
      ;;
  esac
}

default_values() { # name value
  local v=$2
  case $1 in
    *Tenths) echo "$((v - 2)),$((v - 1)),$v,$((v + 1)),$((v + 5))" ;;
    *Eighths) echo "$((v / 2)),$v,$((v * 2)),64" ;;
    kGcdHalfLehmerPasses) echo "0,4,8,16" ;;
    *) echo "$(((v + 1) / 2)),$((v * 7 / 10)),$v,$((v * 14 / 10)),$((v * 2))" | tr ',' '\n' |
      awk '$1 >= 1 && !seen[$0]++' | paste -sd, ;;
  esac
}

if [ $report_only -eq 0 ]; then
  bench_install jq
  bench_build kernel_bench
else
  BUILD_DIR=${BUILD_DIR:-$ROOT/build/bench}
fi
RESULTS=$BUILD_DIR/calibrate
mkdir -p "$RESULTS"

if [ $report_only -eq 0 ]; then
  if [ ${#requests[@]} -eq 0 ]; then
    mapfile -t requests < <(echo "$thresholds" | cut -d' ' -f1)
  fi
  for request in "${requests[@]}"; do
    name=${request%%[=@]*}
    line=$(echo "$thresholds" | awk -v n="$name" '$1 == n')
    if [ -z "$line" ]; then
      echo "calibrate.sh: no threshold $name in bigint/kernel/thresholds.h" >&2
      exit 2
    fi
    read -r _ value bench _ <<<"$line"
    values=$(default_values "$name" "$value")
    sizes=$(default_sizes "$name" "$value")
    [[ $request == *=* ]] && values=$(echo "${request#*=}" | cut -d@ -f1)
    [[ $request == *@* ]] && sizes=${request#*@}
    echo "== $name: $bench at $sizes, values $values"
    bench_machine >"$RESULTS/$name.machine"
    echo "$bench" >"$RESULTS/$name.bench"
    : >"$RESULTS/$name.tsv"
    for v in ${values//,/ }; do
      "$BUILD_DIR/bench/kernel_bench" --threshold="$name=$v" --sweep="$bench:$sizes" \
        --benchmark_filter='^Sweep/' --benchmark_min_time="$MIN_TIME" --benchmark_format=json |
        jq -r --arg v "$v" '.benchmarks[] | select(.ratio != null)
          | [$v, (.name | sub("^Sweep/[A-Za-z]+/"; "")), .ratio] | @tsv' >>"$RESULTS/$name.tsv"
    done
  done
fi

# The document: every threshold's line, then a table for each one swept.
{
  cat <<'EOF'
# Kernel thresholds

Every switch point of `bigint/kernel/thresholds.h`, and the sweeps of `bench/calibrate.sh`: the
benchmark named (Quilix against GMP on the same operands, in alternating batches) at sizes around
the switch point, with the threshold set at run time to each value tried. Each cell is
time(Quilix) / time(GMP) at that size; the last column is their geometric mean. The value in bold
is the one in `thresholds.h`. A sweep whose rows differ by less than the few percent that a
ratio moves from run to run has a switch point whose two sides lie within noise. The older
measurements, by the side-by-side benchmarks of each pair of algorithms, are in
[threshold-notes.md](threshold-notes.md).

```sh
taskset -c 3 bench/calibrate.sh kMulToom3Threshold              # the default values and sizes
bench/calibrate.sh 'kDivBurnikelThreshold=60,80,100,140@128,160,200'
bench/calibrate.sh --report-only                                # this file from the last sweeps
```

| Threshold | Value | Benchmark | Set at |
|---|---:|---|---|
EOF
  echo "$thresholds" | while read -r name value bench commit; do
    echo "| \`$name\` | $value | $bench | $commit |"
  done
  # The thresholds of the list, then the sweeps of those that it no longer has.
  {
    echo "$thresholds"
    for tsv in "$RESULTS"/*.tsv; do
      [ -e "$tsv" ] || continue
      name=$(basename "$tsv" .tsv)
      echo "$thresholds" | grep -q "^$name " || echo "$name - $(sed -n 1p "$RESULTS/$name.bench" 2>/dev/null || echo -) -"
    done
  } | while read -r name value bench commit; do
    tsv=$RESULTS/$name.tsv
    [ -s "$tsv" ] || continue
    echo
    if [ "$value" = - ]; then
      echo "## $name (no longer a switch point)"
    else
      echo "## $name"
    fi
    echo
    echo "$bench, measured on $(cat "$RESULTS/$name.machine" 2>/dev/null || echo "an unrecorded machine")."
    echo
    awk -F'\t' -v current="$value" '
      !($2 in seen_size) { seen_size[$2] = 1; sizes[++ns] = $2 }
      !($1 in seen_value) { seen_value[$1] = 1; values[++nv] = $1 }
      { ratio[$1, $2] = $3 }
      END {
        header = "| value |"
        rule = "|---:|"
        for (j = 1; j <= ns; j++) { header = header " " sizes[j] " |"; rule = rule "---:|" }
        print header " mean |"
        print rule "---:|"
        for (i = 1; i <= nv; i++) {
          v = values[i]
          row = (v == current) ? "| **" v "** |" : "| " v " |"
          logs = 0; count = 0
          for (j = 1; j <= ns; j++) {
            if ((v, sizes[j]) in ratio) {
              r = ratio[v, sizes[j]]
              row = row sprintf(" %.3f |", r)
              logs += log(r); count++
            } else {
              row = row " – |"
            }
          }
          print row (count ? sprintf(" %.3f |", exp(logs / count)) : " – |")
        }
      }' "$tsv"
  done
} >"$OUT"
echo "wrote $OUT"
