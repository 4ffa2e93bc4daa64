#!/usr/bin/env bash
# Builds the library, the tool and the whole non-window test suite for each foreign target with
# Debian's cross compilers and runs the suite under qemu-user (the toolchain files name the
# emulator, so CTest runs every test through it, and the scripted tests pass it on to the programs
# they start). Then the same suite on this machine with the portable kernels only
# (QUILIX_PORTABLE_ONLY). scripts/install-deps.sh --with-cross installs the packages.
# Usage: scripts/cross-test.sh [target...], targets aarch64-linux-gnu, i686-linux-gnu,
# arm-linux-gnueabihf, s390x-linux-gnu (big-endian) and portable; all by default.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(portable aarch64-linux-gnu i686-linux-gnu arm-linux-gnueabihf s390x-linux-gnu)
fi
jobs=$(nproc)

for target in "${targets[@]}"; do
  dir="build/cross-$target"
  args=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILIX_BUILD_GUI=OFF)
  if [ "$target" = portable ]; then
    args+=(-DQUILIX_PORTABLE_ONLY=ON)
  else
    args+=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$target.cmake")
  fi
  echo "== $target: configure and build"
  cmake -S . -B "$dir" "${args[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $target: tests"
  ctest --test-dir "$dir" -j "$jobs" --timeout 300 --output-on-failure
done
