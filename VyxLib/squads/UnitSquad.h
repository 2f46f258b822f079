#pragma once
// Squads: named groups of at most seven members. A member (CUnitSquadUnit)
// refers to a barracks unit by id and carries that unit's equipment for the
// squad: an armour and an inventory made from it. The squad manager
// (CUnitSquadMng, the barracks' base) keeps the squads and which one is
// active: the units of the active squad wear their member entry's
// inventory and armour.
//
// Lookups that need the member's unit (SetUnitId, GetUnit) treat an id that
// names no barracks unit as a fatal report; the others answer null, -1 or
// false out of range.
#include <memory>
#include <vector>

#include "VyxLib/items/Inventory.h"
#include "VyxLib/missions/Mission.h"
#include "tvk/strings/MLString.h"

struct SubItemTemplate;
class CBarracks;
class CVYXUnit;

class CUnitSquadUnit {
public:
    CUnitSquadUnit() = default;
    CUnitSquadUnit(const CUnitSquadUnit&) = delete;
    CUnitSquadUnit& operator=(const CUnitSquadUnit&) = delete;

    // Stores the id of an existing barracks unit (else a fatal report) and
    // gives the member that unit's default armour.
    void SetUnitId(int id);
    int GetUnitId() const { return unitId; }
    void SetSlotIndex(int index) { slot = index; }
    int GetSlotIndex() const { return slot; }
    int GetArmourId() const { return armour; }
    Inventory* GetInventory() const { return inventory.get(); }
    Inventory* GetStoredInventory() const { return storedInventory.get(); }
    // A new empty inventory with the armour's slots; a unit wearing the old
    // one drops its effects first and takes the new one with them.
    void SetArmourId(int itemTemplateIndex);
    // Takes ownership of `replacement`, with the same steps as SetArmourId.
    void SetInventory(Inventory* replacement);
    void SetInBase(bool flag) { inBaseOrVYX = flag; }
    bool IsInBase() const { return inBaseOrVYX; }
    // The barracks unit; an id naming none is a fatal report (null after it without a report sink).
    CVYXUnit* GetUnit() const;
    const SubItemTemplate* GetArmourTemplate() const;
    bool HasWeapon() const;
    // The design calls this CanHandleArmour.
    bool CanUseItem(int itemTemplateIndex) const;
    // Not badly wounded, and (without slots) ready, or not overloaded and
    // armed while in the base. A member whose unit is gone is not ready.
    bool IsReady() const;

    // Equipment kept across a mission (SquadRefill.cpp). A pool is a list of
    // item ids, each holding one use of its item while it is in the pool.
    // The stored inventory becomes a copy of the inventory, unless one is kept already.
    void StoreInventory();
    // The inventory becomes the stored copy again (the unit wearing it drops
    // and retakes its effects) and the copy goes; nothing without a copy.
    void RestoreInventory();
    // Brings the inventory back towards the stored layout with items taken
    // from `pool` (see the .cpp); the pool loses what was taken and gains
    // the magazines the reloaded weapons gave back. Nothing for a dead unit
    // or without a stored copy.
    void RefillFromItems(std::vector<int>& pool);
    // The same from the first slot of `cargo`; magazines given back land in
    // that slot where there is room, else they are lost.
    void RefillFromCargo(Inventory& cargo);
    void RefillFromMission(CMission& mission) { RefillFromItems(mission.GetItems()); }

    // The save hooks: the armour's name goes to and comes from
    // armourItemTemplateStringId (none for an empty one).
    void BeforeSave();
    void BeforeLoad();
    void AfterLoad();
    // Once the item registry is read too: the inventories' checks.
    void CheckLoadedItems() const;
    // The member names no unit (a save's id that named none).
    void ForgetUnit() { unitId = -1; }
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

private:
    // Replaces the inventory, moving the unit's effects when it wears it.
    void ReplaceInventory(std::unique_ptr<Inventory> replacement);

    int unitId = -1;
    int slot = -1;
    int armour = -1;
    std::unique_ptr<Inventory> inventory;
    std::unique_ptr<Inventory> storedInventory;
    bool inBaseOrVYX = true;
    std::string armourItemTemplateStringId;  // the armour's name while saving and loading
};

class CUnitSquad {
public:
    static constexpr int kMaxMembers = 7;

    CUnitSquad() = default;
    CUnitSquad(const CUnitSquad&) = delete;
    CUnitSquad& operator=(const CUnitSquad&) = delete;

