#!/usr/bin/env bash
# Runs the kernel benchmarks that set Quilix beside GMP and writes docs/bench/kernels.md (times
# and ratios per operation and size) and docs/bench/kernels.png (the ratio against the size).
#
#   bench/kernels.sh [--report-only]
#
# --report-only rewrites both from the last run's results. BUILD_DIR and BUILD_JOBS as for
# bench/prepare.sh; KERNEL_FILTER narrows the benchmarks run (a regular expression).
set -euo pipefail
# shellcheck source=bench/prepare.sh
source "$(dirname "$0")/prepare.sh"

OUT=$ROOT/docs/bench/kernels.md
PLOT=$ROOT/docs/bench/kernels.png
# The benchmarks named <operation>Quilix, <operation>Gmp and <operation>VsGmp.
KERNEL_FILTER=${KERNEL_FILTER:-'(Quilix|Gmp)/'}

bench_options "$@"

bench_install jq gnuplot-nox
if [ $report_only -eq 0 ]; then
  bench_build kernel_bench
else
  BUILD_DIR=${BUILD_DIR:-$ROOT/build/bench}
fi
RAW=$BUILD_DIR/kernels.json
MACHINE=$BUILD_DIR/kernels-machine.txt

if [ $report_only -eq 0 ]; then
  bench_machine >"$MACHINE"
  echo "== kernel_bench --benchmark_filter='$KERNEL_FILTER' (a few minutes)"
  "$BUILD_DIR/bench/kernel_bench" --benchmark_filter="$KERNEL_FILTER" \
    --benchmark_format=json >"$RAW"
fi

# operation, size, side (Quilix, Gmp or VsGmp), CPU time in nanoseconds, ratio counter.
rows=$(jq -r '
  def ns: {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[.time_unit // "ns"] * .cpu_time;
  .benchmarks[]
  | select((.run_type // "iteration") == "iteration" and ((.error_occurred // false) | not))
  | (.name | capture("^(?<op>[A-Za-z0-9_]+?)(?<side>Quilix|VsGmp|Gmp)/(?<size>[0-9]+(/[0-9]+)*)")) as $n
  | [$n.op, $n.size, $n.side, ns, (.ratio // "")] | @tsv' "$RAW")

# Rows of operation, size, Quilix ns, GMP ns and alternating ratio, "-" where missing: known operations first in
# this order, sizes ascending; the best time where a benchmark ran more than once.
sorted=$(echo "$rows" | awk -F'\t' '
  BEGIN {
    split("Mul MulUnbalanced Sqr Div DivExact DivUnbalanced DivWord Gcd GcdLong GcdMany GcdManyLong GcdManyShared GcdShape GcdShort Decimal Parse", order, " ")
    for (i in order) rank[order[i]] = i
  }
  NF >= 4 {
    key = $1 SUBSEP $2
    seen[key] = 1
    if ($3 == "VsGmp") {
      if ($5 != "") vs[key] = $5
    } else if (!((key, $3) in best) || $4 < best[key, $3]) {
      best[key, $3] = $4
    }
  }
  END {
    for (key in seen) {
      split(key, k, SUBSEP)
      split(k[2] "/0", dims, "/")
      # "-" for a missing value: the shell reads these rows with tabs as separators, and runs of
      # tabs would merge.
      q = ((key, "Quilix") in best) ? best[key, "Quilix"] : "-"
      g = ((key, "Gmp") in best) ? best[key, "Gmp"] : "-"
      printf "%03d%-40s%012d%012d\t%s\t%s\t%s\t%s\t%s\n", (k[1] in rank) ? rank[k[1]] : 99,
        k[1], dims[1], dims[2], k[1], k[2], q, g, (key in vs) ? vs[key] : "-"
    }
  }' | LC_ALL=C sort | cut -f2-)

label() {
  case $1 in
    Mul) echo "product" ;;
    MulUnbalanced) echo "unbalanced product" ;;
    Sqr) echo "square" ;;
    Div) echo "division" ;;
    DivExact) echo "exact division" ;;
    DivUnbalanced) echo "unbalanced division" ;;
    DivWord) echo "division by a word" ;;
    Gcd) echo "GCD" ;;
    GcdLong) echo "GCD, 90% common factor" ;;
    GcdMany) echo "GCD, 64 pairs in turn" ;;
    GcdManyLong) echo "GCD, 90% common factor, 64 pairs in turn" ;;
    GcdManyShared) echo "GCD, 64 pairs in turn (n, common factor in thousandths)" ;;
    GcdShape) echo "GCD, a series' shape (n, common factor in thousandths, words shorter)" ;;
    GcdShort) echo "GCD of a long number and a short one (words of each)" ;;
    Decimal) echo "decimal text" ;;
    Parse) echo "decimal parsing" ;;
    *) echo "$1" ;;
  esac
}

size_text() { # operation size
  case $1 in
    Mul) echo "$2 × $2" ;;
    Sqr) echo "$2" ;;
    Div | DivExact) echo "$(($2 * 2)) / $2" ;;
    MulUnbalanced) echo "${2/\//" × "}" ;;
    DivUnbalanced) echo "${2/\//" / "}" ;;
    DivWord) echo "$2 / 1" ;;
    Gcd | GcdLong | GcdMany | GcdManyLong) echo "$2, $2" ;;
    *) echo "${2//\// / }" ;;
  esac
}

