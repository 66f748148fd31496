#!/bin/bash
# Starts Pakuso on a handheld through its port manager (PortMaster): the game full screen through
# KMSDRM, reading the pads itself with the controller mapping the system gives; the port
# manager's key-mapping helper only ends the game at the system's exit hotkey. The settings, the records and the frame log stay in the port's folder.

XDG_DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}
if [ -d "/opt/system/Tools/PortMaster/" ]; then
  controlfolder="/opt/system/Tools/PortMaster"
elif [ -d "/opt/tools/PortMaster/" ]; then
  controlfolder="/opt/tools/PortMaster"
elif [ -d "$XDG_DATA_HOME/PortMaster/" ]; then
  controlfolder="$XDG_DATA_HOME/PortMaster"
else
  controlfolder="/roms/ports/PortMaster"
fi

source "$controlfolder/control.txt"
[ -f "$controlfolder/mod_${CFW_NAME}.txt" ] && source "$controlfolder/mod_${CFW_NAME}.txt"
get_controls

GAMEDIR="/$directory/ports/pakuso"
cd "$GAMEDIR" || exit 1
> "$GAMEDIR/log.txt" && exec > >(tee "$GAMEDIR/log.txt") 2>&1

# The game's own folders inside the port's (a firmware's home may be read-only or wiped).
export XDG_CONFIG_HOME="$GAMEDIR/conf/config"
export XDG_STATE_HOME="$GAMEDIR/conf/state"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME"
export SDL_GAMECONTROLLERCONFIG="$sdl_controllerconfig"
# SDL2 and the game's other libraries beside it; the firmware's GL driver as its own.
export LD_LIBRARY_PATH="$GAMEDIR/libs.${DEVICE_ARCH}:$LD_LIBRARY_PATH"

$GPTOKEYB "pakuso.${DEVICE_ARCH}" &
pm_platform_helper "$GAMEDIR/pakuso.${DEVICE_ARCH}"
"./pakuso.${DEVICE_ARCH}" --fullscreen

pm_finish
