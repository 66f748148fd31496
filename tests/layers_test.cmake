# The layer script on a small tree with an include up the order, an SDL include outside the SDL
# kit and an include from tests/: it must fail and name each.
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/src/kit/kit.h" "#pragma once\n#include \"game/game.h\"\n")
file(WRITE "${WORK}/src/game/game.h" "#pragma once\n#include \"kit/kit.h\"\n#include <SDL.h>\n")
file(WRITE "${WORK}/src/game/game.cpp" "#include \"game/game.h\"\n#include \"tests/support/x.h\"\n")
execute_process(COMMAND "${PYTHON}" "${SCRIPT}" "${WORK}/src" RESULT_VARIABLE result
  OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "the layer script passed a tree with an upward include:\n${out}")
endif()
foreach(expected "kit/kit.h:2: kit includes game/game.h, a higher layer (game)"
                 "game/game.h:3: SDL (SDL.h) outside src/kit/sdl"
                 "game/game.cpp:2: tests/support/x.h is not a file under src/")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer script did not say \"${expected}\":\n${out}")
  endif()
endforeach()
