#include "player/player.h"

#include <cstring>

PlayerRecord PlayerState;
BombRecord BombState;
SuperFormRecord SuperForm;

void ResetPlayer() {
    memset(&PlayerState, 0, sizeof PlayerState);
    PlayerState.state = PlayerNormal;
    PlayerState.x = 30;
    PlayerState.y = 5200;
    PlayerState.reach = 56;
    PlayerState.lives = 3;
    PlayerState.bombs = 3;
    PlayerState.life = 30;
    PlayerState.maxLife = 30;
    PlayerState.facingRight = 1;
    PlayerState.width = 60;
    PlayerState.height = 80;
}

// Movement, attacks and drawing arrive with the player work; until then they do nothing.
void LoadPlayerImages() {}
void UpdatePlayer() {}
void UpdatePlayerAttacks() {}
void DrawPlayer() {}
void DrawBigPlayer() {}
void DrawPlayerShots() {}
