// The battle inventory screen's state: slots built when it opens, moves
// recorded from drags and drops, commits planning one equipment step per
// changed unit, cancels restoring the units' effects, and every use of
// every item held exactly once throughout (with a random soak).
#include <random>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/units/ItemHolders.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/TactEquipSlots.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitPredictData.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/tests/units/UnitDatabase.h"
#include "VyxLib/units/UnitModifiers.h"

namespace battletest {
namespace {

// Two armed units in two slots give each test one unit to change and one to compare with. The
// tests drive the screen through its public calls and then let ExpectRegistryHolds count who holds
// which item.
class EquipSlots : public Battle {
protected:
    void SetUp() override
    {
        Battle::SetUp();
        first = &AddPlayerUnit(1, 1);
        second = &AddPlayerUnit(4, 4);
        for (TactUnit* unit : {first, second}) {
            // The ids are kept because creating a rifle leaves one use with the fixture, which the
            // count of holders has to include.
            const int rifle = ArmWithRifle(*unit).id;
            (unit == first ? firstRifle : secondRifle) = rifle;
            // The planner's current state is pointed at the unit's own inventory and the battle's
            // ground, so opening the screen and planning start from the real objects.
            unit->planner->current.SetLiveObjects(unit->GetInventory(0), nullptr,
                                                  &TactGame::GetGroundMng()->GetGround());
        }
    }

    // The copy of the unit's rifle in the selected slot's working inventory.
    int WorkRifle()
    {
        // Without a selected slot there is no working inventory, and after a drag the hands may be
        // empty. Both give -1, so callers need no check of their own before asking.
        const Inventory* work = Slots().GetWorkInventory();
        const CItem* rifle = work ? work->GetDoubleHandItem() : nullptr;
        return rifle ? rifle->id : -1;
    }

    TactEquipSlots& Slots() { return *TactGame::GetEquipSlots(); }
    const SubNormalslot* Hands(const TactUnit& unit) const
    {
        // Drags and recorded moves name a slot by its template, not by the slot object of one
        // inventory, so this value can be compared with a move's sourceSlot although the move was
        // made on a copy.
        return unit.GetInventory(0)->GetDoubleHandSlot()->GetTemplate();
    }

    // Every use of every item has one holder among the units' inventories,
    // the screen's copies and the grounds, plus the ids the test holds.
    void ExpectRegistryHolds(const std::vector<int>& held = {})
    {
        std::vector<const Inventory*> inventories = {first->GetInventory(0), second->GetInventory(0)};
        std::vector<const Ground*> grounds = {&TactGame::GetGroundMng()->GetGround()};
        for (const TactUnit* unit : {first, second}) {
            const UnitPredictData& planned = unit->planner->planned;
            // A prediction that does not own its objects only refers to ones held elsewhere, and
            // taking them in would count their items twice.
            if (!planned.OwnsItsObjects()) continue;
            inventories.push_back(planned.GetInventory());
            if (planned.GetStore()) inventories.push_back(planned.GetStore());
            if (planned.GetGround()) grounds.push_back(planned.GetGround());
        }
        // All slots are visited, not just the two in use. The copies of an unused slot are null
        // and are skipped.
        for (int32_t slot = 0; slot < TactEquipSlots::kSlotCount; ++slot) {
            const SEquipSlotState& state = Slots().GetSlot(slot);
            for (const Inventory* copy : {state.workInventory.get(), state.srcInventory.get(),
                                          state.workCraftStorage.get(), state.srcCraftStorage.get()})
                if (copy) inventories.push_back(copy);
            for (const Ground* copy : {state.workGround.get(), state.srcGround.get()})
                if (copy) grounds.push_back(copy);
        }
        // An id stands in this list once for each use, so the same item may appear several times.
        std::vector<int> all = held;
        all.insert(all.end(), {firstRifle, secondRifle});  // the uses the fixture's creation keeps
        ExpectOneHolderPerUse(inventories, grounds, all);
    }

