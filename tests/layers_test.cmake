# The layer script on a small tree with an include up the order, an SDL include outside the SDL
# kit, an include from tests/, the gameplay including the front end's kit header and a shared
# record defined by a part: it must fail and name each.
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/src/kit/kit.h" "#pragma once\n#include \"game/game.h\"\n")
file(WRITE "${WORK}/src/game/game.h" "#pragma once\n#include \"kit/kit.h\"\n#include <SDL.h>\n")
file(WRITE "${WORK}/src/game/game.cpp" "#include \"game/game.h\"\n#include \"tests/support/x.h\"\n")
file(WRITE "${WORK}/src/kit/sdl/internal.h" "#pragma once\n#include <SDL.h>\n")
file(WRITE "${WORK}/src/kit/sdl/draw.cpp" "#include \"kit/sdl/internal.h\"\n")
file(WRITE "${WORK}/src/front/main.cpp" "#include \"kit/sdl/internal.h\"\n")
file(WRITE "${WORK}/src/kit/kit_host.h" "#pragma once\n")
file(WRITE "${WORK}/src/stage/stage.cpp" "#include \"kit/kit_host.h\"\nint SharedCount;\n")
file(WRITE "${WORK}/src/game_state/shared.h"
  "#pragma once\ntypedef void (*Operation)();\nextern int SharedCount;\nextern Operation Steps[2];\n")
file(WRITE "${WORK}/src/stage/steps.cpp" "Operation Steps[2] = {nullptr, nullptr};\n")
execute_process(COMMAND "${PYTHON}" "${SCRIPT}" "${WORK}/src" RESULT_VARIABLE result
  OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "the layer script passed a tree with an upward include:\n${out}")
endif()
foreach(expected "kit/kit.h:2: kit includes game/game.h, a higher layer (game)"
                 "game/game.h:3: SDL (SDL.h) outside src/kit/sdl"
                 "game/game.cpp:2: tests/support/x.h is not a file under src/"
                 "front/main.cpp:1: kit/sdl/internal.h is the kit/sdl folder's own"
                 "stage/stage.cpp:1: kit/kit_host.h is the front end's"
                 "stage/stage.cpp:2: SharedCount is a shared record of game_state/shared.h")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer script did not say \"${expected}\":\n${out}")
  endif()
endforeach()
string(FIND "${out}" "stage/steps.cpp" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the layer script refused a table of operations its owner:\n${out}")
endif()
string(FIND "${out}" "kit/sdl/draw.cpp" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the layer script refused the SDL kit its own header:\n${out}")
endif()
