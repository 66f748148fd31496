// The game's own value of pi (not the library's): every angle of the game, its halves and
// fractions, derive from it.
#pragma once

constexpr double GamePi = 3.14159263;
