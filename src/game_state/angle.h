// The game's own value of pi (not the library's): every angle of the game, its halves and
// fractions, derive from it.
#pragma once

constexpr double GamePi = 3.14159263;

// An angle of so many degrees, in radians of the game's pi.
constexpr double Degrees(double degrees) {
    return degrees * (GamePi / 180);
}

// Every angle the game names in degrees is, to the last bit, the radian value it was tuned with.
static_assert(Degrees(1.5) == 0.026179938583333333);
static_assert(Degrees(3) == 0.052359877166666666);
static_assert(Degrees(10.0 / 3) == 0.058177641296296295);
static_assert(Degrees(6) == 0.10471975433333333);
static_assert(Degrees(9) == 0.15707963149999998);
static_assert(Degrees(12) == 0.20943950866666666);
static_assert(Degrees(300.0 / 19) == 0.275578300877193);
static_assert(Degrees(20) == 0.34906584777777777);
static_assert(Degrees(24) == 0.4188790173333333);
static_assert(Degrees(30) == 0.5235987716666667);
static_assert(Degrees(36) == 0.6283185259999999);
static_assert(Degrees(45) == 0.7853981575);
static_assert(Degrees(60) == 1.0471975433333334);
static_assert(Degrees(90) == 1.570796315);
static_assert(Degrees(120) == 2.0943950866666667);
static_assert(Degrees(180) == GamePi);
static_assert(Degrees(360) == 6.28318526);
static_assert(Degrees(720) == 12.56637052);
