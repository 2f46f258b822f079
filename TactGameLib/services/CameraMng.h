#pragma once
// Stand-in for the battle's camera manager (tactical game core, subsystem
// 21: CameraMng), which replaces this header.
// It records its life and the battle's calls (StandInManager.h).
#include <cstdint>

#include "TactGameLib/services/StandInManager.h"
#include "TactGameLib/services/TactUnit.h"
#include "jrxkit/core/math/Vector.h"

class CameraMng : public CStandInManager {
public:
    CameraMng() : CStandInManager("CameraMng") {}
    void Update(int32_t /*time*/) { Call("Update"); }
    void Rebuild() { Call("Rebuild"); }
    void StopActions() { Call("StopActions"); }
    // The focus calls of the game flow (the tutorial pop-ups): the unit's id
    // (-1 for none) or the position is kept.
    void FocusOnUnit(const TactUnit* unit, int /*mode*/, int /*flags*/) { focusedUnit = unit ? unit->id : -1; }
    void FocusOnPosition(const jrx::SVec3& position, void* /*camera*/, void* /*limits*/)
    {
        focusedPosition = position, positionFocused = true;
    }

    int32_t focusedUnit = -1;
    bool positionFocused = false;
    jrx::SVec3 focusedPosition{0.0f, 0.0f, 0.0f};
};
