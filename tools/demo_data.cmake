# Makes the demo data folder DATA_DIR with the generator MKDAT, replacing only a folder that the
# generator made itself (marked by .generated): a data folder put there by hand is left alone.
# The data is written beside it first and moved into place only when complete; each translation
# in PO_DIR (po/CODE.po) becomes its language folder dat/lang/CODE/. MKDAT_RUNNER, when set, runs
# the generator (an emulator, where it was built for another processor).
if(EXISTS "${DATA_DIR}" AND NOT EXISTS "${DATA_DIR}/.generated")
  message(STATUS "${DATA_DIR} is not the demo data: left as it is")
  return()
endif()
set(staging "${DATA_DIR}.new")
file(REMOVE_RECURSE "${staging}")
execute_process(COMMAND ${MKDAT_RUNNER} "${MKDAT}" "${staging}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE_RECURSE "${staging}")
  message(FATAL_ERROR "the demo data generator failed")
endif()
# Each translation of po/ as its language folder.
file(GLOB translations "${PO_DIR}/*.po")
list(SORT translations)
foreach(po ${translations})
  execute_process(COMMAND ${MKDAT_RUNNER} "${MKDAT}" --language "${po}" "${staging}"
    RESULT_VARIABLE result
    OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    file(REMOVE_RECURSE "${staging}")
    message(FATAL_ERROR "the demo data generator failed on ${po}")
  endif()
endforeach()
file(TOUCH "${staging}/dat/.generated")
file(REMOVE_RECURSE "${DATA_DIR}")
file(RENAME "${staging}/dat" "${DATA_DIR}")
file(REMOVE_RECURSE "${staging}")