    TactUnit* first = nullptr;
    TactUnit* second = nullptr;
    int firstRifle = -1, secondRifle = -1;
};

TEST_F(EquipSlots, OpeningCopiesEveryUnitAndCommittingPlansOnlyChangedOnes)
{
    // The battle runs first, so that the pause seen after opening is the screen's doing.
    RunAt(2);
    Slots().Open();
    EXPECT_FALSE(game->running) << "the battle pauses";
    for (const TactUnit* unit : {first, second}) {
        const SEquipSlotState& state = Slots().GetSlot(unit->slot);
        ASSERT_TRUE(state.workInventory && state.srcInventory) << unit->id;
        const CItem* copy = state.workInventory->GetDoubleHandItem();
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->tagId, unit->GetInventory(0)->GetDoubleHandItem()->tagId) << "a copy of the rifle";
        EXPECT_TRUE(state.workGround && state.srcGround);
        EXPECT_FALSE(state.workCraftStorage) << "no craft area in this battle";
        EXPECT_FALSE(state.dropFields.empty());
        EXPECT_TRUE(state.effectBackup);
        // While the screen is open, the unit's tacticalInventory points to its second inventory.
        // ResetAll sets it back to null, as checked at the end.
        EXPECT_EQ(unit->GetVYXUnit()->tacticalInventory, unit->GetInventory(1));
    }
    ExpectRegistryHolds();
    Slots().SelectSlot(first->slot);
    ASSERT_EQ(Slots().GetSelectedUnit(), first);
    // The drag has to start before the drop, since the recorded move takes its source from it and
    // the drop then clears it.
    Slots().StartDragFromSlot(Hands(*first));
    Slots().DropToGround(first->planner->current.field, WorkRifle());
    // The check stops the test here on failure, because front() on an empty list is undefined.
    ASSERT_EQ(Slots().GetSlot(first->slot).transaction.transactions.size(), 1u);
    const SSimpleTransaction& move = Slots().GetSlot(first->slot).transaction.transactions.front();
    EXPECT_EQ(move.sourceSlot, Hands(*first));
    EXPECT_TRUE(move.IsTargetGround());
    EXPECT_EQ(move.TargetField(), first->planner->current.field);
    EXPECT_EQ(Slots().GetDragSourceSlot(), nullptr) << "a drop clears the drag";
    const auto equipSteps = [](const TactUnit& unit) {
        const UnitPlan& plan = unit.planner->plan;
        int count = 0;
        // Steps are numbered from beginIndex, not from 0: with beginIndex 3 and two steps, the
        // loop reads 3 and 4.
        for (int32_t i = 0; i < plan.Size(); ++i) count += plan.GetAt(plan.beginIndex + i)->action == kActionEquip;
        return count;
    };
    Slots().Commit();
    EXPECT_EQ(equipSteps(*first), 1) << "one step for the changed unit";
    EXPECT_EQ(equipSteps(*second), 0) << "none for the unchanged";
    // The holders are counted twice, here while the screen's copies exist beside the newly planned
    // state, and once more after ResetAll has given the copies up.
    ExpectRegistryHolds();
    Slots().ResetAll();
    EXPECT_EQ(first->GetVYXUnit()->tacticalInventory, nullptr);
    ExpectRegistryHolds();
}

TEST_F(EquipSlots, WithoutCraftStorageNothingGoesIntoTheCraft)
{
    Slots().Open();
    Slots().SelectSlot(first->slot);
    Slots().StartDragFromSlot(Hands(*first));
    // A unit is selected and a drag is under way, so the absent craft storage is what stops both
    // calls. Neither may record a move or change who holds the rifle.
    Slots().DropIntoCraft(0, 0, firstRifle, false);
    EXPECT_FALSE(Slots().PutIntoCraft(firstRifle));
    EXPECT_TRUE(Slots().GetSlot(first->slot).transaction.transactions.empty());
    EXPECT_EQ(Slots().GetWorkCraftStorage(), nullptr);
    ExpectRegistryHolds();
}

TEST_F(EquipSlots, ARandomDropWithoutFieldsRecordsNothingButReleasesTheScreensUse)
{
    // The unit leaves the field before the screen opens, because the drop fields are gathered on
    // opening.
    first->Unplace();
    Slots().Open();
    Slots().SelectSlot(first->slot);
    ASSERT_TRUE(Slots().GetSlot(first->slot).dropFields.empty());
    const int rifle = WorkRifle();
    ASSERT_EQ(Slots().GetWorkInventory()->GetDoubleHandSlot()->RemoveItemById(rifle), rifle);  // the screen's use
    // Taking the rifle out of the working slot left its use with the caller, and DropAtRandom
    // takes that use over even when it finds no field. The count below names no held ids, so a use
    // not released here would show up.
    Slots().DropAtRandom(rifle);
    EXPECT_TRUE(Slots().GetSlot(first->slot).transaction.transactions.empty());
    ExpectRegistryHolds();
}

TEST_F(EquipSlots, ARandomDropLandsOnTheUnitsFootprint)
{
    Slots().Open();
    Slots().SelectSlot(first->slot);
    const int rifle = WorkRifle();
    ASSERT_EQ(Slots().GetWorkInventory()->GetDoubleHandSlot()->RemoveItemById(rifle), rifle);
    Slots().StartDragFromSlot(Hands(*first));
    Slots().DropAtRandom(rifle);
    const SEquipSlotState& state = Slots().GetSlot(first->slot);
    ASSERT_EQ(state.transaction.transactions.size(), 1u);
    const SFieldId field = state.transaction.transactions.front().TargetField();
    // The field is chosen at random, so the test asks only that it is one of the drop fields and
    // that the working ground has a slot there, which now holds the use.
    EXPECT_NE(std::find(state.dropFields.begin(), state.dropFields.end(), field), state.dropFields.end());
    EXPECT_NE(state.workGround->GetSlot(field), nullptr);
    ExpectRegistryHolds();
}

TEST_F(EquipSlots, OnlyUnitsThatMayManageTheirEquipmentCanBeSelected)
{
    Slots().Open();
    Slots().SelectSlot(first->slot);
    Kill(*second);
    Slots().SelectSlot(second->slot);
    // A refused selection keeps the earlier one instead of clearing it.
    EXPECT_EQ(Slots().GetSelectedSlot(), first->slot) << "a dead unit's slot";
    second->isCaptured = true;
    Slots().SelectSlot(second->slot);
    // Only two units exist, so slot 6 is empty, while -1 and 7 lie just outside the seven slots.
    Slots().SelectSlot(6);
    Slots().SelectSlot(-1);
    Slots().SelectSlot(7);
    EXPECT_EQ(Slots().GetSelectedSlot(), first->slot) << "empty and outside slots";
}

TEST_F(EquipSlots, CancelRestoresTheEffectStateOfTheOpening)
{
    // Both effects are of the same kind and differ in value and template, so the checks tell them
    // apart by template index.
    const int kept = unittest::AddEffect(*data, kEffectCoverMod, 1.0f);
    const int added = unittest::AddEffect(*data, kEffectCoverMod, 2.0f);
    CEffectManager& effects = first->GetVYXUnit()->GetEffectMng();
    effects.AddEffectByIndex(kept, -1);
    Slots().Open();
    effects.AddEffectByIndex(added, -1);  // what equipping armour would bring
    // The swap leaves one effect in the list before and after the cancel, so the size alone would
    // prove nothing. HasEffect is asked too, because a restored list with old lookups would still
    // find the added effect.
    effects.RemoveEffectByIndex(kept, -1);
    Slots().Cancel();
    ASSERT_EQ(effects.GetEffects().size(), 1u);
    EXPECT_EQ(effects.GetEffects().front().templateIndex, kept);
    EXPECT_TRUE(effects.HasEffect(kept, -1)) << "the lookups follow the restored list";
    EXPECT_FALSE(effects.HasEffect(added, -1));
    EXPECT_FALSE(Slots().GetSlot(first->slot).effectBackup);
    ExpectRegistryHolds();
}

TEST_F(EquipSlots, RandomScreenOperationsKeepEveryUseHeld)
{
    // A fixed seed makes the picks repeat from run to run, so a failure can be reproduced.
    std::mt19937 random(140);
    std::vector<int> held;  // the screen's uses of the items it carries
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto releaseHeld = [&] {
        for (const int id : held) GetItemManager()->ReleaseItem(id);
        held.clear();
    };
    auto someItem = [&] {
        // With nothing carried this gives a number from -1 to 6, which may be no item or one that
        // belongs elsewhere. The screen has to cope with such ids without losing or inventing a
        // use.
        return held.empty() ? pick(8) - 1 : held[static_cast<size_t>(pick(static_cast<int>(held.size())))];
    };
    TactGame::GetGroundMng()->GetGround().AddItem({1, 1, 0},
                                                  items->CreateItem(&data->itemTemplate.list[itemtest::kRifle])->id);
    // CreateItem's own use is given back, which leaves the ground as the rifle's holder.
    GetItemManager()->ReleaseItem(TactGame::GetGroundMng()->GetGround().slots.front()->items.front());
    Slots().Open();
    for (int i = 0; i < 10000; ++i) {
        // The range is -2 to 7, so slots on both sides of the valid ones are tried as well.
        const int32_t slot = pick(10) - 2;
        switch (pick(15)) {
        case 0: Slots().SelectSlot(slot); break;
        case 1: {
            Inventory* work = Slots().GetWorkInventory();
            const int rifle = WorkRifle();
            Slots().StartDragFromSlot(Hands(*first));
            // The id is carried only if the slot really gave it up; otherwise the test would claim
            // a use it does not have.
            if (work && rifle != -1 && work->GetDoubleHandSlot()->RemoveItemById(rifle) == rifle) held.push_back(rifle);
            break;
        }
        case 2: Slots().StartDragFromCraft(); break;
        case 3: {
            const Ground* ground = Slots().GetWorkGround();
            if (ground && !ground->slots.empty() && !ground->slots.front()->items.empty()) {
                const int id = ground->slots.front()->items.front();
                // On success the ground's use passes to the test, which must then hand it on or
                // release it.
                if (Slots().TakeFromGround(id)) held.push_back(id);
            }
            break;
        }
        // The id stays in the held list after this call, and likewise after DropIntoCraft and
        // DropToGround: these do not take over the caller's use. PutIntoCraft does when it returns
        // true.
        case 4: Slots().DropIntoSlot(Hands(*first), pick(3) - 1, pick(3) - 1, someItem(), pick(2)); break;
        case 5: Slots().DropIntoCraft(pick(3), pick(3), someItem(), pick(2)); break;
        case 6:
            if (!held.empty() && Slots().PutIntoCraft(held.back())) held.pop_back();
            break;
        case 7: Slots().DropToGround(SFieldId{pick(8), pick(8), 0}, someItem()); break;
        case 8:
            // DropAtRandom takes over the use whether or not it records a move, so the id is
            // removed in either case. The call is made only with a unit selected.
            if (!held.empty() && Slots().GetSelectedUnit()) {
                Slots().DropAtRandom(held.back());
                held.pop_back();
            }
            break;
        case 9: Slots().RestoreSlot(slot); break;
        case 10: Slots().RestoreAll(); break;
        case 11:
            // The carried uses are released before the screen closes, and the screen is opened
            // again so that the following rounds have something to work on.
            releaseHeld();
            Slots().Commit();
            Slots().ResetAll();
            Slots().Open();
            break;
        case 12:
            releaseHeld();
            Slots().Cancel();
            Slots().Open();
            break;
        case 13: Slots().ClearDrag(); break;
        // The game's frames go on between the operations, 100 later each time, so updates with the
        // screen open are covered too.
        default: game->FrameUpdate(game->lastFrameTime + 100); break;
        }
        // Counting all holders is done in rounds 0, 500 and so on up to 9500, which narrows a
        // failure to 500 operations. The count after the loop covers the last stretch.
        if (i % 500 == 0) ExpectRegistryHolds(held);
    }
    ExpectRegistryHolds(held);
    releaseHeld();
    Slots().ResetAll();
}

}  // namespace
}  // namespace battletest
