#pragma once
// Stand-ins for the managers and unit operations of the tactical units,
// combat, AI and perception that the battle's accessors and phases call:
// the unit manager's later operations, the selection and the battle
// inventory slots, the plan markers and the after-shot effects. Each
// records its life and the battle's calls (StandInManager.h); TactUnit.h
// holds the unit they act on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/services/StandInManager.h"
#include "TactGameLib/services/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"

class CItem;

// The unit manager's operations that later work builds (falls and
// standing up, "Carrying out plans: ... unit update and falls"; the orders
// of the unit AI, "Selection, player orders, unit control states and unit
// manager helpers"; the models and shadow materials, "Unit sounds,
// statistics, shadows, throw-arc preview and plan display"). Each is
// recorded as "UnitMng <call> [unit id]".
namespace unitstandin {

void CreateShadowMaterials();
void ReleaseShadowMaterials();
void RefreshModels();
// What depends on the shown building level is refreshed.
void RefreshAfterLevelChange();
// After doors, items or models changed: every door's schedule is set to
// its current state and the units plan again.
void ReplanAfterMapChange();
// The unit plays reaction 5 (alive and not falling) or 8, falls (state 1)
// and its plan becomes a fall.
void StartFall(TactUnit& unit, const jrx::SVec3& source, float strength);
// Reaction 7, fall state 3, the unit stands at its field after the fall.
void EndFall(TactUnit& unit);
// The wait is planned again, taking the planned stand stance.
void PlanWaitAgain(TactUnit& unit);
// The orders of the unit AI; each answers whether it was accepted (the
// AI's acceptsOrders).
bool OrderAttack(TactUnit& unit, const TactUnit& target);
bool OrderMove(TactUnit& unit, const SFieldId& field, float moveParameter);
void OrderWait(TactUnit& unit, int32_t ticks);

}  // namespace unitstandin

// The player's selection, embedded in the battle: borrowed units in order.
class CSelection {
public:
    bool Contains(const TactUnit* unit) const;
    void Remove(const TactUnit* unit);
    void Clear() { units.clear(); }
    // The first selected unit, null for none.
    TactUnit* First() const { return units.empty() ? nullptr : units.front(); }
    // The selected unit with the latest command time, null for none; a
    // stand-in until "Selection, player orders, unit control states and unit
    // manager helpers": the first selected unit.
    TactUnit* GetMainUnit() const { return First(); }

    std::vector<TactUnit*> units;
};

class TactEquipSlots : public CStandInManager {
public:
    TactEquipSlots() : CStandInManager("TactEquipSlots") {}
    // The unit's items go to the ground it covers and its inventory is kept
    // as its saved inventory.
    void DropItems(TactUnit& unit);
    // The equipment screen opens on this player slot; recorded.
    void SetCurrentSlot(int32_t slot) { Call(("SetCurrentSlot " + std::to_string(slot)).c_str()); }
};

class PlanMarkerPool : public CStandInManager {
public:
    PlanMarkerPool() : CStandInManager("PlanMarkers") {}
};

class AfterShotFxPool : public CStandInManager {
public:
    AfterShotFxPool() : CStandInManager("AfterShotFx") {}
};
