// Story scenes: dialogue scripts with portraits and a text box.
#pragma once

#include "kit/kit.h"

extern ImageHandle PrologueBackground;

void LoadStoryImages();
void LoadScript(int part);
// Plays the loaded script; writes nextScene to GameScene when it ends.
void RunScript(int nextScene);
