// Sines, cosines, tangents and arc tangents that come out the same to the last bit on every
// machine the game runs on: Linux (whose C library picks other code on a processor with fused
// multiply-add), Windows and the web page. The C libraries' own differ from one another in the
// last bit of about one result in a thousand, which moves a bullet by a hair and, frames later,
// can change what it hits: a recording made on one machine would not play back on another.
// Plain double arithmetic after the classic Sun algorithms: the sines, cosines and tangents within
// one unit in the last place of the true value, the arc tangent within one and a half (1.37 at
// most where it was measured).
#pragma once

double Sin(double x);
double Cos(double x);
double Tan(double x);
double Atan2(double y, double x);
// The single-precision ones, through the double ones.
float Sinf(float x);
float Cosf(float x);
float Atan2f(float y, float x);
