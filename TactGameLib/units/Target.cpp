#include "TactGameLib/units/Target.h"

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"

void Target::SetDoNotEnterFields(std::span<const Field* const> cells)
{
    const FieldMng* fields = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    if (fields) doNotEnterFields = fields->ToIds(cells);
}
