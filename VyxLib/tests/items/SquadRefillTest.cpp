/*
 * Tests how a squad member tops up bag and rifle from loose clips or the cargo hold, and how
 * stored equipment is brought back. Both tests store a layout with StoreEquipment, change the live
 * equipment, then refill or restore and compare the rounds found. Each ends by checking use counts
 * against holders, so the helpers must give up their own use of an item once a slot or weapon
 * holds it.
 */
#include <gtest/gtest.h>

#include "VyxLib/tests/items/SquadFixture.h"

namespace {

using namespace itemtest;

class SquadRefill : public SquadFixture {
protected:
    void SetUp() override
    {
        SquadFixture::SetUp();
        squad = barracks->CreateNewSquad(tvk::CMLString("Alpha"));
        squad->AddUnit(AddUnit(0));
        member = squad->GetSquadUnit(0);
    }

    // Rifle clips with these rounds placed in `slot` of `inventory`.
    void PlaceClips(Inventory& inventory, const char* slot, const std::vector<int>& rounds)
    {
        for (int n : rounds) {
            CItem* clip = Magazine(kRifleClip, n);
            int column = 0;
            int row = 0;
            int displaced = -1;
            // The check supplies a free cell through column and row; at 0, 0 a second clip would
            // land on the first. A failed ASSERT leaves only this helper, not the test that called
            // it.
            ASSERT_TRUE(inventory.CanPlaceItemByName(clip->id, column, row, slot, true, true));
            ASSERT_TRUE(inventory.PlaceItemByName(clip->id, column, row, slot, displaced));
            manager->ReleaseItem(clip->id);
        }
    }
    // A rifle in the double-hand slot, loaded with a clip of `rounds` (-1: unloaded).
    CItem* PlaceRifle(int rounds)
    {
        CItem* rifle = Make(kRifle);
        int displaced = -1;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(member->GetInventory()->PlaceItemByName(rifle->id, 0, 0, "DoubleHand", displaced));
        manager->ReleaseItem(rifle->id);
        LoadRifle(rifle, rounds);
        return rifle;
    }
    void LoadRifle(CItem* rifle, int rounds)
    {
        // The old clip's use passes to the caller on unloading and is dropped here. A negative
        // count stops after this step, whereas 0 goes on to load an empty clip.
        manager->ReleaseItem(rifle->weapon.UnloadAmmo());
        if (rounds < 0) return;
        CItem* clip = Magazine(kRifleClip, rounds);
        int previous = -1;
        EXPECT_TRUE(rifle->weapon.LoadAmmo(clip->id, previous));
        manager->ReleaseItem(clip->id);
    }
    // The rounds of the items placed in a slot, in placement order.
    static std::vector<int> Rounds(const InventorySlot& slot)
    {
        std::vector<int> rounds;
        for (int n = 0; n < slot.GetItemCount(); ++n) rounds.push_back(slot.GetPlacedItem(n)->ammo.roundCount);
        return rounds;
    }
    static std::vector<int> Rounds(const std::vector<int>& pool)
    {
        std::vector<int> rounds;
        for (int id : pool) rounds.push_back(GetGameItem(id)->ammo.roundCount);
        return rounds;
    }
    InventorySlot& Bag() const
    {
        return *member->GetInventory()->GetSlot(member->GetInventory()->FindSlotByName("Bag"));
    }
    Inventory& Cargo() const { return squad->GetTransport().inventory; }
    // A stored layout holds uses of its own, so it counts until it is restored. The squad's stored
    // cargo copy is left out, which works because the hold is empty whenever these tests store.
    std::vector<const Inventory*> Holders() const
    {
        std::vector<const Inventory*> inventories = MemberInventories();
        if (member->GetStoredInventory()) inventories.push_back(member->GetStoredInventory());
        inventories.push_back(&Cargo());
        return inventories;
    }

