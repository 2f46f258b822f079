#pragma once
// The building a person lives in.
#include "StratGameLib/base/Base.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/StratUnit.h"

// Null without a base or for a person without a home there.
inline const CBasePlatBuilding* HomeOf(const CStratUnit& person)
{
    const CBase* base = GBase();
    return base ? base->GetBuildingById(person.home) : nullptr;
}
