/*
 * Answers body-part visibility from a table keyed by unit address, with no line traced, and counts
 * the tests per unit.
 */
#include "TactGameLib/services/TactUnit.h"

#include <map>

#include "TactGameLib/animation/PlanTime.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/services/UnitComponents.h"
#include "VyxLib/animation/AnimSubject.h"

namespace {

std::map<const TactUnit*, SBodyPartSight>& Sights()
{
    static std::map<const TactUnit*, SBodyPartSight> sights;
    return sights;
}

}  // namespace

SBodyPartSight& BodyPartSightOf(const TactUnit& unit) { return Sights()[&unit]; }

// Invalidates references from BodyPartSightOf; without it, a new unit at a reused address would
// inherit the old entry.
void ResetBodyPartSight() { Sights().clear(); }

int32_t VisibleBodyParts(const TactUnit& target, const jrx::SVec3& /*eyes*/)
{
    SBodyPartSight& sight = BodyPartSightOf(target);
    ++sight.partTests;
    return sight.visibleParts;
}
