#!/usr/bin/env bash
# Times the four series in quilix (fast and plain engines) and in series_gmp, the same fractions
# on GMP, and writes the table of times and ratios to docs/bench/series.md; then the window's
# whole range at 99999 passes beside GMP's binary splitting (bench/series_range.sh) to
# docs/bench/series-range.md, and time and memory against passes up to ten million
# (bench/series_scale.sh) to docs/bench/series-scale.md and series-scale.png.
#
#   bench/series.sh [--report-only]
#
# --report-only rewrites the table from the results of the last run. Settings, from the
# environment:
#   PLAIN_CAP    seconds after which a plain-engine run is stopped and counted as "> PLAIN_CAP s"
#                (300)
#   TIME_CAP     the same for the fast engine and GMP (1800)
#   SERIES_JOBS  configurations timed side by side in quilix's fast engine and GMP (4)
#   PLAIN_JOBS   plain-engine runs side by side (4), at the same time as those
#   CONFIGS      "function argument passes" lines (default: the table's configurations)
#   THRESHOLDS   simplification thresholds ("0 512 99999")
#   PLAIN_MAX    plain runs only up to this many passes (1000)
#   OUT          the table's file (docs/bench/series.md)
#   BUILD_DIR, BUILD_JOBS  as for bench/prepare.sh
set -euo pipefail
# shellcheck source=bench/prepare.sh
source "$(dirname "$0")/prepare.sh"

PLAIN_CAP=${PLAIN_CAP:-300}
TIME_CAP=${TIME_CAP:-1800}
SERIES_JOBS=${SERIES_JOBS:-4}
PLAIN_JOBS=${PLAIN_JOBS:-4}
THRESHOLDS=${THRESHOLDS:-"0 512 99999"}
PLAIN_MAX=${PLAIN_MAX:-1000}
CONFIGS=${CONFIGS:-"pi - 1000
pi - 10000
pi - 30000
pi - 99999
arctan 0.1244 1000
arctan 0.1244 10000
arctan 0.1244 30000
arctan 0.1244 99999
sin 0.5 300
sin 0.5 1000
sin 0.5 10000
sin 0.5 30000
sin 0.5 99999
cos 0.5 300
cos 0.5 1000
cos 0.5 10000
cos 0.5 30000
cos 0.5 99999"}
OUT=${OUT:-$ROOT/docs/bench/series.md}

bench_options "$@"

if [ $report_only -eq 0 ]; then
  bench_install jq
  bench_build quilix series_gmp
else
  BUILD_DIR=${BUILD_DIR:-$ROOT/build/bench}
fi
QUILIX=$BUILD_DIR/cli/quilix
GMP=$BUILD_DIR/bench/series_gmp
RESULTS=$BUILD_DIR/series-results

# The command-line words of one configuration for both programs.
args_of() { # function argument passes threshold
  local words=("$1" --passes "$3" --threshold "$4")
  [ "$2" != "-" ] && words+=(--argument "$2")
  echo "${words[@]}"
}

# One run: its elapsed seconds, "timeout:CAP" when stopped at the cap, or "error".
run_once() { # cap quilix|gmp options... -- arguments...
  local cap=$1 program=$2 extra=() out rc=0
  shift 2
  while [ "$1" != -- ]; do
    extra+=("$1")
    shift
  done
  shift
  out=$(mktemp)
  if [ "$program" = quilix ]; then
    # The tool prints the result text to stdout and its timed span to stderr.
    timeout "$cap" "$QUILIX" "$@" "${extra[@]}" 2>"$out" >/dev/null </dev/null || rc=$?
  else
    timeout "$cap" "$GMP" "$@" "${extra[@]}" --json >"$out" 2>/dev/null </dev/null || rc=$?
  fi
  if [ $rc -eq 124 ]; then
    echo "timeout:$cap"
  elif [ $rc -ne 0 ]; then
    echo error
  elif [ "$program" = quilix ]; then
    awk '/^elapsed: / {print $2}' "$out"
  else
    jq -r .elapsed_seconds "$out"
  fi
  rm -f "$out"
}

# The best of three runs when the first takes less than a second, else the first.
measure() { # cap quilix|gmp options... -- arguments...
  local best t _
  best=$(run_once "$@")
  case $best in timeout:* | error) echo "$best"; return ;; esac
  for _ in 2 3; do
    awk -v t="$best" 'BEGIN {exit !(t < 1)}' || break
    t=$(run_once "$@")
    case $t in timeout:* | error) break ;; esac
    best=$(awk -v a="$best" -v b="$t" 'BEGIN {print (b + 0 < a + 0) ? b : a}')
  done
  echo "$best"
}

