#include "story/story.h"

ImageHandle PrologueBackground = KitInvalidHandle;

// The story player arrives with the story work; until then these do nothing.
void LoadStoryImages() {}
void LoadScript(int) {}
void RunScript(int) {}
