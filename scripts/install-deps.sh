#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quilix need, skipping those
# already present, and generates the de_DE.UTF-8 locale that the text tests run under. Works as
# root or, through sudo, as a user.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config doxygen python3
  libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev
  qt6-base-dev xvfb xauth fonts-dejavu-core locales
)
with_cross=false
for option in "$@"; do
  case "$option" in
    --with-dev-tools) packages+=(clang clang-tidy clang-format cppcheck libclang-rt-dev) ;;
    --with-cross) with_cross=true ;;
    *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

# The cross builds of scripts/cross-test.sh: Debian's cross compilers, qemu-user, and the test
# libraries of each target through multiarch. The archive's security updates leave s390x out, so
# its C library cannot match the host's, which multiarch requires: there GMP's static libraries
# are unpacked from the archive's package into the cross toolchain's root instead.
if $with_cross; then
  cross=(g++-aarch64-linux-gnu g++-i686-linux-gnu g++-s390x-linux-gnu g++-arm-linux-gnueabihf
    qemu-user libgtest-dev:s390x)
  foreign=()
  for arch in arm64 i386 armhf; do
    foreign+=("libgtest-dev:$arch" "libgmp-dev:$arch")
  done
  missing=()
  for p in "${cross[@]}" "${foreign[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing for the cross builds: ${missing[*]}"
    for arch in arm64 i386 armhf s390x; do
      if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
        "${as_root[@]}" dpkg --add-architecture "$arch"
      fi
    done
    "${as_root[@]}" apt-get update -qq
    if ! DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq \
        --no-install-recommends "${missing[@]}" >/dev/null; then
      echo "install-deps.sh: could not install the cross-build packages ${missing[*]}:" \
        "the foreign architectures arm64, i386, armhf and s390x need their packages in the" \
        "archive" >&2
      exit 1
    fi
  fi
  s390x_root=/usr/s390x-linux-gnu
  if [ ! -f "$s390x_root/lib/libgmpxx.a" ]; then
    echo "Unpacking GMP for s390x into $s390x_root"
    unpacked=$(mktemp -d)
    (cd "$unpacked" && apt-get download -qq libgmp-dev:s390x 2>/dev/null &&
      dpkg-deb -x libgmp-dev_*_s390x.deb root)
    "${as_root[@]}" cp "$unpacked"/root/usr/include/gmpxx.h \
      "$unpacked"/root/usr/include/s390x-linux-gnu/gmp.h "$s390x_root/include/"
    "${as_root[@]}" cp "$unpacked"/root/usr/lib/s390x-linux-gnu/libgmp.a \
      "$unpacked"/root/usr/lib/s390x-linux-gnu/libgmpxx.a "$s390x_root/lib/"
    rm -rf "$unpacked"
  fi
  # Compiled locales are in the byte order of the machine that compiled them; s390x reads a
  # big-endian copy of the decimal-comma locale, where its toolchain file points LOCPATH.
  if [ ! -d "$s390x_root/lib/locale/de_DE.UTF-8" ]; then
    "${as_root[@]}" mkdir -p "$s390x_root/lib/locale"
    "${as_root[@]}" localedef --big-endian -i de_DE -f UTF-8 "$s390x_root/lib/locale/de_DE.UTF-8"
  fi
fi

# A locale with a decimal comma shows that the fields scan and the time prints the same under
# any locale. It goes into /etc/locale.gen, so that later runs of locale-gen keep it.
has_comma_locale() {
  local installed
  installed=$(locale -a 2>/dev/null || true)
  grep -qiE '^de_DE\.utf-?8$' <<<"$installed"
}
if ! has_comma_locale; then
  echo "Generating the de_DE.UTF-8 locale"
  if grep -qE '^# *de_DE\.UTF-8 UTF-8$' /etc/locale.gen 2>/dev/null; then
    "${as_root[@]}" sed -i -E 's/^# *(de_DE\.UTF-8 UTF-8)$/\1/' /etc/locale.gen
  elif ! grep -qE '^de_DE\.UTF-8 UTF-8$' /etc/locale.gen 2>/dev/null; then
    echo "de_DE.UTF-8 UTF-8" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${as_root[@]}" locale-gen >/dev/null
  if ! has_comma_locale; then
    echo "install-deps.sh: locale-gen did not make de_DE.UTF-8" >&2
    exit 1
  fi
fi
