/*
 * Writes one frame of game state as a single line of JSON. WriteTraceFrame reads the global game
 * records and passes them through the small Json helpers, which put the separators, keys and
 * values straight into the file without building a document in memory. Each object being written
 * has its own JsonOut, whose first flag tells JsonKey whether a comma is due, so keys must go
 * through the JsonOut of the object they belong to. Arrays are punctuated by hand in
 * WriteTraceFrame. The game records are only read here, so the order of the calls matters to the
 * output alone.
 */
#include "shell/headless/trace.h"

#include "boss/boss.h"
#include "enemy/enemy.h"
#include "game_state/effect.h"
#include "game_state/input.h"
#include "game_state/item.h"
#include "game_state/player.h"
#include "game_state/shell.h"
#include "game_state/stage.h"
#include "kit/kit_host.h"
#include "shell/game.h"
#include "shell/pause.h"
#include "shell/screens.h"
#include "shell/sound.h"
#include "story/story.h"

#include <cmath>

// Raises first so that the next key is written without a comma. An object inside another must be
// announced by JsonKey on the outer JsonOut before this is called, or the brace lands without a
// name.
void JsonBeginObject(JsonOut* out) {
    fputc('{', out->file);
    out->first = true;
}

// Lowers first because the object just closed now counts as a member of whatever surrounds it: if
// the same JsonOut carries on, its next key needs a comma.
void JsonEndObject(JsonOut* out) {
    fputc('}', out->file);
    out->first = false;
}

// Writes the separator and the name, and leaves the value to the caller, who must write exactly
// one value next. A null key writes only the separator, which suits an element that has no name.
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

// Seventeen significant digits are enough to read back the very same double, so two traces can be
// compared exactly. JSON has no form for infinity or NaN, so those become null.
void JsonDouble(JsonOut* out, const char* key, double value) {
    JsonKey(out, key);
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
    // The high bits of the lead byte give the length: 0xC3 shifted right by 5 is 6, so two bytes;
    // 0xE3 shifted by 4 is 14, so three. A stray continuation byte such as 0x80 fits no case and
    // gives 0.
    int n = s[0] < 0x80         ? 1
            : (s[0] >> 5) == 6  ? 2
            : (s[0] >> 4) == 14 ? 3
            : (s[0] >> 3) == 30 ? 4
                                : 0;
    // The terminating zero is not a continuation byte, so a sequence cut off by the end of the
    // string stops here and nothing past the terminator is read.
    for (int i = 1; i < n; i++)
        if ((s[i] & 0xC0) != 0x80)
            return 0;
    return n;
}