record() { # key column value
  printf '%s\t%s\t%s\n' "$1" "$2" "$3" >"$RESULTS/$(echo "$1 $2" | tr ' .' '__').tsv"
}

# The values in series_gmp and in quilix (fast engine) of a few small cases, compared exactly.
check_values() {
  local f arg passes thr mode json fraction compared label
  printf 'case\tthreshold\tgmp mode\tquilix words\tgmp words\tdigits quilix\tdigits gmp\tvalue\n' \
    >"$RESULTS/checks.txt"
  while read -r f arg passes; do
    label=$f
    [ "$arg" != - ] && label+=" $arg"
    for thr in 0 512; do
      json=$(mktemp)
      fraction=$(mktemp)
      # shellcheck disable=SC2046
      timeout "$TIME_CAP" "$QUILIX" $(args_of "$f" "$arg" "$passes" "$thr") --json >"$json"
      jq -r '"\(.numerator) \(.denominator)"' "$json" >"$fraction"
      for mode in "" --from-scratch; do
        [ -n "$mode" ] && [ "$f" != sin ] && [ "$f" != cos ] && continue
        # shellcheck disable=SC2046
        compared=$("$GMP" $(args_of "$f" "$arg" "$passes" "$thr") $mode --json \
          --compare "$fraction" || true)
        printf '%s, %s passes\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' \
          "$label" "$passes" "$thr" \
          "$(echo "$compared" | jq -r .mode)" \
          "$(jq -r '"\(.numerator_words)/\(.denominator_words)"' "$json")" \
          "$(echo "$compared" | jq -r '"\(.numerator_words)/\(.denominator_words)"')" \
          "$(jq -r '.result | length' "$json")" "$(echo "$compared" | jq -r .result_length)" \
          "$(echo "$compared" | jq -r .compared)" >>"$RESULTS/checks.txt"
      done
      rm -f "$json" "$fraction"
    done
  done <<<"pi - 12
arctan 0.1244 12
sin 0.5 10
cos 0.5 10
cos -1.5 8"
}

run_all() {
  rm -rf "$RESULTS"
  mkdir -p "$RESULTS"
  bench_machine >"$RESULTS/machine.txt"
  echo "$PLAIN_CAP $SERIES_JOBS $PLAIN_JOBS $PLAIN_MAX" >"$RESULTS/settings.txt"
  echo "== value checks against quilix"
  check_values
  column -t -s $'\t' "$RESULTS/checks.txt" 2>/dev/null || cat "$RESULTS/checks.txt"

  compare_lane &
  plain_lane &
  wait
}

# Quilix's fast engine and GMP, SERIES_JOBS configurations side by side, the longest first; the
# runs of one configuration follow each other closely, so that a drift of the machine's speed
# touches both sides of a ratio alike.
compare_lane() {
  local f arg passes thr
  while read -r f arg passes; do
    for thr in $THRESHOLDS; do
      while [ "$(jobs -rp | wc -l)" -ge "$SERIES_JOBS" ]; do
        wait -n || true
      done
      compare_one "$f" "$arg" "$passes" "$thr" &
    done
  done < <(echo "$CONFIGS" | sort -k3,3nr)
  wait
}

compare_one() { # function argument passes threshold
  local key="$*" words
  read -ra words <<<"$(args_of "$@")"
  record "$key" fast "$(measure "$TIME_CAP" quilix --engine fast -- "${words[@]}")"
  record "$key" gmp "$(measure "$TIME_CAP" gmp -- "${words[@]}")"
  record "$key" gmp-reduced "$(measure "$TIME_CAP" gmp --reduced -- "${words[@]}")"
  if [ "$1" = sin ] || [ "$1" = cos ]; then
    record "$key" gmp-scratch "$(measure "$TIME_CAP" gmp --from-scratch -- "${words[@]}")"
  fi
  echo "   fast and GMP: $key done"
}

