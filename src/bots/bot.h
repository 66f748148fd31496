// A simple player for the demo stages: holds right, jumps when a wall or a pit comes up and jumps
// again at the top of the first jump.
#pragma once

#include "game_state/player.h"
#include "stage/terrain.h"

#include <algorithm>

struct JumpBot {
    enum { Walking, Rising, Apex, Rising2, Falling } phase = Walking;

    static bool FloorBelow(double x, double fromY, double depth) {
        TerrainSegment* floor = nullptr;
        TerrainSegment* wall = nullptr;
        for (double y = fromY; y < fromY + depth; y += 40)
            if (QueryTerrain(x, y, 56, &floor, &wall, nullptr) && floor)
                return true;
        return false;
    }

    static bool WallAhead(double x, double y, double distance) {
        for (int i = 0; i < TerrainCount; i++) {
            const TerrainSegment& s = TerrainTable[i];
            if (s.x1 != s.x2 || s.x1 <= x || s.x1 > x + distance)
                continue;
            double top = std::min(s.y1, s.y2), bottom = std::max(s.y1, s.y2);
            if (top < y + 40 && bottom > y - 40)
                return true;
        }
        return false;
    }

    // Whether to hold the jump button in this frame.
    bool Jump() {
        const PlayerRecord& p = PlayerState;
        bool standing = p.jumps == 0 && p.vy == 0;
        if (standing)
            phase = Walking;
        switch (phase) {
        case Walking:
            if (standing && (!FloorBelow(p.x + 110, p.y, 400) || WallAhead(p.x, p.y, 90))) {
                phase = Rising;
                return true;
            }
            return false;
        case Rising: // hold for the full first jump, let go at its top
            if (p.vy < -0.5)
                return true;
            phase = Apex;
            return false;
        case Apex: // the second jump
            phase = Rising2;
            return true;
        case Rising2:
            if (p.vy < 0)
                return true;
            phase = Falling;
            return false;
        default:
            return false;
        }
    }
};
