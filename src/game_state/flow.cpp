// The flow's shared records, which the gameplay reads and writes too.
#include "game_state/flow.h"

int GameScene;
int StageIndex;
int ScreenBrightness;
int SceneTimer;
FontHandle GameFont = KitInvalidHandle;
unsigned ColourWhite;
unsigned ColourRed;
