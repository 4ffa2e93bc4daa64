#!/usr/bin/env bash
# clang-tidy with the root .clang-tidy over the library, window and command-line sources of a
# configured build, one process a core. Prints each file's findings; exits 1 when there are any.
# Usage: scripts/clang-tidy.sh [BUILD_DIR]   (default: the release preset's build)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/analysis-sources.sh
analysis_build_dir "$@"

mapfile -t files < <(analysis_sources "$build")
if [ ${#files[@]} -eq 0 ]; then
  echo "clang-tidy: no project sources in $build/compile_commands.json" >&2
  exit 1
fi

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# Each file reports into its own log, so parallel runs do not interleave their lines.
tidy_one() {
  local log
  log="$2/$(echo "$3" | tr / _).log"
  if ! clang-tidy -p "$1" --quiet "$3" >"$log" 2>&1; then
    echo "$3" >>"$2/failed"
  fi
}
export -f tidy_one
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "${JOBS:-$(nproc)}" bash -c 'tidy_one "$@"' _ "$build" "$logs"

for f in "${files[@]}"; do
  grep -hv -e '^[0-9]* warnings\{0,1\} generated\.$' -e '^Suppressed [0-9]* warnings' \
    "$logs/$(echo "$f" | tr / _).log" || true
done
if [ -f "$logs/failed" ]; then
  echo "clang-tidy: findings in $(wc -l <"$logs/failed") of ${#files[@]} files" >&2
  exit 1
fi
echo "clang-tidy: ${#files[@]} files clean"
