// A digest of the game's trigonometry over a dense sweep of its inputs: the same 64 bits on every
// machine and build the game runs on, or a recording made on one would not play back on another.
// The tests compare it across Linux, Windows, arm64 and the page (the headless driver prints it:
// --numbers-digest).
#pragma once

#include <cstdint>

// FNV-1a over the bits of Sin, Cos and Tan of a million angles from -4096 to 4096 (and of a
// thousand near each multiple of a quarter turn up to 64 turns), and of Atan2 over a 1000 x 1000
// grid of aims.
uint64_t NumbersDigest();
