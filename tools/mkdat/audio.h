// Sound effects and music, synthesised.
#pragma once

void WriteSoundEffects();
// Writes the music tracks; with two workers it takes about half the time.
void WriteMusic();
