// The program's spine: start-up, one frame of the main loop, the whole run.
#pragma once

// What a front end learns of each frame it runs.
struct FrameReport {
    int sceneRan;     // the scene whose work ran
    long long workUs; // wall-clock cost of the frame's work, input to flip, not counting the wait
                      // for the frame's time slot
    long long cpuUs;  // what the same work cost the game's threads (its own and the renderer's
                      // helpers) in processor time
    long long presentCpuUs; // of that, the game's thread showing the frame (the graphics driver)
};

// The screen mode at start: asked with the screen-mode question, or chosen on the command line.
enum ScreenMode { ScreenModeAsk = -1, ScreenModeFull = 0, ScreenModeWindow = 1 };

// Starts the kit in that mode and readies the first frame; -1 when the platform could not start.
int GameStartUp(ScreenMode screenMode);
// The frame's own work without the platform's part (no message pump, no pacing, no flip): input,
// the scene, the frames-per-second text, music and sound effects, the pause menu. Returns the
// scene whose work ran.
int GameStepFrame();
// One pass of the main loop: the message pump, the step, the wait for the frame's slot and the
// flip. False when the loop ends (a quit was asked, or the screen failed to clear).
bool GameRunFrame(FrameReport* report);
// After the loop: the kit ends (again, when the quit scene ended it already).
void GameEnd();
// Sets the life of the boss being fought (to reach a phase at once, or to fell it: below 0).
void GameSetBossLife(int life);

// The whole game back to the state of a fresh start, every module by its own reset: the flow
// and its scenes, pacing, input, sound and music, stage, terrain, player, enemies, items,
// effects, bosses, story, screens, pause and the practice start. Picture and sound handles are
// forgotten (the kit is ended and started again by whoever resets). What a test, a fuzzing run
// or a second game in one process begins from.
void ResetGame();
