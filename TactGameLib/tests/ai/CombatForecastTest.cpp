// Combat evaluation through real forecasts on the attack resolution's test
// battle: a computer guard with a loaded rifle that strikes for 100, which
// enemy it prefers, when an empty rifle still counts as its weapon, and what
// a guard out of rounds takes up from the ground.
#include <gtest/gtest.h>

#include "TactGameLib/ai/SquadAI.h"
#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/tests/combat/ResolutionFixture.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/EquipParam.h"
#include "TactGameLib/units/Ground.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitPlan.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"

namespace combattest {
namespace {

class CombatForecast : public ResolutionBattle {
protected:
    void SetUp() override
    {
        ResolutionBattle::SetUp();
        data->itemTemplate.list[itemtest::kRifle].equiphandlinggroupIndex = itemtest::kCommonGroup;
        CTactGameSideMng& sides = *game->GetTactGameSideMng();
        guards = &game->GetSquadMng()->CreateSquad(sides.GetSide(CTactGameSideMng::GetDefaultSideId(kSideVeskarans)),
                                                   false, "guards");
        raiders = &game->GetSquadMng()->CreateSquad(sides.GetSide(CTactGameSideMng::GetDefaultSideId(kSideRebels)),
                                                    false, "raiders");
        guard = &Member(*guards, 1, 1);
        rifle = &ArmWithRifle(*guard);
    }

    TactUnit& Member(TactSquad& squad, int x, int y)
    {
        TactUnit& unit = AddUnit();
        squad.AddUnit(unit.id, -1);
        unit.Place(SFieldId{x, y, 0}, 0, false, false);
        Unarmoured(unit);
        return unit;
    }

    CItem& NewClip()
    {
        CItem& clip = *items->CreateItem(&data->itemTemplate.list[itemtest::kRifleClip]);
        clip.ammo.Refill();
        return clip;
    }

    // The guards know the unit (after the first five seconds).
    void Known(TactUnit& unit)
    {
        SetSeenBySquad(unit, guards->id, true);
        game->gameTick = 60;
        guards->AI->Think();
    }

