// Items changing hands while a plan is carried out: a weapon that is its
// own ammunition leaves the hand once used up and a like one is equipped
// in its place, and the first equip of a tutorial battle shows its windows.
#include <gtest/gtest.h>

#include "TactGameLib/tests/units/ExecutionFixture.h"
#include "TactGameLib/units/EquipParam.h"
#include "TactGameLib/units/GroundMng.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/LayerOptions.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace exectest {
namespace {

class EquipExecution : public ExecutionBattle {
protected:
    void SetUp() override
    {
        ExecutionBattle::SetUp();
        data->itemTemplate.list[itemtest::kGrenade].equiphandlinggroupIndex = itemtest::kCommonGroup;
        options.game->tact->throwWeaponsAutoReload = true;
        options.game->tact->throwWeaponsAutoRepeat = false;
        craft = std::make_unique<CVyx>();
    }

    // The unit's live inventory: both hands, a bag, with the craft's store
    // and the battle's ground.
    Inventory& Pack(TactUnit& unit)
    {
        Inventory& inventory = *inventories.emplace_back(std::make_unique<Inventory>());
        for (const char* slot : {"MainHand", "OffHand", "DoubleHand", "Bag"}) inventory.AddSlotByName(slot);
        inventory.ResolveHandSlots();
        unit.planner->current.SetLiveObjects(&inventory, &craft->inventory, &TactGame::GetGroundMng()->GetGround());
        unit.planner->CopyCurrentToPlanned();
        return inventory;
    }
    // A grenade with its one round, put into the first free cell of `slot`.
    CItem& Grenade(InventorySlot& slot)
    {
        CItem* grenade = items->CreateItem(&data->itemTemplate.list[itemtest::kGrenade]);
        grenade->ammo.roundCount = 1;
        grenade->weapon.SetCurrentMode(0);
        int displaced = -1;
        int column = 0, row = 0;
        EXPECT_TRUE(slot.FindFreePosition(column, row, 1, 1, -1));
        EXPECT_TRUE(slot.PutItem(grenade->id, column, row, displaced));
        items->ReleaseItem(grenade->id);  // the slot holds the one use
        return *grenade;
    }

    void TearDown() override
    {
        craft->inventory.Clear();
        ExecutionBattle::TearDown();
    }

