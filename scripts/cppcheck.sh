#!/usr/bin/env bash
# cppcheck over the library, window and command-line sources of a configured build, with the
# build's own defines and include paths. Findings a reviewer judged deliberate carry a
# `cppcheck-suppress` comment at their line. Exits 1 on any finding.
# Usage: scripts/cppcheck.sh [BUILD_DIR]   (default: the release preset's build)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/analysis-sources.sh
analysis_build_dir "$@"

filters=()
for d in "${analysis_dirs[@]}"; do
  filters+=("--file-filter=$(pwd)/$d/*")
done

cppcheck --project="$build/compile_commands.json" "${filters[@]}" \
  --enable=warning,performance,portability --library=qt --inline-suppr \
  --error-exitcode=1 --quiet -j "${JOBS:-$(nproc)}"
echo "cppcheck: clean"
