# Cross build for s390x Linux (big-endian) with Debian's s390x-linux-gnu toolchain; GoogleTest
# comes from Debian's multiarch package, GMP's static libraries from the toolchain's root
# (scripts/install-deps.sh --with-cross puts them there), and tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/s390x-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# The loader comes from the toolchain's root, so the C library must too: otherwise the loader's
# search finds the multiarch package's build of it, and the two disagree on the thread structures
# (creating a thread spins forever). The host's compiled locales are little-endian, so the
# locales come from the toolchain's root too (scripts/install-deps.sh --with-cross compiles one).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/s390x-linux-gnu
    -E LD_LIBRARY_PATH=/usr/s390x-linux-gnu/lib -E LOCPATH=/usr/s390x-linux-gnu/lib/locale)
