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

  set(globs)
  foreach(folder kit input data game front bots item stage player enemy boss effect story)
    list(APPEND globs ${dir}/${folder}/*_test.cpp)
  endforeach()
  file(GLOB_RECURSE unit_tests CONFIGURE_DEPENDS ${globs})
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
