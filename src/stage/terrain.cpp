/*
 * Fills TerrainTable from a text file of four-number lines and answers geometry questions about
 * it. Each line becomes a segment whose stored angle later decides whether it acts as floor, wall
 * or ceiling. QueryTerrain scans the table in file order, testing distance first, then kind and
 * side. The y axis grows downward, and the direction a segment is drawn in sets its free side.
 */
#include "stage/terrain.h"

#include "data/data_report.h"
#include "kit/kit.h"
#include "numbers/trig.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

constexpr int TerrainLineBytes = 1023; // a line is read in pieces of at most 1022 bytes

// The angle is worked out once here and read by the classifying and slope code, so a segment whose
// end points change must be built again.
TerrainSegment MakeSegment(double x1, double y1, double x2, double y2) {
    return {x1, y1, x2, y2, Atan2(y2 - y1, x2 - x1)};
}

namespace {

// Up to four whole numbers by the rule of "%d, %d, %d, %d": blanks before a number, a comma right
// after each of the first three; the numbers read go into v in order and the rest keep what they
// held. Returns how many were read; a number beyond an int's range is held at its limit.
int ReadFourNumbers(const char* line, int v[4], bool* overflow) {
    const char* p = line;
    for (int k = 0; k < 4; k++) {
        if (k > 0) {
            if (*p != ',')
                return k;
            p++;
        }
        char* end = nullptr;
        errno = 0;
        // strtol skips blanks itself and leaves end at p when it finds no number. So "10,20"
        // returns 2 and leaves v[2] and v[3] alone, while "10 ,20" stops after one, the blank
        // standing where the comma must be.
        long n = strtol(p, &end, 10);
        if (end == p)
            return k;
        if (errno == ERANGE || n > INT_MAX || n < INT_MIN)
            *overflow = true;
        v[k] = n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : (int)n;
        p = end;
    }
    return 4;
}

// A segment whose angle no class takes (45 to 70 degrees, 110 to 160): no query ever sees it.
bool DeadBand(const int v[4]) {
    // The tests of KindOfSegment negated, so the two must change together. A segment from (0, 0)
    // to (10, 20) lies at about 63 degrees: 27 from vertical and more than 45 from level, so it is
    // dead.
    double a = fabs(Atan2((double)v[3] - v[1], (double)v[2] - v[0]));
    return !(fabs(QuarterTurn - a) < ClassMargin || a < EighthTurn || GamePi - a < ClassMargin);
}

void CheckTerrainLine(const char* line, int length, int read, bool overflow, const int v[4],
                      DataReport* report) {
    if (overflow)
        NoteDataProblem(report, "a number beyond %d", INT_MAX);
    else if (read < 4)
        NoteDataProblem(report, "%d numbers of four: the rest repeat the line before", read);
    else if (v[0] == v[2] && v[1] == v[3])
        NoteDataWarning(report, "a point, not a segment");
    else if (DeadBand(v))
        NoteDataWarning(report,
                        "a segment at %.0f degrees is neither floor, wall nor ceiling: "
                        "nothing stands on it or stops at it",
                        Atan2((double)v[3] - v[1], (double)v[2] - v[0]) * 180 / GamePi);
    if (length >= TerrainLineBytes - 1)
        NoteDataProblem(report, "longer than %d bytes: it goes on as the next line",
                        TerrainLineBytes - 2);
    for (int i = 0; i < length; i++)
        if (line[i] == '\n' || line[i] == '\r' || line[i] == 0) {
            NoteDataProblem(report, "a byte %d inside the line: lines end with CR LF", line[i]);
            break;
        }
}

} // namespace

int LoadTerrainSegments(const char* path) {
    int file = KitFileOpen(path);
    if (file == 0)
        return -1;
    DataReport report;
    BeginDataReport(&report, path);
    // Emptied only once the file is open, which keeps the old table when opening fails.
    TerrainCount = 0;
    // A line that gives fewer than four numbers keeps the previous line's values for the rest
    // (a blank line repeats the record before it); before the first line they are 0.
    int v[4] = {0, 0, 0, 0};
    char line[1024];
    while (!KitFileEof(file) && TerrainCount < TerrainCapacity) {
        int length = KitFileGets(line, TerrainLineBytes, file);
        if (length < 0)
            break;
        bool overflow = false;
        int read = ReadFourNumbers(line, v, &overflow);
        report.line = TerrainCount + 1;
        CheckTerrainLine(line, length, read, overflow, v, &report);
        TerrainTable[TerrainCount++] = MakeSegment(v[0], v[1], v[2], v[3]);
    }
    report.line = 0;
    if (TerrainCount == TerrainCapacity && !KitFileEof(file))
        NoteDataProblem(&report, "more than %d lines: the rest is not read", TerrainCapacity);
    if (TerrainCount == 0)
        NoteDataProblem(&report, "no segments");
    KitFileClose(file);
    EndDataReport(&report);
    return 0;
}

int SegmentInReach(double px, double py, double reach, const TerrainSegment& s) {
    double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    // t1 and t2 project the point on the segment from each end. With t1 > 0 and t2 < 0 the
    // perpendicular falls between the ends; otherwise the nearer end gives the distance. For (0,
    // 0) to (10, 0) and the point (4, 3) they are 40 and -60, and d is 30 / 10 = 3. A zero-length
    // segment has t1 = 0, so it avoids the division.
    double t1 = (px - s.x1) * dx + (py - s.y1) * dy;
    double t2 = (px - s.x2) * dx + (py - s.y2) * dy;
    double d;
    if (t1 > 0 && t2 < 0)
        d = fabs((px - s.x1) * dy - (py - s.y1) * dx) / sqrt(dx * dx + dy * dy);
    else if (t1 <= 0)
        d = sqrt((px - s.x1) * (px - s.x1) + (py - s.y1) * (py - s.y1));
    else
        d = sqrt((px - s.x2) * (px - s.x2) + (py - s.y2) * (py - s.y2));
    return d <= reach ? 1 : 0;
}

