// The tactical unit on the test battle: consciousness under berserker
// levels, planning stances, placement against other units' reservations and
// the neutral answers of a unit that is not placed.
#include <limits>
#include <map>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/UnitModifiers.h"

namespace battletest {
namespace {

class Units : public Battle {
protected:
    // The record's health takes `stun` stun and `temporary` temporary damage
    // (in maximum health).
    static void Hurt(TactUnit& unit, int temporary, int stun)
    {
        // The amounts are multiples of the maximum, so 1 stands for damage as large as the whole
        // health. The first argument stays 0, and the unit is expected to live in each case.
        CUnitHealth& health = unit.GetVYXUnit()->GetHealth();
        health.AddDamage(0, temporary * health.GetMaximum(), stun * health.GetMaximum());
    }
    // Movement type `code` (1 to 6) is common or not.
    void SetCommon(int code, bool common) { data->movementtype.list[static_cast<size_t>(code - 1)].iscommon = common; }
};

TEST_F(Units, BerserkersStayConsciousAsLongAsTheirLevelAllows)
{
    struct Case {
        const char* what;
        int temporary, stun;
        float berserker;
        bool conscious;
    };
    // Full stun is overcome at level 1 but not at 0.5. Full temporary damage still knocks the unit
    // down at level 1, while level 2 keeps it up.
    const Case cases[] = {
        {"unhurt", 0, 0, 0.0f, true},
        {"stunned, level 1", 0, 1, 1.0f, true},
        {"stunned, level 0.5", 0, 1, 0.5f, false},
        {"knocked down, level 1", 1, 0, 1.0f, false},
        {"knocked down, level 2", 1, 0, 2.0f, true},
    };
    // The "Berserker" effects first: units hold their records by position.
    std::map<float, int> berserkers;
    // Level 1 occurs in two cases, and the count check adds its effect once; three effects result,
    // for 1, 0.5 and 2.
    for (const Case& c : cases)
        if (c.berserker > 0.0f && !berserkers.count(c.berserker))
            berserkers[c.berserker] = unittest::AddEffect(*data, kEffectBerserker, c.berserker);
    for (const Case& c : cases) {
        TactUnit& unit = AddPlayerUnit();
        if (c.berserker > 0.0f) unit.GetVYXUnit()->GetEffectMng().AddEffectByIndex(berserkers[c.berserker], -1);
        Hurt(unit, c.temporary, c.stun);
        EXPECT_EQ(unit.IsConscious(), c.conscious) << c.what;
        EXPECT_EQ(unit.IsUnconscious(), !c.conscious) << c.what;
        EXPECT_TRUE(unit.IsAlive()) << c.what;
        // Being down goes with the temporary damage, not with the stun: the unit stunned at level
        // 0.5 is unconscious and yet not down.
        EXPECT_EQ(unit.IsDownOrDead(), c.temporary > 0 && c.berserker < 2.0f) << c.what;
    }
    // No unit record stands behind this one; the questions must answer false instead of reaching
    // through it.
    TactUnit recordless;
    EXPECT_FALSE(recordless.IsAlive());
    EXPECT_FALSE(recordless.IsConscious());
}

TEST_F(Units, PlanningStancesFallBackToAllowedOnes)
{
    struct Case {
        const char* what;
        int32_t previousMove, stand, move;
        int32_t expectedStand, expectedMove;
    };
    // Running (move stance 2) and crawling (4) are not allowed.
    const Case cases[] = {
        {"crouched walking", 1, 1, 1, 1, 3},
        {"standing walking", 3, 0, 1, 0, 1},
        {"running refused, the previous stance kept", 3, 0, 2, 0, 3},
        {"running refused, the previous one too: walking", 4, 0, 2, 0, 1},
    };
    SetCommon(3, false);
    SetCommon(6, false);
    for (const Case& c : cases) {
        TactUnit& unit = AddUnit();
        EXPECT_FALSE(unit.IsMoveStanceAllowed(2));
        EXPECT_TRUE(unit.IsMoveStanceAllowed(3));
        // The previous move stance is set directly because it is the first fallback. Refused
        // running goes back to 3 if that was set before; from 4, which is refused as well, it ends
        // at 1. A crouched unit gets 3 for a requested 1 although nothing is refused.
        unit.planingMoveStanceMode = c.previousMove;
        unit.SetPlanningStances(c.stand, c.move);
        EXPECT_EQ(unit.planingStandStanceMode, c.expectedStand) << c.what;
        EXPECT_EQ(unit.planingMoveStanceMode, c.expectedMove) << c.what;
    }
    // Code 5 governs lying prone. A new unit has stand stance 0 and keeps it when 2 is refused.
    SetCommon(5, false);
    TactUnit& noProne = AddUnit();
    noProne.SetPlanningStances(2, 1);
    EXPECT_EQ(noProne.planingStandStanceMode, 0) << "prone refused and the old stand stance allowed";
    SetCommon(3, true);
    SetCommon(5, true);
    SetCommon(6, true);
}

TEST_F(Units, PlacementIsRefusedByAClaimWithinThirtyTicks)
{
    TactUnit& unit = AddPlayerUnit(1, 1);
    TactUnit& other = AddPlayerUnit(6, 6);
    Field& cell = *game->GetFieldMng()->GetField(SFieldId{3, 3, 0});
    // The short window covers ticks 0 to 29: a claim from 29 on blocks the field, one from 30 on
    // does not. The refused start has to come first, since the successful one moves the unit off
    // (1, 1).
    for (const TTick start : {TTick{29}, TTick{30}}) {
        cell.AddReservation(start, 5, other.id, SReservation::kOtherUnit);
        const bool placed = unit.Place(SFieldId{3, 3, 0}, 2, true, true);
        EXPECT_EQ(placed, start == 30) << start;
        EXPECT_EQ(unit.GetFieldId(), (placed ? SFieldId{3, 3, 0} : SFieldId{1, 1, 0})) << start;
        // With false as the last argument the check looks past 30 ticks, so the claim at 30
        // refuses even the field on which the unit has just been placed.
        EXPECT_FALSE(unit.CanStandAt(SFieldId{3, 3, 0}, true, false)) << "the long window sees every claim";
        cell.RemoveReservation(start, 5, other.id, SReservation::kOtherUnit);
    }
    EXPECT_FALSE(unit.CanStandAt(SFieldId{6, 6, 0}, true, true));
    Kill(other);
    EXPECT_TRUE(unit.CanStandAt(SFieldId{6, 6, 0}, true, true)) << "a dead unit's claims do not count";
}

TEST_F(Units, AnUnplacedUnitAnswersNeutrally)
{
    // Added but not placed. Stand stance 3 and move stance 5 lie one past the real ones, 0 to 2
    // and 0 to 4, so a caller can tell them apart from a true stance.
    TactUnit& unit = AddUnit();
    EXPECT_EQ(unit.GetDirection(), -1);
    EXPECT_EQ(unit.GetStandStance(), 3);
    EXPECT_EQ(unit.GetMoveStance(), 5);
    EXPECT_EQ(unit.GetHeight(), 180.0f);
    EXPECT_EQ(unit.GetFieldPosition(), (jrx::SVec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(unit.GetField(), nullptr);
    EXPECT_EQ(unit.GetMarkerState(), 7);
    EXPECT_EQ(unit.GetRelationToPlayer(), 3) << "no squad";
    EXPECT_FALSE(unit.CanPlan());
    EXPECT_EQ(unit.GetInventory(1), unit.GetInventory(0)) << "not placed: the current state";
    EXPECT_EQ(unit.GetPredictData(2), nullptr);
}

TEST_F(Units, StepsTakeAtLeastThreeTicksDiagonallyAndTwoStraight)
{
    TactUnit& unit = AddPlayerUnit();
    struct Case {
        float speed;
        int32_t diagonal, straight;
    };
    // DEFAULT_CROSS_STEP_TIME 3 and DEFAULT_STEP_TIME 2 (the test battle's constants).
    for (const Case& c : {Case{100.0f, 3, 2}, Case{0.5f, 6, 4}, Case{0.0f, 3, 2}}) {
        // The step time is divided by the speed: at 0.5, 3 becomes 6 and 2 becomes 4. At 100 the
        // quotient would be under one tick, so the constant itself is the minimum; speed 0 gives
        // that minimum too instead of a division by zero.
        unit.GetParams()->speed = c.speed;
        EXPECT_EQ(unit.TicksForStep(true, 1), c.diagonal) << c.speed;
        EXPECT_EQ(unit.TicksForStep(false, 1), c.straight) << c.speed;
    }
    unit.forceSpeedCoef = true;
    unit.forcedSpeedCoef = 0.0f;
    unit.GetParams()->speed = 0.5f;
    EXPECT_EQ(unit.GetSpeed(1), 0.5f) << "a forced speed of 0 falls back to the derived one";
}

TEST_F(Units, FloatTicksSaturate)
{
    // Fractions are cut off, not rounded. A value too large for a tick ends at kTickNever, NaN and
    // negative infinity at 0; a plain cast of those three would be undefined in C++.
    EXPECT_EQ(TicksFromFloat(2.9f), 2);
    EXPECT_EQ(TicksFromFloat(1e12f), kTickNever);
    EXPECT_EQ(TicksFromFloat(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(TicksFromFloat(-std::numeric_limits<float>::infinity()), 0);
}

// An unloaded rifle is usable once the inventory holds its clip; the fire
// mode's damage kind decides between attack and support.
TEST_F(Units, AWeaponIsUsableWithAmmunitionAtHandForAttackOrSupport)
{
    TactUnit& unit = AddPlayerUnit();
    CItem& rifle = ArmWithRifle(unit);
    int32_t shotKind = -1;
    EXPECT_FALSE(unit.IsWeaponUsable(&rifle, 0, 0, shotKind)) << "no ammunition";
    Inventory& inventory = *unit.GetInventory(0);
    InventorySlot& bag = *inventory.GetSlot(inventory.AddSlotByName("Bag"));
    bag.BuildGrid(4, 4);
    // The clip starts without rounds, so having it in the bag is not enough until roundCount is
    // set.
    CItem* clip = items->CreateItem(&data->itemTemplate.list[itemtest::kRifleClip]);
    int displaced = -1;
    ASSERT_TRUE(bag.PutItem(clip->id, 0, 0, displaced));
    // Drops only the creator's hold. The bag keeps the clip alive, and the pointer is still used
    // below.
    items->ReleaseItem(clip->id);
    EXPECT_FALSE(unit.IsWeaponUsable(&rifle, 0, 0, shotKind)) << "an empty clip";
    clip->ammo.roundCount = 10;
    struct SCase {
        int32_t damageKind;
        bool attack, support;
        int32_t shotKind;
    };
    // Damage kind 0 makes an attack, 8 and 9 make support, and 10 makes neither. shotKind is
    // written even when the weapon is refused: kind 8 answers false and still gives 2.
    const SCase cases[] = {{0, true, false, 1}, {8, false, true, 2}, {9, false, true, 3}, {10, false, false, 4}};
    for (const SCase& c : cases) {
        // The kind is set on the whole table, so it does not matter which damage type the rifle's
        // mode uses.
        for (SubDmgtype& type : data->dmgtype.list) type.kind = c.damageKind;
        shotKind = -1;
        EXPECT_EQ(unit.IsWeaponUsable(&rifle, 0, 0, shotKind), c.attack) << c.damageKind;
        EXPECT_EQ(shotKind, c.shotKind) << c.damageKind;
        EXPECT_EQ(unit.IsSupportModeUsable(&rifle, 0, 0, shotKind), c.support) << c.damageKind;
    }
    EXPECT_FALSE(unit.IsWeaponUsable(clip, 0, 0, shotKind)) << "no weapon";
    EXPECT_FALSE(unit.IsWeaponUsable(&rifle, 7, 0, shotKind)) << "no such fire mode";
    EXPECT_FALSE(unit.CanFireBothHands(0)) << "one weapon";
    // The rifle occupies the double-hand slot, so asking for the weapon hand leads there, and the
    // hand's list holds one item.
    EXPECT_EQ(unit.GetHandSlotForItem(TactUnit::kWeaponHand, &rifle, 0), inventory.GetDoubleHandSlot());
    ASSERT_TRUE(unit.GetHandSlotItemList(TactUnit::kWeaponHand, 0, true));
    EXPECT_EQ(unit.GetHandSlotItemList(TactUnit::kWeaponHand, 0, true)->size(), 1u);
    EXPECT_EQ(unit.GetParams()->GetDamageFactor(-1), 1.0f);
}

}  // namespace
}  // namespace battletest
