// The game: asks the screen mode, then runs until the window closes or the player quits.
#include "shell/game.h"

int main() {
    return GameMain();
}
