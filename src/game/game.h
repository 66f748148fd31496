// The program's spine: start-up, one frame of the main loop, the whole run.
#pragma once

// Called after every frame's flip (the headless driver traces and screenshots there).
typedef void (*FrameHook)();
extern FrameHook FrameEndHook;

// The scene whose work ran in the last frame.
extern int FrameSceneRan;
// Wall-clock cost of the last frame's work in microseconds, from the input to the flip, not
// counting the wait for the frame's time slot.
extern long long FrameWorkUs;

// The screen mode chosen on the command line: -1 ask at start, 0 full screen, 1 window.
extern int ScreenModeChoice;

// Asks the screen mode (unless it was chosen) and starts the kit; -1 when the platform could not
// start.
int GameStartUp();
// One pass of the main loop; 0 when the loop ends (quit asked or the screen failed).
int GameRunFrame();
// The whole run: start-up, the main loop, the end. 0 after a normal end, -1 on failure.
int GameMain();

// The whole game back to the state of a fresh start, every module by its own reset: the flow
// and its scenes, pacing, input, sound and music, stage, terrain, player, enemies, items,
// effects, bosses, story, screens, pause and the practice start. Picture and sound handles are
// forgotten (the kit is ended and started again by whoever resets). What a test, a fuzzing run
// or a second game in one process begins from.
void ResetGame();
