/*
 * Writes the state of the game after a frame as one JSON object on a line of its own.
 * WriteTraceFrame opens the object and hands the same writer to the Trace functions in turn, which
 * read the game's global records and change none of them. The writer holds the file and a flag
 * that says whether the next key is the first in its object, and that flag is how commas get
 * placed. Nested objects and list items get writers of their own on the same file, so text lands
 * in the order of the calls and an inner object must be ended before its parent is written to
 * again.
 */
#include "front/headless/trace.h"

#include "boss/boss.h"
#include "enemy/enemy.h"
#include "game/game.h"
#include "game/pause.h"
#include "game/screens.h"
#include "game/sound.h"
#include "game_state/effect.h"
#include "game_state/flow.h"
#include "game_state/input.h"
#include "game_state/item.h"
#include "game_state/player.h"
#include "game_state/stage.h"
#include "kit/kit_host.h"
#include "story/story.h"

#include <cmath>

void JsonBeginObject(JsonOut* out) {
    fputc('{', out->file);
    out->first = true;
}

// Clears the flag, so that a key written next through this same writer gets its comma.
void JsonEndObject(JsonOut* out) {
    fputc('}', out->file);
    out->first = false;
}

// Puts the comma before a key rather than after a value, so no writer has to know which field is
// last. A null key writes the separator alone. The caller must write exactly one value next, or
// the line stops being JSON.
void JsonKey(JsonOut* out, const char* key) {
    if (!out->first)
        fputs(", ", out->file);
    out->first = false;
    if (key) {
        JsonRawString(out->file, key);
        fputs(": ", out->file);
    }
}

void JsonInt(JsonOut* out, const char* key, long long value) {
    JsonKey(out, key);
    fprintf(out->file, "%lld", value);
}

void JsonDouble(JsonOut* out, const char* key, double value) {
    JsonKey(out, key);
    // JSON has no NaN or infinity, so those become null. Seventeen significant digits are enough
    // to read the same double back, which lets two traces be compared exactly.
    if (std::isfinite(value))
        fprintf(out->file, "%.17g", value);
    else
        fputs("null", out->file);
}

void JsonString(JsonOut* out, const char* key, const char* value) {
    JsonKey(out, key);
    JsonRawString(out->file, value);
}

// The length of a valid UTF-8 sequence at s, or 0.
static int Utf8Length(const unsigned char* s) {
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes; 0xE3 >> 4 is
    // 14, so three. A continuation byte such as 0x80 matches no case and gives 0.
    int n = s[0] < 0x80         ? 1
            : (s[0] >> 5) == 6  ? 2
            : (s[0] >> 4) == 14 ? 3
            : (s[0] >> 3) == 30 ? 4
                                : 0;
    // A sequence cut short by the end of the string stops here: the closing zero is no
    // continuation byte, so nothing after it is read.
    for (int i = 1; i < n; i++)
        if ((s[i] & 0xC0) != 0x80)
            return 0;
    return n;
}

// A JSON string; bytes that are not UTF-8 become U+FFFD so the line stays valid JSON.
void JsonRawString(FILE* file, const char* value) {
    fputc('"', file);
    // A null value is written as an empty string. The bytes are read as unsigned, so those from
    // 0x80 up don't turn negative and pass for control characters below.
    const unsigned char* s = (const unsigned char*)(value ? value : "");
    while (*s) {
        unsigned char c = *s;
        if (c == '"' || c == '\\') {
            fputc('\\', file);
            fputc(c, file);
            s++;
        } else if (c < 0x20) {
            fprintf(file, "\\u%04x", c);
            s++;
        } else {
            int n = Utf8Length(s);
            if (n == 0) {
                fputs("\\ufffd", file);
                s++;
            } else {
                fwrite(s, 1, n, file);
                s += n;
            }
        }
    }
    fputc('"', file);
}