# The plain engine is orders of magnitude slower: PLAIN_JOBS runs side by side, the smaller
# passes first, and a configuration is not run again with more passes once it hit the cap.
plain_lane() {
  local wave f arg passes thr key smaller words
  for wave in small large; do
    while read -r f arg passes; do
      [ "$passes" -le "$PLAIN_MAX" ] || continue
      smaller=$(echo "$CONFIGS" | awk -v f="$f" -v a="$arg" -v p="$passes" \
        '$1 == f && $2 == a && $3 < p {print $3}' | sort -n | tail -1)
      if [ "$wave" = small ] && [ -n "$smaller" ]; then continue; fi
      if [ "$wave" = large ] && [ -z "$smaller" ]; then continue; fi
      for thr in $THRESHOLDS; do
        key="$f $arg $passes $thr"
        if [ -n "$smaller" ] &&
          grep -qs $'\tplain\t\\(timeout:.*\\|skipped\\)$' \
            "$RESULTS/$(echo "$f $arg $smaller $thr plain" | tr ' .' '__').tsv"; then
          record "$key" plain skipped
          continue
        fi
        while [ "$(jobs -rp | wc -l)" -ge "$PLAIN_JOBS" ]; do
          wait -n || true
        done
        read -ra words <<<"$(args_of "$f" "$arg" "$passes" "$thr")"
        (
          record "$key" plain "$(measure "$PLAIN_CAP" quilix --engine plain -- "${words[@]}")"
          echo "   plain: $key done"
        ) &
      done
    done <<<"$CONFIGS"
    wait
  done
}

# ---- The report ----

value_of() { # key column
  local file
  file="$RESULTS/$(echo "$1 $2" | tr ' .' '__').tsv"
  if [ -f "$file" ]; then
    cut -f3 "$file"
  else
    echo "-"
  fi
}