bool OnFreeSide(const TerrainSegment& s, double px, double py) {
    // For a floor from (0, 0) to (10, 0), the point (5, -2) above it gives 20, so it is free;
    // drawn right to left, the free side is below.
    double cross = (px - s.x1) * (s.y2 - s.y1) - (py - s.y1) * (s.x2 - s.x1);
    return cross >= 0;
}

TerrainKind KindOfSegment(const TerrainSegment& s) {
    double a = fabs(s.angle);
    if (fabs(QuarterTurn - a) < ClassMargin)
        return TerrainWall;
    if (a < EighthTurn)
        return TerrainFloor;
    return GamePi - a < ClassMargin ? TerrainCeiling : TerrainNothing;
}

int QueryTerrain(double x, double y, double reach, TerrainSegment** floor, TerrainSegment** wall,
                 TerrainSegment** ceiling) {
    TerrainSegment* foundFloor = nullptr;
    TerrainSegment* foundWall = nullptr;
    TerrainSegment* foundCeiling = nullptr;
    int result = 0;
    for (int i = 0; i < TerrainCount; i++) {
        TerrainSegment* s = &TerrainTable[i];
        if (!SegmentInReach(x, y, reach, *s))
            continue;
        TerrainKind kind = KindOfSegment(*s);
        // A wall counts from both sides, so only floors and ceilings ask OnFreeSide. The scan goes
        // on after a find because the other kinds may come later.
        if (kind == TerrainWall) {
            result = 1;
            if (!foundWall)
                foundWall = s;
        } else if (kind == TerrainFloor && OnFreeSide(*s, x, y)) {
            result = 1;
            if (!foundFloor)
                foundFloor = s;
        } else if (kind == TerrainCeiling && OnFreeSide(*s, x, y)) {
            result = 1;
            if (!foundCeiling)
                foundCeiling = s;
        }
    }
    if (floor) {
        *floor = foundFloor;
        if (wall)
            *wall = foundWall;
    }
    if (ceiling)
        *ceiling = foundCeiling;
    return result;
}

void SegmentNormal(const TerrainSegment& s, double* nx, double* ny) {
    double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    // Turning the direction back by a quarter gives the side OnFreeSide accepts: (10, 0) becomes
    // (0, -1), straight up. A zero-length segment yields a zero vector, not a unit one.
    double t = -QuarterTurn;
    double rx = Cos(t) * dx - Sin(t) * dy, ry = Sin(t) * dx + Cos(t) * dy;
    double len = sqrt(rx * rx + ry * ry);
    if (len == 0) {
        *nx = *ny = 0;
        return;
    }
    *nx = rx / len;
    *ny = ry / len;
}

double TerrainLineY(const TerrainSegment& s, double x) {
    // The line is not cut off at the segment's ends, and it relies on the stored angle matching
    // the end points.
    return Tan(s.angle) * (x - s.x1) + s.y1;
}

double FloorTopBelow(double x, double y) {
    double best = NAN;
    for (int i = 0; i < TerrainCount; i++) {
        const TerrainSegment& s = TerrainTable[i];
        // Requiring x2 > x1 also keeps the division below from being by zero.
        if (s.x2 <= s.x1 || x < s.x1 || x > s.x2 || fabs(s.angle) >= EighthTurn)
            continue;
        double lineY = s.y1 + (s.y2 - s.y1) * (x - s.x1) / (s.x2 - s.x1);
        // NAN compares false with everything, so the first candidate needs its own test.
        if (lineY >= y && (std::isnan(best) || lineY < best))
            best = lineY;
    }
    return best;
}

void SettleOnFloor(const TerrainSegment& s, double x, double* y, double reach, double* vx,
                   double* vy) {
    *y = TerrainLineY(s, x) - reach;
    // Both components come from the old horizontal speed, so it is saved before being overwritten;
    // the old vertical speed is dropped. A speed of 10 on a 30 degree slope becomes about (8.7,
    // 5).
    double speed = *vx;
    *vx = Cos(s.angle) * speed;
    *vy = Sin(s.angle) * speed;
}

int CircleTouchesBox(const HitBox& box, double cx, double cy, double radius) {
    const double corners[4][2] = {
        {box.left, box.top}, {box.left, box.bottom}, {box.right, box.bottom}, {box.right, box.top}};
    for (const auto& c : corners)
        if ((cx - c[0]) * (cx - c[0]) + (cy - c[1]) * (cy - c[1]) < radius * radius)
            return 1;
    for (int i = 0; i < 4; i++) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % 4];
        // The angle can stay 0 because SegmentInReach reads only the end points. A circle wholly
        // inside the box and clear of its edges returns 0.
        TerrainSegment edge = {a[0], a[1], b[0], b[1], 0};
        if (SegmentInReach(cx, cy, radius, edge))
            return 1;
    }
    return 0;
}

HitBox CentredBox(double x, double y, double width, double height) {
    double left = x - width * 0.5, top = y - height * 0.5;
    return {left, top, left + width, top + height};
}

bool BoxesOverlap(const HitBox& a, const HitBox& b) {
    // Boxes that only share an edge, one ending at 10 and the other starting at 10, do not
    // overlap.
    return a.left < b.right && a.top < b.bottom && a.right > b.left && a.bottom > b.top;
}

void ResetTerrain() {
    memset(TerrainTable, 0, sizeof TerrainTable);
    TerrainCount = 0;
}
