// Who holds the keys in place of the keyboard and the pads: a recording or an input script played
// back, or a player that acts only through keys (src/bots). The front end drives it: it asks for
// the keys of frame 0 before the first frame, and after every frame tells the source the frame
// has run, ends the run when the source is done, and asks for the keys of the next frame.
#pragma once

struct KeySource {
    // The keys (256 entries by PC set-1 scan code, 1 held) and pad buttons held in a frame; false
    // when the source has no more to say (the keyboard and the pads take over).
    bool (*keys)(int frame, char* keys256, int* padBits);
    // After each frame, with the scene whose work ran in it: what the source wants to see of it
    // (null: nothing).
    void (*afterFrame)(int frame, int sceneRan);
    // True when the source has ended its run (null: never).
    bool (*done)();
};