    CUnitSquad* squad = nullptr;
    CUnitSquadUnit* member = nullptr;
};

// Clips are full at 30 rounds.
TEST_F(SquadRefill, MembersTakeWhatTheirStoredLayoutMisses)
{
    // Bags are compared by number of clips, not rounds: a stored {30} against a bag of {12} misses
    // nothing. For the rifle, an empty clip and a pool of {10, 20} give a loaded 20 and a pool of
    // {10, 0}, as the clip taken out goes to the end.
    struct Row {
        const char* what;
        bool dead;
        std::vector<int> storedBag;  // clips remembered in the bag
        std::vector<int> bag;        // clips in the bag at the refill
        int storedLoaded;            // the remembered rifle's clip (-1: unloaded, -2: no rifle)
        int loaded;                  // the rifle's clip at the refill
        std::vector<int> pool;       // the pool, or with fromCargo the cargo hold
        bool fromCargo;
        std::vector<int> bagAfter;
        int loadedAfter;
        std::vector<int> poolAfter;  // what is left in the pool, or in the hold
    } rows[] = {
        {"a dead member", true, {30, 30}, {}, -2, -2, {30, 30}, false, {}, -2, {30, 30}},
        {"two full over an empty", false, {30, 30}, {}, -2, -2, {30, 0, 30}, false, {30, 30}, -2, {0}},
        {"the single non-full candidate", false, {30, 30}, {30}, -2, -2, {5}, false, {30, 5}, -2, {}},
        {"nothing missing", false, {30}, {12}, -2, -2, {30}, false, {12}, -2, {30}},
        {"a full magazine for the rifle", false, {}, {}, 30, 0, {30, 10, 20}, false, {}, 30, {10, 20, 0}},
        {"else the one nearest the end", false, {}, {}, 30, 0, {10, 20}, false, {}, 20, {10, 0}},
        {"a full rifle is left alone", false, {}, {}, 30, 30, {30}, false, {}, 30, {30}},
        {"an unloaded rifle stays unloaded", false, {}, {}, -1, -1, {30}, false, {}, -1, {30}},
        {"the cargo takes the returned clip", false, {30}, {}, 30, 4, {30, 30}, true, {30}, 30, {4}},
        {"the cargo keeps what is not taken", false, {30}, {30}, -2, -2, {7, 30}, true, {30}, -2, {7, 30}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The framework has already run SetUp, so TearDown comes first; its own final TearDown
        // then clears the last row's world.
        TearDown();  // a fresh world for every row
        SetUp();
        CItem* rifle = row.storedLoaded == -2 ? nullptr : PlaceRifle(row.storedLoaded);
        PlaceClips(*member->GetInventory(), "Bag", row.storedBag);
        squad->StoreEquipment();
        // Emptied only after the store, so the remembered layout keeps its clips while the live
        // bag starts over.
        Bag().RemoveAll();
        PlaceClips(*member->GetInventory(), "Bag", row.bag);
        if (rifle) LoadRifle(rifle, row.loaded);
        if (row.dead) barracks->Get(member->GetUnitId())->GetHealth().Kill();

        std::vector<int> pool;
        if (row.fromCargo) {
            PlaceClips(Cargo(), "Vyx12x16", row.pool);
            squad->RefillFromCargo();
        } else {
            for (int n : row.pool) pool.push_back(Magazine(kRifleClip, n)->id);
            // The pool is changed in place: ids taken leave it and a swapped-out clip joins it.
            // What remains is still the test's to release, but only after CheckUses has counted
            // it.
            member->RefillFromItems(pool);
        }

        EXPECT_EQ(Rounds(Bag()), row.bagAfter);
        if (rifle) {
            const CItem* clip = rifle->weapon.GetAmmoItem();
            EXPECT_EQ(clip ? clip->ammo.roundCount : -1, row.loadedAfter);
        }
        EXPECT_EQ(row.fromCargo ? Rounds(*Cargo().GetSlot(0)) : Rounds(pool), row.poolAfter);
        CheckUses(Holders(), pool);
        for (int id : pool) manager->ReleaseItem(id);
    }
}

TEST_F(SquadRefill, RestoreUndoesChangesOnceAndOnlyAfterAStore)
{
    barracks->SetActiveSquadIndex(0, true);
    CVYXUnit* unit = barracks->Get(member->GetUnitId());
    CItem* rifle = PlaceRifle(30);
    unit->AssignHeldWeapons();
    ASSERT_EQ(rifle->weapon.GetHoldingUnit(), unit);

    squad->RestoreEquipment();  // nothing stored: nothing changes
    EXPECT_EQ(member->GetInventory()->GetDoubleHandItem(), rifle);

    squad->StoreEquipment();
    const Inventory* firstCopy = member->GetStoredInventory();
    const Inventory* firstCargoCopy = squad->GetStoredVyxInventory();
    // Tells the two stores apart: had the second one replaced the first copy, the restored clip
    // would hold 2 rounds instead of 30.
    LoadRifle(rifle, 2);
    squad->StoreEquipment();  // the first copies stay
    EXPECT_EQ(member->GetStoredInventory(), firstCopy);
    EXPECT_EQ(squad->GetStoredVyxInventory(), firstCargoCopy);
    PlaceClips(Cargo(), "Vyx12x16", {30});

    // Cleared so that a true value at the end can only come from the restore.
    unit->modelDirty = false;
    squad->RestoreEquipment();
    EXPECT_EQ(member->GetStoredInventory(), nullptr);
    EXPECT_EQ(squad->GetStoredVyxInventory(), nullptr);
    EXPECT_EQ(Cargo().GetSlot(0)->GetItemCount(), 0);
    // Fetched anew, since the restore may put a different item in the slot than the one rifle
    // points to.
    const CItem* restored = member->GetInventory()->GetDoubleHandItem();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->weapon.GetAmmoItem()->ammo.roundCount, 30);
    EXPECT_EQ(restored->weapon.GetHoldingUnit(), unit);
    // Exactly 1 rules out both an effect lost in the restore (0) and one applied a second time
    // (2).
    EXPECT_EQ(OwnUses(*unit, effects.armour), 1);
    EXPECT_EQ(OwnUses(*unit, effects.rifle), 1);
    EXPECT_TRUE(unit->modelDirty);
    CheckUses(Holders());
}

}  // namespace
