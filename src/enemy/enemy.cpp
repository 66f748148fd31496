#include "enemy/enemy.h"

#include "data/list_file.h"
#include "effect/effect.h"
#include "game_state/flow.h"
#include "game_state/player.h"
#include "game_state/sound.h"
#include "stage/terrain.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int ImageSetCount = 15;
constexpr int MaxCells = 8;

struct ImageSet {
    int cells;
    ImageHandle cell[MaxCells];
};

ImageSet EnemyImageSet[ImageSetCount];
ImageHandle EnemyBulletImageHandle = KitInvalidHandle;

constexpr double RingNear = 650.0 * 650.0, RingFar = 700.0 * 700.0;
constexpr double DespawnDistance = 1000.0 * 1000.0;
constexpr int BombStrikeFrame = 150;
constexpr int HurtFrames = 60;
constexpr int MaxListLife = 1000000; // a list entry's life is held within this, either way
// A list entry's place, within what the drawing's whole-pixel screen positions can hold (worlds
// are 20480 wide); its reach may be anything finite.
constexpr double MaxListPlace = 1e6;

// An enemy file's entry: slot, behaviour, picture set, reach, x, the y of the ground under it
// (kept as the centre's, a reach above), life, box height, box width.
const ListField EnemyFields[] = {
    {ListWhole, offsetof(EnemyListEntry, slot), ListNoField},
    {ListWhole, offsetof(EnemyListEntry, behaviour), ListNoField},
    {ListWhole, offsetof(EnemyListEntry, imageSet), ListNoField},
    {ListReal, offsetof(EnemyListEntry, reach), ListNoField},
    {ListReal, offsetof(EnemyListEntry, x), ListNoField},
    {ListReal, offsetof(EnemyListEntry, y), offsetof(EnemyListEntry, reach)},
    {ListWhole, offsetof(EnemyListEntry, life), ListNoField},
    {ListWholeInDouble, offsetof(EnemyListEntry, boxHeight), ListNoField},
    {ListWholeInDouble, offsetof(EnemyListEntry, boxWidth), ListNoField},
};

const ListFormat EnemyListFormat = {EnemyFields,       9,
                                    EnemyList,         sizeof(EnemyListEntry),
                                    EnemyListCapacity, offsetof(EnemyListEntry, slot)};

// What the entries read ask for that the game cannot do. An entry whose place is not a finite
// number would come alive at once and never leave: it is dropped.
void CheckEnemyEntries(int count, DataReport* report) {
    for (int i = 0; i < count && i < EnemyListCapacity; i++) {
        EnemyListEntry& e = EnemyList[i];
        report->line = ListEntryLine(i);
        if (!std::isfinite(e.x) || !std::isfinite(e.y) || !std::isfinite(e.reach)) {
            NoteDataProblem(report, "entry %d has no finite place: it is left out", i);
            e.slot = -1;
        } else if (fabs(e.x) > MaxListPlace || fabs(e.y) > MaxListPlace) {
            NoteDataProblem(report, "entry %d is far outside any stage: it is left out", i);
            e.slot = -1;
        } else if (e.slot < 0 || e.slot >= EnemyCapacity) {
            NoteDataProblem(report, "entry %d names slot %d, outside 0..%d: it never appears", i,
                            e.slot, EnemyCapacity - 1);
        } else if (e.life > MaxListLife || e.life < -MaxListLife) {
            // Hits subtract from the life: one near the int's limit would overflow.
            NoteDataProblem(report, "entry %d has life %d: held at %d", i, e.life,
                            e.life > 0 ? MaxListLife : -MaxListLife);
            e.life = e.life > 0 ? MaxListLife : -MaxListLife;
        } else if (e.behaviour < 0 || e.behaviour >= 15) {
            NoteDataWarning(report, "entry %d has behaviour %d, outside 0..14: it only falls", i,
                            e.behaviour);
        } else if (e.imageSet < 0 || e.imageSet >= ImageSetCount) {
            NoteDataWarning(report, "entry %d has picture set %d, outside 0..%d: it is not drawn",
                            i, e.imageSet, ImageSetCount - 1);
        }
    }
}

void SetBox(EnemySlot& e) {
    e.box = CentredBox(e.x, e.y, e.boxWidth, e.boxHeight);
}

