/*
 * Looks up battle, grid and cell in turn, passing null on when one is missing, so the stand test
 * runs only on an existing cell.
 */
#include "TactGameLib/services/UnitPlacement.h"

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/services/TactUnit.h"

bool UnitPlacementTest(const TactUnit& unit, const SFieldId& id, int /*checkFootprint*/, int /*checkOthers*/)
{
    const FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    const Field* cell = grid ? grid->GetField(id) : nullptr;
    return cell && cell->CanStand(unit.shapeId, kPlacementHeight);
}