write_report() {
  local cap machine series_jobs plain_jobs plain_max
  read -r cap series_jobs plain_jobs plain_max <"$RESULTS/settings.txt"
  machine=$(cat "$RESULTS/machine.txt")
  mkdir -p "$(dirname "$OUT")"
  {
    cat <<EOF
# Series benchmark: Quilix against GMP

Measured by \`bench/series.sh\` on $machine.

Each row is one evaluation of a series with the given passes (terms) and simplification
threshold (bytes of numerator storage past which a result is reduced by its GCD), timed over the
span the demonstrator shows: from the conversion of the argument to the decimal text of the
result. Quilix's times are the \`elapsed_seconds\` of \`quilix\`, whose clock counts
milliseconds (0.000 means under a millisecond); GMP's are \`series_gmp\`'s own timing of the same
span. Runs shorter than a second are the best of three. ${series_jobs} configurations ran side by
side, each with its fast and GMP runs one right after the other, while ${plain_jobs} plain-engine
runs went on beside them; a ratio compares runs made under the same load.

| Column | Meaning |
|---|---|
| fast | \`quilix --engine fast\`: subquadratic kernels; where the walk provably ends in the exact partial sum in lowest terms, that sum by binary splitting and the last pass; otherwise every pass, sine and cosine carrying their factorial, power and sign from term to term, the arctangent reducing its power and term by cross GCDs of parts whose common factor it knows |
| plain | \`quilix --engine plain\`: the reference shift-and-add and bitwise algorithms, every sine and cosine term from scratch |
| GMP | \`series_gmp\`: the same fractions, operation order and reduction rule on GMP integers; sine and cosine carry the running factorial, power and sign as the fast engine does |
| GMP scratch | \`series_gmp --from-scratch\`: every sine and cosine term built from scratch, the plain engine's work |
| GMP reduced | \`series_gmp --reduced\`: the same terms and formulas in always-reduced \`mpq_class\` values, the best GMP peer computing the same value |
| fast / GMP reduced | the same against GMP reduced |
| fast / GMP | how many times longer Quilix's fast engine takes than GMP for the same work (below 1: faster) |
| plain / fast | how many times longer the plain engine takes than the fast one |

"> N s" marks a run stopped at its time cap (${cap} s for the plain engine), or a plain run not
made because the same series with fewer passes already passed the cap; "–" a run not made
(the plain engine past ${plain_max} passes) or a column that does not apply.

| Function | Argument | Passes | Threshold | fast (s) | plain (s) | GMP (s) | GMP scratch (s) | GMP reduced (s) | fast / GMP | fast / GMP reduced | plain / fast |
|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|
EOF
    local f arg passes thr key
    while read -r f arg passes; do
      for thr in $THRESHOLDS; do
        key="$f $arg $passes $thr"
        awk -v f="$f" -v arg="$arg" -v passes="$passes" -v thr="$thr" -v cap="$cap" \
          -v fast="$(value_of "$key" fast)" -v plain="$(value_of "$key" plain)" \
          -v gmp="$(value_of "$key" gmp)" -v scratch="$(value_of "$key" gmp-scratch)" \
          -v reduced="$(value_of "$key" gmp-reduced)" '
          function known(v) { return v ~ /^[0-9.]+([eE][-+]?[0-9]+)?$/ }
          # Three significant digits, never an exponent; at most `places` decimals.
          function sig(v, places,   d) {
            d = v >= 100 ? 0 : v >= 10 ? 1 : v >= 1 ? 2 : 2 - int(log(v) / log(10) - 1e-9) + (v < 1)
            if (d > places) d = places
            return sprintf("%." d "f", v)
          }
          function shown(v, places) {
            if (v ~ /^timeout:/) return "> " substr(v, 9)
            if (v == "skipped") return "> " cap
            if (v == "error") return "failed"
            if (!known(v)) return "–"
            if (v + 0 == 0) return places == 3 ? "< 0.001" : "0"
            return sig(v + 0, places)
          }
          function ratio(a, b) {
            if (b ~ /^timeout:/ || b == "skipped" || a == "error" || b == "error") return "–"
            if (a ~ /^timeout:/ || a == "skipped") {
              limit = a == "skipped" ? cap : substr(a, 9)
              return known(b) && b + 0 > 0 ? "> " sig(limit / b, 4) : "–"
            }
            if (!known(a) || !known(b) || a + 0 == 0 || b + 0 == 0) return "–"
            return sig(a / b, 4)
          }
          BEGIN {
            printf "| %s | %s | %d | %d | %s | %s | %s | %s | %s | %s | %s | %s |\n", f,
              arg == "-" ? "–" : arg, passes, thr, shown(fast, 3), shown(plain, 3), shown(gmp, 6),
              shown(scratch, 6), shown(reduced, 6), ratio(fast, gmp), ratio(fast, reduced),
              ratio(plain, fast)
          }'
      done
    done <<<"$CONFIGS"
    cat <<EOF

The window's whole range at its 99999 passes, each configuration beside GMP's binary splitting
of the same exact partial sum, is in [series-range.md](series-range.md).

## Checks of the values

Before timing, a few small cases are evaluated by both programs and their fractions compared
exactly (n·d' = n'·d). The word counts may differ: \`series_gmp\` measures a numerator by the
fewest 32-bit words that hold it in two's complement, while quilix counts the words it stores,
redundant sign words included, so the two may reduce at different steps; the value is the same
either way, and the number of digits printed follows the word counts.

| Case | Threshold | GMP mode | Quilix words (num/den) | GMP words (num/den) | Quilix text length | GMP text length | Value |
|---|---:|---|---|---|---:|---:|---|
EOF
    tail -n +2 "$RESULTS/checks.txt" | awk -F'\t' \
      '{printf "| %s | %s | %s | %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5, $6, $7, $8}'
    cat <<'EOF'

## Running it

```sh
bench/series.sh                 # builds the bench preset, runs everything, writes this file
bench/series.sh --report-only   # rewrites this file from the last run's results
PLAIN_CAP=60 PLAIN_JOBS=8 bench/series.sh
CONFIGS="pi - 1000" THRESHOLDS=512 bench/series.sh
```

A full run took about 25 minutes here, most of it plain runs waiting for their cap; a smaller
PLAIN_CAP makes it shorter. The single programs:

```sh
build/bench/cli/quilix pi --passes 1000 --threshold 512 --engine fast --json
build/bench/bench/series_gmp pi --passes 1000 --threshold 512
build/bench/bench/series_gmp sin --argument 0.5 --passes 300 --threshold 0 --from-scratch
```
EOF
  } >"$OUT"
  echo "wrote $OUT"
}

if [ $report_only -eq 0 ]; then
  run_all
fi
write_report
# The window's whole range at its 99999 passes, beside GMP's binary splitting; then past the
# window, up to ten million passes. Each is a run of its own, with nothing else measured beside
# it.
if [ $report_only -eq 0 ]; then
  "$ROOT/bench/series_range.sh"
  "$ROOT/bench/series_scale.sh"
else
  "$ROOT/bench/series_range.sh" --report-only
  "$ROOT/bench/series_scale.sh" --report-only
fi
