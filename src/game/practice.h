// Practice starts: straight into a stage or to its boss, skipping the title and the stories.
#pragma once

// After the start-up loads (SceneLoad): runs the loaders of stages 0..stage and sets the stage to
// restart, with the music director as on a normal stage entry.
void StartPractice(int stage);
// Stands the player on the floor at the arena's entrance, so that the next play frame starts
// the boss scroll.
void StandAtArenaEntrance();

// Call after every frame with the scene whose work ran in it and the practice asked for (stage
// -1: none): after the start-up frame the stage's loaders and its restart, after the restart the
// player at the arena when asked. Practising a boss, every later restart of its stage (after a
// lost life) stands the player at the arena again; back at the title, the game is the normal one.
void PracticeAfterFrame(int sceneRan, int stage, bool atBoss);
// Back to the start of a run: a practice start may be made again.
void ResetPractice();
