#pragma once
// Stand-in of the body-part line-of-sight test (replaced by the real test
// of the visibility step once the unit models join the battle). The unit's
// fall handling (units/UnitFallMng.h) and planner are included here for the
// code that reached them through this header. Main thread only.
#include <cstdint>

#include "TactGameLib/services/UnitComponents.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/TaskList.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "TactGameLib/units/UnitPlan.h"
#include "TactGameLib/units/UnitPredictData.h"
#include "jrxkit/core/math/Vector.h"

// What the stand-in line-of-sight test of body parts answers for a unit
// until the battle's units carry models with their body-part helpers
// (replaced by the real test of the visibility step once the unit models
// join the battle): the parts seen (bits 0..5) and the number of tests made.
struct SBodyPartSight {
    int32_t visibleParts = 0x3F;
    int partTests = 0;
};
// The unit's entry, made on first use; ResetBodyPartSight forgets them all
// (the test battle does so between battles).
SBodyPartSight& BodyPartSightOf(const TactUnit& unit);
void ResetBodyPartSight();

// The body parts of `target` visible from `eyes` (bits 0..5 body, head,
// hands, legs): the target's BodyPartSightOf entry; each call counts as a test.
int32_t VisibleBodyParts(const TactUnit& target, const jrx::SVec3& eyes);
