// Storing a squad's equipment before it leaves and restoring or refilling
// it afterwards. Refills bring each member's slots back towards the stored
// layout, slot by slot, with items of the same kind taken from a pool.
#include <algorithm>

#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/squads/UnitSquad.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// The member's unit: an id outside the barracks is a fatal report, a deleted unit null.
CVYXUnit* MemberUnit(int unitId)
{
    const CBarracks* barracks = GBarracks();
    return barracks ? barracks->At(unitId) : nullptr;
}

bool IsFullAmmo(const CItem* item) { return item->IsAmmo() && item->ammo.IsFull(); }

// Removes the first occurrence of `id` from the pool and gives back the pool's use of it.
void TakeFromPool(std::vector<int>& pool, int id)
{
    const auto found = std::find(pool.begin(), pool.end(), id);
    if (found == pool.end()) return;
    pool.erase(found);
    if (CItemManager* manager = GetItemManager()) manager->ReleaseItem(id);
}

// The items of `slot` interchangeable with `item`, in placement order; `skip` (an entry index) left out.
void CollectInterchangeable(const InventorySlot& slot, const CItem* item, int skip, std::vector<CItem*>& found)
{
    for (int n = 0; n < slot.GetItemCount(); ++n) {
        CItem* placed = slot.GetPlacedItem(n);
        if (n != skip && placed && placed->IsInterchangeable(item)) found.push_back(placed);
    }
}

// The pool's items interchangeable with `item`, from the last entry to the first.
std::vector<CItem*> PoolCandidates(const std::vector<int>& pool, const CItem* item)
{
    std::vector<CItem*> candidates;
    for (auto id = pool.rbegin(); id != pool.rend(); ++id) {
        CItem* candidate = GetGameItem(*id);
        if (candidate && candidate->IsInterchangeable(item)) candidates.push_back(candidate);
    }
    return candidates;
}

// The magazine for a reload: the full one nearest the pool's end, else the
// one nearest the end; null when the pool has none like `magazine`.
CItem* FindReloadMagazine(const std::vector<int>& pool, const CItem* magazine)
{
    CItem* nearest = nullptr;
    for (CItem* candidate : PoolCandidates(pool, magazine)) {
        if (!candidate->IsAmmo()) continue;
        if (candidate->ammo.IsFull()) return candidate;
        if (!nearest) nearest = candidate;
    }
    return nearest;
}

struct SRefill {
    CVYXUnit* unit;
    bool worn;  // the unit wears the refilled inventory
    std::vector<int>& pool;

    // Fills `current` up to the length of `remembered` from the pool; full
    // magazines go first while there are more candidates than gaps.
    void FillMissing(InventorySlot& slot, const std::vector<CItem*>& remembered, std::vector<CItem*>& current) const
    {
        const std::vector<CItem*> candidates = PoolCandidates(pool, remembered.front());
        int fullLeft = static_cast<int>(std::count_if(candidates.begin(), candidates.end(), IsFullAmmo));
        for (size_t c = 0; c < candidates.size() && current.size() < remembered.size(); ++c) {
            CItem* candidate = candidates[c];
            const size_t missing = remembered.size() - current.size();
            if (slot.ContainsItem(candidate->id)) continue;  // an id pooled twice
            const bool full = IsFullAmmo(candidate);
            if (fullLeft > 0 && candidate->IsAmmo() && !full && candidates.size() - c > missing) continue;
            int column = 0;
            int row = 0;
            int displaced = -1;
            if (!slot.CanPlaceItem(candidate->id, column, row, true, true)) continue;
            if (!slot.PutItem(candidate->id, column, row, displaced)) continue;
            if (candidate->IsWeapon())
                candidate->weapon.AttachToUnit(unit, worn && slot.AreHands(), slot.GetTemplate());
            TakeFromPool(pool, candidate->id);
            current.push_back(candidate);
            if (fullLeft > 0 && full) --fullLeft;
        }
    }

    // Reloads the current weapons whose remembered twins were loaded, pair
    // by pair until the first pair that is not two like weapons.
    void Reload(const std::vector<CItem*>& remembered, const std::vector<CItem*>& current) const
    {
        for (size_t m = 0; m < remembered.size() && m < current.size(); ++m) {
            const CItem* was = remembered[m];
            CItem* now = current[m];
            if (!was->IsWeapon() || was->IsAmmo() || !now->IsInterchangeable(was)) return;
            const CItem* wasLoaded = was->weapon.GetAmmoItem();
            const CItem* loaded = now->weapon.GetAmmoItem();
            if (!wasLoaded || (loaded && loaded->IsAmmo() && loaded->ammo.IsFull())) continue;
            CItem* magazine = FindReloadMagazine(pool, wasLoaded);
            int previous = -1;
            if (!magazine || !now->weapon.LoadAmmo(magazine->id, previous)) continue;
            TakeFromPool(pool, magazine->id);
            if (previous != -1) pool.push_back(previous);  // its use passes to the pool
        }
    }

