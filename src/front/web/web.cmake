# The game in a web page (included by the top CMakeLists.txt when building with emscripten; see
# tools/web/build.sh). Into site/: the page, pakuso.js and pakuso.wasm, pakuso.data with the
# demo data and the font (and pakuso-data.js, which loads it), and the licences of what the
# page carries.
set(PAKUSO_WEB_DATA "" CACHE PATH "The data folder packed for the page (a native build's dat/)")
set(PAKUSO_WEB_FONT "${PAKUSO_IPA_GOTHIC}" CACHE FILEPATH
  "The font packed for the page (the one the desktop game finds on Debian)")
set(PAKUSO_WEB_PFONT "${PAKUSO_IPA_PGOTHIC}" CACHE FILEPATH
  "The proportional face packed for the page (the translations' into the Latin script)")
set(PAKUSO_SITE ${CMAKE_BINARY_DIR}/site)

add_executable(pakuso-web src/front/web/main.cpp)
target_link_libraries(pakuso-web PRIVATE pakuso_front pakuso_kit_sdl)
set_target_properties(pakuso-web PROPERTIES OUTPUT_NAME pakuso SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${PAKUSO_SITE})
# The game's tables are fixed in size: it starts with its memory and rarely grows it (pictures).
target_link_options(pakuso-web PRIVATE
  -sENVIRONMENT=web -sINITIAL_MEMORY=134217728 -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall,addRunDependency,removeRunDependency,HEAP32
  -sEXPORTED_FUNCTIONS=_main,_PakusoTrackPlaying,_PakusoFrames,_PakusoScene,_PakusoPlayerX,_PakusoPlayerY,_PakusoTouchRole,_PakusoTouchDown,_PakusoTouchUp,_PakusoNumbersDigest,_PakusoGrab,_PakusoStart,_PakusoStarted,_PakusoLookAway,_PakusoFileComing,_PakusoFileCame,_PakusoCrashReport
  -sEXIT_RUNTIME=0 -sLZ4=1
  # SDL's audio asks for these, which this emscripten does not bring in by itself.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/front/web/sdl_js_functions.json)

if(NOT IS_DIRECTORY "${PAKUSO_WEB_DATA}")
  message(FATAL_ERROR "PAKUSO_WEB_DATA must name a data folder (a native build's dat/)")
endif()
find_program(PAKUSO_PYTHON NAMES python3 REQUIRED)
set(PAKUSO_FONT_IN_PAGE /fonts/pakuso-gothic-subset.ttf)
file(GLOB_RECURSE PAKUSO_WEB_DATA_FILES CONFIGURE_DEPENDS ${PAKUSO_WEB_DATA}/*)
file(GLOB_RECURSE PAKUSO_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp
  ${CMAKE_SOURCE_DIR}/src/*.h)
# The font's characters that the page can show (tools/web/font_text.py): 0.2 MB of its 6 MB,
# drawn to the desktop's pixels. Without its names, which the font's licence keeps for the whole
# font; the page's licences say how to put the whole font in its place.
set(PAKUSO_WEB_AUTOFIT "" CACHE STRING
  "FreeType's autofit source folders (the characters its auto-hinter measures a font by)")
find_program(PAKUSO_HB_SUBSET hb-subset REQUIRED)
set(PAKUSO_FONT_TEXT ${CMAKE_BINARY_DIR}/font-text.txt)
set(PAKUSO_FONT_SUBSET ${CMAKE_BINARY_DIR}/pakuso-gothic-subset.ttf)
set(PAKUSO_PFONT_SUBSET ${CMAKE_BINARY_DIR}/pakuso-pgothic-subset.ttf)
add_custom_command(OUTPUT ${PAKUSO_FONT_SUBSET}
  COMMAND ${PAKUSO_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/font_text.py ${PAKUSO_FONT_TEXT}
    ${PAKUSO_WEB_DATA} ${CMAKE_SOURCE_DIR}/src ${PAKUSO_WEB_AUTOFIT}
  COMMAND ${PAKUSO_HB_SUBSET} ${PAKUSO_WEB_FONT} --text-file=${PAKUSO_FONT_TEXT}
    --name-IDs=0,7,8,9,10,11,12,13,14 --output-file=${PAKUSO_FONT_SUBSET}
  COMMAND ${PAKUSO_HB_SUBSET} ${PAKUSO_WEB_PFONT} --text-file=${PAKUSO_FONT_TEXT}
    --name-IDs=0,7,8,9,10,11,12,13,14 --output-file=${PAKUSO_PFONT_SUBSET}
  BYPRODUCTS ${PAKUSO_PFONT_SUBSET}
  DEPENDS ${PAKUSO_WEB_DATA_FILES} ${PAKUSO_TEXT_SOURCES} ${PAKUSO_WEB_FONT} ${PAKUSO_WEB_PFONT}
    ${CMAKE_SOURCE_DIR}/tools/web/font_text.py
  COMMENT "The page's fonts: the characters it can show")
include(${CMAKE_SOURCE_DIR}/tools/font_subsets.cmake)
pakuso_noto_subsets(${CMAKE_BINARY_DIR} ${PAKUSO_WEB_DATA} "${PAKUSO_WEB_AUTOFIT}" PAKUSO_NOTO_SUBSETS)
# The music (6.5 of the demo data's 11 MB) comes after the start, each track a file of its own,
# the one the game asks for first: the page plays sooner, and a track comes long before it is
# needed (tools/web/late_files.py; the game holds a track still coming silent until it comes).
add_custom_command(OUTPUT ${PAKUSO_SITE}/pakuso.data ${PAKUSO_SITE}/pakuso-data.js
    ${PAKUSO_SITE}/late-files.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PAKUSO_SITE}
  COMMAND ${PAKUSO_PYTHON} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py
    ${PAKUSO_SITE}/pakuso.data --lz4 --no-node --js-output=${PAKUSO_SITE}/pakuso-data.js
    --preload ${PAKUSO_WEB_DATA}@/dat ${PAKUSO_FONT_SUBSET}@${PAKUSO_FONT_IN_PAGE}
      ${PAKUSO_PFONT_SUBSET}@/fonts/pakuso-pgothic-subset.ttf
      ${CMAKE_BINARY_DIR}/pakuso-noto-kr-subset.otf@/fonts/pakuso-noto-kr-subset.otf
      ${CMAKE_BINARY_DIR}/pakuso-noto-sc-subset.otf@/fonts/pakuso-noto-sc-subset.otf
    --exclude "${PAKUSO_WEB_DATA}/bgm/*"
  COMMAND ${PAKUSO_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/late_files.py ${PAKUSO_WEB_DATA}
    ${PAKUSO_SITE} bgm
  DEPENDS ${PAKUSO_WEB_DATA_FILES} ${PAKUSO_FONT_SUBSET} ${PAKUSO_NOTO_SUBSETS}
    ${CMAKE_SOURCE_DIR}/tools/web/late_files.py
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Packing the data and the font for the page")
add_custom_command(OUTPUT ${PAKUSO_SITE}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/front/web/index.html
    ${PAKUSO_SITE}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/src/front/web/index.html)
add_custom_target(pakuso-site ALL
  DEPENDS ${PAKUSO_SITE}/pakuso.data ${PAKUSO_SITE}/pakuso-data.js ${PAKUSO_SITE}/late-files.js
    ${PAKUSO_SITE}/index.html
    pakuso-web)
