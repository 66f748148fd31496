#!/usr/bin/env python3
"""Keeps the layer map true: every #include under src/ goes to a layer at or below the file's own.

The layers, lowest first (a folder belongs to the first entry it starts with, longest first):
the numbers that come out the same everywhere, the rasteriser, the kit and its SDL part, the shared records, input, data files, the gameplay
folders, the flow, the players that act only through keys, the front end and the headless
driver. Besides, SDL is included only under src/kit/sdl/, the SDL kit's own headers only from the
SDL kit (the rest of the game reaches it through kit/kit.h and kit/kit_host.h), the records and
the gameplay include none of the kit's front-end headers (kit_host.h, kit_machine.h,
kit_data_path.h), nothing under src/ includes a file from tests/, and every shared record that
game_state/'s headers declare is defined in game_state/ (tables of operations are their owners').

    tools/check_layers.py [SRC]     (default: the src/ folder beside tools/)

Prints one line per fault, FILE:LINE: what, and exits 1 when there is any.
"""
import os
import re
import sys

LAYERS = [
    "numbers",
    "raster",
    "kit",
    "kit/sdl",
    "game_state",
    "input",
    "data",
    "stage",
    "story",
    "effect",
    "enemy",
    "player",
    "item",
    "boss",
    "game",
    "bots",
    "front",
    "front/headless",
]

# Folders whose headers are theirs alone: included only by files in the same folder.
PRIVATE = ["kit/sdl"]

# The kit's headers for the front ends and the machine, which the records and the gameplay do not
# include: they reach the kit through kit/kit.h (and its plain helpers).
FRONT_KIT = ["kit/kit_host.h", "kit/kit_machine.h", "kit/kit_data_path.h"]
GAMEPLAY = ["game_state", "input", "data", "stage", "story", "effect", "enemy", "player", "item",
            "boss"]

SDL_HEADER = re.compile(r"^(SDL[A-Za-z_0-9]*\.h|SDL2/.*)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    """The index of the layer of a path relative to src/, or None."""
    best = None
    for i, name in enumerate(LAYERS):
        if path == name or path.startswith(name + "/"):
            if best is None or len(name) > len(LAYERS[best]):
                best = i
    return best


def check(src):
    faults = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            own = layer_of(rel)
            if own is None:
                faults.append(f"{full}:1: in no layer (add its folder to tools/check_layers.py)")
                continue
            with open(full, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    bracket, target = m.groups()
                    if bracket == "<":
                        if SDL_HEADER.match(target) and not rel.startswith("kit/sdl/"):
                            faults.append(f"{full}:{number}: SDL ({target}) outside src/kit/sdl")
                        continue
                    if target.startswith("tests/") or not os.path.exists(os.path.join(src, target)):
                        faults.append(f"{full}:{number}: {target} is not a file under src/")
                        continue
                    private = next((p for p in PRIVATE if target.startswith(p + "/")), None)
                    if private and not rel.startswith(private + "/"):
                        faults.append(f"{full}:{number}: {target} is the {private} folder's own")
                        continue
                    if target in FRONT_KIT and LAYERS[own] in GAMEPLAY:
                        faults.append(f"{full}:{number}: {target} is the front end's; the "
                                      f"gameplay reaches the kit through kit/kit.h")
                        continue
                    theirs = layer_of(target)
                    if theirs is not None and theirs > own:
                        faults.append(f"{full}:{number}: {LAYERS[own]} includes {target}, "
                                      f"a higher layer ({LAYERS[theirs]})")
    return faults


EXTERN = re.compile(r"^extern\s+(?:const\s+)?([\w:<>, ]+?)\s+(\w+)\s*(?:\[[^;]*\])*\s*;")
OPERATION_TYPE = re.compile(r"^typedef\s+[\w:<>* ]+\(\s*\*\s*(\w+)\s*\)")


def shared_records(src):
    """The records game_state/'s headers declare, by name: (type, header). Tables of operations
    (a typedef'd function-pointer type) are their owners' to fill, and not among them."""
    folder = os.path.join(src, "game_state")
    operations, records = set(), {}
    headers = sorted(n for n in os.listdir(folder) if n.endswith(".h")) if os.path.isdir(folder) else []
    for name in headers:
        with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
        for line in lines:
            m = OPERATION_TYPE.match(line)
            if m:
                operations.add(m.group(1))
        for line in lines:
            m = EXTERN.match(line)
            if m and m.group(1) not in operations:
                records[m.group(2)] = (m.group(1), "game_state/" + name)
    return records


def check_records(src):
    """Every shared record is defined in game_state/, below every part that reads or writes it."""
    records = shared_records(src)
    faults = []
    for folder, _, files in os.walk(src):
        rel_folder = os.path.relpath(folder, src).replace(os.sep, "/")
        if rel_folder == "game_state":
            continue
        for name in sorted(files):
            if not name.endswith(".cpp"):
                continue
            full = os.path.join(folder, name)
            with open(full, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = re.match(r"^(?:const\s+)?([\w:<>, ]+?)\s+(\w+)\s*(?:\[[^=;]*\])*\s*(?:=|;|\{)", line)
                    if m and m.group(2) in records and records[m.group(2)][0] == m.group(1):
                        faults.append(f"{full}:{number}: {m.group(2)} is a shared record of "
                                      f"{records[m.group(2)][1]}: define it in game_state/")
    return faults


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src")
    faults = check(src) + check_records(src)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} fault(s) against the layer order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