double DistanceToPlayerSquared(double x, double y) {
    double dx = x - PlayerState.x, dy = y - PlayerState.y;
    return dx * dx + dy * dy;
}

void HitByBlade(int i) {
    EnemySlot& e = EnemyTable[i];
    if (SuperForm.active) {
        // A punch: the boxes stay, so it goes on hitting everything it overlaps.
        e.life -= 40;
        e.state = EnemyHurt;
        SpawnEnemyPunchEffect(i);
        SoundRequest[SoundPunchHit] = 1;
    } else {
        e.life -= 9;
        e.state = EnemyHurt;
        SpawnEnemyHitEffect(i, 0);
        SoundRequest[SoundBladeHit] = 1;
        BladeAttack.arcBox = {0, 0, 0, 0}; // one swing hits one enemy
        BladeAttack.frontBox = {0, 0, 0, 0};
    }
    e.hurtTimer = 0;
}

void HitByShots(int i) {
    EnemySlot& e = EnemyTable[i];
    for (PlayerShot& s : PlayerShots) {
        if (s.active != 1)
            continue;
        double dx = s.x - e.x, dy = s.y - e.y, r = e.reach + s.radius;
        if (dx * dx + dy * dy > r * r)
            continue;
        int old = e.life;
        e.life = old - s.damage;
        s.damage -= old; // a shot passes through what it kills with what it has left
        e.state = EnemyHurt;
        SpawnEnemyHitEffect(i, 2);
        SoundRequest[SoundEnemyHit] = 1;
    }
}

// The bomb's strike: every enemy that is not hurt dies.
void BombStrike() {
    for (int j = 0; j < EnemyCapacity; j++) {
        if (EnemyTable[j].state != EnemyAlive)
            continue;
        EnemyTable[j].life = -1;
        SpawnEnemyHitEffect(j, 2);
        SoundRequest[SoundEnemyHit] = 1;
    }
}

} // namespace

void LoadEnemyImages() {
    static const struct {
        const char* file;
        int cells, size;
    } sheets[ImageSetCount] = {
        {"dat/img/enemy/enemy00.png", 4, 64},   {"dat/img/enemy/enemy01.png", 8, 64},
        {"dat/img/enemy/enemy02.png", 2, 96},   {"dat/img/enemy/enemy03.png", 3, 96},
        {"dat/img/enemy/enemy04.png", 4, 64},   {"dat/img/enemy/enemy05.png", 4, 64},
        {"dat/img/enemy/enemy06-1.png", 4, 64}, {"dat/img/enemy/enemy07.png", 1, 0},
        {"dat/img/enemy/enemy08.png", 4, 64},   {"dat/img/enemy/enemy09.png", 4, 64},
        {"dat/img/enemy/enemy10.png", 4, 64},   {"dat/img/enemy/enemy11.png", 5, 64},
        {"dat/img/enemy/enemy12.png", 4, 64},   {"dat/img/enemy/enemy13.png", 4, 64},
        {"dat/img/enemy/enemy14.png", 5, 96},
    };
    for (int s = 0; s < ImageSetCount; s++) {
        ImageSet& set = EnemyImageSet[s];
        set.cells = sheets[s].cells;
        if (s == 7) { // one whole picture
            set.cell[0] = KitLoadImage(sheets[s].file);
            continue;
        }
        int n = sheets[s].cells, size = sheets[s].size;
        KitLoadImageCells(sheets[s].file, n, n, 1, size, size, set.cell);
    }
    // Set 6 goes on in a second file.
    EnemyImageSet[6].cells = 7;
    KitLoadImageCells("dat/img/enemy/enemy06-2.png", 3, 3, 1, 64, 64, &EnemyImageSet[6].cell[4]);
    EnemyBulletImageHandle = KitLoadImage("dat/img/enemy/e_bullet.png");
}

ImageHandle EnemyBulletImage() {
    return EnemyBulletImageHandle;
}

void LoadEnemyList() {
    char path[32];
    EnemyListPath(StageIndex, path, sizeof path);
    // Only this file's entries: what an earlier, longer list held is not kept as ghosts. A
    // missing file keeps the list in use.
    DataReport report;
    int count = ReadListFile(path, EnemyListFormat, &report);
    if (count < 0)
        return;
    CheckEnemyEntries(count, &report);
    EndDataReport(&report);
}

