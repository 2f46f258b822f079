/*
 * Settles the choice in one pass; the strict comparisons keep the earlier entry on a tie.
 */
#include "TactGameLib/game/UnitPick.h"

#include <cfloat>

int32_t ChooseUnitPick(std::span<const SUnitPick> picks)
{
    float nearestHit = FLT_MAX;
    float bestMiss = kNearMissLimit;
    int32_t best = -1;
    for (const SUnitPick& pick : picks) {
        if (pick.hit && pick.distance < nearestHit) {
            best = pick.index;
            nearestHit = pick.distance;
            // No miss distance is both at least zero and below zero, so later misses cannot
            // replace a hit.
            bestMiss = 0.0f;
        } else if (!pick.hit && pick.missDistance >= 0.0f && pick.missDistance < bestMiss) {
            best = pick.index;
            bestMiss = pick.missDistance;
        }
    }
    return best;
}
