/*
 * Finds the gap between a door and a placed footprint by comparing each door field with each
 * covered field and keeping the smallest distance.
 */
#include "TactGameLib/services/Door.h"

#include <algorithm>
#include <limits>

#include "TactGameLib/game/TactGame.h"

float Door::DistanceToShape(const SFieldId& id, int shape) const
{
    const FieldMng& grid = *TactGame::GetFieldMng();
    float best = std::numeric_limits<float>::max();
    const Field* anchor = grid.GetField(id);
    // With no anchor, or no resolvable door field, the result stays the largest float, so
    // IsNearShape answers false.
    if (!anchor) return best;
    std::vector<Field*> covered;
    TactGame::GetShapeMng()->GetCoveredFields(*anchor, shape, covered);
    for (const SFieldId& doorField : fields) {
        const Field* cell = grid.GetField(doorField);
        if (!cell) continue;
        for (const Field* c : covered)
            best = std::min(best, grid.GetFieldPosition(*cell).Distance(grid.GetFieldPosition(*c)));
    }
    return best;
}
