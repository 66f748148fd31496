# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix: the
# POSIX thread model, so std::thread works as on Linux).
#   cmake -DCMAKE_TOOLCHAIN_FILE=tools/windows/mingw-w64.cmake -DPAKUSO_WINDOWS_LIBS=FOLDER ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PAKUSO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PAKUSO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PAKUSO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${PAKUSO_MINGW}-windres)
set(CMAKE_AR ${PAKUSO_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${PAKUSO_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")
# Libraries and headers from the cross prefix and the folder of libraries built for Windows, never
# the machine's own; programs (python3, the code generators) from the machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${PAKUSO_MINGW} ${PAKUSO_WINDOWS_LIBS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
