// Inside the autopilot: what it wants to do in the next frame, what it remembers of the
// character and its own keys, and the boss fights' behaviour (autopilot_fight.cpp).
#pragma once

struct Intent {
    int move = 0;        // -1 left, 0 none, 1 right
    bool jump = false;   // hold the jump button
    bool attack = false; // hold the attack button
    bool modeChange = false;
    bool bomb = false;
    bool confirm = false;
    bool up = false;
};

struct AutopilotMemory {
    double floorY = 0; // the character's y when it last stood on the ground
    bool floorKnown = false;
    int jumpHeld = 0;        // frames the jump button has been held
    bool attackHeld = false; // the attack button was held in the last frame
    int framesSinceKey = 0;  // frames since a confirm or mode key was pressed
};
extern AutopilotMemory Remembered;

// A frame of a boss fight: the table's attack for the fight, and out of the bullets' way.
void Fight(Intent* in);