namespace {

// Opens an object under key; write its fields to the returned writer, then JsonEndObject it.
JsonOut Nested(JsonOut* out, const char* key) {
    // This clears the parent's flag, so the parent is ready for its next key once the inner object
    // is ended. The returned writer begins with its own flag set.
    JsonKey(out, key);
    JsonOut inner = {out->file, true};
    JsonBeginObject(&inner);
    return inner;
}

// A list of objects: Begin, then Item for each element, then End.
struct JsonList {
    // The list keeps its own flag for commas, since each item has a new writer that knows nothing
    // of the items before it.
    FILE* file;
    bool empty;
};

JsonList BeginList(JsonOut* out, const char* key) {
    JsonKey(out, key);
    fputc('[', out->file);
    return {out->file, true};
}

JsonOut Item(JsonList* list) {
    if (!list->empty)
        fputs(", ", list->file);
    list->empty = false;
    JsonOut o = {list->file, true};
    JsonBeginObject(&o);
    return o;
}

void EndList(JsonList* list) {
    fputc(']', list->file);
}

void IntList(JsonOut* out, const char* key, const int* values, int n) {
    JsonKey(out, key);
    fputc('[', out->file);
    // With n at 0 the result is [], and with the values 4 and 7 it is [4, 7].
    for (int i = 0; i < n; i++)
        fprintf(out->file, i ? ", %d" : "%d", values[i]);
    fputc(']', out->file);
}

void TraceFlow(JsonOut* out, int frame, int sceneRan) {
    JsonInt(out, "frame", frame);
    // The scene that ran this frame, while GameScene below is the value left after it; the two
    // differ when the frame changed the scene.
    JsonInt(out, "scene", sceneRan);
    JsonInt(out, "GameScene", GameScene);
    JsonInt(out, "StageIndex", StageIndex);
    JsonInt(out, "ScreenBrightness", ScreenBrightness);
    JsonInt(out, "SceneTimer", SceneTimer);
    IntList(out, "PadState", PadState, PadButtonCount);
    JsonInt(out, "FadeTimer", FadeTimer);
    JsonInt(out, "TitleCursor", TitleCursor);
}

void TraceSound(JsonOut* out) {
    JsonInt(out, "MusicState", Music.state);
    // An empty track name stands for no music: the key is still written, with null.
    if (MusicTrackName[0]) {
        JsonOut track = Nested(out, "music");
        JsonString(&track, "name", MusicTrackName);
        JsonInt(&track, "number", MusicTrackNumber);
        JsonKey(&track, "playing");
        // There is no writer for booleans, so JsonKey writes the key and the value goes straight
        // to the file.
        fputs(KitSoundPlaying(Music.handle) ? "true" : "false", out->file);
        JsonEndObject(&track);
    } else {
        JsonKey(out, "music");
        fputs("null", out->file);
    }
    IntList(out, "sounds", SoundsStarted, SoundsStartedCount);
}

void TraceWorld(JsonOut* out) {
    JsonOut view = Nested(out, "WorldView");
    JsonInt(&view, "WorldWidth", WorldView.WorldWidth);
    JsonInt(&view, "WorldHeight", WorldView.WorldHeight);
    JsonDouble(&view, "CameraX", WorldView.CameraX);
    JsonDouble(&view, "CameraY", WorldView.CameraY);
    JsonInt(&view, "CameraAnchorX", WorldView.CameraAnchorX);
    JsonInt(&view, "CameraAnchorY", WorldView.CameraAnchorY);
    JsonEndObject(&view);
    JsonInt(out, "TerrainCount", TerrainCount);
}

void TracePlayer(JsonOut* out) {
    const PlayerRecord& p = PlayerState;
    JsonOut o = Nested(out, "PlayerState");
    JsonDouble(&o, "x", p.x);
    JsonDouble(&o, "y", p.y);
    JsonDouble(&o, "vx", p.vx);
    JsonDouble(&o, "vy", p.vy);
    JsonInt(&o, "state", p.state);
    JsonInt(&o, "action", p.action);
    JsonInt(&o, "life", p.life);
    JsonInt(&o, "maxLife", p.maxLife);
    JsonInt(&o, "lives", p.lives);
    JsonInt(&o, "bombs", p.bombs);
    JsonInt(&o, "mode", p.mode);
    JsonInt(&o, "charge", p.charge);
    JsonInt(&o, "jumps", p.jumps);
    JsonInt(&o, "facingRight", p.facingRight);
    JsonInt(&o, "counter", p.counter);
    JsonDouble(&o, "reach", p.reach);
    JsonEndObject(&o);
}

// The second field's name comes from the caller, so each record keeps its own word for it:
// counter, timer or frame.
void ActiveAndCounter(JsonOut* out, const char* key, const char* counterName, int active,
                      int counter) {
    JsonOut o = Nested(out, key);
    JsonInt(&o, "active", active);
    JsonInt(&o, counterName, counter);
    JsonEndObject(&o);
}

void TraceAttacks(JsonOut* out) {
    ActiveAndCounter(out, "BladeAttack", "counter", BladeAttack.active, BladeAttack.counter);
    JsonList shots = BeginList(out, "PlayerShots");
    for (int i = 0; i < PlayerShotCount; i++) {
        const PlayerShot& s = PlayerShots[i];
        if (s.active != 1)
            continue;
        JsonOut o = Item(&shots);
        // Idle slots are left out, so the place in the list says nothing; the index tells which
        // slot it is from frame to frame.
        JsonInt(&o, "index", i);
        JsonInt(&o, "kind", s.kind);
        JsonInt(&o, "damage", s.damage);
        JsonDouble(&o, "x", s.x);
        JsonDouble(&o, "y", s.y);
        JsonEndObject(&o);
    }
    EndList(&shots);
    ActiveAndCounter(out, "BombState", "timer", BombState.active, BombState.timer);
    ActiveAndCounter(out, "SuperForm", "timer", SuperForm.active, SuperForm.timer);
    int counts[EffectKindCount] = {};
    for (const EffectSlot& e : EffectsInUse())
        if (e.active == 1 && e.kind >= 0 && e.kind < EffectKindCount)
            counts[e.kind]++;
    JsonOut effects = Nested(out, "effects");
    char key[8];
    // Effects are told as totals by kind, with kinds at zero left out: two active effects of kind
    // 3 and nothing else give {"3": 2}.
    for (int k = 0; k < EffectKindCount; k++)
        if (counts[k]) {
            snprintf(key, sizeof key, "%d", k);
            JsonInt(&effects, key, counts[k]);
        }
    JsonEndObject(&effects);
}

void TraceEnemiesAndItems(JsonOut* out) {
    JsonList enemies = BeginList(out, "EnemyTable");
    for (int i = 0; i < EnemyCapacity; i++) {
        const EnemySlot& e = EnemyTable[i];
        // Any state but 0 is listed, and the state is written too, so a reader can tell the listed
        // enemies apart by it.
        if (e.state == 0)
            continue;
        JsonOut o = Item(&enemies);
        JsonInt(&o, "index", i);
        JsonInt(&o, "state", e.state);
        JsonInt(&o, "behaviour", e.behaviour);
        JsonDouble(&o, "x", e.x);
        JsonDouble(&o, "y", e.y);
        JsonInt(&o, "life", e.life);
        JsonEndObject(&o);
    }
    EndList(&enemies);
    JsonInt(out, "enemyBullets", CountEnemyBullets());
    JsonList items = BeginList(out, "ItemTable");
    for (int i = 0; i < ItemCapacity; i++) {
        const ItemSlot& it = ItemTable[i];
        if (it.active == 0)
            continue;
        JsonOut o = Item(&items);
        JsonInt(&o, "index", i);
        JsonInt(&o, "kind", it.kind);
        JsonDouble(&o, "x", it.x);
        JsonDouble(&o, "y", it.y);
        JsonEndObject(&o);
    }
    EndList(&items);
}

void TraceBoss(JsonOut* out) {
    // Written whatever the boss's state, so the keys are there in every frame; a reader has to
    // look at state and active before using the rest.
    const BossRecord& b = BossState;
    JsonOut o = Nested(out, "BossState");
    JsonInt(&o, "state", b.state);
    JsonDouble(&o, "x", b.x);
    JsonDouble(&o, "y", b.y);
    JsonInt(&o, "life", b.life);
    JsonInt(&o, "script", b.script);
    JsonInt(&o, "action", b.action);
    JsonInt(&o, "frame", b.frame);
    JsonInt(&o, "facing", b.facing);
    JsonEndObject(&o);
    ActiveAndCounter(out, "BossMelee", "frame", BossMelee.active, BossMelee.frame);
    JsonOut pool = Nested(out, "BossBulletPool");
    JsonInt(&pool, "active", BossBulletPool.active);
    JsonInt(&pool, "pattern", BossBulletPool.pattern);
    JsonInt(&pool, "frame", BossBulletPool.frame);
    JsonInt(&pool, "alive", CountBossBullets());
    JsonEndObject(&pool);
}

void TraceStoryAndMenus(JsonOut* out) {
    JsonOut story = Nested(out, "story");
    JsonInt(&story, "CurrentLine", CurrentLine);
    JsonInt(&story, "CharPos", CharPos);
    JsonInt(&story, "CurrentRow", CurrentRow);
    JsonEndObject(&story);
    JsonInt(out, "IntroPauseCursor", IntroPauseCursor);
    JsonInt(out, "PlayPauseCursor", PlayPauseCursor);
}

void TraceDebug(JsonOut* out) {
    JsonKey(out, "debug");
    fputc('[', out->file);
    // These lines must be read before the run clears them, which it does right after the frame's
    // trace is written.
    for (int i = 0; i < KitHostFrameDebugLineCount(); i++) {
        if (i)
            fputs(", ", out->file);
        JsonRawString(out->file, KitHostFrameDebugLine(i));
    }
    fputc(']', out->file);
}

} // namespace

// Write errors are not reported here: they stay on the file, and the run checks it once at its
// end. The newline comes after the closing brace, so a complete line holds a complete frame.
void WriteTraceFrame(FILE* file, int frame, int sceneRan) {
    JsonOut out = {file, true};
    JsonBeginObject(&out);
    TraceFlow(&out, frame, sceneRan);
    TraceSound(&out);
    TraceWorld(&out);
    TracePlayer(&out);
    TraceAttacks(&out);
    TraceEnemiesAndItems(&out);
    TraceBoss(&out);
    TraceStoryAndMenus(&out);
    TraceDebug(&out);
    JsonEndObject(&out);
    fputc('\n', file);
}
