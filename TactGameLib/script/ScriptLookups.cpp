/*
 * Turns the names and numbers scripts pass in into pointers to live objects, and puts units on the
 * grid. Each lookup tests that its source exists before reading it, so callers need to test only
 * the pointer they get. The placing functions collect candidate fields from an area or from the
 * grid and hand them to PlaceOnField, where the unit manager has the last word.
 */
#include "TactGameLib/script/ScriptLookups.h"

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/items/ItemManager.h"

namespace tactscript {

namespace {

constexpr int kRandomPlacementTries = 200;

// A null field counts as a refusal, so search results can be passed in untested. Both managers
// must already have been tested by the caller.
bool PlaceOnField(TactUnit& unit, const Field* field)
{
    if (!field) return false;
    UnitMng* units = TactGame::GetUnitMng();
    const SFieldId id = TactGame::GetFieldMng()->GetId(*field);
    return units->PlaceUnit(unit.id, id, units->ChooseFacing(&unit, id));
}

}  // namespace

TactGame* Game() { return TactGame::GetTactGame(); }

TactSquad* FindSquad(const char* name)
{
    return Game() && TactGame::GetSquadMng() ? TactGame::GetSquadMng()->FindSquad(name) : nullptr;
}

TactUnit* FindUnit(const char* name)
{
    return Game() && TactGame::GetUnitMng() ? TactGame::GetUnitMng()->FindUnit(name) : nullptr;
}

CTactGameSide* FindSide(const char* name)
{
    return Game() && TactGame::GetTactGameSideMng() ? TactGame::GetTactGameSideMng()->FindSide(name) : nullptr;
}

CTactGameSide* FindOrCreateSide(const char* name)
{
    // Looked up again after creation, so the answer is null if no side of that name came about.
    if (CTactGameSide* side = FindSide(name)) return side;
    if (!Game() || !TactGame::GetTactGameSideMng()) return nullptr;
    TactGame::GetTactGameSideMng()->CreateSide(name);
    return FindSide(name);
}

CArea* FindArea(const char* name)
{
    return Game() && TactGame::GetAreasMng() ? TactGame::GetAreasMng()->GetArea(name) : nullptr;
}

CItem* FindItem(int32_t number)
{
    const CItemManager* items = GetItemManager();
    return items ? items->GetItem(number) : nullptr;
}

const SubItemTemplate* FindItemTemplate(const char* name)
{
    const CSharedData* data = GSharedData();
    return data ? data->itemTemplate.Find(name) : nullptr;
}

bool PlaceUnitInArea(TactUnit& unit, const CArea* area)
{
    if (!area || !Game() || !TactGame::GetFieldMng() || !TactGame::GetUnitMng()) return false;
    for (const bool whole : {true, false})
        if (PlaceOnField(unit, area->FindStandField(unit, whole))) return true;
    return PlaceOnField(unit, area->FindNearestStandField(unit));
}

bool PlaceUnitRandomly(TactUnit& unit)
{
    FieldMng* fields = Game() ? TactGame::GetFieldMng() : nullptr;
    if (!fields || !TactGame::GetUnitMng()) return false;
    const int height = static_cast<int>(TactUnit::kStandingHeight);
    // A unit that is already placed draws no field and answers true where it stands.
    for (int attempt = 0; attempt < kRandomPlacementTries && !unit.placed; ++attempt)
        PlaceOnField(unit, fields->FindRandomStandable(true, unit.GetShapeId(), height));
    return unit.placed;
}

bool PlaceUnitInAreaOrRandomly(TactUnit& unit, const CArea* area)
{
    // The answer is `placed`, not the area's result: a unit still placed after the area refused it
    // also answers true.
    if (!PlaceUnitInArea(unit, area)) PlaceUnitRandomly(unit);
    return unit.placed;
}

bool StandsInArea(const TactUnit& unit, const CArea& area)
{
    return unit.placed && area.ContainsAnyCoveredField(unit.GetField(), unit.GetShapeId());
}

}  // namespace tactscript