mkdir -p "$(dirname "$OUT")"
{
  cat <<EOF
# Kernel benchmark: Quilix against GMP

Measured by \`bench/kernels.sh\` on $(cat "$MACHINE" 2>/dev/null || echo "an unrecorded machine").

Each row is one operation of the word-array kernels (\`kernel_bench\` in the \`bench\` preset, the
benchmarks named \`...Quilix\`, \`...Gmp\` and \`...VsGmp\`) on random operands of the given
size in 32-bit words (GMP gets the same numbers as half as many 64-bit limbs): products and
squares of n words, unbalanced products of m by n words, division of 2n by n words (plain and
exact), unbalanced divisions of m by n words, division by one word, the GCD of two n-word
numbers (random, or sharing a random factor of 90% of their length, as the reductions of a
series do; one pair repeated, or 64 pairs in turn, so that the branch predictor cannot learn
one pair's quotients), the decimal text of n words and the parsing of that text. The sizes of
a quarter and a whole million words run once each.

| Column | Meaning |
|---|---|
| Quilix, GMP | CPU time of one operation |
| Quilix / GMP | the quotient of the two times (below 1: Quilix is faster) |
| alternating | the same quotient measured by running both in alternating short batches, the median over the batches; it follows the machine's drifts less than two separate timings and is the one plotted where it exists |

"–" marks a benchmark that did not run or does not exist for that operation and size.

![Quilix time / GMP time against the size in words](kernels.png)

The plot shows the operations of one size n: the operand's words, or the divisor's for the
divisions of 2n by n words.

| Operation | Size (words) | Quilix | GMP | Quilix / GMP | alternating |
|---|---|---:|---:|---:|---:|
EOF
  while IFS=$'\t' read -r op size q g vs; do
    [ -n "$op" ] || continue
    awk -v op="$(label "$op")" -v size="$(size_text "$op" "$size")" -v q="$q" -v g="$g" \
      -v vs="$vs" '
      function sig(v,   d) {
        d = v >= 100 ? 0 : v >= 10 ? 1 : 2
        return sprintf("%." d "f", v)
      }
      function duration(ns) {
        if (ns == "-") return "–"
        if (ns < 1e3) return sig(ns) " ns"
        if (ns < 1e6) return sig(ns / 1e3) " µs"
        if (ns < 1e9) return sig(ns / 1e6) " ms"
        return sig(ns / 1e9) " s"
      }
      BEGIN {
        r = (q != "-" && g != "-" && g > 0) ? sprintf("%.2f", q / g) : "–"
        a = vs != "-" ? sprintf("%.2f", vs) : "–"
        printf "| %s | %s | %s | %s | %s | %s |\n", op, size, duration(q), duration(g), r, a
      }'
  done <<<"$sorted"
  cat <<'EOF'

## Running it

```sh
bench/kernels.sh                 # builds kernel_bench in the bench preset, runs it, writes this file
bench/kernels.sh --report-only   # rewrites this file and the plot from the last run's results
KERNEL_FILTER='^Mul' bench/kernels.sh
```

The raw results are Google Benchmark's JSON, `kernels.json` in the build folder.
EOF
} >"$OUT"

# The plot: one line per operation of a single size, the alternating ratio where measured.
data=$BUILD_DIR/kernels-plot.dat
: >"$data"
plots=()
index=0
for op in $(echo "$sorted" | cut -f1 | awk '!seen[$0]++'); do
  [ "$op" = DivUnbalanced ] && continue
  points=$(echo "$sorted" | awk -F'\t' -v op="$op" '
    $1 == op && $2 !~ /\// {
      r = $5 != "-" ? $5 : ($3 != "-" && $4 != "-" && $4 > 0) ? $3 / $4 : ""
      if (r != "") print $2, r
    }')
  [ "$(echo "$points" | grep -c .)" -ge 2 ] || continue
  printf '%s\n\n\n' "$points" >>"$data"
  plots+=("'$data' index $index using 1:2 with linespoints title '$(label "$op")'")
  index=$((index + 1))
done

if [ $index -gt 0 ]; then
  plot_line=$(
    IFS=,
    echo "${plots[*]}"
  )
  gnuplot <<EOF
set terminal pngcairo size 900,560 font "DejaVu Sans,11"
set output '$PLOT'
set title "Quilix time / GMP time by operand size"
set xlabel "size (32-bit words)"
set ylabel "Quilix / GMP (below 1: Quilix faster)"
set logscale x 2
set logscale y
set format x "2^{%L}"
set grid
set key top left
set ytics (0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100)
set linetype 1 linecolor rgb "#1f77b4" linewidth 2 pointtype 7
set linetype 2 linecolor rgb "#ff7f0e" linewidth 2 pointtype 5
set linetype 3 linecolor rgb "#2ca02c" linewidth 2 pointtype 9
set linetype 4 linecolor rgb "#d62728" linewidth 2 pointtype 11
set linetype 5 linecolor rgb "#9467bd" linewidth 2 pointtype 13
set linetype 6 linecolor rgb "#8c564b" linewidth 2 pointtype 15
set linetype 7 linecolor rgb "#e377c2" linewidth 2 pointtype 4
set linetype 8 linecolor rgb "#7f7f7f" linewidth 2 pointtype 6
set arrow from graph 0, first 1 to graph 1, first 1 nohead dashtype 2 linecolor rgb "gray40"
plot $plot_line
EOF
  echo "wrote $PLOT"
fi
echo "wrote $OUT"
