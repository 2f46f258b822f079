#pragma once
// How the handlers of the script interface find the battle's objects by the
// names scripts give them (exact names; items by registry number), and the
// unit operations several families share. Every lookup answers null
// without a battle or a match. Main thread only.
#include <cstdint>

class CArea;
class CItem;
class CTactGameSide;
class TactGame;
class TactSquad;
class TactUnit;
struct SubItemTemplate;

namespace tactscript {

TactGame* Game();
TactSquad* FindSquad(const char* name);
TactUnit* FindUnit(const char* name);
CTactGameSide* FindSide(const char* name);
// The side of that name, created (an enemy of all others) when absent.
CTactGameSide* FindOrCreateSide(const char* name);
CArea* FindArea(const char* name);
// Null for a negative number, one beyond the registry or an empty slot.
CItem* FindItem(int32_t number);
const SubItemTemplate* FindItemTemplate(const char* name);

// The unit stands on a field of the area: the area's stand fields for its
// whole footprint, then for part of it, then the nearest one. False for a
// null area or when none takes the unit.
bool PlaceUnitInArea(TactUnit& unit, const CArea* area);
// Up to 200 random fields proposed by the grid for the unit's footprint.
bool PlaceUnitRandomly(TactUnit& unit);
// Into the area, else at random; the unit's `placed` afterwards.
bool PlaceUnitInAreaOrRandomly(TactUnit& unit, const CArea* area);
// A placed unit with a field of its footprint in the area.
bool StandsInArea(const TactUnit& unit, const CArea& area);

}  // namespace tactscript