    void RefillSlot(InventorySlot& slot, const InventorySlot& stored) const
    {
        for (int j = 0; j < stored.GetItemCount(); ++j) {
            CItem* item = stored.GetPlacedItem(j);
            if (!item) continue;
            std::vector<CItem*> remembered{item};
            CollectInterchangeable(stored, item, j, remembered);
            std::vector<CItem*> current;
            CollectInterchangeable(slot, item, -1, current);
            if (current.size() < remembered.size()) FillMissing(slot, remembered, current);
            Reload(remembered, current);
        }
    }
};

}  // namespace

void CUnitSquadUnit::StoreInventory()
{
    if (inventory && !storedInventory) storedInventory = std::make_unique<Inventory>(*inventory);
}

void CUnitSquadUnit::RestoreInventory()
{
    if (!inventory || !storedInventory) return;
    CVYXUnit* unit = MemberUnit(unitId);
    const bool worn = unit && unit->GetActiveInventory() == inventory.get();
    if (worn) {
        unit->RemoveArmourEffect();
        unit->ReleaseHeldWeapons();
        unit->RemoveInventoryEffects();
        // The copy's weapons name the unit as holder; the restored ones take it again below.
        storedInventory->DetachWeapons();
    }
    *inventory = *storedInventory;
    if (worn) {
        unit->ApplyArmourEffect();
        unit->AssignHeldWeapons();
        unit->ApplyInventoryEffects();
    }
    storedInventory.reset();
    if (unit) unit->modelDirty = true;
}

void CUnitSquadUnit::RefillFromItems(std::vector<int>& pool)
{
    CVYXUnit* unit = MemberUnit(unitId);
    if (!unit || unit->GetHealth().IsDead() || !storedInventory || !inventory) return;
    const SRefill refill{unit, unit->GetActiveInventory() == inventory.get(), pool};
    for (int i = 0; i < inventory->GetSlotCount(); ++i) {
        InventorySlot* slot = inventory->GetSlot(i);
        const InventorySlot* stored = storedInventory->GetSlot(i);
        if (slot && stored) refill.RefillSlot(*slot, *stored);
    }
}

void CUnitSquadUnit::RefillFromCargo(Inventory& cargo)
{
    if (!inventory || !storedInventory || inventory->GetSlotCount() != storedInventory->GetSlotCount()) return;
    InventorySlot* hold = cargo.GetSlot(0);
    CItemManager* manager = GetItemManager();
    if (!hold || !manager) return;
    std::vector<int> pool;
    for (const InventoryItem& entry : hold->items)
        if (manager->AcquireItem(entry.itemId)) pool.push_back(entry.itemId);
    RefillFromItems(pool);
    // What is still pooled stays in the hold; what the member took leaves it.
    for (int n = hold->GetItemCount() - 1; n >= 0; --n) {
        const int id = hold->GetEntry(n)->itemId;
        if (std::find(pool.begin(), pool.end(), id) != pool.end())
            TakeFromPool(pool, id);
        else
            manager->ReleaseItem(hold->RemoveItemAt(n));
    }
    // The rest are magazines the reloads gave back: into the hold where
    // they fit; one that does not fit is released with the pool's use, and so lost.
    for (int id : pool) {
        int column = 0;
        int row = 0;
        int displaced = -1;
        if (hold->CanPlaceItem(id, column, row, true, true)) hold->PutItem(id, column, row, displaced);
        manager->ReleaseItem(id);
    }
}

void CUnitSquad::StoreEquipment()
{
    for (const std::unique_ptr<CUnitSquadUnit>& member : squadUnitList) member->StoreInventory();
    if (!storedVyxInventory) storedVyxInventory = std::make_unique<Inventory>(transport.inventory);
}

void CUnitSquad::RestoreEquipment()
{
    for (const std::unique_ptr<CUnitSquadUnit>& member : squadUnitList) member->RestoreInventory();
    if (!storedVyxInventory) return;
    transport.inventory = *storedVyxInventory;
    storedVyxInventory.reset();
}

void CUnitSquad::RefillFromCargo()
{
    for (const std::unique_ptr<CUnitSquadUnit>& member : squadUnitList) member->RefillFromCargo(transport.inventory);
}

void CUnitSquad::RefillFromMission(CMission& mission)
{
    for (const std::unique_ptr<CUnitSquadUnit>& member : squadUnitList) member->RefillFromMission(mission);
}
