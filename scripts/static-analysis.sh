#!/usr/bin/env bash
# clang-tidy and cppcheck over the project's own sources; both always run, and the exit status is
# nonzero when either reports anything.
# Usage: scripts/static-analysis.sh [BUILD_DIR]   (clang-tidy's build, default: the release
# preset's, configured when missing)
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
./scripts/clang-tidy.sh "$@" || status=1
./scripts/cppcheck.sh || status=1
exit $status
