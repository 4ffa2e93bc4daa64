#!/usr/bin/env bash
# Installs what is missing, builds the optimised programs and starts the demonstrator window,
# or, on a machine without a display, says so and points to the command-line tool.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

if [ -x build/release/app/quilix-demonstrator ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/app/quilix-demonstrator
fi
if [ -x build/release/app/quilix-demonstrator ]; then
  echo "No display found: the window needs one. The command-line tool is build/release/cli/quilix, for example:"
else
  echo "The window is not built yet; the command-line tool is build/release/cli/quilix, for example:"
fi
echo "  build/release/cli/quilix pi --passes 100"
exec build/release/cli/quilix pi --passes 100
