# Cross-compiling for 64-bit ARM Linux (the Raspberry Pi, handhelds) with Debian's cross compiler
# (crossbuild-essential-arm64) against Debian's arm64 libraries installed beside the machine's own
# (multiarch: libsdl2-dev:arm64, ...); programs built run under qemu-aarch64 (qemu-user-static).
#   cmake -DCMAKE_TOOLCHAIN_FILE=tools/arm64/aarch64-linux-gnu.cmake ...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(PAKUSO_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${PAKUSO_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${PAKUSO_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${PAKUSO_TRIPLET})
# pkg-config's arm64 files only (Debian's wrapper reads /usr/lib/aarch64-linux-gnu/pkgconfig).
set(PKG_CONFIG_EXECUTABLE /usr/bin/${PAKUSO_TRIPLET}-pkg-config CACHE FILEPATH "")
# Headers are shared by the architectures; libraries and CMake packages are the arm64 ones.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_ROOT_PATH / /usr/${PAKUSO_TRIPLET})
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)
# (Its loader and C library are the multiarch ones, /lib/ld-linux-aarch64.so.1, not the cross
# compiler's, which differ in build: mixed, a thread never starts.)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
