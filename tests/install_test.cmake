# Installs the build into a fresh prefix and plays the installed game from another folder:
#   cmake -DBUILD=... -DWORK=... -P install_test.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/elsewhere")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${WORK}/prefix"
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
set(desktop share/applications/io.github.pakuso.pakuso.desktop)
set(metainfo share/metainfo/io.github.pakuso.pakuso.metainfo.xml)
set(pages share/man/man6/pakuso.6 share/man/man6/pakuso-headless.6 share/man/man6/pakuso-mkdat.6
  share/man/man6/pakuso-stage.6)
foreach(file bin/pakuso bin/pakuso-headless bin/pakuso-mkdat bin/pakuso-stage share/pakuso/dat/csv/stage0.csv
    ${desktop} ${metainfo} ${pages} share/icons/hicolor/48x48/apps/pakuso.png
    share/icons/hicolor/256x256/apps/pakuso.png share/doc/pakuso/README.md
    share/doc/pakuso/LICENSE)
  if(NOT EXISTS "${WORK}/prefix/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(EXISTS "${WORK}/prefix/share/pakuso/dat/.generated")
  message(FATAL_ERROR "the generator's mark was installed")
endif()
# The installed driver, from a folder with no data, finds the installed data by itself.
execute_process(COMMAND "${WORK}/prefix/bin/pakuso-headless" --frames 300 --trace trace.jsonl
  WORKING_DIRECTORY "${WORK}/elsewhere" RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "the installed driver failed (${result}): ${errors}")
endif()
file(STRINGS "${WORK}/elsewhere/trace.jsonl" frames)
list(LENGTH frames count)
if(NOT count EQUAL 300)
  message(FATAL_ERROR "300 frames expected, ${count} traced")
endif()
execute_process(COMMAND "${WORK}/prefix/bin/pakuso" --check-data
  WORKING_DIRECTORY "${WORK}/elsewhere" RESULT_VARIABLE result OUTPUT_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed data does not check: ${out}")
endif()
# The desktop entry, the software centres' metainfo and the manual pages, each by its checker.
execute_process(COMMAND desktop-file-validate "${WORK}/prefix/${desktop}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --pedantic --no-net --no-color
    "${WORK}/prefix/${metainfo}" RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0 OR NOT out MATCHES "^[^A-Z]*Validation was successful.[ \n]*$")
    message(FATAL_ERROR "appstreamcli validate --pedantic: ${out}")
  endif()
else()
  message(WARNING "appstreamcli is not installed: the metainfo was not validated")
endif()
find_program(MAN man)
if(MAN)
  foreach(page ${pages})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C.UTF-8
      ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z "${WORK}/prefix/${page}"
      RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE out)
    if(NOT result EQUAL 0 OR NOT out STREQUAL "")
      message(FATAL_ERROR "man --warnings ${page}: ${out}")
    endif()
  endforeach()
endif()
