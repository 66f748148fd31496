// The names of keys and pad buttons as players read them on their keyboards and pads.
#pragma once

// A role's key or pad button as shown: "Z", "L-Ctrl", "←", "A", "Start"; "-" for none.
void ShownKeyName(int code, char* out, int outSize);
void ShownPadButton(int button, char* out, int outSize);
