#include "TactGameLib/services/UnitPlacement.h"

#include "TactGameLib/services/TactGame.h"
#include "TactGameLib/services/TactUnit.h"

bool UnitPlacementTest(const TactUnit& unit, const SFieldId& id, int /*checkFootprint*/, int /*checkOthers*/)
{
    const TactGame* game = TactGame::GetTactGame();
    const Field* cell = game ? game->GetFieldMng()->GetField(id) : nullptr;
    return cell && cell->CanStand(unit.shapeId, kPlacementHeight);
}
