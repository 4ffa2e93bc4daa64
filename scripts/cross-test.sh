#!/usr/bin/env bash
# Builds the library, the tool and the whole non-window test suite for each foreign target with
# Debian's cross compilers and runs the suite under qemu-user (the toolchain files name the
# emulator, so CTest runs every test through it, and the scripted tests pass it on to the programs
# they start); the target portable is the same suite on this machine with the portable kernels
# only (QUILIX_PORTABLE_ONLY). scripts/install-deps.sh --with-cross installs the packages.
# Usage: scripts/cross-test.sh [--values] [--except REGEX] [target...], targets
# aarch64-linux-gnu, i686-linux-gnu, arm-linux-gnueabihf, s390x-linux-gnu (big-endian) and
# portable; all by default. With --values only the tool and the suites of the values (big
# integers, kernels, fractions, series) are built and run; --except leaves out the tests whose
# names match REGEX.
set -euo pipefail
cd "$(dirname "$0")/.."

value_suites=(bigint_tests kernel_tests rational_tests series_tests)
build_targets=()
test_selection=()
while [ $# -gt 0 ]; do
  case "$1" in
    --values)
      build_targets=(--target quilix "${value_suites[@]}")
      test_selection+=(-L "^($(IFS='|'; echo "${value_suites[*]}"))\$")
      shift ;;
    --except)
      test_selection+=(-E "$2")
      shift 2 ;;
    *) break ;;
  esac
done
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
  cmake --build "$dir" -j "$jobs" "${build_targets[@]}"
  echo "== $target: tests"
  ctest --test-dir "$dir" -j "$jobs" --timeout 300 --output-on-failure "${test_selection[@]}"
done
