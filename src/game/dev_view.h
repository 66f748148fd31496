// The developer view (F3): what a modder needs to see of a stage, drawn over the game; it only
// draws, so a run plays the same with it on or off.
#pragma once

// Whether it is on; F3 turns it on and off (the headless driver's --dev-view turns it on).
bool DevViewOn();
void SetDevView(bool on);
// Reads F3 of this frame's keys.
void TakeDevViewKey();
// The stage view was drawn this frame (the view is drawn over it at the frame's end).
void NoteStageViewDrawn();
// Over the frame, where the stage was drawn: terrain segments coloured by kind, the hit boxes of
// the hero, enemies, bullets and boss, the enemy list's places with the distances at which each
// comes alive and is dropped, the items, the camera's anchor, the arena wall and the boss trigger,
// and a line with the frame, scene, place and speed.
void DrawDevView();
// Back to the start of a run: off.
void ResetDevView();
