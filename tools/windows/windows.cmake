# The Windows build's own part (included by CMakeLists.txt when cross-compiling for Windows):
# the window program without a console, its icon and version, and the unit tests run under Wine.
# The demo data and the icons come from a Linux build (PAKUSO_HOST_BUILD): the data generator is
# a tool of the build machine.
set(PAKUSO_HOST_BUILD "" CACHE PATH "A Linux build folder of the game (its dat/ and icons/)")

set_target_properties(pakuso PROPERTIES WIN32_EXECUTABLE ON)
set(PAKUSO_ICO ${CMAKE_BINARY_DIR}/pakuso.ico)
set(PAKUSO_ICONS "")
foreach(size 16 24 32 48 64 128 256)
  list(APPEND PAKUSO_ICONS ${PAKUSO_HOST_BUILD}/icons/${size}x${size}/apps/pakuso.png)
endforeach()
add_custom_command(OUTPUT ${PAKUSO_ICO}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/windows/make_ico.py ${PAKUSO_ICO}
    ${PAKUSO_ICONS}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/windows/make_ico.py ${PAKUSO_ICONS}
  COMMENT "Packing the icon")
set(PAKUSO_MANIFEST ${CMAKE_SOURCE_DIR}/tools/windows/pakuso.manifest)
foreach(program pakuso pakuso-headless)
  set(PAKUSO_PROGRAM ${program})
  configure_file(${CMAKE_SOURCE_DIR}/tools/windows/pakuso.rc.in ${CMAKE_BINARY_DIR}/${program}.rc @ONLY)
  set_source_files_properties(${CMAKE_BINARY_DIR}/${program}.rc PROPERTIES
    OBJECT_DEPENDS "${PAKUSO_ICO};${PAKUSO_MANIFEST}")
  target_sources(${program} PRIVATE ${CMAKE_BINARY_DIR}/${program}.rc)
endforeach()

# The fonts the game draws with, beside the programs as in the package.
include(${CMAKE_SOURCE_DIR}/tools/font_subsets.cmake)
pakuso_carried_fonts(${PAKUSO_HOST_BUILD}/dat)

if(NOT PAKUSO_TESTS)
  return()
endif()
enable_testing()
# The tests run the programs under Wine (Debian's wine64), in a prefix of the build's own made
# afresh by the first test.
find_program(PAKUSO_WINE NAMES wine wine64 PATHS /usr/lib/wine REQUIRED)
set(PAKUSO_WINEPREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
# (Without .NET and Internet Explorer's engine: Wine would offer to fetch them.)
set(PAKUSO_WINE_ENV WINEPREFIX=${PAKUSO_WINEPREFIX} WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${PAKUSO_WINE_ENV} ${PAKUSO_WINE})
string(REPLACE ";" " " PAKUSO_WINE_ENV_WORDS "${PAKUSO_WINE_ENV}")
add_test(NAME Wine.FreshPrefix COMMAND sh -c
  "rm -rf '${PAKUSO_WINEPREFIX}' && env ${PAKUSO_WINE_ENV_WORDS} '${PAKUSO_WINE}' wineboot --init >/dev/null 2>&1; env ${PAKUSO_WINE_ENV_WORDS} wineserver -w; test -d '${PAKUSO_WINEPREFIX}/drive_c'")
set_tests_properties(Wine.FreshPrefix PROPERTIES FIXTURES_SETUP wine_prefix)
# The unit tests under Wine, as on Linux, apart from those that need what only Linux has (pipes,
# links, file modes, setenv): the files named here (README, "On Windows").
find_package(GTest REQUIRED)
include(${CMAKE_SOURCE_DIR}/tests/unit_tests.cmake)
pakuso_unit_test_programs(LEFT_OUT
  kit/kit_file_posix_test.cpp      # pipes and symbolic links
  front/front_test.cpp             # open_memstream
  front/layers_test.cpp            # folders a user may not enter (file modes)
  front/recording_test.cpp         # symbolic links, sparse files
  front/settings_test.cpp          # setenv, pipes, links and modes of the settings file
  front/player_settings_test.cpp)  # setenv: the settings file under XDG_CONFIG_HOME

# The driver with a fault at a chosen frame, for the crash report's check (never packed).
add_executable(pakuso-headless-faulty ${CMAKE_SOURCE_DIR}/tests/support/faulty_driver.cpp)
target_link_libraries(pakuso-headless-faulty PRIVATE pakuso_headless_lib pakuso_kit_sdl)

# Both in one process each, in a shuffled order, as on Linux.
foreach(tests pakuso_unit_tests pakuso_raster_tests)
  add_test(NAME Wine.${tests} COMMAND ${tests} --gtest_shuffle --gtest_brief=1)
  set_tests_properties(Wine.${tests} PROPERTIES FIXTURES_REQUIRED wine_prefix TIMEOUT 600)
endforeach()

# The programs against the Linux ones (PAKUSO_HOST_BUILD), each check in a fresh prefix of its
# own; the window's under Xvfb. The package's needs tools/windows/build.sh to have packed it.
foreach(check pictures trace paths longpaths missing window zipmod numbers crash package)
  add_test(NAME Wine.Programs.${check} COMMAND Python3::Interpreter
    ${CMAKE_SOURCE_DIR}/tests/windows/wine_test.py ${check} ${CMAKE_BINARY_DIR} ${PAKUSO_HOST_BUILD})
  set_tests_properties(Wine.Programs.${check} PROPERTIES TIMEOUT 600)
endforeach()
