#!/usr/bin/env bash
# Installs what is missing, builds every target and runs the whole test suite in the optimised
# build, then the same suite under the address and undefined-behaviour sanitizers: about twelve
# minutes on a 2-core machine from a clean clone.
#
# --full adds the rest of the release checks: the tests of evaluations on several threads under
# the thread sanitizer, the suite once more on the portable kernels, the reference documentation
# (failing on any Doxygen warning), the static analysers over the project's sources, a short run
# of every fuzz target from its seed corpus, and last the cross builds under qemu-user: the whole
# suite on aarch64, on i686 all but the grids of direct series against the walk (which the 32-bit
# emulation makes about seven times slower; the native and aarch64 runs keep it), and on
# big-endian s390x the tool and the value suites but the same grid, the longest of them there,
# whose route the value operations decide alike on either byte order. About 40 minutes on a
# 2-core machine in all, of which the cross builds take 19.
# Usage: scripts/test.sh [--full]
set -euo pipefail
cd "$(dirname "$0")/.."

full=false
for option in "$@"; do
  case "$option" in
    --full) full=true ;;
    *) echo "test.sh: unknown option $option (usage: scripts/test.sh [--full])" >&2; exit 2 ;;
  esac
done

# Each phase is announced with the minutes and seconds since the start.
phase() {
  printf '== [%d:%02d] %s\n' $((SECONDS / 60)) $((SECONDS % 60)) "$*"
}

phase "what is missing: install"
if $full; then
  ./scripts/install-deps.sh --with-dev-tools --with-cross
else
  ./scripts/install-deps.sh
fi

jobs=$(nproc)
for preset in release asan; do
  phase "$preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  phase "$preset: tests"
  QT_QPA_PLATFORM=offscreen ctest --preset "$preset" -j "$jobs"
done

if ! $full; then
  phase "done"
  exit 0
fi

phase "tsan: the evaluations on several threads"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

phase "the portable kernels (no assembly, intrinsics or built-in 128-bit type)"
./scripts/cross-test.sh portable

phase "reference documentation"
./scripts/docs.sh

phase "static analysis"
./scripts/static-analysis.sh build/release

phase "differential fuzzing from the seed corpus"
FUZZ_SECONDS=${FUZZ_SECONDS:-45} ./scripts/fuzz.sh

phase "cross builds under qemu-user"
./scripts/cross-test.sh aarch64-linux-gnu
./scripts/cross-test.sh --except '^(Grid/DirectSeries|Cases/DirectSizedSeries)\.' i686-linux-gnu
./scripts/cross-test.sh --values --except '^Grid/DirectSeries\.' s390x-linux-gnu
phase "done"
