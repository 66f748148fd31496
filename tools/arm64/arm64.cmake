# The arm64 build's tests (included by CMakeLists.txt in place of tests/ when cross-compiling for
# 64-bit ARM Linux with the tests), run under qemu-aarch64 against the Linux build of the build
# machine (PAKUSO_HOST_BUILD), whose demo data they play.
set(PAKUSO_HOST_BUILD "" CACHE PATH "A Linux build folder of the game (its dat/ and programs)")

find_package(GTest REQUIRED)
include(${CMAKE_SOURCE_DIR}/tests/unit_tests.cmake)
pakuso_unit_test_programs()
# Each in one process under the emulator, shuffled, as on the build machine.
foreach(tests pakuso_unit_tests pakuso_raster_tests)
  add_test(NAME Arm64.${tests} COMMAND ${tests} --gtest_shuffle --gtest_brief=1
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_tests_properties(Arm64.${tests} PROPERTIES TIMEOUT 1200)
endforeach()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/tests/tmp)
# The programs against the build machine's: the digest of the numbers, every golden picture, a
# whole game played by the autopilot.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(check numbers golden game)
  add_test(NAME Arm64.Programs.${check} COMMAND ${Python3_EXECUTABLE}
    ${CMAKE_SOURCE_DIR}/tests/arm64/arm64_test.py ${check} ${CMAKE_BINARY_DIR} ${PAKUSO_HOST_BUILD})
  set_tests_properties(Arm64.Programs.${check} PROPERTIES TIMEOUT 1800)
endforeach()

# The Debian packages for arm64, cross-built and checked by lintian, their programs run under qemu
# (skipped when the packaging tools are not installed).
add_test(NAME Arm64.Package.BuildsLintianCleanAndPlays
  COMMAND ${CMAKE_SOURCE_DIR}/tests/package_test.sh ${CMAKE_SOURCE_DIR}
    ${CMAKE_BINARY_DIR}/tests/tmp/package arm64 ${PAKUSO_HOST_BUILD}/dat)
set_tests_properties(Arm64.Package.BuildsLintianCleanAndPlays PROPERTIES SKIP_RETURN_CODE 77
  TIMEOUT 1800)
