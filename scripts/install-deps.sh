#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quilix need, skipping those
# already present. Works as root or, through sudo, as a user.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev
  qt6-base-dev xvfb xauth fonts-dejavu-core
)
if [ "${1:-}" = "--with-dev-tools" ]; then
  packages+=(clang clang-tidy clang-format cppcheck libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" >/dev/null
