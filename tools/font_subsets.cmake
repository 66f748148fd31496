# The faces the page and the Windows package carry for Korean and simplified Chinese: the parts of
# Debian's Noto Sans CJK (fonts-noto-cjk, one collection of the regional faces) that the data's
# translations use, made with HarfBuzz's hb-subset. The Korean face takes the characters of
# lang/ko; the Chinese face, which also draws whole any text the game's face cannot (a language's
# name on the settings screen), those of every language folder.
#   pakuso_noto_subsets(OUT_DIR DATA_DIR AUTOFIT_FOLDERS OUTPUTS_VAR)
set(PAKUSO_NOTO_CJK /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc CACHE FILEPATH
  "Noto Sans CJK's collection (Debian's fonts-noto-cjk)")
function(pakuso_noto_subsets out_dir data_dir autofit outputs_var)
  find_program(PAKUSO_HB_SUBSET hb-subset REQUIRED)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  if(NOT EXISTS ${PAKUSO_NOTO_CJK})
    message(FATAL_ERROR "${PAKUSO_NOTO_CJK} is missing (tools/setup.sh installs fonts-noto-cjk)")
  endif()
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS ${data_dir}/lang/*.csv ${data_dir}/lang/*.po
    ${data_dir}/lang/*.ini)
  set(outputs "")
  # name, face in the collection, the folder whose characters it takes
  foreach(face "kr;1;${data_dir}/lang/ko" "sc;2;${data_dir}/lang")
    list(GET face 0 name)
    list(GET face 1 index)
    list(GET face 2 folder)
    set(text ${out_dir}/noto-${name}-text.txt)
    set(subset ${out_dir}/pakuso-noto-${name}-subset.otf)
    add_custom_command(OUTPUT ${subset}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/web/font_text.py ${text} ${folder}
        ${folder} ${autofit}
      COMMAND ${PAKUSO_HB_SUBSET} ${PAKUSO_NOTO_CJK} --face-index=${index} --text-file=${text}
        --name-IDs=0,7,8,9,10,11,12,13,14 --output-file=${subset}
      DEPENDS ${texts} ${PAKUSO_NOTO_CJK} ${CMAKE_SOURCE_DIR}/tools/web/font_text.py
      COMMENT "The Noto Sans CJK ${name} face the translations use")
    list(APPEND outputs ${subset})
  endforeach()
  set(${outputs_var} ${outputs} PARENT_SCOPE)
endfunction()

# The fonts a build that has no fontconfig carries in "fonts" beside its program (Windows, the
# handhelds): IPA Gothic and its proportional face from the build machine, the parts of Noto Sans
# CJK the data's translations use.
#   pakuso_carried_fonts(DATA_DIR)
function(pakuso_carried_fonts data_dir)
  foreach(font ${PAKUSO_IPA_GOTHIC} ${PAKUSO_IPA_PGOTHIC})
    if(NOT EXISTS ${font})
      message(FATAL_ERROR "${font} is missing (tools/setup.sh installs fonts-ipafont-gothic)")
    endif()
    get_filename_component(name ${font} NAME)
    configure_file(${font} ${CMAKE_BINARY_DIR}/fonts/${name} COPYONLY)
  endforeach()
  pakuso_noto_subsets(${CMAKE_BINARY_DIR}/fonts ${data_dir} "" subsets)
  add_custom_target(pakuso-noto-subsets ALL DEPENDS ${subsets})
endfunction()
