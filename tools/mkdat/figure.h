// The people of the game drawn from parts: a head with a face and hair, a body, arms and legs
// posed by angles, and props. Every figure faces left (forward is -x).
#pragma once

#include "canvas.h"

enum Mood {
    MoodNormal,
    MoodSmile,
    MoodAngry,
    MoodSurprised,
    MoodSad,
    MoodDetermined,
    MoodHurt,
    MoodLaugh,
    MoodSmug,
    MoodBeaten,
};

enum HairStyle { HairSpiky, HairLong, HairHelmet, HairHat, HairBeast, HairBun };
enum Extra { ExtraNone, ExtraScarf, ExtraCape, ExtraWings, ExtraTail, ExtraRobe, ExtraArmour };

struct Look {
    Rgb skin, hair, eye, tunic, trim, pants, boots, metal;
    int hairStyle;
    int extra;
    double headScale; // 1.0: a big chibi head
};

enum Prop {
    PropNone,
    PropSword,
    PropBigSword,
    PropCannon,
    PropClaws,
    PropStaff,
    PropUmbrella,
    PropFists
};

struct Pose {
    double lean = 0;                          // forward tilt of the body, radians
    double bob = 0;                           // body raised (negative) or lowered
    double armFront = 0.2, armBack = -0.2;    // shoulder angles: 0 down, + forward
    double elbowFront = 0.3, elbowBack = 0.3; // bend
    double legFront = 0.1, legBack = -0.1;    // hip angles: + forward
    double kneeFront = 0, kneeBack = 0;
    int prop = PropNone;
    double propAngle = 0; // the prop's angle in the front hand
    int mood = MoodNormal;
    bool tucked = false; // legs pulled up (jumping)
    double swing = -1;   // 0..1: a slash arc drawn in front, -1 none
    double glow = 0;     // energy round the front hand (charging, casting)
};

// Draws a figure whose middle is at (cx, cy); height is about 100 * scale pixels.
void DrawFigure(cairo_t* cr, double cx, double cy, double scale, const Look& look,
                const Pose& pose);
// A head on its own (portraits): centre (cx, cy), radius r.
void DrawHead(cairo_t* cr, double cx, double cy, double r, const Look& look, int mood);
// A bust for the story scenes: head and shoulders in a w x h picture.
void DrawBust(cairo_t* cr, int w, int h, const Look& look, int mood);

// The looks of the seven characters.
extern const Look LookPakuso, LookWumo, LookDorvi, LookBixo, LookPim, LookMosenda, LookKelfia;