    TactSquad* guards = nullptr;
    TactSquad* raiders = nullptr;
    TactUnit* guard = nullptr;
    CItem* rifle = nullptr;
};

TEST_F(CombatForecast, AnUnconsciousEnemyCountsAFifth)
{
    LoadFull(*rifle, itemtest::kRifleClip);
    TactUnit& raider = Member(*raiders, 5, 1);
    TactUnit& soldier = AddPlayerUnit(1, 5);  // as far off, in the player's squad
    Unarmoured(soldier);
    Stun(raider);
    Known(raider);
    Known(soldier);
    ASSERT_EQ(guards->AI->Enemies().size(), 2u);
    // A player's soldier takes DmgModFromEnemy of the 100 the raider would take.
    struct Case {
        float soldierShare;
        const TactUnit* preferred;
    };
    const Case cases[] = {{0.25f, &soldier}, {0.15f, &raider}};
    UnitAI& ai = *guard->GetAI();
    for (const Case& c : cases) {
        DmgModFromEnemy = c.soldierShare;
        ai.EvaluateCombat();
        EXPECT_TRUE(ai.combatData.combatAvailable);
        EXPECT_EQ(ai.combatData.bestEnemyForCurWeaponId, c.preferred->id) << "soldier's share " << c.soldierShare;
    }
}

TEST_F(CombatForecast, AnEmptyRifleCountsWhileTheBagHoldsAMagazine)
{
    Inventory& inventory = *guard->GetInventory(0);
    const int bag = inventory.AddSlotByName("Bag");
    LoadFull(*rifle, itemtest::kRifleClip);
    rifle->weapon.GetAmmoItem()->ammo.TakeRounds();
    Known(Member(*raiders, 5, 1));
    UnitAI& ai = *guard->GetAI();
    ai.ChooseWeapons();
    EXPECT_TRUE(ai.currentWeapon.IsNone()) << "no round anywhere";
    int displaced = -1;
    ASSERT_TRUE(inventory.GetSlot(bag)->PutItem(NewClip().id, 0, 0, displaced));
    ai.ChooseWeapons();
    EXPECT_FALSE(ai.currentWeapon.IsNone()) << "the magazine reloads it";
}

TEST_F(CombatForecast, AGroundWeaponAnotherUnitIsPlanningToTakeIsLeftToIt)
{
    CItem& spare = LoadedRifle();
    const SFieldId lying{3, 1, 0};
    ASSERT_TRUE(game->GetGroundMng()->GetGround().AddItem(lying, spare.id));
    UnitAI& ai = *guard->GetAI();
    SFieldId found;
    ASSERT_TRUE(ai.FindGroundWeapon(found)) << "the guard's own rifle is empty";
    EXPECT_EQ(found, lying);

    TactUnit& mate = Member(*guards, 5, 1);
    CEquipTransaction take;
    SSimpleTransaction move;
    move.itemTagId = spare.tagId;
    move.isSourceGround = true;
    take.Add(move);
    CAtomicPlan step;
    const SStance stance = mate.planner->current.stance;
    step.Init(kActionEquip, game->gameTick + 5, 10, std::make_unique<CEquipParam>(take), stance, stance, lying, lying,
              0, 0, false, false);
    mate.planner->plan.Append(std::move(step));
    EXPECT_FALSE(ai.FindGroundWeapon(found));
}

// A guard whose rifle is empty, with nothing to reload it from, takes up
// rounds for it that lie near, as it takes up a weapon: magazines that load
// its rifle and hold rounds, never an empty one or one for another gun.
TEST_F(CombatForecast, AGuardOutOfRoundsLooksForAMagazineForItsRifle)
{
    struct {
        const char* name;
        int clip;
        bool empty;
        bool found;
    } cases[] = {
        {"a full rifle magazine", itemtest::kRifleClip, false, true},
        {"a rifle drum", itemtest::kRifleDrum, false, true},
        {"an empty rifle magazine", itemtest::kRifleClip, true, false},
        {"a pistol magazine", itemtest::kPistolClip, false, false},
    };
    const SFieldId lying{3, 1, 0};
    Ground& ground = game->GetGroundMng()->GetGround();
    UnitAI& ai = *guard->GetAI();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CItem& clip = *items->CreateItem(&data->itemTemplate.list[c.clip]);
        if (!c.empty) clip.ammo.Refill();
        ASSERT_TRUE(ground.AddItem(lying, clip.id));
        SFieldId found;
        EXPECT_EQ(ai.FindGroundWeapon(found), c.found);
        if (c.found) {
            EXPECT_EQ(found, lying);
        }
        ASSERT_GE(ground.RemoveItem(clip.id), 0);
    }
    // With rounds in hand nothing is looked for.
    LoadFull(*rifle, itemtest::kRifleClip);
    ASSERT_TRUE(ground.AddItem(lying, NewClip().id));
    SFieldId found;
    EXPECT_FALSE(ai.FindGroundWeapon(found));
}

// The squad's look at the fight sends the guard out of rounds to the
// magazine, which it plans into its pack, where the rifle in its hand
// reloads from: the hand keeps the rifle.
TEST_F(CombatForecast, AGuardOutOfRoundsPacksTheMagazineItPicksUp)
{
    Inventory& inventory = *guard->GetInventory(0);
    const int bag = inventory.AddSlotByName("Bag");
    ASSERT_GE(bag, 0);
    CItem& clip = NewClip();
    const SFieldId lying{2, 1, 0};
    ASSERT_TRUE(game->GetGroundMng()->GetGround().AddItem(lying, clip.id));
    // The guard stands on the battle's ground, as a unit placed in battle.
    guard->planner->current.SetLiveObjects(&inventory, nullptr, &game->GetGroundMng()->GetGround());
    TactUnit& raider = Member(*raiders, 6, 6);
    Known(raider);
    // In the fight, as when its last round went.
    guards->AI->SetAlertLevel(SquadAI::kRed);
    UnitAI& ai = *guard->GetAI();
    const CEquipParam* packing = nullptr;
    for (int32_t tick = 61; tick < 200 && !packing; ++tick) {
        game->gameTick = tick;
        guards->AI->Think();
        ai.Think();
        const UnitPlan& plan = guard->planner->plan;
        for (int32_t i = plan.beginIndex; i <= plan.GetLastIndex() && !packing; ++i)
            if (const CAtomicPlan* step = plan.GetAt(i); step && step->action == kActionEquip)
                packing = step->GetEquipParam();
    }
    EXPECT_EQ(ai.squadTask.type, kUnitPickUp);
    ASSERT_NE(packing, nullptr) << "the guard plans to take the magazine";
    ASSERT_EQ(packing->transaction.transactions.size(), 1u) << "the rifle stays in the hand";
    const SSimpleTransaction& move = packing->transaction.transactions.front();
    EXPECT_EQ(move.itemTagId, clip.tagId);
    EXPECT_TRUE(move.isSourceGround);
    EXPECT_EQ(move.targetSlot, inventory.GetSlot(bag)->GetTemplate()) << "into the pack";
}

}  // namespace
}  // namespace combattest