    ConfigFile tree;
    CGameOptions options{nullptr, &tree};
    std::unique_ptr<CVyx> craft;  // made once the database holds its hold
};

// The throw empties the grenade, which leaves the hand; when the plan ends
// with the throw a grenade from the bag is planned into the hand, when more
// follows the hand stays empty.
TEST_F(EquipExecution, AUsedUpSelfAmmunitionWeaponLeavesTheHandForALikeOne)
{
    for (const bool moreFollows : {false, true}) {
        SCOPED_TRACE(moreFollows ? "more of the plan follows" : "the plan ends with the throw");
        TactUnit& thrower = Soldier(1, 1);
        TactUnit& target = Foe(5, 5);
        SetSeenBySquad(target, -1, true);
        Inventory& inventory = Pack(thrower);
        const int thrown = Grenade(*inventory.GetMainHandSlot()).id;
        const int spare = Grenade(*inventory.GetSlot(inventory.FindSlotByName("Bag"))).id;
        const CAttackParam attack(&thrower, &target, -1, -1);
        if (moreFollows)
            SetPlan(thrower,
                    {{kActionWait, 0, 1},
                     {kActionItemUse, 1, 4},
                     {kActionWait, 5, 1},
                     {kActionItemUse, 6, 4},
                     {kActionWait, 10, 1},
                     {kActionWaitForOrders, 11, kTickNever}},
                    &attack);
        else
            SetPlan(thrower, {{kActionWait, 0, 1}, {kActionItemUse, 1, 4}, {kActionWaitForOrders, 5, kTickNever}},
                    &attack);
        for (TTick tick = 0; tick < 4; ++tick) {
            game->gameTick = tick;
            thrower.planner->Update(0);
        }
        EXPECT_EQ(inventory.GetMainHandSlot()->GetItemCount(), 0) << "the used-up grenade left the hand";
        EXPECT_EQ(items->GetItem(thrown), nullptr) << "and is gone";
        EXPECT_NE(items->GetItem(spare), nullptr);
        EXPECT_EQ(Count(thrower, kActionEquip), moreFollows ? 0 : 1);
    }
}

// What a unit carries weighs at once, however its items went: the grenade
// thrown from the hand, or everything a fallen soldier drops. A battle
// loaded then recomputes the weight from the items, so the battle saved
// must already hold it.
TEST_F(EquipExecution, TheCarriedWeightFollowsTheItemsTheUnitCarries)
{
    // The fallen drop what lies visible on the ground.
    for (SubSubrace& subRace : data->subrace.list) subRace.canmanipulate = true;
    data->itemTemplate.list[itemtest::kGrenade].isvisible = true;
    for (const bool falls : {false, true}) {
        SCOPED_TRACE(falls ? "the soldier falls" : "the soldier throws");
        TactUnit& soldier = Soldier(falls ? 2 : 1, 1);
        TactUnit& target = Foe(5, 5);
        SetSeenBySquad(target, -1, true);
        Inventory& inventory = Pack(soldier);
        Grenade(*inventory.GetMainHandSlot());
        Grenade(*inventory.GetSlot(inventory.FindSlotByName("Bag")));
        soldier.GetParams()->Recompute(true);
        const float before = soldier.GetParams()->carriedWeight;
        ASSERT_GT(before, 0.0f);
        const CAttackParam attack(&soldier, &target, -1, -1);
        if (falls)
            soldier.dead = true;
        else
            SetPlan(soldier, {{kActionWait, 0, 1}, {kActionItemUse, 1, 4}, {kActionWait, 5, 1}}, &attack);
        for (TTick tick = 0; tick < 4; ++tick) Tick();
        EXPECT_LT(inventory.GetTotalWeight(), before) << "an item left the soldier";
        EXPECT_EQ(soldier.GetParams()->carriedWeight, inventory.GetTotalWeight());
    }
}

// Windows 10 and 11 on the first equip of a tutorial battle, 12 too once the
// unit holds a weapon in its weapon hand, with the objective it explains;
// each only once.
TEST_F(EquipExecution, TheFirstEquipOfATutorialBattleShowsItsWindowsOnce)
{
    options.game->tutorial = true;
    for (const int id : {10, 11, 12}) {
        SubTutorialWindow& row = data->tutorialWindow.list.emplace_back();
        row.name = ("t_equip" + std::to_string(id)).c_str();
        row.tutorialId = id;
        row.layer = tlTactical;
    }
    data->tutorialWindow.OnLoaded(0);
    TutorialManager tutorials;
    const auto queued = [&] {
        std::vector<int> rows;
        for (const TutorialInfo& info : tutorials.GetQueue())
            rows.push_back(data->tutorialWindow.list[static_cast<size_t>(info.templateId)].tutorialId);
        return rows;
    };
    const auto equip = [&](TactUnit& unit, TTick start) {
        Inventory& inventory = *unit.GetInventory(0);
        CItem* bagged = inventory.GetSlot(inventory.FindSlotByName("Bag"))->GetPlacedItem(0);
        ASSERT_NE(bagged, nullptr);
        CEquipTransaction transaction;
        SSimpleTransaction move;
        move.itemTagId = bagged->tagId;
        move.sourceSlot = inventory.GetSlot(inventory.FindSlotByName("Bag"))->GetTemplate();
        move.targetSlot = inventory.GetMainHandSlot()->GetTemplate();
        move.x = move.y = 0;
        transaction.Add(move);
        transaction.animType = CEquipTransaction::kAnimHands;
        UnitPlan& plan = unit.planner->plan;
        plan.Clear();
        CAtomicPlan step;
        const SFieldId field = unit.planner->current.field;
        const SStance stance = unit.planner->current.stance;
        step.Init(kActionEquip, start, 4, std::make_unique<CEquipParam>(transaction), stance, stance, field, field, 0,
                  0, false, false);
        plan.Append(std::move(step));
        unit.planner->current.planIndex = plan.beginIndex;
        unit.planner->current.action = kActionEquip;
        for (TTick tick = start; tick < start + 3; ++tick) {
            game->gameTick = tick;
            unit.planner->Update(0);
        }
        EXPECT_NE(inventory.GetMainHandItem(), nullptr) << "the equip was carried out";
    };

    mission.isTutorial = false;
    TactUnit& first = Soldier(1, 1);
    Inventory& firstPack = Pack(first);
    Grenade(*firstPack.GetSlot(firstPack.FindSlotByName("Bag")));
    equip(first, 0);
    EXPECT_TRUE(queued().empty()) << "not a tutorial battle";

    mission.isTutorial = true;
    TactUnit& second = Soldier(2, 2);
    Inventory& secondPack = Pack(second);
    Grenade(*secondPack.GetSlot(secondPack.FindSlotByName("Bag")));
    Grenade(*secondPack.GetSlot(secondPack.FindSlotByName("Bag")));
    equip(second, 10);
    EXPECT_EQ(queued(), (std::vector<int>{10, 11, 12}));
    EXPECT_TRUE(game->tutorialKillObjectiveGiven);
    EXPECT_STREQ(mission.additionalObjective.CStr(), "Obj_tut_kill1") << "the kill window's objective";
    items->ReleaseItem(secondPack.GetMainHandSlot()->RemoveItemAt(0));
    equip(second, 20);
    EXPECT_EQ(queued(), (std::vector<int>{10, 11, 12})) << "each window once";
}

}  // namespace
}  // namespace exectest
