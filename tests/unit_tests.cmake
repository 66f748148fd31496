# The unit tests' programs, on Linux (tests/CMakeLists.txt) and for Windows
# (tools/windows/windows.cmake): the recording kit that unit tests link instead of the SDL one,
# the unit tests, and the rasteriser's and the numbers' (which link nothing of the kit).
#   pakuso_unit_test_programs([LEFT_OUT FILE...])   FILE relative to tests/
function(pakuso_unit_test_programs)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "" "LEFT_OUT")
  set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  add_library(pakuso_fake_kit STATIC ${dir}/kit/fake_kit.cpp)
  target_link_libraries(pakuso_fake_kit PUBLIC pakuso_kit_common)
  target_include_directories(pakuso_fake_kit PUBLIC ${dir})

  # Every test of tests/ is a unit test but those of the folders of the other test programs
  # (tests/CMakeLists.txt): a new folder's tests are compiled without a word here.
  set(other_programs raster numbers kit_sdl e2e tools)
  file(GLOB_RECURSE all_tests CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*_test.cpp)
  set(unit_tests)
  foreach(test ${all_tests})
    string(REGEX MATCH "^[^/]+" folder ${test})
    if(NOT folder IN_LIST other_programs)
      list(APPEND unit_tests ${dir}/${test})
    endif()
  endforeach()
  foreach(left_out ${ARG_LEFT_OUT})
    list(REMOVE_ITEM unit_tests ${dir}/${left_out})
  endforeach()
  add_executable(pakuso_unit_tests ${unit_tests})
  target_link_libraries(pakuso_unit_tests PRIVATE pakuso_headless_lib pakuso_bots pakuso_front
    pakuso_fake_kit GTest::gtest_main)
  target_compile_definitions(pakuso_unit_tests PRIVATE
    PAKUSO_TEST_TMP="${CMAKE_BINARY_DIR}/tests/tmp"
    PAKUSO_FUZZ_CORPUS="${dir}/fuzz/corpus")

  file(GLOB raster_tests CONFIGURE_DEPENDS ${dir}/raster/*_test.cpp ${dir}/numbers/*_test.cpp)
  add_executable(pakuso_raster_tests ${raster_tests})
  target_link_libraries(pakuso_raster_tests PRIVATE pakuso_raster GTest::gtest_main)
  target_include_directories(pakuso_raster_tests PRIVATE ${dir})
endfunction()