    int GetSize() const { return static_cast<int>(squadUnitList.size()); }
    CUnitSquadUnit* GetSquadUnit(int index) const;
    bool IsValidIndex(int index) const;
    bool IsValidIndexWithAssert(int index) const { return IsValidIndex(index); }
    CUnitSquadUnit* GetSquadUnitByUnitId(int id) const { return GetSquadUnit(GetSquadUnitIndexByUnitId(id)); }
    int GetSquadUnitIndexByUnitId(int id) const;
    int GetSquadUnitIndexBySlot(int slot) const;
    CUnitSquadUnit* GetSquadUnitBySlot(int slot) const { return GetSquadUnit(GetSquadUnitIndexBySlot(slot)); }
    bool HasUnitWithUnitId(int id) const { return GetSquadUnitIndexByUnitId(id) != -1; }
    bool HasUnitWithSlot(int slot) const { return GetSquadUnitIndexBySlot(slot) != -1; }
    CUnitSquadUnit* GetSquadUnitByCharacterName(const char* name) const;
    // The member's barracks unit; null out of range or when the unit is gone.
    CVYXUnit* GetUnit(int index) const;

    // False for a unit already in the squad and for an eighth member.
    bool AddUnit(int unitId, int slot);
    // Into the lowest free slot of 0 to 6; false when all are taken.
    bool AddUnit(int unitId);
    void RemoveUnit(int index);
    void RemoveUnitByUnitId(int id) { RemoveUnit(GetSquadUnitIndexByUnitId(id)); }
    void RemoveUnitBySlot(int slot) { RemoveUnit(GetSquadUnitIndexBySlot(slot)); }

    bool IsReady() const;
    // The design calls this IsArmed.
    bool AllMembersArmed() const;
    // The design calls this CountArmourUsers.
    int CountArmour(int itemTemplateIndex) const;
    // The design calls this GetResistance.
    int GetMaxHostility() const;
    int GetMaxSoldierLevel() const;
    // (creatures' weight + their inventories + the transport's cargo) / VYXcapacity; 0 when the capacity is 0.
    // The design calls this GetCraftLoad.
    float GetLoadRatio() const;
    // The design calls this IsCraftOverloaded.
    bool IsOverloaded() const { return GetLoadRatio() >= 1.005f; }

    const tvk::CMLString& GetName() const { return name; }
    void SetName(const tvk::CMLString& text) { name = text; }
    CVyx& GetTransport() { return transport; }
    Inventory* GetStoredVyxInventory() const { return storedVyxInventory.get(); }
    // The member whose unit leaves (RemoveDeadUnits): removed as by RemoveUnit.
    void RemoveDeadMembers();
    void ForgetModels() const;
    // Each member's unit gives back the inventory a battle lent it and wears
    // its member entry's again.
    void AfterBattleInventory() const;

    // The members' and the transport's equipment kept across a mission
    // (SquadRefill.cpp): store before leaving, then restore, or refill from
    // the mission's yield and from the transport's cargo.
    void StoreEquipment();
    void RestoreEquipment();
    void RefillFromCargo();
    void RefillFromMission(CMission& mission);

    // After a load: members whose unit id names no unit of `barracks` name none.
    void CheckLoadedMembers(const CBarracks& barracks) const;
    // Once the item registry is read too: the members', the transport's and
    // the stored inventories' checks.
    void CheckLoadedItems();
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

private:
    bool IsActive() const;

    std::vector<std::unique_ptr<CUnitSquadUnit>> squadUnitList;
    CVyx transport;
    std::unique_ptr<Inventory> storedVyxInventory;
    tvk::CMLString name;
};

class CUnitSquadMng {
public:
    CUnitSquadMng() = default;
    CUnitSquadMng(const CUnitSquadMng&) = delete;
    CUnitSquadMng& operator=(const CUnitSquadMng&) = delete;

    int GetSize() const { return static_cast<int>(unitSquadList.size()); }
    CUnitSquad* GetUnitSquad(int index) const;
    bool IsValidIndex(int index) const;
    bool IsValidIndexWithAssert(int index) const { return IsValidIndex(index); }
    int GetActiveSquadIndex() const { return activeSquadIndex; }
    CUnitSquad* GetActiveSquad() const { return GetUnitSquad(activeSquadIndex); }
    // Stores the index; applies it to the units when it changed or `force` is set.
    void SetActiveSquadIndex(int index, bool force);
    // The design calls this AddSquad.
    CUnitSquad* CreateNewSquad(const tvk::CMLString& squadName);
    // The squad named by the localised text of `key` in `package`.
    CUnitSquad* CreateNewSquad(const char* key, const char* package);
    void RemoveSquad(int index);
    void RemoveSquad(const CUnitSquad* squad);
    // Every unit leaves its squad (its equipment effects removed), then every
    // squad is deleted; the active index stays.
    void Clear();
    // Removes the members whose units are dead.
    void RemoveDeadUnits();
    void ClearModelAttachments() const;
    // When a battle ends: every squad's AfterBattleInventory.
    void AfterBattleInventory() const;
    // Every unit leaves its squad; the members of the active squad take it.
    void ApplyActiveSquad();
    int IndexOf(const CUnitSquad* squad) const;

    // After a load: an active index that names no squad becomes -1.
    void AfterLoad();
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

protected:
    std::vector<std::unique_ptr<CUnitSquad>> unitSquadList;
    int activeSquadIndex = -1;
};
