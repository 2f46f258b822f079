#pragma once
// The battle's visibility scheduler: keeps every unit's seen tables sized
// to the battle's unit, squad and side ids and, once per tick, lets each
// unit re-evaluate who sees it: against every observer once in 60 ticks at
// its own phase, and against near observers whose squad does not see it
// yet every 10, 15, 20 or 30 ticks (within a quarter, a third, a half or
// the whole of minLengthForRapidDetection). Owned by TactGame; not saved.
// Main thread only.
#include <cstdint>

#include "jrxkit/core/math/Vector.h"

class TactUnit;

// The visibility kind the player's view uses in show mode `mode`: 3 infra
// -> 3, 4 night -> 5, 5 psi -> 4, 6 EMP -> 6, any other -> 1 (Seeing).
int32_t VisibilityKindForShowMode(int32_t mode);

class VisibilityMng {
public:
    VisibilityMng();

    // SyncSizes, then every unit's share of the evaluations.
    void Step();
    // Resizes every table when the battle's counts differ from the stored ones.
    void SyncSizes();
    void ResizeUnitEntries();
    void ResizeSquadEntries();
    void ResizeSideEntries();
    // Phases 0..59 spread evenly over the existing units in id order.
    void SpreadUpdateTicks();
    // Each: SyncSizes, then the unit operation of the same name for every unit.
    void ResetAll();
    void RebuildAll();
    void UpdateAll(bool flag);
    void UpdateModels();
    // The battle start and after-load sequence: reset, rebuild, evaluate every pair, models.
    void StartOver();
    // One unit's sight evaluated again at once after it joined the battle
    // or changed sides: SyncSizes, who sees it, which placed units it
    // sees, then how its model shows. Its data from its race is kept.
    void UpdateUnit(TactUnit& unit);

    // Whether `point` lies in the "Seeing" field of view of `unit`.
    bool InFieldOfView(const TactUnit* unit, const jrx::SVec3& point) const;

    int32_t unitCount = 0;
    int32_t squadCount = 0;
    int32_t sideCount = 0;

private:
    int32_t sightTypeIndex = -1;  // the "Seeing" type, -1 when the database has none
};