// A JSON string; bytes that are not UTF-8 become U+FFFD so the line stays valid JSON.
void JsonRawString(FILE* file, const char* value) {
    fputc('"', file);
    // Null is written as an empty string, and the bytes are taken as unsigned so that the
    // comparisons and shifts work for values above 127.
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
            // Only one byte is skipped after a bad one, so decoding picks up again at the next
            // good character; two stray bytes give two replacement characters.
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

// Writes the whole record in a fixed order, so traces of two runs can be compared line by line.
// Renaming or moving a key changes the format for whatever reads the traces.
void WriteTraceFrame(FILE* file, int frame) {
    JsonOut out = {file, true};
    JsonBeginObject(&out);
    JsonInt(&out, "frame", frame);
    JsonInt(&out, "scene", FrameSceneRan);
    JsonInt(&out, "GameScene", GameScene);
    JsonInt(&out, "StageIndex", StageIndex);
    JsonInt(&out, "ScreenBrightness", ScreenBrightness);
    JsonInt(&out, "SceneTimer", SceneTimer);
    // Arrays are written straight to the file after their key. The outer first flag is already
    // false by then, so the next JsonInt on out still gets its comma.
    JsonKey(&out, "PadState");
    fputc('[', file);
    for (int i = 0; i < PadButtonCount; i++)
        fprintf(file, i ? ", %d" : "%d", PadState[i]);
    fputc(']', file);
    JsonInt(&out, "FadeTimer", FadeTimer);
    JsonInt(&out, "TitleCursor", TitleCursor);
    JsonInt(&out, "MusicState", Music.state);
    JsonKey(&out, "music");
    // An empty track name means there is no track to describe, and the key is still written, with
    // null, so that each record has the same top-level keys.
    if (MusicTrackName[0]) {
        JsonOut track = {file, true};
        JsonBeginObject(&track);
        JsonString(&track, "name", MusicTrackName);
        JsonInt(&track, "number", MusicTrackNumber);
        JsonKey(&track, "playing");
        // Written by hand as a JSON literal, unlike the active flags further down, which go out as
        // numbers.
        fputs(KitSoundPlaying(Music.handle) ? "true" : "false", file);
        JsonEndObject(&track);
    } else {
        fputs("null", file);
    }
    JsonKey(&out, "sounds");
    fputc('[', file);
    for (int i = 0; i < SoundsStartedCount; i++)
        fprintf(file, i ? ", %d" : "%d", SoundsStarted[i]);
    fputc(']', file);
    JsonKey(&out, "WorldView");
    {
        // A fresh JsonOut on the same file keeps the comma state of the inner object apart from
        // the outer one.
        JsonOut view = {file, true};
        JsonBeginObject(&view);
        JsonInt(&view, "WorldWidth", WorldView.WorldWidth);
        JsonInt(&view, "WorldHeight", WorldView.WorldHeight);
        JsonDouble(&view, "CameraX", WorldView.CameraX);
        JsonDouble(&view, "CameraY", WorldView.CameraY);
        JsonInt(&view, "CameraAnchorX", WorldView.CameraAnchorX);
        JsonInt(&view, "CameraAnchorY", WorldView.CameraAnchorY);
        JsonEndObject(&view);
    }
    JsonInt(&out, "TerrainCount", TerrainCount);
    JsonKey(&out, "PlayerState");
    {
        const PlayerRecord& p = PlayerState;
        JsonOut o = {file, true};
        JsonBeginObject(&o);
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
    JsonKey(&out, "BladeAttack");
    {
        JsonOut o = {file, true};
        JsonBeginObject(&o);
        JsonInt(&o, "active", BladeAttack.active);
        JsonInt(&o, "counter", BladeAttack.counter);
        JsonEndObject(&o);
    }
    JsonKey(&out, "PlayerShots");
    fputc('[', file);
    {
        // This flag separates the elements of the array, while the one inside o separates the keys
        // of a single shot. It cannot be replaced by testing i, since the first slots may be
        // skipped.
        bool first = true;
        for (int i = 0; i < PlayerShotCount; i++) {
            const PlayerShot& s = PlayerShots[i];
            // Only slots whose active is exactly 1 are listed; the item loop below takes any value
            // other than 0.
            if (s.active != 1)
                continue;
            if (!first)
                fputs(", ", file);
            first = false;
            JsonOut o = {file, true};
            JsonBeginObject(&o);
            // The slot number is written because unused slots are left out, so the position in the
            // array says nothing about the slot.
            JsonInt(&o, "index", i);
            JsonInt(&o, "kind", s.kind);
            JsonInt(&o, "damage", s.damage);
            JsonDouble(&o, "x", s.x);
            JsonDouble(&o, "y", s.y);
            JsonEndObject(&o);
        }
    }
    fputc(']', file);
    JsonKey(&out, "BombState");
    {
        JsonOut o = {file, true};
        JsonBeginObject(&o);
        JsonInt(&o, "active", BombState.active);
        JsonInt(&o, "timer", BombState.timer);
        JsonEndObject(&o);
    }
    JsonKey(&out, "SuperForm");
    {
        JsonOut o = {file, true};
        JsonBeginObject(&o);
        JsonInt(&o, "active", SuperForm.active);
        JsonInt(&o, "timer", SuperForm.timer);
        JsonEndObject(&o);
    }
    JsonKey(&out, "effects");
    {
        // The effects are summed up by kind rather than listed one by one: three active effects of
        // kind 4 give "4": 3. Kinds that do not occur are left out, so an empty object means that
        // none was counted.
        int counts[EffectKindCount] = {};
        // The range test on kind keeps the index inside counts; a slot with another kind is not
        // counted.
        for (const EffectSlot& e : EffectPool)
            if (e.active == 1 && e.kind >= 0 && e.kind < EffectKindCount)
                counts[e.kind]++;
        JsonOut o = {file, true};
        JsonBeginObject(&o);
        // Room for a kind of up to seven digits and the terminator; JSON keys must be strings, so
        // the number is printed first.
        char key[8];
        for (int k = 0; k < EffectKindCount; k++)
            if (counts[k]) {
                snprintf(key, sizeof key, "%d", k);
                JsonInt(&o, key, counts[k]);
            }
        JsonEndObject(&o);
    }
    JsonKey(&out, "EnemyTable");
    fputc('[', file);
    {
        bool first = true;
        for (int i = 0; i < EnemyCapacity; i++) {
            const EnemySlot& e = EnemyTable[i];
            // Slots in state 0 are skipped, and every other state is listed with its number, so a
            // reader can follow an enemy through its states by its index.
            if (e.state == 0)
                continue;
            if (!first)
                fputs(", ", file);
            first = false;
            JsonOut o = {file, true};
            JsonBeginObject(&o);
            JsonInt(&o, "index", i);
            JsonInt(&o, "state", e.state);
            JsonInt(&o, "behaviour", e.behaviour);
            JsonDouble(&o, "x", e.x);
            JsonDouble(&o, "y", e.y);
            JsonInt(&o, "life", e.life);
            JsonEndObject(&o);
        }
    }
    fputc(']', file);
    JsonInt(&out, "enemyBullets", CountEnemyBullets());
    JsonKey(&out, "ItemTable");
    fputc('[', file);
    {
        bool first = true;
        for (int i = 0; i < ItemCapacity; i++) {
            const ItemSlot& it = ItemTable[i];
            if (it.active == 0)
                continue;
            if (!first)
                fputs(", ", file);
            first = false;
            JsonOut o = {file, true};
            JsonBeginObject(&o);
            JsonInt(&o, "index", i);
            JsonInt(&o, "kind", it.kind);
            JsonDouble(&o, "x", it.x);
            JsonDouble(&o, "y", it.y);
            JsonEndObject(&o);
        }
    }
    fputc(']', file);
    JsonKey(&out, "BossState");
    {
        const BossRecord& b = BossState;
        JsonOut o = {file, true};
        JsonBeginObject(&o);
        JsonInt(&o, "state", b.state);
        JsonDouble(&o, "x", b.x);
        JsonDouble(&o, "y", b.y);
        JsonInt(&o, "life", b.life);
        JsonInt(&o, "script", b.script);
        JsonInt(&o, "action", b.action);
        JsonInt(&o, "frame", b.frame);
        JsonInt(&o, "facing", b.facing);
        JsonEndObject(&o);
    }
    JsonKey(&out, "BossMelee");
    {
        JsonOut o = {file, true};
        JsonBeginObject(&o);
        JsonInt(&o, "active", BossMelee.active);
        JsonInt(&o, "frame", BossMelee.frame);
        JsonEndObject(&o);
    }
    JsonKey(&out, "BossBulletPool");
    {
        JsonOut o = {file, true};
        JsonBeginObject(&o);
        JsonInt(&o, "active", BossBulletPool.active);
        JsonInt(&o, "pattern", BossBulletPool.pattern);
        JsonInt(&o, "frame", BossBulletPool.frame);
        // The bullets are given as a count, not one by one, which keeps the line short however
        // many are in flight.
        JsonInt(&o, "alive", CountBossBullets());
        JsonEndObject(&o);
    }
    JsonKey(&out, "story");
    {
        JsonOut o = {file, true};
        JsonBeginObject(&o);
        JsonInt(&o, "CurrentLine", CurrentLine);
        JsonInt(&o, "CharPos", CharPos);
        JsonInt(&o, "CurrentRow", CurrentRow);
        JsonEndObject(&o);
    }
    JsonInt(&out, "IntroPauseCursor", IntroPauseCursor);
    JsonInt(&out, "PlayPauseCursor", PlayPauseCursor);
    JsonKey(&out, "debug");
    fputc('[', file);
    // These are free text, so each goes through JsonRawString, which escapes quotes and control
    // characters.
    for (int i = 0; i < KitHostFrameDebugLineCount(); i++) {
        if (i)
            fputs(", ", file);
        JsonRawString(file, KitHostFrameDebugLine(i));
    }
    fputc(']', file);
    JsonEndObject(&out);
    // The line feed ends the record: one line is one complete JSON object, so a trace can be read
    // line by line.
    fputc('\n', file);
}
