#!/usr/bin/env bash
# Renders the demonstrator window on Qt's offscreen platform into docs/window-defaults.png (the
# window as it starts), docs/window-sinus.png (after a Sinus run at the defaults),
# docs/window-running.png (a long run of the plain algorithms under way) and
# docs/window-history.png (the window beside its run history and chart after a sweep of pi's
# threshold under both engines). Builds the optimised programs first if needed; BUILD_DIR
# chooses another build directory.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
build_dir=${BUILD_DIR:-build/release}
if [ "$build_dir" = build/release ]; then
  cmake --preset release >/dev/null
else
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build_dir" --target quilix-screenshot -j "$(nproc)"

mkdir -p docs
QT_QPA_PLATFORM=offscreen "$build_dir/app/quilix-screenshot" docs
echo "Wrote docs/window-defaults.png, docs/window-sinus.png, docs/window-running.png and" \
  "docs/window-history.png"
