// A kit that records what the game asks of it, for unit tests.
#pragma once

#include "kit/kit.h"

#include <string>
#include <vector>

struct FakeDraw {
    std::string op; // "image", "rotated", "part", "quad", "box", "text"
    int image;
    double x, y;
    int r, g, b; // brightness in force
    int blend, blendParam;
    int transparent, mirror;
    unsigned colour;
    std::string text;
    double corners[8]; // quads: the four corners x1, y1 ... x4, y4 as the kit was given them
};

struct FakeSoundCall {
    std::string op; // "load", "play", "stop", "delete", "volume", "looppos"
    int sound;
    int value; // play type, volume or loop position
};

struct FakeKitState {
    int nowMs;
    std::vector<int> sleeps;
    std::vector<int> flipsAtSleep; // the frames flipped when each sleep came
    char keys[256];
    int padBits;
    int padLabels;       // KitPadLabels: KitPadLabelsXbox unless a test says
    int quitAfterFrames; // KitProcessMessages reports a quit once this many frames flipped; -1
                         // never
    int frames;
    int ended;
    int yesNoAnswer;
    int windowedAsked;          // ChangeWindowMode(1) calls before KitInit
    int largestWindowScale = 4; // what KitHostLargestWindowScale answers
    bool realClock;             // KitHostClockIsVirtual answers no (frames may be shown soon)
    bool quiet; // record no draws and no sound calls (fuzzing runs millions of frames)
    std::vector<FakeDraw> draws;
    std::vector<FakeSoundCall> sounds;
    std::vector<std::string> debug;
    std::vector<std::string> messageBoxes;
    std::vector<std::string> loadedImages;
    std::vector<std::string> loadedSounds;
    std::vector<int> playingSounds;      // handles KitSoundPlaying reports as playing
    std::vector<std::string> prefetched; // the sounds the game said it would load soon
    std::vector<std::string> forgotten;  // ... and then that it would not
    std::vector<std::string> hintEvents; // both in order: "+PATH" named, "-PATH" let go
    int bright[3];
    int blend, blendParam;
    int heldByControls[256]; // KitHostHoldKey's holds, read with the keys
    bool touchControls;      // what KitHostTouchControls answers
    int touchSize, touchOpacity;
};

extern FakeKitState FakeKit;

// Everything back to a fresh start: clock 0, no keys, nothing recorded.
void FakeKitReset();
// The size the fake reports for a picture loaded from path (32 x 32 when not set).
void FakeKitSetImageSize(const std::string& path, int width, int height);
// Makes a picture fail to load.
void FakeKitFailImage(const std::string& path);
// The path an image handle was loaded from ("" for made images or invalid handles).
std::string FakeKitImagePath(ImageHandle image);
