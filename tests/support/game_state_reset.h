// Every shared record and table of the game back to its start value: what each test fixture and
// each fuzzing run begins from.
#pragma once

#include "boss/boss.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "game_state/boss.h"
#include "game_state/item.h"
#include "game_state/player.h"
#include "game_state/shell.h"
#include "game_state/sound.h"
#include "game_state/stage.h"
#include "kit/kit.h"
#include "player/player.h"
#include "shell/input.h"
#include "shell/pacing.h"
#include "shell/pause.h"
#include "shell/scenes.h"
#include "shell/screens.h"
#include "shell/sound.h"
#include "story/story.h"

#include <cstring>

// Every shared record and table of the game back to its start value, and every picture or
// sound handle forgotten (the fake kit has just forgotten them too), so that no test sees
// what an earlier one left.
inline void ResetGameState() {
    ResetShellState();
    ResetPacing();
    ResetInputState();
    ResetPlayer();
    ForgetPlayerImages();
    SetDefaultButtonMap();
    memset(TerrainTable, 0, sizeof TerrainTable);
    TerrainCount = 0;
    memset(TileMap, 0, sizeof TileMap);
    for (ImageHandle& h : TileImages)
        h = KitInvalidHandle;
    StageBackground = KitInvalidHandle;
    WorldView = {20480, 5760, 0.0, 0.0, 320, 240};
    memset(SoundRequest, 0, sizeof SoundRequest);
    for (SoundHandle& h : SoundHandles)
        h = KitInvalidHandle;
    SoundsStartedCount = 0;
    Music = {0, KitInvalidHandle, 10};
    MusicTrackName[0] = 0;
    MusicTrackNumber = 0;
    BombState = {0, 0};
    SuperForm = {0, 0};
    BladeAttack = {};
    memset(PlayerShots, 0, sizeof PlayerShots);
    ClearEnemyTable();
    ClearEnemyBullets();
    memset(EnemyList, 0, sizeof EnemyList);
    ClearItems();
    memset(ItemList, 0, sizeof ItemList);
    ClearEffects();
    ClearBossState();
    ClearBossBullets();
    BossMelee = {};
    WarpAnimActive = WarpAnimFrame = 0;
    memset(DialogueScript, 0, sizeof DialogueScript);
    memset(Portraits, 0, sizeof Portraits);
    CurrentLine = CharPos = CurrentRow = 0;
    memset(TypedRows, 0, sizeof TypedRows);
    PrologueBackground = SplashPicture = GameOverPicture = EndingPicture = KitInvalidHandle;
    TitleBackground = TitleItems[0] = TitleItems[1] = KitInvalidHandle;
    FadeTimer = 0;
    TitleCursor = 0;
    FrozenFrame = KitInvalidHandle;
    IntroPauseCursor = PlayPauseCursor = 0;
}
