// The shared records of the character, its bomb, its super form, its blade and its shots: defined
// here, below every part that reads and writes them.
#include "game_state/player.h"

PlayerRecord PlayerState;
BombRecord BombState;
SuperFormRecord SuperForm;
BladeRecord BladeAttack;
PlayerShot PlayerShots[PlayerShotCount];
