#pragma once
// Stand-ins for the managers and unit operations of the tactical units,
// combat, AI and perception that the battle's accessors and phases call:
// the unit manager, the selection, the items on the ground and the battle
// inventory slots, the visibility step, the slow projectiles, registered
// attacks and autonomous weapons, the plan markers and the after-shot
// effects. Each records its life and the battle's calls (StandInManager.h);
// TactUnit.h holds the unit they act on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/services/StandInManager.h"
#include "TactGameLib/services/TactUnit.h"

class UnitMng : public CStandInManager {
public:
    UnitMng() : CStandInManager("UnitMng") {}

    // A new placed unit at the end of the list, its id its index.
    TactUnit& AddUnit();
    int GetUnitCount() const { return static_cast<int>(units.size()); }
    // The unit at `index`, null outside the list.
    TactUnit* GetUnit(int index) const;
    const std::vector<std::unique_ptr<TactUnit>>& GetUnits() const { return units; }
    // The lowest player squad slot 0 to 6 that no unit holds; -1 when all are held.
    int32_t FindFreePlayerSlot() const;

    // Every placed unit acts; recorded.
    void CarryOutTick() { Call("CarryOutTick"); }
    void ClearTickFlags();
    void RefreshModels() { Call("RefreshModels"); }
    void RebuildUnits() { Call("RebuildUnits"); }
    void RebuildDerivedState() { Call("RebuildDerivedState"); }
    void CreateShadowMaterials() { Call("CreateShadowMaterials"); }
    // What depends on the shown building level is refreshed; recorded.
    void RefreshAfterLevelChange() { Call("RefreshAfterLevelChange"); }
    // After doors, items or models changed: every door's schedule is set to
    // its current state and the units plan again; recorded.
    void ReplanAfterMapChange() { Call("ReplanAfterMapChange"); }
    void ReleaseShadowMaterials() { Call("ReleaseShadowMaterials"); }

    // The unit plays reaction 5 (alive and not falling) or 8, falls (state 1)
    // and its plan becomes a fall; recorded with the unit's id.
    void StartFall(TactUnit& unit, const jrx::SVec3& source, float strength);
    // Reaction 7, fall state 3, the unit stands at its field after the fall.
    void EndFall(TactUnit& unit);
    // Sets the unit's dead flag; recorded.
    void RecordDeath(TactUnit& unit);
    // The wait is planned again, taking the planned stand stance.
    void PlanWaitAgain(TactUnit& unit);
    // The orders of the unit AI; each answers whether it was accepted
    // (TactUnit::acceptsOrders) and is recorded with the unit's id.
    bool OrderAttack(TactUnit& unit, const TactUnit& target);
    bool OrderMove(TactUnit& unit, const SFieldId& field, float moveParameter);
    void OrderWait(TactUnit& unit, int32_t ticks);

private:
    void CallFor(const char* what, const TactUnit& unit) const;

    std::vector<std::unique_ptr<TactUnit>> units;
};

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

class GroundMng : public CStandInManager {
public:
    GroundMng() : CStandInManager("GroundMng") {}
};

class TactEquipSlots : public CStandInManager {
public:
    TactEquipSlots() : CStandInManager("TactEquipSlots") {}
    // The unit's items go to the ground it covers and its inventory is kept
    // as its saved inventory.
    void DropItems(TactUnit& unit);
};

class VisibilityMng : public CStandInManager {
public:
    VisibilityMng() : CStandInManager("VisibilityMng") {}
    void Step() { Call("Step"); }
};

class CSlowProjectileMng : public CStandInManager {
public:
    CSlowProjectileMng() : CStandInManager("SlowProjectileMng") {}
    void Update() { Call("Update"); }
    void Rebuild() { Call("Rebuild"); }
};

class CRegisteredAttackMng : public CStandInManager {
public:
    CRegisteredAttackMng() : CStandInManager("RegisteredAttackMng") {}
    // The entry of the attack parameter `paramId` leaves the list; recorded.
    void UnregisterByAttackParam(int32_t paramId)
    {
        Call(("UnregisterByAttackParam " + std::to_string(paramId)).c_str());
    }
    void Update() { Call("Update"); }
    void Rebuild() { Call("Rebuild"); }
};

class CAutonomWeaponMng : public CStandInManager {
public:
    CAutonomWeaponMng() : CStandInManager("AutonomWeaponMng") {}
    void Update() { Call("Update"); }
};

class PlanMarkerPool : public CStandInManager {
public:
    PlanMarkerPool() : CStandInManager("PlanMarkers") {}
};

class AfterShotFxPool : public CStandInManager {
public:
    AfterShotFxPool() : CStandInManager("AfterShotFx") {}
};
