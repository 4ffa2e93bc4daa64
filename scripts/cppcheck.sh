#!/usr/bin/env bash
# cppcheck over the library, window and command-line sources, every preprocessor configuration
# of each file, no build needed. Findings a reviewer judged deliberate carry a
# `cppcheck-suppress` comment at their line. Exits 1 on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/analysis-sources.sh

cppcheck --std=c++20 --language=c++ --platform=unix64 -I include -I . --library=qt \
  --enable=warning,performance,portability --inline-suppr \
  --error-exitcode=1 --quiet -j "${JOBS:-$(nproc)}" "${analysis_dirs[@]}"
echo "cppcheck: clean"
