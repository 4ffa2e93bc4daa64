#!/usr/bin/env bash
# Generates the reference documentation of the public headers (include/quilix) with Doxygen:
# HTML in build/docs/html, or under the folder given. Fails on any Doxygen warning, such as an
# undocumented public class, function or member.
# Usage: scripts/docs.sh [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/docs}
mkdir -p "$out"
QUILIX_DOCS_DIR=$(cd "$out" && pwd)
QUILIX_VERSION=$(sed -n 's/^project(Quilix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
export QUILIX_DOCS_DIR QUILIX_VERSION
rm -rf "$QUILIX_DOCS_DIR/html"

if ! doxygen docs/Doxyfile; then
  echo "docs.sh: Doxygen reported the warnings above" >&2
  exit 1
fi
echo "docs: $QUILIX_DOCS_DIR/html/index.html"
