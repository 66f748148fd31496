# Cross-compiling for the handhelds' 64-bit ARM Linux with Debian's cross compiler against the
# system root and the libraries tools/handheld/build_libs.sh made (PAKUSO_HANDHELD_LIBS: its
# sysroot/, include/ and lib/): Debian 11's C library, so that the program runs on firmwares of
# glibc 2.30 and later; programs built run under qemu-aarch64 on that same C library.
#   cmake -DCMAKE_TOOLCHAIN_FILE=tools/handheld/aarch64-handheld.cmake -DPAKUSO_HANDHELD_LIBS=DIR ...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(PAKUSO_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${PAKUSO_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${PAKUSO_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${PAKUSO_TRIPLET})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PAKUSO_HANDHELD_LIBS)
set(CMAKE_SYSROOT ${PAKUSO_HANDHELD_LIBS}/sysroot)
# The headers of the system root's C library, not the cross compiler's own (Debian 12's, which it
# would read first): the standard places dropped, the compiler's own headers and the root's named.
execute_process(COMMAND ${CMAKE_C_COMPILER} -print-file-name=include OUTPUT_VARIABLE PAKUSO_GCC_INCLUDE
  OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(PAKUSO_GCC_VERSION ${PAKUSO_GCC_INCLUDE} DIRECTORY)
get_filename_component(PAKUSO_GCC_VERSION ${PAKUSO_GCC_VERSION} NAME)
set(PAKUSO_CXX_INCLUDE /usr/${PAKUSO_TRIPLET}/include/c++/${PAKUSO_GCC_VERSION})
set(PAKUSO_C_INCLUDES "-isystem ${PAKUSO_GCC_INCLUDE} \
-isystem ${CMAKE_SYSROOT}/usr/include/${PAKUSO_TRIPLET} -isystem ${CMAKE_SYSROOT}/usr/include")
set(CMAKE_C_FLAGS_INIT "-nostdinc ${PAKUSO_C_INCLUDES}")
set(CMAKE_CXX_FLAGS_INIT "-nostdinc -isystem ${PAKUSO_CXX_INCLUDE} \
-isystem ${PAKUSO_CXX_INCLUDE}/${PAKUSO_TRIPLET} -isystem ${PAKUSO_CXX_INCLUDE}/backward ${PAKUSO_C_INCLUDES}")
# Nothing of the build machine's: headers, libraries and CMake packages from the system root and
# the libraries' folder only.
set(CMAKE_FIND_ROOT_PATH ${PAKUSO_HANDHELD_LIBS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The start files and libraries of the system root before the cross compiler's own (Debian 12's,
# which it would take first), for the libraries' own libraries too.
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-B${CMAKE_SYSROOT}/usr/lib/${PAKUSO_TRIPLET}/ \
-L${CMAKE_SYSROOT}/lib/${PAKUSO_TRIPLET} -L${CMAKE_SYSROOT}/usr/lib/${PAKUSO_TRIPLET} \
-Wl,-rpath-link,${CMAKE_SYSROOT}/lib/${PAKUSO_TRIPLET}:${CMAKE_SYSROOT}/usr/lib/${PAKUSO_TRIPLET}")
endforeach()
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L ${CMAKE_SYSROOT})