void ActivateEnemies() {
    for (const EnemyListEntry& entry : EnemyList) {
        if (entry.slot < 0 || entry.slot >= EnemyCapacity)
            continue; // a picture set outside the table lives all the same; it is not drawn
        double d = DistanceToPlayerSquared(entry.x, entry.y);
        EnemySlot& e = EnemyTable[entry.slot];
        if (d < RingNear || d > RingFar || e.state != EnemyFree)
            continue;
        e.state = EnemyAlive;
        e.imageSet = entry.imageSet;
        e.x = entry.x;
        e.y = entry.y;
        e.reach = entry.reach;
        e.life = entry.life;
        e.behaviour = entry.behaviour;
        e.boxWidth = entry.boxWidth;
        e.boxHeight = entry.boxHeight;
        SetBox(e);
        e.frame = 0;
        e.vx = e.vy = 0;
        e.facingRight = 0;
    }
}

void DespawnEnemies() {
    for (EnemySlot& e : EnemyTable)
        if (e.state != EnemyFree && DistanceToPlayerSquared(e.x, e.y) > DespawnDistance)
            e.state = EnemyFree;
}

void UpdateEnemyBoxes() {
    for (EnemySlot& e : EnemyTable)
        if (e.state != EnemyFree)
            SetBox(e);
}

void CheckEnemyHits() {
    bool bombDone = false;
    for (int i = 0; i < EnemyCapacity; i++) {
        EnemySlot& e = EnemyTable[i];
        if (e.state != EnemyAlive && e.state != EnemyHurt)
            continue;
        if (BladeAttack.active == 1 &&
            (BoxesOverlap(e.box, BladeAttack.arcBox) || BoxesOverlap(e.box, BladeAttack.frontBox)))
            HitByBlade(i);
        HitByShots(i);
        if (!bombDone && BombState.active && BombState.timer == BombStrikeFrame) {
            BombStrike();
            bombDone = true;
        }
        if (e.state == EnemyHurt) {
            if (e.hurtTimer > HurtFrames)
                e.state = EnemyAlive;
            e.hurtTimer += 1;
        }
    }
}

void CheckEnemyDeaths() {
    for (int i = 0; i < EnemyCapacity; i++) {
        EnemySlot& e = EnemyTable[i];
        if ((e.state == EnemyAlive || e.state == EnemyHurt) && e.life < 0) {
            e.state = EnemyDead;
            SpawnEnemyDeathEffect(i);
            SoundRequest[SoundEnemyDeath] = 1;
        }
    }
}

void DrawEnemies() {
    for (const EnemySlot& e : EnemyTable) {
        if (e.state == EnemyHurt && e.frame % 2 == 0)
            continue; // a hurt enemy blinks
        if (e.state != EnemyAlive && e.state != EnemyHurt)
            continue;
        if (e.imageSet < 0 || e.imageSet >= ImageSetCount)
            continue;
        const ImageSet& set = EnemyImageSet[e.imageSet];
        int cell = e.imageSet == 7 ? 0 : e.cell;
        if (cell < 0 || cell >= set.cells)
            continue;
        KitDrawRotated((float)(e.x - WorldView.CameraX), (float)(e.y - WorldView.CameraY), 1.0, 0,
                       set.cell[cell], 1, e.facingRight);
    }
}

unsigned char FacesPlayer(int enemy) {
    return PlayerState.x - EnemyTable[enemy].x > 0 ? 1 : 0;
}

void ClearEnemyTable() {
    memset(EnemyTable, 0, sizeof EnemyTable);
}

void ResetEnemyState() {
    ClearEnemyTable();
    ClearEnemyBullets();
    memset(EnemyList, 0, sizeof EnemyList);
    memset(EnemyImageSet, 0, sizeof EnemyImageSet);
    for (ImageSet& set : EnemyImageSet)
        for (ImageHandle& h : set.cell)
            h = KitInvalidHandle;
    EnemyBulletImageHandle = KitInvalidHandle;
}

void EnemyListPath(int stage, char* out, int outSize) {
    snprintf(out, (size_t)outSize, "dat/csv/stage%d.csv", stage);
}
