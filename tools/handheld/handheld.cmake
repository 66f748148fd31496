# The handhelds' build's own part (included by CMakeLists.txt when PAKUSO_HANDHELD_LIBS names the
# libraries of tools/handheld/build_libs.sh): the fonts beside the program, SDL2 beside it in
# libs.aarch64 (where the program's run path looks), and the tests, run under qemu-aarch64 on the
# system root's C library against the Linux build of the build machine (PAKUSO_HOST_BUILD), whose
# demo data they play. tools/handheld/package.sh makes the package from this build.
set(PAKUSO_HOST_BUILD "" CACHE PATH "A Linux build folder of the game (its dat/ and programs)")

include(${CMAKE_SOURCE_DIR}/tools/font_subsets.cmake)
pakuso_carried_fonts(${PAKUSO_HOST_BUILD}/dat)
file(COPY ${PAKUSO_HANDHELD_LIBS}/lib/libSDL2-2.0.so.0 DESTINATION ${CMAKE_BINARY_DIR}/libs.aarch64
  FOLLOW_SYMLINK_CHAIN)

if(NOT PAKUSO_TESTS)
  return()
endif()
enable_testing()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# What the programs ask of the C library, the pictures and a game's trace against the build
# machine's, the game's start with no desktop, and the package: tests/handheld/handheld_test.py.
foreach(check libc driver game package)
  add_test(NAME Handheld.${check} COMMAND ${Python3_EXECUTABLE}
    ${CMAKE_SOURCE_DIR}/tests/handheld/handheld_test.py ${check} ${CMAKE_BINARY_DIR}
    ${PAKUSO_HOST_BUILD} ${PAKUSO_HANDHELD_LIBS})
  set_tests_properties(Handheld.${check} PROPERTIES TIMEOUT 900)
endforeach()
